/*
 * Checks that counting and cutting text go by code points, with characters of one to four bytes in
 * UTF-8.
 */
#include "story/text.h"

#include <gtest/gtest.h>

#include <string>

namespace story {
namespace {

TEST(CharCount, CountsCodePointsNotBytes) {
    EXPECT_EQ(CharCount(""), 0u);
    EXPECT_EQ(CharCount("abc"), 3u);
    EXPECT_EQ(CharCount("é"), 1u);
    // Five bytes, 1 + 3 + 1, but three characters.
    EXPECT_EQ(CharCount("a€b"), 3u);
    EXPECT_EQ(CharCount("😀x"), 2u);
}

TEST(CutText, KeepsWholeCharactersUpToTheLimit) {
    struct Case {
        std::string text;
        std::size_t max;
        std::string want;
    };
    // Limits are in characters: "€€€" cut at 2 keeps six of its nine bytes. The last two cases
    // stand at the limit and one past it.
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
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CutText(c.text, c.max), c.want) << c.text << " / " << c.max;
    }
}

TEST(CutText, DefaultLimitIs255Characters) {
    std::string text;
    for (int i = 0; i < 300; ++i) {
        text += "ü";
    }
    const std::string cut = CutText(text);
    EXPECT_EQ(CharCount(cut), 255u);
    // Each "ü" takes two bytes, so 255 of them make 510; a limit in bytes would have kept only
    // 127.
    EXPECT_EQ(cut.size(), 510u);
}

}  // namespace
}  // namespace story
