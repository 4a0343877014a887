#pragma once

#include <string>

namespace bench {

// The generated stories the benchmarks run on; each comes with an answers file
// holding one answer per prompt, in the form fill-story reads.
enum class Story {
    // 1,000,000 CR LF lines, 50 MB: 2,000 shared names, 30,000 per-occurrence blanks.
    kBig,
    // The same size: 32,767 lines hold the one per-occurrence blank "[noun]".
    kOneName,
    // As kOneName with "(noun)" in place of each blank: nothing to ask.
    kNoBlanks,
};

// Writes the story and its answers; throws std::runtime_error when a file cannot be written.
void WriteStory(Story story, const std::string& storyPath, const std::string& answersPath);

// Parses "big", "one-name" or "no-blanks"; false for anything else.
bool ParseStory(const std::string& name, Story& story);

}  // namespace bench
