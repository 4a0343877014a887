#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "story/reader.h"
#include "story/source.h"
#include "story/wordtable.h"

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
    // WordTbl holds the story's blanks, sorted; the prompts come next.
    virtual void BlanksCollected() {}
    // Throws OutOfResources when the view is full.
    // The line may point into the reader's buffer: copy what you keep.
    virtual void AppendLine(std::string_view line) = 0;
    // The answer, or nothing when the user cancels.
    virtual std::optional<std::string> AskForWord(const std::string& title,
                                                  const std::string& prompt,
                                                  const std::string& initial) = 0;
};

inline constexpr const char* kPromptTitle = "Give me a";

// One Open command: choose a story, ask for its blanks, show it filled in.
// Errors propagate as exceptions; a cancelled dialog ends the run quietly.
void FillInRun(RunWindow& window, WordTable& WordTbl, AnswerTable& WordTbl2);

// The same, reading the story from source in pieces of bufferBytes.
void FillInRun(RunWindow& window, WordTable& WordTbl, AnswerTable& WordTbl2, StorySource& source,
               std::size_t bufferBytes = StoryReader::kBufferBytes);

}  // namespace story
