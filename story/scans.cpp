#include "scans.h"

#include "bytes.h"
#include "text.h"

namespace story {

namespace {

// The first "[" from `from` and the first "]" after it; a "[" without one is plain text.
bool FindPlaceholder(std::string_view line, std::size_t from, std::size_t& open,
                     std::size_t& close) {
    open = FindByte(line, '[', from);
    if (open == std::string_view::npos) {
        return false;
    }
    close = FindByte(line, ']', open + 1);
    return close != std::string_view::npos;
}

}  // namespace

bool IsPerOccurrence(std::string_view name) {
    return !name.empty() && static_cast<unsigned char>(name.front()) >= 97;
}

void CollectBlanks(std::string_view line, WordTable& WordTbl) {
    std::size_t open = 0;
    std::size_t close = 0;
    for (std::size_t from = 0; FindPlaceholder(line, from, open, close); from = close + 1) {
        std::string name(line.substr(open + 1, close - open - 1));
        if (IsPerOccurrence(name) || FindWord(WordTbl, name) == -1) {
            WordTbl.Add(std::move(name));
        }
    }
}

void FillInLine(std::string& line, WordTable& WordTbl, const AnswerTable& WordTbl2) {
    std::size_t open = 0;
    std::size_t close = 0;
    int unmarked = 0;
    // Each round starts again at the line's start: brackets in an answer are placeholders too.
    while (FindPlaceholder(line, 0, open, close)) {
        const std::string name = line.substr(open + 1, close - open - 1);
        const int found = FindWord(WordTbl, name);
        bool marked = false;
        if (found >= 0) {
            line.replace(open, close - open + 1, WordTbl2.Get(found));
            if (IsPerOccurrence(name)) {
                WordTbl.Put(found, WordTable::kUsedMark);
                marked = true;
            }
        } else {
            line.replace(open, close - open + 1, name);
        }
        if (line.size() > kMaxTextChars) {
            line = CutText(line);
        }
        if (!marked && ++unmarked == kMaxUnmarkedReplacements) {
            break;
        }
    }
}

}  // namespace story
