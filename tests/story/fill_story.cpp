// fill-story STORY [ANSWERS]: the fill-in run with a scripted window, for tests
// and benchmarks. Prints "prompt: ", "line: " and a last "done", "cancelled" or
// "error: " line; the error's detail, if any, goes to stderr.
#include <cstdio>
#include <deque>
#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "story/errors.h"
#include "story/run.h"
#include "tests/story/support/scripted_window.h"

namespace {

// One answer per LF-ended line; a last line without LF counts too.
bool ReadAnswers(const char* path, std::deque<std::string>& answers) {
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
    story::testing::ScriptedWindow window;
    window.story = argv[1];
    if (argc == 3 && !ReadAnswers(argv[2], window.answers)) {
        std::cerr << "fill-story: cannot read " << argv[2] << '\n';
        return 2;
    }
    static story::testing::Transcript out(stdout);
    window.transcript = &out;
    window.keepLines = false;

    story::WordTable WordTbl;
    story::AnswerTable WordTbl2;
    std::string last;
    try {
        story::FillInRun(window, WordTbl, WordTbl2);
        last = window.printEnabled ? "done" : "cancelled";
    } catch (const story::StoryError& e) {
        last = std::string("error: ") + e.what();
        if (!e.Detail().empty()) {
            std::cerr << e.DetailText() << '\n';
        }
    } catch (const std::exception& e) {
        last = std::string("error: ") + e.what();
    }
    out.Put(last, "");
    return out.Flush() ? 0 : 1;
}
