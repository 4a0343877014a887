/*
 * Compares two names by folded bytes, then by length, and only then by the plain bytes, so that
 * case decides between names that otherwise match.
 */
#include "story/collation.h"

#include <algorithm>

namespace story {

namespace {

unsigned char Fold(char c) {
    const auto b = static_cast<unsigned char>(c);
    return (b >= 'A' && b <= 'Z') ? static_cast<unsigned char>(b + ('a' - 'A')) : b;
}

}  // namespace

int CompareNames(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const unsigned char x = Fold(a[i]);
        const unsigned char y = Fold(b[i]);
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    // 'Ab' comes before 'abc': length decides before case does.
    if (a.size() != b.size()) {
        return a.size() < b.size() ? -1 : 1;
    }
    // char_traits<char> compares as unsigned char.
    return a.compare(b);
}

}  // namespace story
