// fill-story STORY [ANSWERS]: the fill-in run with a scripted window, for tests
// and benchmarks. Prints "prompt: ", "line: " and a last "done", "cancelled" or
// "error: " line.
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "story/run.h"

namespace {

class ScriptedWindow : public story::RunWindow {
public:
    ScriptedWindow(std::string story, std::vector<std::string> answers)
        : story_(std::move(story)), answers_(std::move(answers)) {}

    bool PrintEnabled() const { return printEnabled_; }

    void DisablePrint() override { printEnabled_ = false; }
    void EnablePrint() override { printEnabled_ = true; }
    std::optional<std::string> ChooseStory() override { return story_; }
    void ClearView() override {}
    void AppendLine(std::string_view line) override { Print("line: ", line); }
    // Most of a story comes this way: one call for many lines.
    void AppendLines(std::span<const std::string_view> lines) override {
        for (const std::string_view line : lines) {
            Print("line: ", line);
        }
    }
    std::optional<std::string> AskForWord(const std::string&, const std::string& prompt,
                                          const std::string&) override {
        Print("prompt: ", prompt);
        if (next_ == answers_.size()) {
            return std::nullopt;
        }
        return answers_[next_++];
    }

    // Writes what is buffered; false when standard output fails, then and later.
    bool Flush() {
        written_ = written_ && std::fwrite(out_.get(), 1, used_, stdout) == used_;
        used_ = 0;
        return written_ && std::fflush(stdout) == 0;
    }

private:
    static constexpr std::size_t kOutBytes = 1u << 16;  // stays in the cache

    // One buffer of our own: a million lines through stdio or string appends
    // cost more than the run. The tag's size is known here, so its copy is inline.
    // What does not fit an empty buffer goes out as it is.
    template <std::size_t N>
    void Print(const char (&tag)[N], std::string_view text) {
        const std::size_t size = N - 1 + text.size() + 1;
        if (used_ + size > kOutBytes) {
            Flush();
        }
        if (size > kOutBytes) {
            written_ = written_ && std::fwrite(tag, 1, N - 1, stdout) == N - 1 &&
                       std::fwrite(text.data(), 1, text.size(), stdout) == text.size() &&
                       std::fputc('\n', stdout) != EOF;
            return;
        }
        char* at = out_.get() + used_;
        std::memcpy(at, tag, N - 1);
        CopyText(at + N - 1, text.data(), text.size());
        at[size - 1] = '\n';
        used_ += size;
    }

    // Most lines are a few dozen bytes: inline 16-byte steps, the last one
    // overlapping, cost less than a memcpy call for each of a million lines.
    static void CopyText(char* to, const char* from, std::size_t size) {
        if (size < 16) {
            std::memcpy(to, from, size);
            return;
        }
        std::size_t i = 0;
        for (; size - i > 16; i += 16) {
            std::memcpy(to + i, from + i, 16);
        }
        std::memcpy(to + size - 16, from + size - 16, 16);
    }

    std::string story_;
    std::vector<std::string> answers_;
    std::size_t next_ = 0;
    bool printEnabled_ = false;
    std::unique_ptr<char[]> out_ = std::make_unique<char[]>(kOutBytes);
    std::size_t used_ = 0;
    bool written_ = true;
};

// One answer per LF-ended line; a last line without LF counts too.
bool ReadAnswers(const char* path, std::vector<std::string>& answers) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        return false;
    }
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        answers.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: fill-story STORY [ANSWERS]\n";
        return 2;
    }
    std::vector<std::string> answers;
    if (argc == 3 && !ReadAnswers(argv[2], answers)) {
        std::cerr << "fill-story: cannot read " << argv[2] << '\n';
        return 2;
    }
    ScriptedWindow window(argv[1], std::move(answers));
    story::WordTable WordTbl;
    story::AnswerTable WordTbl2;
    std::string last;
    try {
        story::FillInRun(window, WordTbl, WordTbl2);
        last = window.PrintEnabled() ? "done" : "cancelled";
    } catch (const std::exception& e) {
        last = std::string("error: ") + e.what();
    }
    const bool written = window.Flush();
    std::fputs(last.c_str(), stdout);
    std::fputc('\n', stdout);
    return written && std::fflush(stdout) == 0 ? 0 : 1;
}
