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
    // The same size as kBig: every fifth line holds two shared blanks of 2,000 names.
    kPairs,
    // About 1 MB: 32,766 shared names, one a line, whose std::hash values agree
    // in their low 16 bits (they all fell on one bucket of an index keyed so),
    // and the same with names that do not.
    kColliding,
    kCollidingPlain,
    // 100,000 lines of "[A]", answered "[A]" and 252 CJK characters, so that
    // every line names itself; and the same answered without the brackets.
    kSelfNaming,
    kSelfNamingPlain,
    // 5,000,000 "[]" in lines of 127; and lines of as many bytes of "[A]".
    kEmptyNames,
    kEmptyNamesPlain,
    // 200,000 lines of six shared blanks each, of 30,000 names, answered with
    // 30 characters: a lookup for every blank in tables larger than the cache.
    kSixShared,
    // 100,000 lines of "[R0]", whose answers name each other in a ring of 40;
    // and whose one answer names itself with more text, "[A]x".
    kRing,
    kGrowing,
};

// Writes the story and its answers; throws std::runtime_error when a file cannot be written.
void WriteStory(Story story, const std::string& storyPath, const std::string& answersPath);

// Parses a story's name (see kStoryNames in stories.cpp); false for anything else.
bool ParseStory(const std::string& name, Story& story);

// The names ParseStory takes, separated by '|'.
std::string StoryNames();

}  // namespace bench
