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
    // A shared name met again in the line is in the table by now: no lookup.
    std::string_view lastShared;
    bool anyShared = false;
    for (std::size_t from = 0; FindPlaceholder(line, from, open, close); from = close + 1) {
        const std::string_view name = line.substr(open + 1, close - open - 1);
        if (IsPerOccurrence(name)) {
            WordTbl.Add(std::string(name));
            continue;
        }
        if (anyShared && name == lastShared) {
            continue;
        }
        if (!WordTbl.Contains(name)) {
            WordTbl.Add(std::string(name));
        }
        lastShared = name;
        anyShared = true;
    }
}

void FillInLine(std::string& line, WordTable& WordTbl, const AnswerTable& WordTbl2) {
    std::size_t open = 0;
    std::size_t close = 0;
    int unmarked = 0;
    // A round that marks no entry leaves the tables as they are, so the next
    // round depends on the line alone. Once such rounds bring back a line,
    // every round after repeats the same cycle to the end: whole turns of it
    // are passed over. Brent's search keeps one earlier line to compare with.
    // Kept from line to line, so that its copies need no allocation.
    static thread_local std::string seen;
    bool seeking = true;  // no cycle found since the last mark
    // No search since the last mark. A round leaves one "[" fewer, and more
    // only if its answer holds some, so a cycle needs such a round: the search
    // starts from the line that the first one leaves, and most lines copy nothing.
    bool fresh = true;
    // While fresh: where the text that the last unmarked round put in ends. The
    // search from that round's placeholder finds a "[" before it only if that
    // text holds one.
    std::size_t putEnd = 0;
    int power = 1;
    int steps = 0;  // rounds since `seen`
    std::string knownName;
    int knownFound = -1;
    bool known = false;
    // Brackets in an answer are placeholders too, so each round searches from
    // where the last placeholder began: the text before it holds no "[".
    while (FindPlaceholder(line, open, open, close)) {
        if (fresh && open < putEnd) {
            seen = line;
            power = 1;
            steps = 0;
            fresh = false;
        }
        const std::string_view name = std::string_view(line).substr(open + 1, close - open - 1);
        // Until an entry is marked the table stays as it is, so the name of the
        // last round finds what it found then.
        if (!known || name != knownName) {
            knownName.assign(name);
            knownFound = FindWord(WordTbl, knownName);
            known = true;
        }
        const int found = knownFound;
        bool marked = false;
        putEnd = 0;
        if (found >= 0) {
            marked = IsPerOccurrence(name);
            const std::string& answer = WordTbl2.Get(found);
            line.replace(open, close - open + 1, answer);
            putEnd = open + answer.size();
            if (marked) {
                WordTbl.Put(found, WordTable::kUsedMark);
            }
        } else {
            // Only the brackets go: the name's own "[" was there before.
            line.erase(close, 1);
            line.erase(open, 1);
        }
        line.resize(CutSize(line));
        if (marked) {
            seeking = true;
            fresh = true;
            putEnd = 0;
            known = false;
            continue;
        }
        if (++unmarked == kMaxUnmarkedReplacements) {
            break;
        }
        if (!seeking || fresh) {
            continue;
        }
        ++steps;
        if (line == seen) {
            // A cycle of `steps` rounds; it runs to the end unbroken.
            const int left = kMaxUnmarkedReplacements - unmarked;
            unmarked += left - left % steps;
            if (unmarked == kMaxUnmarkedReplacements) {
                break;
            }
            seeking = false;
        } else if (steps == power) {
            seen = line;
            power *= 2;
            steps = 0;
        }
    }
}

}  // namespace story
