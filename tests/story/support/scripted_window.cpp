#include "scripted_window.h"

#include <utility>

#include "story/errors.h"

namespace story::testing {

void ScriptedWindow::Log(std::string call) {
    if (logCalls) {
        calls.push_back(std::move(call));
    }
}

void ScriptedWindow::DisablePrint() {
    Log("disable print");
    printEnabled = false;
}

void ScriptedWindow::EnablePrint() {
    Log("enable print");
    printEnabled = true;
}

std::optional<std::string> ScriptedWindow::ChooseStory() {
    Log("choose");
    return story;
}

void ScriptedWindow::ClearView() {
    Log("clear");
    view.clear();
    lines = 0;
    if (onClear) {
        onClear();
    }
}

void ScriptedWindow::AppendLine(std::string_view line) {
    if (lines == viewCapacity) {
        throw OutOfResources();
    }
    ++lines;
    if (logCalls) {
        Log("line " + std::string(line));
    }
    if (keepLines) {
        view.emplace_back(line);
    }
    if (onLine) {
        onLine(line);
    }
}

std::optional<std::string> ScriptedWindow::AskForWord(const std::string& title,
                                                      const std::string& prompt,
                                                      const std::string& initial) {
    if (onAsk) {
        onAsk(title, prompt, initial);
    }
    Log(title + ": " + prompt + " [" + initial + "]");
    prompts.push_back(prompt);
    if (answers.empty()) {
        return afterLast;
    }
    std::string answer = std::move(answers.front());
    answers.pop_front();
    return answer;
}

}  // namespace story::testing
