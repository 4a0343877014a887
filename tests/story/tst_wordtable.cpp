/*
 * Checks the order, lookup and capacity of the word table, and the answer table beside it. Fixed
 * cases come first; the last test then drives a word table and a plain vector model through the
 * same random operations and compares them after each step. Sorted mode is the state that links
 * the operations: Sort turns it on, Clear leaves it on, and it decides where Add puts a name,
 * while Put replaces an entry without moving it.
 */
#include "story/wordtable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "story/collation.h"
#include "story/errors.h"
#include "tests/story/tables.h"

namespace story {
namespace {

using Names = std::vector<std::string>;

Names Entries(WordTable& table) {
    Names out;
    for (int i = 0; i < table.Count(); ++i) {
        out.push_back(table.Get(i));
    }
    return out;
}

// With sorted set, the mode is switched on while the table is empty, so each name goes through the
// sorted insertion. Otherwise the names stay in the order given until the test sorts them.
WordTable Table(const Names& names, bool sorted = false) {
    WordTable table;
    if (sorted) {
        table.Sort();
    }
    for (const std::string& name : names) {
        table.Add(name);
    }
    return table;
}

TEST(FindWord, LowestMatchingIndexAndTheUsedMark) {
    WordTable table;
    EXPECT_EQ(FindWord(table, "noun"), -1);
    table = Table({"noun", "noun", "Verb"});
    EXPECT_EQ(FindWord(table, "noun"), 0);
    EXPECT_EQ(FindWord(table, "verb"), -1);
    EXPECT_EQ(FindWord(table, "Verb"), 2);
    // Marking the first "noun" makes the next lookup move on to index 1. This is how repeated
    // per-occurrence blanks reach their separate answers.
    table.Put(0, "/");
    EXPECT_EQ(FindWord(table, "noun"), 1);
    // The mark is an ordinary entry to FindWord, so looking up "/" finds the first used slot.
    EXPECT_EQ(FindWord(table, "/"), 0);
    table.Put(1, "/");
    EXPECT_EQ(FindWord(table, "noun"), -1);
    EXPECT_EQ(FindWord(table, "/"), 0);
    EXPECT_EQ(FindWord(table, ""), -1);
}

TEST(WordTable, SortsWithoutRegardToCase) {
    WordTable table = Table({"verb", "Animal", "adjective", "Color"});
    EXPECT_FALSE(testing::InSortedMode(table));
    table.Sort();
    EXPECT_TRUE(testing::InSortedMode(table));
    // Plain byte order would put both capitalised names first; here "adjective" precedes "Animal"
    // because d comes before n.
    EXPECT_EQ(Entries(table), (Names{"adjective", "Animal", "Color", "verb"}));
}

TEST(WordTable, SortOrderFoldsAsciiThenUsesPlainBytes) {
    struct Case {
        const char* what;
        Names added;
        Names sorted;
    };
    // Letters compare as lower case: '_' is 95, below 'a' at 97 but above 'A' at 65, so "_x" comes
    // before "apple". Names equal after folding fall back to bytes, where capitals are lower,
    // hence "NAME" before "Name".
    const Case cases[] = {
        {"case ties by bytes", {"name", "Name", "NAME", "nAme"}, {"NAME", "Name", "nAme", "name"}},
        {"prefix first", {"abc", "ab", "AB", "a"}, {"a", "AB", "ab", "abc"}},
        {"letters fold past '_'", {"Zed", "_x", "apple"}, {"_x", "apple", "Zed"}},
        {"empty name first", {"b", "", " a"}, {"", " a", "b"}},
        {"bytes 128 and up last", {"é", "~", "zz", "Ä"}, {"zz", "~", "Ä", "é"}},
        {"identical entries stay together", {"b", "a", "b", "A", "b"}, {"A", "a", "b", "b", "b"}},
    };
    for (const Case& c : cases) {
        WordTable table = Table(c.added);
        table.Sort();
        EXPECT_EQ(Entries(table), c.sorted) << c.what;
    }
}

// Answers are matched to names by index, so marking an entry must not shift the others.
TEST(WordTable, PutKeepsEveryIndexInSortedMode) {
    WordTable table = Table({"verb", "Animal", "adjective", "Color"});
    table.Sort();
    table.Put(0, "/");
    EXPECT_EQ(Entries(table), (Names{"/", "Animal", "Color", "verb"}));
    table.Sort();  // already sorted: changes nothing
    EXPECT_EQ(Entries(table), (Names{"/", "Animal", "Color", "verb"}));
    EXPECT_EQ(FindWord(table, "Color"), 2);
    EXPECT_EQ(FindWord(table, "/"), 0);
}

TEST(WordTable, SortedModeLastsAndAddInsertsInPlace) {
    WordTable table = Table({"b"});
    table.Sort();
    table.Clear();
    EXPECT_TRUE(testing::InSortedMode(table));
    for (const char* name : {"verb", "Animal", "noun", "adjective", "noun", "Color", "NOUN"}) {
        table.Add(name);
    }
    EXPECT_EQ(Entries(table),
              (Names{"adjective", "Animal", "Color", "NOUN", "noun", "noun", "verb"}));
    // The lower of the two equal entries at 4 and 5. Order ignores case, but lookup does not, so
    // "Noun" is not found beside "NOUN" and "noun".
    EXPECT_EQ(FindWord(table, "noun"), 4);
    EXPECT_EQ(FindWord(table, "NOUN"), 3);
    EXPECT_EQ(FindWord(table, "Noun"), -1);
}

TEST(WordTable, HoldsAtMost32767Entries) {
    // Both modes are tried because Add appends in one and inserts in the other. A refused Add must
    // leave the count unchanged, and Clear must make room again.
    for (const bool sorted : {false, true}) {
        WordTable table = Table({}, sorted);
        for (int i = 0; i < WordTable::kMaxEntries; ++i) {
            table.Add("noun");
        }
        EXPECT_EQ(table.Count(), 32767);
        EXPECT_THROW(table.Add("noun"), OutOfResources);
        EXPECT_EQ(table.Count(), 32767);
        table.Clear();
        EXPECT_EQ(table.Count(), 0);
        table.Add("again");
        EXPECT_EQ(table.Get(0), "again");
    }
    AnswerTable answers;
    for (int i = 0; i < WordTable::kMaxEntries; ++i) {
        answers.Add(std::to_string(i));
    }
    EXPECT_THROW(answers.Add("one more"), OutOfResources);
    EXPECT_EQ(answers.Get(32766), "32766");
}

// Answers stay in the order added, "z" before "a", because sorting them would break their pairing
// with the names.
TEST(AnswerTable, AppendsInOrderAndClears) {
    AnswerTable answers;
    answers.Add("z");
    answers.Add("a");
    EXPECT_EQ(answers.Count(), 2);
    EXPECT_EQ(answers.Get(0), "z");
    EXPECT_EQ(answers.Get(1), "a");
    answers.Clear();
    EXPECT_EQ(answers.Count(), 0);
}

// The plain list the table stands for: FindWord walks it, sorted Add inserts.
struct ModelTable {
    Names entries;
    bool sorted = false;

    void Add(const std::string& name) {
        if (!sorted) {
            entries.push_back(name);
            return;
        }
        // The new name goes after entries that compare equal. Put may have left the list out of
        // order, and then the slot depends on the steps of the search, so the table has to arrive
        // at the same one.
        auto place = std::upper_bound(
            entries.begin(), entries.end(), name,
            [](const std::string& a, const std::string& b) { return CompareNames(a, b) < 0; });
        entries.insert(place, name);
    }
    // Only the first call sorts. Later calls leave entries alone even if Put has disturbed their
    // order.
    void Sort() {
        if (!sorted) {
            std::stable_sort(entries.begin(), entries.end(),
                             [](const auto& a, const auto& b) { return CompareNames(a, b) < 0; });
        }
        sorted = true;
    }
    int Find(const std::string& name) const {
        const auto found = std::find(entries.begin(), entries.end(), name);
        return found == entries.end() ? -1 : static_cast<int>(found - entries.begin());
    }
};

// The index behind FindWord must give the walk's answer through any mix of operations.
TEST(FindWord, AgreesWithAWalkThroughRandomOperations) {
    // A few names, among them three spellings of one word, the used mark and the empty name, make
    // duplicates and case ties frequent.
    const Names names = {"noun", "Noun", "NOUN", "verb", "/", "", "Name", "a"};
    for (unsigned seed = 1; seed <= 40; ++seed) {
        // A fixed seed gives the same sequence each time, so the seed and step in a failure
        // message are enough to replay it.
        std::mt19937 random(seed);
        WordTable table;
        ModelTable model;
        for (int step = 0; step < 400; ++step) {
            const std::string& name = names[random() % names.size()];
            const unsigned op = random() % 100;
            // Of 100 rolls, 45 add, 30 put, 5 sort, 3 clear and 17 do nothing. On an empty table a
            // put roll such as 50 falls through to the sort branch, as there is no index to write.
            if (op < 45) {
                table.Add(name);
                model.Add(name);
            } else if (op < 75 && !model.entries.empty()) {
                const int index = static_cast<int>(random() % model.entries.size());
                table.Put(index, name);
                model.entries[index] = name;
            } else if (op < 80) {
                table.Sort();
                model.Sort();
            } else if (op < 83) {
                table.Clear();
                // The model's sorted flag is left as it is, matching a table whose mode outlasts
                // Clear.
                model.entries.clear();
            }
            // Comparing after every step stops the test at the first operation that differs, not
            // at some later effect of it.
            ASSERT_EQ(Entries(table), model.entries) << "seed " << seed << " step " << step;
            for (const std::string& probe : names) {
                ASSERT_EQ(FindWord(table, probe), model.Find(probe))
                    << "seed " << seed << " step " << step << " name '" << probe << "'";
            }
        }
    }
}

}  // namespace
}  // namespace story
