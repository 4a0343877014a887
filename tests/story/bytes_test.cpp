// The byte searches against a plain loop, at every size and position across
// their 16-byte steps and the step that overlaps the bytes already searched.
#include "story/bytes.h"

#include <gtest/gtest.h>

#include <string>

namespace story {
namespace {

std::size_t FirstOf(const std::string& text, std::size_t from, const std::string& wanted) {
    const std::size_t at = text.find_first_of(wanted, from);
    return at == std::string::npos ? text.size() : at;
}

TEST(Bytes, FindFirstOfAndFindByteAgreeWithAPlainSearch) {
    for (std::size_t size = 0; size <= 70; ++size) {
        // None, one at each place, and two, the later one first in the list.
        for (std::size_t at = 0; at <= size; ++at) {
            std::string text(size, 'x');
            if (at < size) {
                text[at] = '\n';
            }
            if (at + 5 < size) {
                text[at + 5] = '\r';
            }
            EXPECT_EQ(FindFirstOf(text.data(), size, '\r', '\n'), FirstOf(text, 0, "\r\n"))
                << size << " " << at;
            EXPECT_EQ(FindFirstOf(text.data(), size, '\r'), FirstOf(text, 0, "\r"))
                << size << " " << at;
            for (std::size_t from = 0; from <= size + 1; ++from) {
                const std::size_t found = FirstOf(text, from, "\n");
                EXPECT_EQ(FindByte(text, '\n', from), found < size ? found : std::string::npos)
                    << size << " " << at << " " << from;
            }
        }
    }
}

}  // namespace
}  // namespace story
