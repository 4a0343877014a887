#pragma once

#include <string>
#include <string_view>

namespace story {

// The table's sort order: ASCII letters folded to lower case, byte by byte;
// names equal that way are ordered by their plain bytes ('NAME' < 'Name' < 'name').
// Negative, zero or positive, like strcmp.
int CompareNames(std::string_view a, std::string_view b);

// The name with ASCII letters folded to lower case: CompareNames's first key.
std::string FoldedName(std::string_view name);

}  // namespace story
