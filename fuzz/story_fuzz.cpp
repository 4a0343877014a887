// Feeds a story through the real fill-in run, twice with the same tables (the
// second run adds in sorted mode; once for the largest tables), and holds it
// to the plain model beside it, judging by the model's rules only.
//
// Input: OPTIONS REPEAT LENGTH(2 bytes, little-endian) STORY ANSWERS
//  OPTIONS bits 0-2  where the story is read from: 0-5 memory, in pieces of
//                    kPieceSizes; 6 memory, in the reader's own pieces; 7 a
//                    file, by the path the file dialog gives
//          bits 3-4  1: the story widened to UTF-16 LE with its mark, 2: BE
//          bit 5     the story's first LF-ended line is repeated (REPEAT says
//                    how often: a few times, or up to past the table's size)
//          bit 6     ANSWERS holds one answer per LF-ended line, and the run is
//                    cancelled when they run out; else the prompts take them
//                    in turn, again and again (empty when there are none)
//          bit 7     the story is rewritten into ANSWERS during the run, by
//                    REPEAT % 4: 0 at the first prompt, between the passes;
//                    1 when the view is cleared, in the first pass; 2 and 3
//                    after line REPEAT / 4 + 1 of the second pass
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/model.h"
#include "story/errors.h"
#include "story/run.h"
#include "story/wordtable.h"
#include "tests/story/support/memory_source.h"
#include "tests/story/support/scripted_window.h"

namespace {

constexpr std::size_t kPieceSizes[] = {1, 3, 16, 64, 300, 4096};
constexpr unsigned kOwnPieces = 6;
constexpr unsigned kFile = 7;
// Blanks to repeat a line for: tables the model fills in quickly, and about
// the table's size, the first of which are the large ones.
constexpr std::size_t kRepeats[] = {16, 64, 255, 512, 1000, 32766, 32767, 32768};
constexpr std::size_t kFirstLarge = 5;
constexpr std::size_t kMaxRepeatedBytes = 120000;
constexpr std::size_t kMaxInputBytes = 4096;  // scripts/fuzz.sh's -max_len
// The model's rounds of substitution for one input, enough for every line of
// a full table; past them only the prompts, the outcome and the checks count.
constexpr std::size_t kModelRounds = 200000;

// Aborts, naming the check, when it fails.
void Require(bool condition, int line = __builtin_LINE()) {
    if (!condition) {
        std::fprintf(stderr, "story_fuzz.cpp:%d: check failed\n", line);
        std::abort();
    }
}

bool HasLineEnd(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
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
        if (line[close] == ']' && model::PerOccurrence(line.substr(open + 1, close - open - 1))) {
            ++count;
        }
        open = line.find('[', close + 1);
    }
    return count;
}

enum class Rewrite { kNever, kBetweenPasses, kAtClear, kAtLine };

struct Input {
    unsigned source = 0;  // OPTIONS bits 0-2
    std::string story;
    std::vector<std::string> answers;
    bool again = true;         // the answers are taken again once they run out
    bool plainAnswers = true;  // no answer holds a line end
    Rewrite rewrite = Rewrite::kNever;
    std::string rewritten;
    std::size_t rewriteAfterLine = 0;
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
    input.source = options & 7;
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
    if (input.story.size() > kMaxInputBytes && input.source < kOwnPieces) {
        input.source = std::size(kPieceSizes) - 1;
    }
    input.large = (options & 0x20) && repeat >= 248 + kFirstLarge;
    if (options & 0x80) {
        input.rewritten = std::string(rest);
        const Rewrite when[] = {Rewrite::kBetweenPasses, Rewrite::kAtClear, Rewrite::kAtLine,
                                Rewrite::kAtLine};
        input.rewrite = when[repeat % 4];
        input.rewriteAfterLine = repeat / 4 + 1;
    } else {
        input.answers = SplitAnswers(rest);
        input.again = (options & 0x40) == 0;
        for (const std::string& answer : input.answers) {
            input.plainAnswers = input.plainAnswers && !HasLineEnd(answer);
        }
    }
    return input;
}

// The file the path leads to: a memory file made once, rewritten for each story.
class StoryFile {
public:
    static StoryFile& Get() {
        static StoryFile file;
        return file;
    }
    const std::string& Path() const { return path_; }
    void Write(const std::string& bytes) {
        Require(::ftruncate(fd_, 0) == 0);
        for (std::size_t done = 0; done < bytes.size();) {
            const ssize_t wrote =
                ::pwrite(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
            Require(wrote > 0);
            done += static_cast<std::size_t>(wrote);
        }
    }

private:
    StoryFile() : fd_(::memfd_create("story", MFD_CLOEXEC)) {
        Require(fd_ >= 0);
        path_ = "/proc/self/fd/" + std::to_string(fd_);
    }

    int fd_;
    std::string path_;
};

// Whatever the story and the answers, no text is invalid or past 255
// characters, and only answers can bring in a line end.
void Check(const Input& input, std::string_view text) {
    Require(model::IsValidUtf8(text));
    Require(model::Chars(text) <= model::kMaxChars);
    Require(!input.plainAnswers || !HasLineEnd(text));
}

model::Outcome RealRun(const Input& input, story::WordTable& WordTbl,
                       story::AnswerTable& WordTbl2) {
    story::testing::MemorySource memory;
    const bool file = input.source == kFile;
    const auto write = [&](const std::string& bytes) {
        if (file) {
            StoryFile::Get().Write(bytes);
        } else {
            memory.bytes = bytes;
        }
    };
    write(input.story);

    story::testing::ScriptedWindow window;
    window.story = file ? StoryFile::Get().Path() : "story";
    window.answers.assign(input.answers.begin(), input.answers.end());
    std::size_t asked = 0;
    bool rewritten = false;
    const auto rewrite = [&](Rewrite when) {
        if (input.rewrite == when && !rewritten) {
            write(input.rewritten);
            rewritten = true;
        }
    };
    window.onClear = [&] { rewrite(Rewrite::kAtClear); };
    window.onAsk = [&](const std::string& title, const std::string& prompt,
                       const std::string& initial) {
        Require(title == model::kPromptTitle && initial.empty());
        Check(input, prompt);
        rewrite(Rewrite::kBetweenPasses);
        // Past the answers given, each prompt is handed the next in turn.
        if (asked++ >= input.answers.size() && input.again) {
            window.answers.push_back(input.answers.empty()
                                         ? std::string()
                                         : input.answers[(asked - 1) % input.answers.size()]);
        }
    };
    window.onLine = [&](std::string_view line) {
        Check(input, line);
        if (window.lines == input.rewriteAfterLine) {
            rewrite(Rewrite::kAtLine);
        }
    };

    model::Outcome outcome;
    try {
        if (file) {
            story::FillInRun(window, WordTbl, WordTbl2);
        } else if (input.source == kOwnPieces) {
            story::FillInRun(window, WordTbl, WordTbl2, memory);
        } else {
            story::FillInRun(window, WordTbl, WordTbl2, memory, kPieceSizes[input.source]);
        }
        outcome.end = window.printEnabled ? "done" : "cancelled";
    } catch (const story::StoryError& e) {
        outcome.end = std::string("error: ") + e.what();
    }
    outcome.prompts = std::move(window.prompts);
    outcome.lines = std::move(window.view);
    return outcome;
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
    if (input->rewrite == Rewrite::kAtClear || input->rewrite == Rewrite::kAtLine) {
        // The pass reads on in what the bytes are now, wherever its pieces
        // end: no model of it, but the checks hold all the same.
        RealRun(*input, WordTbl, WordTbl2);
        RealRun(*input, WordTbl, WordTbl2);
        return 0;
    }
    // The second run adds in sorted mode, into the table the first one sorted,
    // and must come out the same.
    const model::Outcome first = RealRun(*input, WordTbl, WordTbl2);
    model::Outcome want =
        model::Run(input->story, input->story, input->answers, input->again, kModelRounds);
    // Rewritten at the first prompt, if there is one: the second pass reads
    // the new bytes, in the encoding the first pass found.
    if (input->rewrite == Rewrite::kBetweenPasses && !want.prompts.empty()) {
        want =
            model::Run(input->story, input->rewritten, input->answers, input->again, kModelRounds);
    }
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
