#include "story/text.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/story/texts.h"

namespace story {
namespace {

using testing::CharCount;
using testing::Repeat;

// The tests count characters with this.
TEST(CharCount, CountsCodePointsNotBytes) {
    EXPECT_EQ(CharCount(""), 0u);
    EXPECT_EQ(CharCount("abc"), 3u);
    EXPECT_EQ(CharCount("é"), 1u);
    EXPECT_EQ(CharCount("a€b"), 3u);
    EXPECT_EQ(CharCount("😀x"), 2u);
    EXPECT_EQ(CharCount("ééééé€€😀abc"), 11u);
}

TEST(CutText, KeepsWholeCharactersUpToTheLimit) {
    struct Case {
        std::string text;
        std::size_t max;
        std::string want;
    };
    const Case cases[] = {
        {"", 3, ""},
        {"abc", 3, "abc"},
        {"abcd", 3, "abc"},
        {"éé", 1, "é"},
        {"aé", 1, "a"},
        {"€€€", 2, "€€"},
        {"a😀b", 2, "a😀"},
        {"😀", 0, ""},
        {std::string(255, 'x'), 255, std::string(255, 'x')},
        {std::string(256, 'x'), 255, std::string(255, 'x')},
        {"ééééééééé€", 9, "ééééééééé"},
        {"aaaaaaaé😀", 8, "aaaaaaaé"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CutText(c.text, c.max), c.want) << c.text << " / " << c.max;
    }
}

TEST(CutText, DefaultLimitIs255Characters) {
    const std::string cut = CutText(Repeat("ü", 300));
    EXPECT_EQ(CharCount(cut), 255u);
    EXPECT_EQ(cut.size(), 510u);
}

// What comes from outside is made valid before it is cut, so a run of
// continuation bytes is cut like any text, and 4-byte characters around the
// bytes that can matter are kept whole.
TEST(TextValue, MakesAnyBytesValidThenCuts) {
    const std::string bad = "\xef\xbf\xbd";
    struct Case {
        const char* what;
        std::string bytes;
        std::string want;
    };
    const Case cases[] = {
        {"plain", "word", "word"},
        {"10,000 continuation bytes", std::string(10000, '\x80'), Repeat(bad, 255)},
        {"invalid between valid", "a\xffé\xc0\x80", "a" + bad + "é" + bad + bad},
        {"cut short at the end", "ab\xe2\x82", "ab" + bad},
        {"255 emoji and more", Repeat("😀", 300), Repeat("😀", 255)},
        {"long ASCII", std::string(5000, 'x'), std::string(255, 'x')},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextValue(c.bytes), c.want) << c.what;
    }
}

}  // namespace
}  // namespace story
