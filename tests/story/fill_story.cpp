// fill-story STORY [ANSWERS]: the fill-in run with a scripted window, for tests
// and benchmarks. Prints "prompt: ", "line: " and a last "done", "cancelled" or
// "error: " line.
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>

#include "scripted_window.h"
#include "story/run.h"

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

// Standard output, in pieces of 64 KiB: a story may have a million lines,
// and a write call for each would cost more than the run.
class Output {
public:
    // Lines may hold NULs: they go out by size.
    void Line(std::string_view tag, std::string_view text) {
        const std::size_t size = tag.size() + text.size() + 1;
        if (used_ + size > sizeof buffer_) {
            Flush();
        }
        if (size > sizeof buffer_) {
            Write(tag);
            Write(text);
            Write("\n");
            return;
        }
        std::memcpy(buffer_ + used_, tag.data(), tag.size());
        std::memcpy(buffer_ + used_ + tag.size(), text.data(), text.size());
        buffer_[used_ + size - 1] = '\n';
        used_ += size;
    }
    // False once a write has failed.
    bool Flush() {
        Write({buffer_, used_});
        used_ = 0;
        return ok_ && std::fflush(stdout) == 0;
    }

private:
    void Write(std::string_view bytes) {
        ok_ = ok_ && std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size();
    }

    char buffer_[1 << 16];
    std::size_t used_ = 0;
    bool ok_ = true;
};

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
    Output out;
    window.keepLines = false;
    window.onAsk = [&out](const std::string&, const std::string& prompt, const std::string&) {
        out.Line("prompt: ", prompt);
    };
    window.onLine = [&out](std::string_view line) { out.Line("line: ", line); };

    story::WordTable WordTbl;
    story::AnswerTable WordTbl2;
    std::string last;
    try {
        story::FillInRun(window, WordTbl, WordTbl2);
        last = window.printEnabled ? "done" : "cancelled";
    } catch (const std::exception& e) {
        last = std::string("error: ") + e.what();
    }
    out.Line(last, "");
    return out.Flush() ? 0 : 1;
}
