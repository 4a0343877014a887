// The byte search, each of its ways, against std::string's, at every size and
// position across the 16-byte steps and the last step that overlaps the bytes
// already searched.
#include "story/bytes.h"

#include <gtest/gtest.h>

#include <string>

namespace story {
namespace {

std::size_t FirstOf(const std::string& text, std::size_t from, const std::string& wanted) {
    const std::size_t at = text.find_first_of(wanted, from);
    return at == std::string::npos ? text.size() : at;
}

TEST(Bytes, EveryWayOfSearchingAgreesWithAPlainSearch) {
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
            const char* bytes = text.data();
            const std::size_t lineEnd = FirstOf(text, 0, "\r\n");
            const std::size_t cr = FirstOf(text, 0, "\r");
            EXPECT_EQ(FindFirstOfPlain(bytes, size, '\r', '\n'), lineEnd) << size << " " << at;
            EXPECT_EQ(FindFirstOfPlain(bytes, size, '\r'), cr) << size << " " << at;
#if defined(__SSE2__)
            EXPECT_EQ(FindFirstOfSse2(bytes, size, '\r', '\n'), lineEnd) << size << " " << at;
            EXPECT_EQ(FindFirstOfSse2(bytes, size, '\r'), cr) << size << " " << at;
#endif
            EXPECT_EQ(FindFirstOf(bytes, size, '\r', '\n'), lineEnd) << size << " " << at;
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
