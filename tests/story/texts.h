#pragma once

#include <string>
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
