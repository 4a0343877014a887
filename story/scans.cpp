#include "story/scans.h"

#include "story/bytes.h"
#include "story/text.h"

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

// Finds the turn in rounds that mark no entry. Such a round leaves the tables
// as they are, so the line alone decides what the next one does: once a line
// comes back, the rounds go round the same turn until the round limit. Brent's
// search finds it, keeping one earlier line to compare with.
class TurnFinder {
public:
    // Starts from this line, unless already under way.
    void Watch(const std::string& line) {
        if (!watching_) {
            watching_ = true;
            seen_ = line;
            power_ = 1;
            steps_ = 0;
        }
    }
    // A round marked an entry: the tables have changed, and what came before tells nothing.
    void Forget() {
        watching_ = false;
        found_ = false;
    }
    // After a round that marked none: the length of the turn this line
    // closes, or 0. A turn is found once; the rounds left are fewer than one.
    int After(const std::string& line) {
        if (!watching_ || found_) {
            return 0;
        }
        ++steps_;
        if (line == seen_) {
            found_ = true;
            return steps_;
        }
        if (steps_ == power_) {
            seen_ = line;
            power_ *= 2;
            steps_ = 0;
        }
        return 0;
    }

private:
    std::string seen_;
    int power_ = 1;
    int steps_ = 0;  // rounds since seen_
    bool watching_ = false;
    bool found_ = false;
};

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
    std::size_t putEnd = 0;  // where the text the last round put in ends
    int unmarked = 0;
    TurnFinder turns;
    // Until a round marks an entry the tables stay as they are, so a name met
    // again in the next round finds what it found last.
    std::string lastName;
    int lastFound = -1;
    bool known = false;
    // Brackets in an answer are placeholders too, so each round searches from
    // where the last placeholder began: the text before it holds no "[".
    while (FindPlaceholder(line, open, open, close)) {
        // Every round takes a "[" away, so a line comes back only after one
        // whose answer put a "[" in: this one's, found before putEnd. Most
        // lines have none, and are never copied.
        if (open < putEnd) {
            turns.Watch(line);
        }
        const std::string_view name = std::string_view(line).substr(open + 1, close - open - 1);
        if (!known || name != lastName) {
            lastName.assign(name);
            lastFound = FindWord(WordTbl, name);
            known = true;
        }
        const int found = lastFound;
        const bool marked = found >= 0 && IsPerOccurrence(name);
        putEnd = 0;
        if (found >= 0) {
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
            turns.Forget();
            known = false;
            continue;
        }
        if (++unmarked == kMaxUnmarkedReplacements) {
            break;
        }
        if (const int turn = turns.After(line); turn > 0) {
            // The rounds left go round that turn: whole turns change nothing.
            const int left = kMaxUnmarkedReplacements - unmarked;
            unmarked += left - left % turn;
            if (unmarked == kMaxUnmarkedReplacements) {
                break;
            }
        }
    }
}

}  // namespace story
