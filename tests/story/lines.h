#pragma once

#include <string>
#include <vector>

namespace story::testing {

using Lines = std::vector<std::string>;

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
