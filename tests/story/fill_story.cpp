// fill-story STORY [ANSWERS]: the fill-in run with a scripted window, for tests
// and benchmarks. Prints "prompt: ", "line: " and a last "done", "cancelled" or
// "error: " line.
#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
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
    void AppendLine(const std::string& line) override { Print("line: ", line); }
    std::optional<std::string> AskForWord(const std::string&, const std::string& prompt,
                                          const std::string&) override {
        Print("prompt: ", prompt);
        if (next_ == answers_.size()) {
            return std::nullopt;
        }
        return answers_[next_++];
    }

private:
    static void Print(const char* tag, const std::string& text) {
        std::fputs(tag, stdout);
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fputc('\n', stdout);
    }

    std::string story_;
    std::vector<std::string> answers_;
    std::size_t next_ = 0;
    bool printEnabled_ = false;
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
    static char buffer[1 << 16];
    std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);

    ScriptedWindow window(argv[1], std::move(answers));
    story::WordTable WordTbl;
    story::AnswerTable WordTbl2;
    try {
        story::FillInRun(window, WordTbl, WordTbl2);
        std::puts(window.PrintEnabled() ? "done" : "cancelled");
    } catch (const std::exception& e) {
        std::printf("error: %s\n", e.what());
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
