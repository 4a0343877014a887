#include "fuzz/harness.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "story/errors.h"

namespace fuzz {

void Fail(const char* file, int line) {
    std::fprintf(stderr, "%s:%d: check failed\n", file, line);
    std::abort();
}

bool HasLineEnd(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

void CheckText(std::string_view text, bool plainAnswers) {
    const std::optional<std::size_t> chars = model::Utf8Chars(text);
    Require(chars && *chars <= model::kMaxChars);
    Require(!plainAnswers || !HasLineEnd(text));
}

Answers::Answers(story::testing::ScriptedWindow& window, const std::vector<std::string>& answers,
                 bool again)
    : window_(window), answers_(answers), again_(again) {
    window_.answers.assign(answers.begin(), answers.end());
}

void Answers::Asked() {
    // Past the answers given, each prompt is handed the next in turn.
    if (asked_++ >= answers_.size() && again_) {
        window_.answers.push_back(answers_.empty() ? std::string()
                                                   : answers_[(asked_ - 1) % answers_.size()]);
    }
}

model::Outcome Outcome(story::testing::ScriptedWindow& window, const std::function<void()>& run) {
    model::Outcome outcome;
    try {
        run();
        outcome.end = window.printEnabled ? "done" : "cancelled";
    } catch (const story::StoryError& e) {
        outcome.end = std::string("error: ") + e.what();
    }
    outcome.prompts = std::move(window.prompts);
    outcome.lines = std::move(window.view);
    return outcome;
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

std::size_t MemoryFile::Size() const {
    struct stat info;
    Require(::fstat(fd_, &info) == 0);
    return static_cast<std::size_t>(info.st_size);
}

void MemoryFile::Write(std::size_t keep, std::string_view bytes) {
    keep = std::min(keep, Size());
    Require(::ftruncate(fd_, static_cast<off_t>(keep)) == 0);
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t wrote = ::pwrite(fd_, bytes.data() + done, bytes.size() - done,
                                       static_cast<off_t>(keep + done));
        Require(wrote > 0);
        done += static_cast<std::size_t>(wrote);
    }
}

}  // namespace fuzz
