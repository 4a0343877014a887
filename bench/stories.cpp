#include "stories.h"

#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>

namespace bench {

namespace {

constexpr int kLines = 1'000'000;
constexpr std::size_t kLineChars = 48;  // plus CR LF: 50 bytes a line, 50 MB in all
constexpr int kSharedNames = 2'000;
constexpr int kPerOccurrenceBlanks = 30'000;
constexpr int kOneNameBlanks = 32'767;

const char* const kKinds[] = {
    "noun",      "plural noun", "adjective", "verb",      "adverb",  "colour",      "animal",
    "body part", "food",        "number",    "place",     "vehicle", "emotion",     "occupation",
    "liquid",    "sound",       "city",      "verb -ing", "country", "exclamation",
};

const char kFiller[] =
    "the old clock struck twelve and nobody in the house said a single word about it ";

// Small and fixed, so every run writes the same bytes.
class Random {
public:
    std::uint32_t Next(std::uint32_t bound) {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::uint32_t>(state_ >> 33) % bound;
    }

private:
    std::uint64_t state_ = 42;
};

// A placeholder (or none) followed by filler, exactly kLineChars long.
std::string MakeLine(int index, const std::string& inner) {
    std::string line = "Line " + std::to_string(index) + " ";
    line += inner;
    const std::size_t fillerSize = sizeof kFiller - 1;
    for (std::size_t i = index % fillerSize; line.size() < kLineChars; i = (i + 1) % fillerSize) {
        line.push_back(kFiller[i]);
    }
    line.resize(kLineChars);
    return line;
}

class Writer {
public:
    explicit Writer(const std::string& path) : path_(path), out_(path, std::ios::binary) {
        if (!out_) {
            throw std::runtime_error("cannot write " + path);
        }
    }
    void Line(const std::string& text, const char* end) { out_ << text << end; }
    void Finish() {
        out_.close();
        if (!out_) {
            throw std::runtime_error("cannot write " + path_);
        }
    }

private:
    std::string path_;
    std::ofstream out_;
};

void WriteBig(Writer& story, Writer& answers) {
    Random random;
    // Every 33rd line holds a per-occurrence blank, every 17th a shared one.
    int perOccurrence = 0;
    for (int i = 0; i < kLines; ++i) {
        std::string inner;
        if (i % 33 == 0 && perOccurrence < kPerOccurrenceBlanks) {
            inner = std::string("[") + kKinds[random.Next(std::size(kKinds))] + "] ";
            ++perOccurrence;
        } else if (i % 17 == 0) {
            // Each name in turn first, so that all 2,000 occur.
            const int name =
                i / 17 < kSharedNames ? i / 17 : static_cast<int>(random.Next(kSharedNames));
            inner = "[Name" + std::to_string(1000 + name) + "] ";
        }
        story.Line(MakeLine(i, inner), "\r\n");
    }
    for (int i = 0; i < kSharedNames + kPerOccurrenceBlanks; ++i) {
        answers.Line("word" + std::to_string(i % 100), "\n");
    }
}

void WriteOneName(Writer& story, Writer& answers, bool blanks) {
    const int every = kLines / kOneNameBlanks;
    int placed = 0;
    for (int i = 0; i < kLines; ++i) {
        std::string inner;
        if (i % every == 0 && placed < kOneNameBlanks) {
            inner = blanks ? "[noun] " : "(noun) ";
            ++placed;
        }
        story.Line(MakeLine(i, inner), "\r\n");
    }
    for (int i = 0; blanks && i < kOneNameBlanks; ++i) {
        answers.Line("cat", "\n");
    }
}

}  // namespace

void WriteStory(Story kind, const std::string& storyPath, const std::string& answersPath) {
    Writer story(storyPath);
    Writer answers(answersPath);
    switch (kind) {
        case Story::kBig:
            WriteBig(story, answers);
            break;
        case Story::kOneName:
            WriteOneName(story, answers, true);
            break;
        case Story::kNoBlanks:
            WriteOneName(story, answers, false);
            break;
    }
    story.Finish();
    answers.Finish();
}

bool ParseStory(const std::string& name, Story& story) {
    if (name == "big") {
        story = Story::kBig;
    } else if (name == "one-name") {
        story = Story::kOneName;
    } else if (name == "no-blanks") {
        story = Story::kNoBlanks;
    } else {
        return false;
    }
    return true;
}

}  // namespace bench
