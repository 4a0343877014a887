#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace story {

// Story lines, names, prompts and answers never hold more characters than this.
inline constexpr std::size_t kMaxTextChars = 255;

// Number of code points in UTF-8 text.
std::size_t CharCount(std::string_view utf8);

// The first maxChars code points of UTF-8 text; never splits a character.
std::string CutText(std::string_view utf8, std::size_t maxChars = kMaxTextChars);

}  // namespace story
