#include "story/text.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "story/encoding.h"

namespace story {

namespace {

bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The continuation bytes (10xxxxxx) among the 8 bytes at `bytes`.
int Continuations(const char* bytes) {
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return std::popcount(word & ~(word << 1) & 0x8080808080808080ULL);
}

}  // namespace

std::size_t CutSize(std::string_view utf8, std::size_t maxChars) {
    // Bytes bound characters from above, so short text needs no count.
    if (utf8.size() <= maxChars) {
        return utf8.size();
    }
    std::size_t chars = 0;
    std::size_t i = 0;
    // A line that grows past the limit is cut in every round of its filling:
    // eight bytes at a time while they cannot hold the character past the limit.
    for (; utf8.size() - i >= 8; i += 8) {
        const std::size_t leads = 8 - static_cast<std::size_t>(Continuations(utf8.data() + i));
        if (chars + leads > maxChars) {
            break;
        }
        chars += leads;
    }
    for (; i < utf8.size(); ++i) {
        if (!IsContinuation(utf8[i]) && chars++ == maxChars) {
            return i;
        }
    }
    return utf8.size();
}

std::string CutText(std::string_view utf8, std::size_t maxChars) {
    return std::string(utf8.substr(0, CutSize(utf8, maxChars)));
}

std::string TextValue(std::string_view bytes) {
    // A character takes at most 4 bytes, so the rest cannot reach the view.
    const std::size_t most = 4 * kMaxTextChars;
    return CutText(ValidUtf8(bytes.substr(0, most)));
}

}  // namespace story
