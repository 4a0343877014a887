#pragma once

// A plain model of the fill-in rules (README, "Story files"), written to be
// obviously right rather than fast: it decodes the whole story at once, keeps
// the tables in vectors and substitutes literally, 1000 rounds and all. It
// shares no code with the core. The fuzz target holds the real run to it, by
// the rules and checks below.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace model {

// The title of every prompt.
inline constexpr std::string_view kPromptTitle = "Give me a";
// Lines, names, prompts and answers hold at most this many characters.
inline constexpr std::size_t kMaxChars = 255;

// Names from the first byte 97 ('a') up are asked once per occurrence.
bool PerOccurrence(std::string_view name);
// How many characters the bytes hold when they are UTF-8 in its strict form,
// else nothing.
std::optional<std::size_t> Utf8Chars(std::string_view bytes);

// What a run shows: the prompts asked, the lines shown, and how it ended
// ("done", "cancelled" or "error: " and the message).
struct Outcome {
    std::vector<std::string> prompts;
    std::vector<std::string> lines;
    std::string end;
    bool filled = true;  // false when the lines were left out (see Run)
};

// One run. The first pass reads `story`, the second `secondPass` (the story
// rewritten between the passes, or the same) in the encoding the first found.
// The prompts take the answers in turn; past the last the run is cancelled,
// or with `again` they are taken from the first once more (empty when there
// are none). When filling in would take more than `roundBudget` rounds of
// substitution in all, the lines are left out.
Outcome Run(const std::string& story, const std::string& secondPass,
            const std::vector<std::string>& answers, bool again, std::size_t roundBudget);

// The story's lines as the reader should hand them out.
std::vector<std::string> Lines(const std::string& story);

}  // namespace model
