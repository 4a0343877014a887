#include "story/run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "story/errors.h"
#include "story/text.h"
#include "tests/story/support/scripted_window.h"
#include "tests/story/tables.h"
#include "tests/story/temp_dir.h"
#include "tests/story/texts.h"

namespace story {
namespace {

using Strings = std::vector<std::string>;
using testing::Repeat;

class FillInRunTest : public ::testing::Test {
protected:
    // The call log has to be on before the first Run(), because several tests compare
    // window.calls.
    FillInRunTest() { window.logCalls = true; }

    testing::TempDir dir;
    testing::ScriptedWindow window;
    WordTable WordTbl;
    // Goes in step with WordTbl: the answer at an index belongs to the name at the same index.
    AnswerTable WordTbl2;

    void Run() { FillInRun(window, WordTbl, WordTbl2); }
};

TEST_F(FillInRunTest, CallsTheWindowInOrder) {
    window.story = dir.Write("s.yrn", "[noun] and [Name]\r\nend\r\n");
    window.answers = {"Kim", "cat"};
    Run();
    // Prompts come in sorted table order, not story order: "Name" sorts before "noun", so "Kim"
    // answers Name although noun stands first in the line.
    EXPECT_EQ(window.calls,
              (Strings{"disable print", "choose", "clear", "Give me a: Name []",
                       "Give me a: noun []", "line cat and Kim", "line end", "enable print"}));
    // Index 1 is "noun", a per-occurrence name, which is overwritten with the used mark once its
    // answer has been placed.
    EXPECT_EQ(WordTbl.Get(1), "/");
    EXPECT_EQ(WordTbl2.Count(), 2);
}

// Once a run, when every blank is in the table in question order and none is asked yet.
TEST_F(FillInRunTest, BlanksCollectedOnceBeforeThePrompts) {
    window.story = dir.Write("s.yrn", "[noun] and [Name]\r\n[noun]\r\n");
    window.answers = {"Kim", "cat", "dog"};
    std::vector<Strings> collected;
    window.onCollected = [&] {
        Strings blanks;
        for (int i = 0; i < WordTbl.Count(); ++i) {
            blanks.push_back(WordTbl.Get(i));
        }
        collected.push_back(blanks);
        EXPECT_TRUE(window.prompts.empty());
    };
    Run();
    EXPECT_EQ(collected, (std::vector<Strings>{{"Name", "noun", "noun"}}));

    // A story without blanks is collected too; a cancelled dialog collects nothing.
    window.story = dir.Write("plain.yrn", "no blanks\r\n");
    window.prompts.clear();
    Run();
    ASSERT_EQ(collected.size(), 2u);
    EXPECT_TRUE(collected[1].empty());
    window.story.reset();
    Run();
    EXPECT_EQ(collected.size(), 2u);
}

// The file dialog comes after printing is disabled but before the view is cleared, so cancelling
// keeps the old view and tables yet leaves printing off.
TEST_F(FillInRunTest, CancelledFileDialogLeavesThePreviousStoryShown) {
    window.story = dir.Write("s.yrn", "[noun]\r\n");
    window.answers = {"cat"};
    Run();
    ASSERT_TRUE(window.printEnabled);
    window.story.reset();
    window.calls.clear();
    Run();
    EXPECT_EQ(window.calls, (Strings{"disable print", "choose"}));
    EXPECT_FALSE(window.printEnabled);
    EXPECT_EQ(window.view, Strings{"cat"});
    EXPECT_EQ(WordTbl.Get(0), "/");
}

TEST_F(FillInRunTest, CancelledPromptEndsWithAnEmptyView) {
    window.view = {"old line"};
    window.story = dir.Write("s.yrn", "[a] [b] [c] [d] [e]\r\n");
    // Two answers for five blanks make the third prompt the cancelled one. The view was cleared
    // before the prompts, so nothing is left in it.
    window.answers = {"1", "2"};
    Run();
    EXPECT_FALSE(window.printEnabled);
    EXPECT_TRUE(window.view.empty());
    EXPECT_EQ(window.calls.size(), 6u);  // disable, choose, clear, three prompts
}

TEST_F(FillInRunTest, OpenFailureLeavesViewAndTablesAlone) {
    window.view = {"old line"};
    WordTbl.Add("kept");
    // The path is chosen but the file was never written, so opening fails before the view or the
    // tables are cleared.
    window.story = (dir.Path() / "missing.yrn").string();
    try {
        Run();
        FAIL() << "no error";
    } catch (const InOutError& e) {
        EXPECT_STREQ(e.what(), "File not found");
    }
    EXPECT_FALSE(window.printEnabled);
    EXPECT_EQ(window.view, Strings{"old line"});
    EXPECT_EQ(WordTbl.Count(), 1);
}

TEST_F(FillInRunTest, FullViewEndsTheRunWithTheLinesSoFar) {
    window.story = dir.Write("s.yrn", "one\r\ntwo\r\nthree\r\n");
    // The third line does not fit. The two already added stay, and printing is not enabled again.
    window.viewCapacity = 2;
    EXPECT_THROW(Run(), OutOfResources);
    EXPECT_FALSE(window.printEnabled);
    EXPECT_EQ(window.view, (Strings{"one", "two"}));
}

TEST_F(FillInRunTest, LaterRunsAddInSortedModeWithTheSameResult) {
    window.story = dir.Write("s.yrn", "[verb] [Animal] [adjective] [Color] [verb] [Animal]\r\n");
    for (int run = 0; run < 3; ++run) {
        // Sorted, the prompts are adjective, Animal, Color, verb, verb: the shared Animal is asked
        // once, the per-occurrence verb twice. The first prompt is calls[3], after disable, choose
        // and clear, so the first verb is calls[6].
        window.answers = {"big", "Fox", "red", "runs", "jumps"};
        window.calls.clear();
        Run();
        EXPECT_EQ(window.calls[3], "Give me a: adjective []");
        EXPECT_EQ(window.calls[6], "Give me a: verb []");
        EXPECT_EQ(window.view, Strings{"runs Fox big red jumps Fox"}) << "run " << run;
        EXPECT_TRUE(testing::InSortedMode(WordTbl));
    }
}

TEST_F(FillInRunTest, StoryWithMoreBlanksThanATableHoldsFails) {
    std::string full;
    for (int i = 0; i < WordTable::kMaxEntries; ++i) {
        full += "[noun]";
        if (i % 40 == 39) {
            full += "\r\n";
        }
    }
    window.story = dir.Write("full.yrn", full);
    window.answers.assign(WordTable::kMaxEntries, "x");
    Run();
    EXPECT_TRUE(window.printEnabled);
    EXPECT_EQ(WordTbl2.Count(), WordTable::kMaxEntries);
    EXPECT_EQ(FindWord(WordTbl, "noun"), -1);

    window.story = dir.Write("over.yrn", full + "[noun]");
    window.calls.clear();
    // The limit reached is the table's, also after the story is read to its end.
    try {
        Run();
        ADD_FAILURE() << "no OutOfResources";
    } catch (const OutOfResources& e) {
        EXPECT_EQ(e.DetailText(),
                  "The story asks for more than 32,767 words, more than the game can keep.");
    }
    EXPECT_FALSE(window.printEnabled);
    EXPECT_EQ(window.calls, (Strings{"disable print", "choose", "clear"}));
}

// Read as UTF-8, each line's 200 characters leave room for 18 blanks within
// the 255 kept; read as the Windows-1252 the last byte makes it, the blanks lie
// past the cut. The first reading must not end the run with a full table.
TEST_F(FillInRunTest, TableFullOnlyUnderTheWrongEncodingIsNoError) {
    std::string line;
    for (int i = 0; i < 200; ++i) {
        line += "\xc3\xa9";
    }
    for (int i = 0; i < 18; ++i) {
        line += "[a]";
    }
    // 32767 / 18 + 1 is 1821 lines, and 1821 * 18 = 32778 blanks, just more than the table holds.
    const int lines = WordTable::kMaxEntries / 18 + 1;
    std::string story;
    for (int i = 0; i < lines; ++i) {
        story += line + "\r\n";
    }
    window.story = dir.Write("s.yrn", story + "\xff");
    Run();
    EXPECT_TRUE(window.printEnabled);
    EXPECT_EQ(WordTbl.Count(), 0);
    ASSERT_EQ(window.view.size(), static_cast<std::size_t>(lines) + 1);
    // Each two-byte letter now reads as two characters, so 127 pairs and one half make the 255
    // kept.
    EXPECT_EQ(window.view.front(), Repeat("Ã©", 127) + "Ã");
    EXPECT_EQ(window.view.back(), "ÿ");
}

// The story is rewritten while the prompts are shown, keeping its size and
// times: the substitution pass reads what is there now, by the rules, in the
// encoding the collection pass found.
TEST_F(FillInRunTest, StoryRewrittenBetweenThePassesIsReadAsItIsNow) {
    struct Case {
        const char* what;
        std::string before;
        std::string after;  // the same size
        Strings view;
    };
    const std::string bad = "\xef\xbf\xbd";
    // In the first case both bad bytes become replacement characters, since the text is still read
    // as UTF-8. In the last, the joined line has 305 characters and is cut to 255: the blank's 3
    // and 252 of the y's.
    const Case cases[] = {
        {"made invalid", "[A] caf\xc3\xa9", "[A] caf\xff\xfe", {"x caf" + bad + bad}},
        {"Ctrl-Z gone",
         "[A]\x1a"
         "tail",
         "[A] +tail",
         {"x +tail"}},
        {"BOM gone", "\xef\xbb\xbf[A]", "[A]abc", {"xabc"}},
        {"line end gone",
         "[A]\r\n" + std::string(300, 'y'),
         "[A]" + std::string(302, 'y'),
         {"x" + std::string(252, 'y')}},
    };
    for (const Case& c : cases) {
        const std::string path = dir.Write("story.yrn", c.before);
        const auto written = std::filesystem::last_write_time(path);
        window.story = path;
        window.answers = {"x"};
        // The hook refers to locals of this loop turn, so it must be set anew before the next
        // Run(), as each turn does.
        window.onAsk = [&](const std::string&, const std::string&, const std::string&) {
            dir.Write("story.yrn", c.after);
            std::filesystem::last_write_time(path, written);
        };
        Run();
        EXPECT_EQ(window.view, c.view) << c.what;
        EXPECT_TRUE(window.printEnabled) << c.what;
    }
}

// An answer is made valid before it is cut: 2,000,000 continuation bytes
// become 255 characters, and a 10,000-byte answer no more than that.
TEST_F(FillInRunTest, AnswersAreMadeValidBeforeTheyAreCut) {
    window.story = dir.Write("s.yrn", "[A] [B]");
    window.answers = {std::string(2000000, '\x80'), std::string(10000, 'b')};
    Run();
    ASSERT_EQ(window.view.size(), 1u);
    const std::string bads = Repeat("\xef\xbf\xbd", 255);
    EXPECT_EQ(WordTbl2.Get(0), bads);
    EXPECT_EQ(WordTbl2.Get(1), std::string(255, 'b'));
    // The filled line would have 511 characters and is cut again, so only the first answer remains
    // visible.
    EXPECT_EQ(window.view[0], CutText(bads + " " + std::string(255, 'b')));
}

}  // namespace
}  // namespace story
