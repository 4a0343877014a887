#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Texts the story tests build and compare.
namespace story::testing {

using Lines = std::vector<std::string>;

inline std::string Repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += text;
    }
    return out;
}

// The code points of valid UTF-8: its bytes that do not continue a character.
inline std::size_t CharCount(std::string_view utf8) {
    std::size_t count = 0;
    for (const char c : utf8) {
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

// The lines that hold a "[", in order: all the collection pass needs to see.
inline Lines WithBracket(const Lines& lines) {
    Lines kept;
    for (const std::string& line : lines) {
        if (line.find('[') != std::string::npos) {
            kept.push_back(line);
        }
    }
    return kept;
}

}  // namespace story::testing
