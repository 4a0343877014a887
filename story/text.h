#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace story {

// Story lines, names, prompts and answers never hold more characters than this.
inline constexpr std::size_t kMaxTextChars = 255;

// The text the core holds is always valid UTF-8, so characters are counted
// by their lead bytes.

// The first maxChars code points of valid UTF-8 text; never splits a character.
std::string CutText(std::string_view utf8, std::size_t maxChars = kMaxTextChars);
// The bytes CutText keeps.
std::size_t CutSize(std::string_view utf8, std::size_t maxChars = kMaxTextChars);

// Any bytes as text the core can hold: valid UTF-8 (U+FFFD in place of what
// is not) of at most 255 characters. For what comes from outside, like answers.
std::string TextValue(std::string_view bytes);

}  // namespace story
