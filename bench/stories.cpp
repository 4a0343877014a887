/*
 * Writes synthetic stories whose size and mix of bracketed blanks are set by the constants below,
 * each with a matching file of answers. WriteStory opens a Writer for both files, hands them to
 * the generator for the requested kind and then calls Finish on each, which is where a failed
 * write comes to light. The generators build and stream one line at a time, so a 50 MB story is
 * not held in memory. ParseStory and StoryNames share the kStoryNames table, which ties each kind
 * to its spelling on the command line.
 */
#include "bench/stories.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

namespace {

constexpr int kLines = 1'000'000;
constexpr std::size_t kLineChars = 48;  // plus CR LF: 50 bytes a line, 50 MB in all
constexpr int kSharedNames = 2'000;
constexpr int kPerOccurrenceBlanks = 30'000;
constexpr int kOneNameBlanks = 32'767;
constexpr int kCollidingNames = 32'766;
constexpr int kSelfNamingLines = 100'000;
constexpr int kEmptyNames = 5'000'000;
constexpr int kSixSharedLines = 200'000;
constexpr int kSixSharedNames = 30'000;
constexpr std::size_t kAnswerChars = 30;
constexpr int kRingNames = 40;

struct Named {
    Story story;
    const char* name;
};
// A new kind needs a row here to be reachable by name, and a case in WriteStory: without the case
// both files would come out empty.
const Named kStoryNames[] = {
    {Story::kBig, "big"},
    {Story::kOneName, "one-name"},
    {Story::kNoBlanks, "no-blanks"},
    {Story::kPairs, "pairs"},
    {Story::kColliding, "colliding"},
    {Story::kCollidingPlain, "colliding-plain"},
    {Story::kSelfNaming, "self-naming"},
    {Story::kSelfNamingPlain, "self-naming-plain"},
    {Story::kEmptyNames, "empty-names"},
    {Story::kEmptyNamesPlain, "empty-names-plain"},
    {Story::kSixShared, "six-shared"},
    {Story::kRing, "ring"},
    {Story::kGrowing, "growing"},
};

const char* const kKinds[] = {
    "noun",      "plural noun", "adjective", "verb",      "adverb",  "colour",      "animal",
    "body part", "food",        "number",    "place",     "vehicle", "emotion",     "occupation",
    "liquid",    "sound",       "city",      "verb -ing", "country", "exclamation",
};

// Holds no brackets, so padding adds no blanks, and ends in a space, so the words stay apart where
// MakeLine wraps round.
const char kFiller[] =
    "the old clock struck twelve and nobody in the house said a single word about it ";

// Small and fixed, so every run writes the same bytes.
class Random {
public:
    // Gives a number from 0 to bound - 1; bound must not be 0. The product wraps modulo 2^64, and
    // the top 31 bits are used because the low bits of such a generator repeat after short
    // periods.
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
    // Binary mode keeps the line ends as given; a text mode that translates them would turn CR LF
    // into CR CR LF.
    explicit Writer(const std::string& path) : path_(path), out_(path, std::ios::binary) {
        if (!out_) {
            throw std::runtime_error("cannot write " + path);
        }
    }
    // Does not check the stream: a failed write leaves its error state set, and Finish reports it.
    void Line(const std::string& text, const char* end) { out_ << text << end; }
    // Must be called once after the last line. Closing flushes what is still buffered, so a full
    // disk may show only here; the destructor would close the file without a word.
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
            // Counting from 1000 keeps the names at four digits, Name1000 to Name2999, so these
            // placeholders are all equally long.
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
            // Both forms have seven characters, so the two stories differ in nothing but the
            // brackets and their timings can be compared.
            inner = blanks ? "[noun] " : "(noun) ";
            ++placed;
        }
        story.Line(MakeLine(i, inner), "\r\n");
    }
    // Without blanks the loop does not run, and the answers file is created but stays empty.
    for (int i = 0; blanks && i < kOneNameBlanks; ++i) {
        answers.Line("cat", "\n");
    }
}

void WritePairs(Writer& story, Writer& answers) {
    Random random;
    for (int i = 0; i < kLines; ++i) {
        std::string inner;
        if (i % 5 == 0) {
            // Each name in turn first, so that all 2,000 occur.
            const int first =
                i / 5 < kSharedNames ? i / 5 : static_cast<int>(random.Next(kSharedNames));
            // Drawn on each fifth line, even while the first name still goes in turn, and may
            // equal the first.
            const int second = static_cast<int>(random.Next(kSharedNames));
            inner = "[Name" + std::to_string(1000 + first) + "] [Name" +
                    std::to_string(1000 + second) + "] ";
        }
        story.Line(MakeLine(i, inner), "\r\n");
    }
    for (int i = 0; i < kSharedNames; ++i) {
        answers.Line("word" + std::to_string(i % 100), "\n");
    }
}

// Names whose std::hash agree in their low 16 bits, found by trying them in turn.
void WriteColliding(Writer& story, Writer& answers, bool colliding) {
    // Letters counted up in place: a string for each try would take minutes.
    char letters[] = "Naaaaaaaa";
    // Counts like an odometer from the last letter: "Naaaaaaaz" becomes "Naaaaaaba". The leading N
    // is never touched.
    const auto next = [&letters] {
        for (int i = 8; i >= 1 && ++letters[i] > 'z'; --i) {
            letters[i] = 'a';
        }
    };
    // The step sits in the loop header so that a rejected name moves on too. About one name in
    // 65,536 passes the hash test, so the colliding story takes some two billion tries, out of
    // 26^8, about 209 billion, names.
    for (int found = 0; found < kCollidingNames; next()) {
        // Looks into letters without copying, so it holds this name only until next() runs; the
        // line below takes a copy.
        const std::string_view name(letters, 9);
        // The hash of a string_view equals that of a std::string with the same characters. Its
        // values are up to the standard library, so the names can be counted on to collide only in
        // a program built with the same one.
        if (colliding && (std::hash<std::string_view>()(name) & 0xFFFF) != 0) {
            continue;
        }
        ++found;
        std::string line = "[" + std::string(name) + "] and so on";
        line.resize(30, '.');
        story.Line(line, "\r\n");
    }
    for (int i = 0; i < kCollidingNames; ++i) {
        answers.Line("x", "\n");
    }
}

void WriteSelfNaming(Writer& story, Writer& answers, bool naming) {
    for (int i = 0; i < kSelfNamingLines; ++i) {
        story.Line("[A]", "\r\n");
    }
    std::string answer = naming ? "[A]" : "";
    // Either answer comes to 255 characters: "[A]" and 252 more, or 255 without the brackets. In
    // UTF-8 that is 759 or 765 bytes.
    for (int i = 0; i < (naming ? 252 : 255); ++i) {
        answer += "\xe5\xad\x97";  // 字
    }
    answers.Line(answer, "\n");
}

void WriteEmptyNames(Writer& story, Writer& answers, bool empty) {
    const int perLine = 127;
    std::string line;
    for (int i = 0; i < perLine; ++i) {
        line += "[]";
    }
    std::string plain;
    // Stops before a name would be cut: 84 times "[A]" makes 252 of the 254 bytes, and two spaces
    // fill the rest.
    while (plain.size() + 3 <= line.size()) {
        plain += "[A]";
    }
    plain.resize(line.size(), ' ');
    // The division drops the remainder: 39,370 lines of 127 make 4,999,990 blanks.
    for (int i = 0; i < kEmptyNames / perLine; ++i) {
        story.Line(empty ? line : plain, "\r\n");
    }
    answers.Line("x", "\n");
}

void WriteSixShared(Writer& story, Writer& answers) {
    Random random;
    // Runs on across lines, so the first 5,000 lines use up the 30,000 names and the later ones
    // draw at random.
    int next = 0;  // each name in turn first, so that all occur
    for (int i = 0; i < kSixSharedLines; ++i) {
        std::string line = "Line " + std::to_string(i);
        for (int k = 0; k < 6; ++k) {
            const int name =
                next < kSixSharedNames ? next++ : static_cast<int>(random.Next(kSixSharedNames));
            line += " [Name" + std::to_string(10000 + name) + "] and";
        }
        story.Line(line + " so on", "\r\n");
    }
    for (int i = 0; i < kSixSharedNames; ++i) {
        std::string answer = "answer " + std::to_string(i) + " ";
        // The number stays in front of the padding, so no two answers are alike though all have
        // the same length.
        answer.resize(kAnswerChars, 'x');
        answers.Line(answer, "\n");
    }
}

// The first line names the whole ring, so that every name is asked. The
// prompts come sorted, R0, R1, R10, R11 ...: each answer names the one after
// its own name in the ring.
void WriteRing(Writer& story, Writer& answers) {
    std::vector<std::string> names;
    std::string first;
    for (int i = 0; i < kRingNames; ++i) {
        names.push_back("R" + std::to_string(i));
        first += "[" + names.back() + "]";
    }
    story.Line(first, "\r\n");
    // Starts at 1 because the line with the whole ring counts towards the 100,000.
    for (int i = 1; i < kSelfNamingLines; ++i) {
        story.Line("[R0]", "\r\n");
    }
    // The sort is by text, so R10 comes before R2, and the answers must follow that order. The
    // third prompt, R10, gets "[R11]"; R39 wraps round to "[R0]" and closes the ring.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        const int next = (std::stoi(name.substr(1)) + 1) % kRingNames;
        answers.Line("[R" + std::to_string(next) + "]", "\n");
    }
}

void WriteGrowing(Writer& story, Writer& answers) {
    for (int i = 0; i < kSelfNamingLines; ++i) {
        story.Line("[A]", "\r\n");
    }
    // The answer contains its own blank, so each further substitution would lengthen it by one:
    // "[A]x", then "[A]xx".
    answers.Line("[A]x", "\n");
}

}  // namespace

// Existing files are overwritten. When an exception ends the run, whatever was written up to then
// stays on disk.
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
        case Story::kPairs:
            WritePairs(story, answers);
            break;
        case Story::kColliding:
        case Story::kCollidingPlain:
            WriteColliding(story, answers, kind == Story::kColliding);
            break;
        case Story::kSelfNaming:
        case Story::kSelfNamingPlain:
            WriteSelfNaming(story, answers, kind == Story::kSelfNaming);
            break;
        case Story::kEmptyNames:
        case Story::kEmptyNamesPlain:
            WriteEmptyNames(story, answers, kind == Story::kEmptyNames);
            break;
        case Story::kSixShared:
            WriteSixShared(story, answers);
            break;
        case Story::kRing:
            WriteRing(story, answers);
            break;
        case Story::kGrowing:
            WriteGrowing(story, answers);
            break;
    }
    story.Finish();
    answers.Finish();
}

// The match is exact, case included; on false, story keeps its old value.
bool ParseStory(const std::string& name, Story& story) {
    for (const Named& named : kStoryNames) {
        if (name == named.name) {
            story = named.story;
            return true;
        }
    }
    return false;
}

std::string StoryNames() {
    std::string names;
    for (const Named& named : kStoryNames) {
        names += names.empty() ? "" : "|";
        names += named.name;
    }
    return names;
}

}  // namespace bench
