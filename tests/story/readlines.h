#pragma once

#include <gtest/gtest.h>

#include <string>

#include "story/reader.h"
#include "tests/story/texts.h"

namespace story::testing {

// Reads the way the substitution pass does: a line, then the end test. A line that
// the reader says holds no "[" must hold none.
inline Lines ReadAll(StoryReader& reader) {
    Lines lines;
    do {
        lines.emplace_back(reader.NextLine());
        EXPECT_TRUE(reader.MayHoldBracket() || lines.back().find('[') == std::string::npos)
            << lines.back();
    } while (!reader.AtEnd());
    return lines;
}

}  // namespace story::testing
