#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "wordtable.h"

namespace story {

// What the fill-in run needs of the window. All text is UTF-8.
class RunWindow {
public:
    virtual ~RunWindow() = default;

    virtual void DisablePrint() = 0;
    virtual void EnablePrint() = 0;
    // The chosen story's path, or nothing when the user cancels.
    virtual std::optional<std::string> ChooseStory() = 0;
    virtual void ClearView() = 0;
    // Throws OutOfResources when the view is full.
    virtual void AppendLine(const std::string& line) = 0;
    // The same for a line shown as it was read, still in the reader's buffer:
    // a window that can take it from there spares a copy of most lines.
    virtual void AppendLineAsRead(std::string_view line) { AppendLine(std::string(line)); }
    // The answer, or nothing when the user cancels.
    virtual std::optional<std::string> AskForWord(const std::string& title,
                                                  const std::string& prompt,
                                                  const std::string& initial) = 0;
};

inline constexpr const char* kPromptTitle = "Give me a";

// One Open command: choose a story, ask for its blanks, show it filled in.
// Errors propagate as exceptions; a cancelled dialog ends the run quietly.
void FillInRun(RunWindow& window, WordTable& WordTbl, AnswerTable& WordTbl2);

}  // namespace story
