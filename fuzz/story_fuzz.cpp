// Feeds a story through the real fill-in run, twice with the same tables (the
// second run adds in sorted mode; once for the largest tables), and holds it
// to the plain model beside it.
//
// Input: OPTIONS REPEAT LENGTH(2 bytes, little-endian) STORY ANSWERS
//  OPTIONS bits 0-2  the reader's buffer size, from kBufferSizes
//          bits 3-4  1: the story widened to UTF-16 LE with its mark, 2: BE
//          bit 5     the story's first LF-ended line is repeated (REPEAT says
//                    how often: a few times, or up to past the table's size)
//          bit 6     ANSWERS holds one answer per LF-ended line and the run is
//                    cancelled when they run out; else every answer is empty
//                    (not for the largest repeats, which would take long)
//          bit 7     the story changes during the run into ANSWERS: at
//                    ClearView when REPEAT is odd, else at the first prompt
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model.h"
#include "story/encoding.h"
#include "story/errors.h"
#include "story/run.h"
#include "story/scans.h"
#include "story/source.h"
#include "story/text.h"

namespace {

constexpr std::size_t kBufferSizes[] = {1, 3, 16, 64, 300, 1000, 4096, 4096};
// Blanks to repeat a line for: tables the model fills in quickly (its lookup
// is linear), and about the table's size, the first of which are the large ones.
constexpr std::size_t kRepeats[] = {16, 64, 255, 512, 1000, 32766, 32767, 32768};
constexpr std::size_t kFirstLarge = 5;
constexpr std::size_t kMaxRepeatedBytes = 120000;
constexpr std::size_t kMaxInputBytes = 4096;  // scripts/fuzz.sh's -max_len
// The model fills in the lines of tables and stories up to this size; beyond
// it, only the prompts, the outcome and the window's checks are compared.
constexpr std::size_t kModelFillLimit = 4096;

bool IsUtf8(std::string_view text) {
    return story::ValidUtf8Prefix(reinterpret_cast<const unsigned char*>(text.data()),
                                  text.size()) == text.size();
}

bool HasLineEnd(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// Aborts, naming the check, when it fails.
void Require(bool condition, int line = __builtin_LINE()) {
    if (!condition) {
        std::fprintf(stderr, "story_fuzz.cpp:%d: check failed\n", line);
        std::abort();
    }
}

// How many per-occurrence blanks a line holds, a line end ending a "[" too:
// the entries one copy of it adds. Shared names add one entry at most.
std::size_t PerOccurrenceBlanks(std::string_view line) {
    std::size_t count = 0;
    std::size_t open = line.find('[');
    while (open != std::string_view::npos) {
        const std::size_t close = line.find_first_of("]\r\n", open + 1);
        if (close == std::string_view::npos) {
            break;
        }
        if (line[close] == ']' && story::IsPerOccurrence(line.substr(open + 1, close - open - 1))) {
            ++count;
        }
        open = line.find('[', close + 1);
    }
    return count;
}

struct Input {
    std::size_t bufferBytes = 1;
    std::string story;
    std::optional<std::vector<std::string>> answers;
    bool plainAnswers = true;  // no answer holds a line end
    std::optional<std::string> changed;
    bool changeAtClear = false;
    bool large = false;  // a table of thousands of entries
};

std::string Widen(std::string_view bytes, bool littleEndian) {
    std::string out = littleEndian ? "\xff\xfe" : "\xfe\xff";
    for (const char c : bytes) {
        out += littleEndian ? c : '\0';
        out += littleEndian ? '\0' : c;
    }
    return out;
}

std::vector<std::string> SplitAnswers(std::string_view rest) {
    std::vector<std::string> answers;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        answers.emplace_back(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    return answers;
}

std::optional<Input> Parse(std::string_view data) {
    if (data.size() < 4) {
        return std::nullopt;
    }
    const auto options = static_cast<unsigned char>(data[0]);
    const auto repeat = static_cast<unsigned char>(data[1]);
    const std::size_t length = static_cast<unsigned char>(data[2]) |
                               (static_cast<std::size_t>(static_cast<unsigned char>(data[3])) << 8);
    data.remove_prefix(4);
    const std::string_view story = data.substr(0, length);
    const std::string_view rest = data.substr(story.size());

    Input input;
    input.bufferBytes = kBufferSizes[options & 7];
    std::string bytes(story);
    if (options & 0x20) {
        const std::size_t lf = bytes.find('\n');
        const std::string line = bytes.substr(0, lf == std::string::npos ? lf : lf + 1);
        // A full table, not a long story, is the point: a line is repeated
        // until its per-occurrence blanks reach the wanted count, and short
        // lines only.
        const std::size_t blanks = PerOccurrenceBlanks(line);
        const std::size_t times =
            std::min(repeat < 248 || blanks == 0 ? repeat % 8 + 1
                                                 : (kRepeats[repeat - 248] + blanks - 1) / blanks,
                     kMaxRepeatedBytes / std::max<std::size_t>(line.size(), 1));
        std::string repeated;
        for (std::size_t i = 0; i < times; ++i) {
            repeated += line;
        }
        bytes = repeated + bytes.substr(line.size());
    }
    const unsigned widen = (options >> 3) & 3;
    if (widen == 1 || widen == 2) {
        bytes = Widen(bytes, widen == 1);
    }
    input.story = std::move(bytes);
    // Tiny pieces are for short stories, which explore them as well: a long
    // repeat read a byte at a time would only take long.
    if (input.story.size() > kMaxInputBytes) {
        input.bufferBytes = std::max(input.bufferBytes, kMaxInputBytes);
    }
    // A table that large is filled in only when answers are given for it, so
    // that most such runs end at the prompts and stay quick.
    input.large = (options & 0x20) && repeat >= 248 + kFirstLarge;
    if (options & 0x80) {
        input.changed = std::string(rest);
        input.changeAtClear = repeat % 2 == 1;
    } else if ((options & 0x40) || input.large) {
        input.answers = SplitAnswers(rest);
        for (const std::string& answer : *input.answers) {
            input.plainAnswers = input.plainAnswers && !HasLineEnd(answer);
        }
    }
    return input;
}

class FuzzWindow : public story::RunWindow {
public:
    FuzzWindow(const Input& input, story::MemorySource& source) : input_(input), source_(source) {}

    model::Outcome outcome;

    void DisablePrint() override { enabled_ = false; }
    void EnablePrint() override { enabled_ = true; }
    std::optional<std::string> ChooseStory() override { return "story"; }
    void ClearView() override {
        if (input_.changed && input_.changeAtClear) {
            source_.bytes = *input_.changed;
        }
    }
    void AppendLine(std::string_view line) override {
        Check(line);
        outcome.lines.emplace_back(line);
    }
    std::optional<std::string> AskForWord(const std::string& title, const std::string& prompt,
                                          const std::string& initial) override {
        Require(title == story::kPromptTitle && initial.empty());
        Check(prompt);
        if (input_.changed && !input_.changeAtClear) {
            source_.bytes = *input_.changed;
        }
        outcome.prompts.push_back(prompt);
        if (!input_.answers) {
            return std::string();
        }
        if (next_ == input_.answers->size()) {
            return std::nullopt;
        }
        return (*input_.answers)[next_++];
    }
    bool Enabled() const { return enabled_; }

private:
    // Whatever the story and the answers, no text is invalid or past 255
    // characters, and only answers can bring in a line end.
    void Check(std::string_view text) const {
        Require(IsUtf8(text));
        Require(story::CharCount(text) <= story::kMaxTextChars);
        Require(!input_.plainAnswers || !HasLineEnd(text));
    }

    const Input& input_;
    story::MemorySource& source_;
    std::size_t next_ = 0;
    bool enabled_ = false;
};

model::Outcome RealRun(const Input& input, story::WordTable& WordTbl,
                       story::AnswerTable& WordTbl2) {
    story::MemorySource source;
    source.bytes = input.story;
    FuzzWindow window(input, source);
    try {
        story::FillInRun(window, WordTbl, WordTbl2, source, input.bufferBytes);
        window.outcome.end = window.Enabled() ? "done" : "cancelled";
    } catch (const story::StoryError& e) {
        window.outcome.end = std::string("error: ") + e.what();
    }
    return window.outcome;
}

// For looking into a failure: STORY_FUZZ_SHOW=1 story_fuzz INPUT.
void Show(const char* who, const model::Outcome& outcome) {
    for (const std::string& prompt : outcome.prompts) {
        std::fprintf(stderr, "%s prompt: %s\n", who, prompt.c_str());
    }
    for (const std::string& line : outcome.lines) {
        std::fprintf(stderr, "%s line: %s\n", who, line.c_str());
    }
    std::fprintf(stderr, "%s %s\n", who, outcome.end.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<Input> input =
        Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!input) {
        return 0;
    }
    story::WordTable WordTbl;
    story::AnswerTable WordTbl2;
    if (input->changed) {
        // A story that changes may read differently; the window's checks hold all the same.
        RealRun(*input, WordTbl, WordTbl2);
        RealRun(*input, WordTbl, WordTbl2);
        return 0;
    }
    // The second run adds in sorted mode, into the table the first one sorted,
    // and must come out the same.
    const model::Outcome first = RealRun(*input, WordTbl, WordTbl2);
    model::Tables tables;
    const std::vector<std::string>* answers = input->answers ? &*input->answers : nullptr;
    const model::Outcome want = model::Run(input->story, answers, tables, kModelFillLimit);
    if (std::getenv("STORY_FUZZ_SHOW") != nullptr) {
        Show("run", first);
        Show("model", want);
    }
    Require(first.prompts == want.prompts && first.end == want.end);
    Require(!want.filled || first.lines == want.lines);
    // Without blanks there are no Adds to repeat; small tables cover the
    // sorted-mode Adds as well as the largest, and take far less.
    if (first.prompts.empty() || input->large) {
        return 0;
    }
    const model::Outcome second = RealRun(*input, WordTbl, WordTbl2);
    Require(second.prompts == first.prompts && second.lines == first.lines &&
            second.end == first.end);
    return 0;
}
