#pragma once

// What both fuzz targets share: the checks every run is held to, answers
// scripted in turn, the outcome of a run, and a story file in memory.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/model.h"
#include "tests/story/support/scripted_window.h"

namespace fuzz {

// Aborts, naming the check, when it fails.
[[noreturn]] void Fail(const char* file, int line);
inline void Require(bool condition, const char* file = __builtin_FILE(),
                    int line = __builtin_LINE()) {
    if (!condition) {
        Fail(file, line);
    }
}

bool HasLineEnd(std::string_view text);

// Whatever the story and the answers, no text is invalid or past 255
// characters, and only answers can bring in a line end.
void CheckText(std::string_view text, bool plainAnswers);

// The prompts take the answers in turn; past the last the run is cancelled, or
// with `again` they are taken from the first once more (empty when there are
// none). Call Asked from the window's onAsk.
class Answers {
public:
    Answers(story::testing::ScriptedWindow& window, const std::vector<std::string>& answers,
            bool again);
    void Asked();

private:
    story::testing::ScriptedWindow& window_;
    const std::vector<std::string>& answers_;
    bool again_;
    std::size_t asked_ = 0;
};

// Runs the fill-in, and what the window showed then with how it ended:
// "done", "cancelled" or "error: " and the message.
model::Outcome Outcome(story::testing::ScriptedWindow& window, const std::function<void()>& run);

// For looking into a failure: STORY_FUZZ_SHOW=1 TARGET INPUT.
void Show(const char* who, const model::Outcome& outcome);

// A file in memory, made once, its path the one the file dialog gives for it.
class MemoryFile {
public:
    static MemoryFile& Get();
    const std::string& Path() const { return path_; }
    std::size_t Size() const;
    // The file cut to `keep` bytes (or fewer, when it is shorter), then `bytes` after them.
    void Write(std::size_t keep, std::string_view bytes);

private:
    MemoryFile();

    int fd_;
    std::string path_;
};

}  // namespace fuzz
