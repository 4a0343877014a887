#pragma once

// What both fuzz targets share: how an input's story is made, the checks every
// run is held to, answers scripted in turn, the outcome of a run against the
// model's, and a story file in memory.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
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

// How often a line is repeated: so many times, or until its per-occurrence
// blanks reach so many (a line end ending a "[" too).
struct Times {
    std::size_t count;
};
struct Blanks {
    std::size_t count;
};
using Repeat = std::variant<Times, Blanks>;
// The story with its first LF-ended line repeated, to at most maxBytes: a full
// table, not a long story, is the point.
std::string RepeatFirstLine(const std::string& story, Repeat how, std::size_t maxBytes);

// The bytes as they are (widen 0 or 3), or widened to UTF-16 with its mark,
// little-endian (1) or big-endian (2).
std::string Widened(const std::string& bytes, unsigned widen);

// A story and its answers, as an input gives them.
struct Story {
    std::string bytes;
    // The prompts take the answers in turn; past the last the run is cancelled,
    // or with `again` they are taken from the first once more (empty when there
    // are none).
    std::vector<std::string> answers;
    bool again = true;
    bool plainAnswers = true;  // no answer holds a line end

    // One answer per LF-ended line of the bytes.
    void SetAnswers(std::string_view bytes, bool takenAgain);
    // Whatever the story and the answers, no text is invalid or past 255
    // characters, and only answers can bring in a line end.
    void Check(std::string_view text) const;
    // What the model makes of it, the story rewritten between the passes if
    // it is.
    model::Outcome Model(const std::optional<std::string>& rewritten = std::nullopt) const;
};

// Hands the story's answers to the window's prompts, checking each prompt.
// Call Asked from the window's onAsk.
class Answers {
public:
    Answers(story::testing::ScriptedWindow& window, const Story& story);
    void Asked(const std::string& title, const std::string& prompt, const std::string& initial);

private:
    story::testing::ScriptedWindow& window_;
    const Story& story_;
    std::size_t asked_ = 0;
};

// Runs the fill-in, and what the window showed then with how it ended:
// "done", "cancelled" or "error: " and the message, the error's detail in
// `detail` if it is given.
model::Outcome Outcome(story::testing::ScriptedWindow& window, std::string* detail,
                       const std::function<void()>& run);

// The same prompts and end as the model, and the same lines where it has them.
void RequireSame(const model::Outcome& run, const model::Outcome& want);

// For looking into a failure: STORY_FUZZ_SHOW=1 TARGET INPUT.
void Show(const char* who, const model::Outcome& outcome);

// A file in memory, made once, by the path the file dialog gives for it.
class MemoryFile {
public:
    static MemoryFile& Get();
    const std::string& Path() const { return path_; }
    // The file cut to `keep` bytes (or fewer, when it is shorter), then `bytes` after them.
    void Write(std::size_t keep, std::string_view bytes);
    std::string Read() const;

private:
    MemoryFile();

    int fd_;
    std::string path_;
};

}  // namespace fuzz
