#include "text.h"

#include "encoding.h"

namespace story {

namespace {

bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

std::size_t CharCount(std::string_view utf8) {
    std::size_t count = 0;
    for (char c : utf8) {
        count += IsContinuation(c) ? 0 : 1;
    }
    return count;
}

std::size_t CutSize(std::string_view utf8, std::size_t maxChars) {
    // Bytes bound characters from above, so short text needs no count.
    if (utf8.size() <= maxChars) {
        return utf8.size();
    }
    std::size_t chars = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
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
