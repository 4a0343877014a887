#pragma once

#include <string>
#include <string_view>

#include "story/wordtable.h"

namespace story {

// A line stops being filled in after this many replacements that mark no
// entry, so answers that name each other cannot loop for ever.
inline constexpr int kMaxUnmarkedReplacements = 1000;

// Names from the first byte 97 ('a') up are asked once per occurrence; the
// rest, and the empty name, once for the whole story.
bool IsPerOccurrence(std::string_view name);

// Collection pass, one line: adds the line's blanks to the table.
void CollectBlanks(std::string_view line, WordTable& WordTbl);

// Substitution pass, one line: puts the answers in place of the placeholders.
void FillInLine(std::string& line, WordTable& WordTbl, const AnswerTable& WordTbl2);

}  // namespace story
