#pragma once

// A plain model of the fill-in rules (README, "Story files"), written to be
// obviously right rather than fast: it decodes the whole story at once, keeps
// the tables in vectors, looks names up by walking them and substitutes
// literally, 1000 rounds and all. The fuzz target holds the real run to it.

#include <cstddef>
#include <string>
#include <vector>

namespace model {

// What a run shows: the prompts asked, the lines shown, and how it ended
// ("done", "cancelled" or "error: " and the message).
struct Outcome {
    std::vector<std::string> prompts;
    std::vector<std::string> lines;
    std::string end;
    bool filled = true;  // false when the lines were left out (see Run)
};

// The tables, kept from one run to the next like the window's.
struct Tables {
    std::vector<std::string> words;
    std::vector<std::string> answers;
    bool sorted = false;
};

// One run on the story bytes. answers: one per prompt, the run is cancelled
// when they run out; without them every prompt gets an empty answer. With
// more than fillLimit entries or lines the lines are left out: the walks and
// the literal rounds would take minutes on a full table or a long repeat.
Outcome Run(const std::string& story, const std::vector<std::string>* answers, Tables& tables,
            std::size_t fillLimit);

// The story's lines as the reader should hand them out.
std::vector<std::string> Lines(const std::string& story);

}  // namespace model
