#pragma once

#include <string_view>

namespace story {

// The table's sort order: ASCII letters folded to lower case, byte by byte;
// names equal that way are ordered by their plain bytes ('NAME' < 'Name' < 'name').
// Negative, zero or positive, like strcmp.
int CompareNames(std::string_view a, std::string_view b);

}  // namespace story
