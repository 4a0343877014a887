#include "story/scans.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "story/text.h"
#include "story/wordtable.h"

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
        WordTable fast;
        WordTable slow;
        AnswerTable answers;
        for (const Blank& blank : c.blanks) {
            fast.Add(blank.name);
            slow.Add(blank.name);
            answers.Add(blank.answer);
        }
        for (const std::string& line : c.lines) {
            std::string filled = line;
            FillInLine(filled, fast, answers);
            EXPECT_EQ(filled, FillRoundByRound(line, slow, answers)) << c.what << ": " << line;
            for (int i = 0; i < slow.Count(); ++i) {
                EXPECT_EQ(fast.Get(i), slow.Get(i)) << c.what << ": " << line;
            }
        }
    }
}

}  // namespace
}  // namespace story
