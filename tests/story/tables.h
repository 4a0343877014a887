#pragma once

#include "story/wordtable.h"

namespace story::testing {

// Whether the table is in sorted mode, told by what a copy of it does: emptied,
// it keeps the mode, and a later name added first then stands second.
inline bool InSortedMode(WordTable table) {
    table.Clear();
    table.Add("b");
    table.Add("a");
    return table.Get(0) == "a";
}

}  // namespace story::testing
