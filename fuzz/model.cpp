/*
 * Computes from bytes alone what filling in a story should prompt for, how it should end and which
 * lines it should show. Run finds the encoding, decodes and splits the story, gathers the
 * bracketed names, sorts them and takes an answer for each; a second pass over the lines then
 * substitutes. Tables carries the state between these steps: an index joins a name to its answer,
 * so sorting has to come before the answers, and the lookup by text after the sort. Substitution
 * uses entries up, so lines must be filled in story order.
 */
#include "fuzz/model.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>

namespace model {

namespace {

using Text = std::u32string;  // code points

const char32_t kBad = 0xFFFD;
// This many names fit; the next one makes Collect throw Full.
const std::size_t kMaxEntries = 32767;

// Expects no surrogates, which none of the decoders here produces. U+20AC takes the three-byte
// branch and becomes E2 82 AC.
std::string Utf8(const Text& text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// UTF-8 to code points, one U+FFFD for each maximal ill-formed part, into out
// unless it is null. Sets ok to false when anything was replaced, and returns
// how many code points there are.
std::size_t FromUtf8(std::string_view bytes, bool& ok, Text* out) {
    ok = true;
    std::size_t count = 0;
    const auto put = [&](char32_t c) {
        ++count;
        if (out != nullptr) {
            *out += c;
        }
    };
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        int need = 0;
        char32_t c = 0;
        // The allowed range of the next byte. Some lead bytes narrow it to shut out overlong forms
        // (E0, F0), surrogates (ED) and values above U+10FFFF (F4); it widens again after the
        // second byte.
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (b < 0x80) {
            put(b);
            ++i;
            continue;
        } else if (b >= 0xC2 && b <= 0xDF) {
            need = 1;
            c = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            need = 2;
            c = b & 0x0F;
            if (b == 0xE0)
                low = 0xA0;
            if (b == 0xED)
                high = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            need = 3;
            c = b & 0x07;
            if (b == 0xF0)
                low = 0x90;
            if (b == 0xF4)
                high = 0x8F;
        } else {
            put(kBad);
            ok = false;
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        int got = 0;
        while (got < need && j < bytes.size()) {
            const auto n = static_cast<unsigned char>(bytes[j]);
            if (n < low || n > high) {
                break;
            }
            c = (c << 6) | (n & 0x3F);
            low = 0x80;
            high = 0xBF;
            ++got;
            ++j;
        }
        if (got == need) {
            put(c);
        } else {
            put(kBad);
            ok = false;
        }
        // A byte that broke the sequence is not consumed but read again as a start: E2 82 41 gives
        // one U+FFFD and then "A".
        i = j;
    }
    return count;
}

Text FromWindows1252(const std::string& bytes) {
    static const char16_t high[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    };
    Text out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        out += (b >= 0x80 && b <= 0x9F) ? high[b - 0x80] : b;
    }
    return out;
}

bool StartsWith(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

// UTF-16 after its byte-order mark, if it has one, up to the Ctrl-Z unit.
Text FromUtf16(const std::string& bytes, bool littleEndian) {
    const bool mark = StartsWith(bytes, littleEndian ? "\xFF\xFE" : "\xFE\xFF");
    std::vector<char16_t> units;
    for (std::size_t i = mark ? 2 : 0; i + 1 < bytes.size(); i += 2) {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        units.push_back(static_cast<char16_t>(littleEndian ? a | (b << 8) : (a << 8) | b));
    }
    const bool oddByte = bytes.size() % 2 == 1;
    Text out;
    out.reserve(units.size() + 1);
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t u = units[i];
        // D83D DE00 becomes 0x10000 + (0x3D << 10) + 0x200 = U+1F600. A half without its partner
        // falls to the next branch.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            out += 0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            out += kBad;
        } else if (u == 0x1A) {
            // Tested on whole units because a 0x1A byte can be half of another character, which is
            // why Decode passes the uncut story here. An odd last byte no longer matters once this
            // is reached.
            return out;
        } else {
            out += u;
        }
    }
    if (oddByte) {
        out += kBad;
    }
    return out;
}

enum class Encoding { kUtf8, kUtf16Le, kUtf16Be, kWindows1252 };

// UTF-8 when all of the story before any Ctrl-Z is, else UTF-16 by its
// byte-order mark, else Windows-1252.
Encoding Detect(const std::string& story) {
    bool ok = true;
    // Trying UTF-8 first does not hide marked UTF-16, since FF and FE never occur in valid UTF-8.
    // An empty story, or one that starts with Ctrl-Z, counts as UTF-8.
    FromUtf8(std::string_view(story).substr(0, story.find('\x1a')), ok, nullptr);
    if (ok) {
        return Encoding::kUtf8;
    }
    if (StartsWith(story, "\xFF\xFE")) {
        return Encoding::kUtf16Le;
    }
    if (StartsWith(story, "\xFE\xFF")) {
        return Encoding::kUtf16Be;
    }
    return Encoding::kWindows1252;
}

// The whole text of a story read in that encoding; a byte-order mark of the
// encoding is not text.
Text Decode(const std::string& story, Encoding encoding) {
    const std::string beforeCtrlZ = story.substr(0, story.find('\x1a'));
    switch (encoding) {
        case Encoding::kUtf8: {
            bool ok = true;
            Text text;
            text.reserve(beforeCtrlZ.size());
            FromUtf8(beforeCtrlZ, ok, &text);
            if (StartsWith(beforeCtrlZ, "\xEF\xBB\xBF")) {
                text.erase(0, 1);
            }
            return text;
        }
        case Encoding::kUtf16Le:
            return FromUtf16(story, true);
        case Encoding::kUtf16Be:
            return FromUtf16(story, false);
        case Encoding::kWindows1252:
            break;
    }
    return FromWindows1252(beforeCtrlZ);
}

// CR, LF and CR LF each end one line, so "a\r\nb\r" is two lines, while an empty text is one empty
// line. The cut counts code points, and a bracket beyond it never reaches Collect or Fill.
std::vector<std::string> LinesOf(const Text& text) {
    std::vector<std::string> lines;
    Text line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(Utf8(line.substr(0, kMaxChars)));
            line.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
            if (i + 1 == text.size()) {
                return lines;  // no empty line after the last line end
            }
        } else {
            line += c;
        }
    }
    lines.push_back(Utf8(line.substr(0, kMaxChars)));
    return lines;
}

// The first 255 characters of valid UTF-8: up to its 256th lead byte.
std::string Cut(const std::string& utf8) {
    if (utf8.size() <= kMaxChars) {
        return utf8;  // bytes bound characters
    }
    std::size_t chars = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const bool lead = (static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80;
        if (lead && ++chars > kMaxChars) {
            return utf8.substr(0, i);
        }
    }
    return utf8;
}

// ASCII letters folded, then the plain bytes.
bool Before(const std::string& a, const std::string& b) {
    const auto fold = [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u >= 'A' && u <= 'Z' ? u - 'A' + 'a' : u;
    };
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (fold(a[i]) != fold(b[i])) {
            return fold(a[i]) < fold(b[i]);
        }
    }
    if (a.size() != b.size()) {
        return a.size() < b.size();
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) {
            return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]);
        }
    }
    return false;
}

struct Full {};

// The tables of one run; they start empty and unsorted.
struct Tables {
    std::vector<std::string> words;
    std::vector<std::string> answers;
    std::set<std::string> collected;  // every name in words while collecting
    // Once sorted: each text in words, with the indexes that hold it.
    std::map<std::string, std::set<std::size_t>> where;

    // The lowest index wins, so repeated names are used in order. Put can leave an empty set
    // behind, which counts as not found.
    int Find(const std::string& name) const {
        const auto found = where.find(name);
        return found == where.end() || found->second.empty()
                   ? -1
                   : static_cast<int>(*found->second.begin());
    }
    void Put(std::size_t index, const std::string& text) {
        where[words[index]].erase(index);
        words[index] = text;
        where[text].insert(index);
    }
};

// The first "]" closes the first "[", so "[a[b]" holds the name "a[b". "[x][x][Y][Y]" adds x twice
// and Y once.
void Collect(const std::string& line, Tables& tables) {
    std::size_t from = 0;
    for (;;) {
        const std::size_t open = line.find('[', from);
        if (open == std::string::npos) {
            return;
        }
        const std::size_t close = line.find(']', open + 1);
        if (close == std::string::npos) {
            return;
        }
        const std::string name = line.substr(open + 1, close - open - 1);
        if (PerOccurrence(name) || tables.collected.count(name) == 0) {
            if (tables.words.size() == kMaxEntries) {
                throw Full();
            }
            tables.words.push_back(name);
            tables.collected.insert(name);
        }
        from = close + 1;
    }
}

// Fills in a line round by round; false when the budget runs out first.
bool Fill(std::string& line, Tables& tables, std::size_t& budget) {
    int unmarked = 0;
    for (;;) {
        // Searching from the start in each round lets an answer bring in blanks of its own, which
        // are then filled too.
        const std::size_t open = line.find('[');
        if (open == std::string::npos) {
            return true;
        }
        const std::size_t close = line.find(']', open + 1);
        if (close == std::string::npos) {
            return true;
        }
        if (budget == 0) {
            return false;
        }
        --budget;
        const std::string name = line.substr(open + 1, close - open - 1);
        const int f = tables.Find(name);
        bool marked = false;
        // A name not in the table just loses its brackets. This can happen to a blank brought in
        // by an answer or by the second pass, or to a per-occurrence name whose entries are used
        // up.
        std::string word = name;
        if (f >= 0) {
            word = tables.answers[static_cast<std::size_t>(f)];
            if (PerOccurrence(name)) {
                // Puts the entry out of reach of this name: with x at 0 and 1, the first [x] uses
                // answer 0 and the next one answer 1. From then on the entry is found as "/".
                tables.Put(static_cast<std::size_t>(f), "/");
                marked = true;
            }
        }
        // Whatever is pushed past 255 characters is lost, including blanks not yet filled.
        line = Cut(line.substr(0, open) + word + line.substr(close + 1));
        if (!marked) {
            ++unmarked;
            // An answer to Y that holds "[Y]" would go on for ever, so the line is then taken as
            // it stands, brackets and all. Marked rounds need no such limit, as each uses up an
            // entry for good.
            if (unmarked == 1000) {
                return true;
            }
        }
    }
}

}  // namespace

// 97 and above takes in the ASCII lower-case letters and also the bytes of non-ASCII characters,
// which the cast keeps from being negative. An empty name is shared.
bool PerOccurrence(std::string_view name) {
    return !name.empty() && static_cast<unsigned char>(name[0]) >= 97;
}

std::optional<std::size_t> Utf8Chars(std::string_view bytes) {
    bool ok = true;
    const std::size_t chars = FromUtf8(bytes, ok, nullptr);
    return ok ? std::optional<std::size_t>(chars) : std::nullopt;
}

std::vector<std::string> Lines(const std::string& story) {
    return LinesOf(Decode(story, Detect(story)));
}

Outcome Run(const std::string& story, const std::string& secondPass,
            const std::vector<std::string>& answers, bool again, std::size_t roundBudget) {
    Outcome outcome;
    Tables tables;
    const Encoding encoding = Detect(story);
    const std::vector<std::string> storyLines = LinesOf(Decode(story, encoding));
    try {
        for (const std::string& line : storyLines) {
            Collect(line, tables);
        }
    } catch (const Full&) {
        // The table overflows before any prompt is made, so this outcome has neither prompts nor
        // lines.
        outcome.end = "error: Unable to insert a line";
        return outcome;
    }
    std::stable_sort(tables.words.begin(), tables.words.end(), Before);
    for (std::size_t j = 0; j < tables.words.size(); ++j) {
        // Recorded before the cancel test, so three names and one answer without `again` give two
        // prompts and then "cancelled".
        outcome.prompts.push_back(tables.words[j]);
        if (j >= answers.size() && !again) {
            outcome.end = "cancelled";
            return outcome;
        }
        bool ok = true;
        Text answer;
        // Guards the modulo below; with no answers at all, each prompt gets an empty one.
        if (!answers.empty()) {
            FromUtf8(answers[j % answers.size()], ok, &answer);
        }
        if (answer.size() > kMaxChars) {
            answer.resize(kMaxChars);
        }
        tables.answers.push_back(Utf8(answer));
    }
    outcome.end = "done";
    for (std::size_t i = 0; i < tables.words.size(); ++i) {
        tables.where[tables.words[i]].insert(i);
    }
    std::size_t budget = roundBudget;
    // An unchanged second pass reuses the lines. A rewritten one is read in the first pass's
    // encoding, against names gathered only from the first pass.
    const bool same = secondPass == story;
    const std::vector<std::string> rewrittenLines =
        same ? std::vector<std::string>() : LinesOf(Decode(secondPass, encoding));
    // Each line is a copy because Fill edits it, while the tables and the budget carry over to the
    // next.
    for (std::string line : same ? storyLines : rewrittenLines) {
        if (!Fill(line, tables, budget)) {
            outcome.filled = false;
            outcome.lines.clear();
            return outcome;
        }
        outcome.lines.push_back(std::move(line));
    }
    return outcome;
}

}  // namespace model
