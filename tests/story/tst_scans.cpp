#include "story/scans.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "story/text.h"
#include "story/wordtable.h"
#include "tests/story/texts.h"

namespace story {
namespace {

// The rounds of a line done one by one, all 1000 of them where no entry is
// marked: what FillInLine must come to however it gets there.
std::string FillRoundByRound(std::string line, WordTable& words, const AnswerTable& answers) {
    int unmarked = 0;
    for (;;) {
        const std::size_t open = line.find('[');
        const std::size_t close = open == std::string::npos ? open : line.find(']', open + 1);
        if (close == std::string::npos) {
            return line;
        }
        const std::string name = line.substr(open + 1, close - open - 1);
        const int found = FindWord(words, name);
        const std::string word = found >= 0 ? answers.Get(found) : name;
        line = CutText(line.substr(0, open) + word + line.substr(close + 1));
        if (found >= 0 && IsPerOccurrence(name)) {
            words.Put(found, WordTable::kUsedMark);
        } else if (++unmarked == kMaxUnmarkedReplacements) {
            return line;
        }
    }
}

struct Blank {
    std::string name;
    std::string answer;
};

// Fills each line both ways, in tables of those blanks, and compares the
// lines and what is left in the tables.
void ExpectSameAsRoundByRound(const std::string& what, const std::vector<Blank>& blanks,
                              const std::vector<std::string>& lines) {
    WordTable fast;
    WordTable slow;
    AnswerTable answers;
    for (const Blank& blank : blanks) {
        fast.Add(blank.name);
        slow.Add(blank.name);
        answers.Add(blank.answer);
    }
    for (const std::string& line : lines) {
        std::string filled = line;
        FillInLine(filled, fast, answers);
        EXPECT_EQ(filled, FillRoundByRound(line, slow, answers)) << what << ": " << line;
        for (int i = 0; i < slow.Count(); ++i) {
            EXPECT_EQ(fast.Get(i), slow.Get(i)) << what << ": " << line;
        }
    }
}

// Answers that name placeholders, so that lines come back to where they were:
// at once, after a few rounds, after a run-up, and between marks.
TEST(FillInLine, AnswersThatNameEachOtherEndAsAfterEveryRound) {
    const std::string cjk = "字字字字字字字字字字字字字字字字字字字字字字字字字字字字字字字字";
    struct Case {
        const char* what;
        std::vector<Blank> blanks;  // in table order
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"names itself, line unchanged",
         {{"A", "[A]" + cjk + cjk + cjk + cjk + cjk + cjk + cjk + cjk}},
         {"[A]", "x[A]y"}},
        {"names itself and grows to the cut", {{"A", "[A]x"}}, {"[A]", "<[A]>"}},
        {"two names in turn", {{"A", "[B]x"}, {"B", "[A]y"}}, {"[A]", "[B]", "-[A]-"}},
        {"three in turn, odd length", {{"A", "[B]"}, {"B", "[C]"}, {"C", "[A]"}}, {"[A]", "[C]!"}},
        {"a run-up, then a cycle", {{"A", "ab[B]"}, {"B", "[C]"}, {"C", "[B]"}}, {"[A]", "[A][A]"}},
        {"marks between cycles",
         {{"A", "[a][B]"}, {"B", "[A]"}, {"a", "[a]"}, {"a", "z"}, {"a", "[B]"}},
         {"[A]", "[a][a]", "[A]"}},
        {"unknown name loses its brackets", {{"A", "[[A]"}}, {"[A]", "[[A]]"}},
        {"no cycle, just the limit", {{"A", "[A]"}}, {"[A][A][A]"}},
    };
    for (const Case& c : cases) {
        ExpectSameAsRoundByRound(c.what, c.blanks, c.lines);
    }
}

// Rings of every length: each name's answer names the next, the last the
// first. The line comes back after a turn of the ring's length, and the rounds
// before the ring (a plain shared answer each) move where in the turn the
// round limit falls, so every remainder of it is met.
TEST(FillInLine, RingsOfEveryLengthEndAsAfterEveryRound) {
    for (int length = 1; length <= 40; ++length) {
        std::vector<Blank> blanks = {{"P", "p"}};
        for (int i = 0; i < length; ++i) {
            blanks.push_back(
                {"R" + std::to_string(i), "[R" + std::to_string((i + 1) % length) + "]"});
        }
        std::vector<std::string> lines;
        for (int before = 0; before < 8; ++before) {
            lines.push_back(testing::Repeat("[P]", before) + "<[R0]>");
        }
        lines.push_back("[R" + std::to_string(length / 2) + "][R0]");
        ExpectSameAsRoundByRound("ring of " + std::to_string(length), blanks, lines);
    }
}

// Answers that name each other in other shapes: several names in one answer,
// so that the line grows to the cut before it comes back; per-occurrence names
// that name each other, marking entries on the way; and two rings in one line.
TEST(FillInLine, MutualReferencesEndAsAfterEveryRound) {
    struct Case {
        const char* what;
        std::vector<Blank> blanks;  // in table order
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"one names the other twice", {{"A", "[B][B]"}, {"B", "[A]"}}, {"[A]", "x[B]"}},
        {"each names both", {{"A", "[A][B]"}, {"B", "[B]-[A]"}}, {"[A]", "[B][A]"}},
        {"per-occurrence names in turn",
         {{"a", "[b]"}, {"a", "[b]"}, {"b", "[a]"}, {"b", "[a]"}, {"b", "[a]"}},
         {"[a]", "[b][a]", "[a]"}},
        {"shared and per-occurrence in turn",
         {{"A", "[a]"}, {"a", "[A]"}, {"a", "[A]."}, {"a", "[B]"}, {"B", "[C]"}, {"C", "[B]"}},
         {"[A]", "[A]"}},
        {"two rings of coprime lengths",
         {{"A", "[B]"}, {"B", "[A]"}, {"C", "[D]"}, {"D", "[E]"}, {"E", "[C]"}},
         {"[A][C]", "[C]|[A]", "[A]"}},
        {"a ring of seven with text between",
         {{"A", "[B]"},
          {"B", "[C]"},
          {"C", "[D]"},
          {"D", "[E]"},
          {"E", "[F]"},
          {"F", "[G]"},
          {"G", "[A]"}},
         {"a[A]b[D]c", "[G][G]"}},
    };
    for (const Case& c : cases) {
        ExpectSameAsRoundByRound(c.what, c.blanks, c.lines);
    }
}

}  // namespace
}  // namespace story
