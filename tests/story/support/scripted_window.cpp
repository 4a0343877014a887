/*
 * Plays both the user and the screen of a fill-in run: answers come off the front of a queue,
 * while calls, lines and prompts are recorded in memory or in a transcript. The transcript gathers
 * lines in a fixed buffer and writes them out when the next one does not fit, so a last Flush is
 * needed to get the rest out. Hooks run inside the calls, letting a test step in midway.
 */
#include "tests/story/support/scripted_window.h"

#include <cstring>
#include <utility>

#include "story/errors.h"

namespace story::testing {

void Transcript::Put(std::string_view tag, std::string_view text) {
    const std::size_t size = tag.size() + text.size() + 1;
    if (used_ + size > sizeof buffer_) {
        Flush();
        // The buffer is empty by now, so an oversized line can go straight to the file and still
        // follow the earlier ones.
        if (size > sizeof buffer_) {
            Write(tag);
            Write(text);
            Write("\n");
            return;
        }
    }
    std::memcpy(buffer_ + used_, tag.data(), tag.size());
    std::memcpy(buffer_ + used_ + tag.size(), text.data(), text.size());
    buffer_[used_ + size - 1] = '\n';
    used_ += size;
}

bool Transcript::Flush() {
    Write({buffer_, used_});
    // Reset even after a failed write, since Put counts on a free buffer.
    used_ = 0;
    return ok_ && std::fflush(file_) == 0;
}

void Transcript::Write(std::string_view bytes) {
    // One short write stops all later ones and makes every later Flush return false.
    ok_ = ok_ && std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size();
}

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

void ScriptedWindow::BlanksCollected() {
    if (onCollected) {
        onCollected();
    }
}

void ScriptedWindow::AppendLine(std::string_view line) {
    // Tested before anything is recorded: with a capacity of 2, the third line since ClearView
    // throws and leaves no trace.
    if (lines == viewCapacity) {
        throw OutOfResources();
    }
    ++lines;
    if (transcript != nullptr) {
        transcript->Put("line: ", line);
    }
    if (logCalls || keepLines || onLine) {
        Keep(line);
    }
}

void ScriptedWindow::Keep(std::string_view line) {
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
    // Runs before the queue is checked, so an answer added by the hook can serve this prompt.
    if (onAsk) {
        onAsk(title, prompt, initial);
    }
    if (logCalls) {
        Log(title + ": " + prompt + " [" + initial + "]");
    }
    if (transcript != nullptr) {
        transcript->Put("prompt: ", prompt);
    }
    prompts.push_back(prompt);
    if (answers.empty()) {
        return afterLast;
    }
    std::string answer = std::move(answers.front());
    answers.pop_front();
    return answer;
}

}  // namespace story::testing
