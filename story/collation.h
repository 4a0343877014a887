#pragma once

#include <string_view>

namespace story {

// The table's sort order: ASCII letters folded to lower case, byte by byte;
// names equal that way are ordered by their plain bytes ('NAME' < 'Name' < 'name').
// Negative, zero or positive, like strcmp.
//
// A strict total order whose ties are decided by the bytes: zero only for
// identical names. The word table relies on it: sorting puts identical entries
// side by side, and an Add in sorted mode lands after the entries it equals.
int CompareNames(std::string_view a, std::string_view b);

}  // namespace story
