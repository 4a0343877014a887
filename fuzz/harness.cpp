/*
 * Turns a fuzz input into a story and its answers, feeds the answers to a scripted window, and
 * reduces a run to the form of outcome the model gives, so the two can be compared. Answers keeps
 * references to the window and the story and must see each prompt once, in order, since its count
 * picks the next answer. Outcome then moves the window's records into its result, and RequireSame
 * aborts on a difference. MemoryFile holds one descriptor for the whole process, so its contents
 * last from one write to the next.
 */
#include "fuzz/harness.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "story/errors.h"

namespace fuzz {

namespace {

// The model's rounds of substitution for one input, enough for every line of
// a full table; past them only the prompts, the outcome and the checks count.
constexpr std::size_t kModelRounds = 200000;

// A "[" that meets CR or LF first is skipped, as the model splits lines there and would not see it
// closed: "[a][B][c\n" counts 1, since "B" starts below 97 and "c" is unclosed.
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

}  // namespace

void Fail(const char* file, int line) {
    std::fprintf(stderr, "%s:%d: check failed\n", file, line);
    std::abort();
}

bool HasLineEnd(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

std::string RepeatFirstLine(const std::string& story, Repeat how, std::size_t maxBytes) {
    const std::size_t lf = story.find('\n');
    const std::string_view line =
        std::string_view(story).substr(0, lf == std::string::npos ? lf : lf + 1);
    // Stays 1 when Blanks is asked for but the line has no per-occurrence blank. Otherwise the
    // division rounds up: 10 blanks from a line with 3 take (10 + 2) / 3 = 4 copies.
    std::size_t times = 1;
    if (const Times* t = std::get_if<Times>(&how)) {
        times = t->count;
    } else if (const std::size_t blanks = PerOccurrenceBlanks(line); blanks > 0) {
        // Shared names add one entry at most.
        times = (std::get<Blanks>(how).count + blanks - 1) / blanks;
    }
    // maxBytes bounds the copies alone; the rest of the story is added after them. With 25
    // allowed, a 10-byte line gets 2 copies at most and a 30-byte line none. The max avoids
    // dividing by zero for an empty story.
    times = std::min(times, maxBytes / std::max<std::size_t>(line.size(), 1));
    std::string repeated;
    repeated.reserve(times * line.size() + story.size());
    for (std::size_t i = 0; i < times; ++i) {
        repeated += line;
    }
    repeated.append(story, line.size());
    return repeated;
}

std::string Widened(const std::string& bytes, unsigned widen) {
    if (widen != 1 && widen != 2) {
        return bytes;
    }
    const bool littleEndian = widen == 1;
    std::string out = littleEndian ? "\xff\xfe" : "\xfe\xff";
    out.reserve(2 * bytes.size() + 2);
    // Each byte becomes one unit with a zero upper half, without UTF-8 decoding, so "A" turns into
    // 41 00 or 00 41 and byte 0xE9 into U+00E9.
    for (const char c : bytes) {
        out += littleEndian ? c : '\0';
        out += littleEndian ? '\0' : c;
    }
    return out;
}

void Story::SetAnswers(std::string_view rest, bool takenAgain) {
    again = takenAgain;
    answers.clear();
    // An LF ends an answer without starting another, so "a\n" is one answer and "a\n\nb" three,
    // the middle one empty. A CR stays in its answer, which is what can make plainAnswers false.
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        answers.emplace_back(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    plainAnswers = std::none_of(answers.begin(), answers.end(), HasLineEnd);
}

void Story::Check(std::string_view text) const {
    const std::optional<std::size_t> chars = model::Utf8Chars(text);
    Require(chars && *chars <= model::kMaxChars);
    Require(!plainAnswers || !HasLineEnd(text));
}

model::Outcome Story::Model(const std::optional<std::string>& rewritten) const {
    return model::Run(bytes, rewritten.value_or(bytes), answers, again, kModelRounds);
}

Answers::Answers(story::testing::ScriptedWindow& window, const Story& story)
    : window_(window), story_(story) {
    window_.answers.assign(story.answers.begin(), story.answers.end());
}

void Answers::Asked(const std::string& title, const std::string& prompt,
                    const std::string& initial) {
    Require(title == model::kPromptTitle && initial.empty());
    story_.Check(prompt);
    // Past the answers given, each prompt is handed the next in turn.
    const std::vector<std::string>& given = story_.answers;
    // The count goes up for this prompt before the index is worked out: with two answers, the
    // third prompt has index 2, and 2 % 2 hands it the first answer again.
    if (asked_++ >= given.size() && story_.again) {
        window_.answers.push_back(given.empty() ? std::string()
                                                : given[(asked_ - 1) % given.size()]);
    }
}

model::Outcome Outcome(story::testing::ScriptedWindow& window, std::string* detail,
                       const std::function<void()>& run) {
    model::Outcome outcome;
    try {
        run();
        outcome.end = window.printEnabled ? "done" : "cancelled";
    } catch (const story::StoryError& e) {
        outcome.end = std::string("error: ") + e.what();
        if (detail != nullptr) {
            *detail = e.DetailText();
        }
    }
    outcome.prompts = std::move(window.prompts);
    outcome.lines = std::move(window.view);
    return outcome;
}

void RequireSame(const model::Outcome& run, const model::Outcome& want) {
    Require(run.prompts == want.prompts && run.end == want.end);
    // A model that ran out of rounds has cleared its lines, leaving nothing to compare.
    Require(!want.filled || run.lines == want.lines);
}

void Show(const char* who, const model::Outcome& outcome) {
    if (std::getenv("STORY_FUZZ_SHOW") == nullptr) {
        return;
    }
    for (const std::string& prompt : outcome.prompts) {
        std::fprintf(stderr, "%s prompt: %s\n", who, prompt.c_str());
    }
    for (const std::string& line : outcome.lines) {
        std::fprintf(stderr, "%s line: %s\n", who, line.c_str());
    }
    std::fprintf(stderr, "%s %s\n", who, outcome.end.c_str());
}

MemoryFile& MemoryFile::Get() {
    static MemoryFile file;
    return file;
}

MemoryFile::MemoryFile() : fd_(::memfd_create("story", MFD_CLOEXEC)) {
    Require(fd_ >= 0);
    path_ = "/proc/self/fd/" + std::to_string(fd_);
}

void MemoryFile::Write(std::size_t keep, std::string_view bytes) {
    struct stat info;
    Require(::fstat(fd_, &info) == 0);
    // Without this limit ftruncate would lengthen a shorter file with zero bytes. Keeping 4 of 10
    // bytes and writing 3 leaves 7.
    keep = std::min(keep, static_cast<std::size_t>(info.st_size));
    Require(::ftruncate(fd_, static_cast<off_t>(keep)) == 0);
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t wrote = ::pwrite(fd_, bytes.data() + done, bytes.size() - done,
                                       static_cast<off_t>(keep + done));
        // pwrite may take only part of the bytes, hence the loop; a result of 0 would repeat it
        // for ever.
        Require(wrote > 0);
        done += static_cast<std::size_t>(wrote);
    }
}

std::string MemoryFile::Read() const {
    struct stat info;
    Require(::fstat(fd_, &info) == 0);
    std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
    Require(::pread(fd_, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size()));
    return bytes;
}

}  // namespace fuzz
