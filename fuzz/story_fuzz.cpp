// Feeds arbitrary bytes as a story through the fill-in run, twice with the same
// tables (the second run adds in sorted mode). Input: STORY [NUL NUL ANSWERS],
// answers one per LF-ended line; without answers every prompt gets an empty one.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "story/encoding.h"
#include "story/errors.h"
#include "story/reader.h"
#include "story/run.h"
#include "story/scans.h"
#include "story/text.h"

namespace {

bool IsUtf8(std::string_view text) {
    story::Utf8Validator check;
    check.Feed(reinterpret_cast<const unsigned char*>(text.data()), text.size());
    return check.Complete();
}

bool HasLineEnd(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

class FuzzWindow : public story::RunWindow {
public:
    FuzzWindow(std::string path, const std::vector<std::string>* answers, bool plainAnswers)
        : path_(std::move(path)), answers_(answers), plainAnswers_(plainAnswers) {}

    std::vector<std::string> log;

    void DisablePrint() override { log.emplace_back("disable"); }
    void EnablePrint() override { log.emplace_back("enable"); }
    std::optional<std::string> ChooseStory() override { return path_; }
    void ClearView() override { log.emplace_back("clear"); }
    void AppendLine(std::string_view line) override {
        Check(line);
        log.push_back("line " + std::string(line));
    }
    std::optional<std::string> AskForWord(const std::string& title, const std::string& prompt,
                                          const std::string& initial) override {
        Require(title == story::kPromptTitle && initial.empty());
        Check(prompt);
        log.push_back("prompt " + prompt);
        if (answers_ == nullptr) {
            return std::string();
        }
        if (next_ == answers_->size()) {
            return std::nullopt;
        }
        return (*answers_)[next_++];
    }

private:
    // No text grows past 255 characters; the reader hands out UTF-8 lines
    // without line ends, so only answers can bring in anything else.
    void Check(std::string_view text) const {
        Require(story::CharCount(text) <= story::kMaxTextChars);
        Require(!plainAnswers_ || (IsUtf8(text) && !HasLineEnd(text)));
    }

    std::string path_;
    const std::vector<std::string>* answers_;
    bool plainAnswers_;
    std::size_t next_ = 0;
};

std::vector<std::string> RunTwice(const std::string& path, const std::vector<std::string>* answers,
                                  bool plainAnswers) {
    story::WordTable WordTbl;
    story::AnswerTable WordTbl2;
    std::vector<std::string> first;
    for (int run = 0; run < 2; ++run) {
        FuzzWindow window(path, answers, plainAnswers);
        try {
            story::FillInRun(window, WordTbl, WordTbl2);
        } catch (const story::StoryError& e) {
            window.log.push_back(std::string("error ") + e.what());
        }
        if (run == 0) {
            first = std::move(window.log);
        } else {
            Require(window.log == first);
        }
    }
    return first;
}

std::vector<std::string> Entries(const story::WordTable& table) {
    std::vector<std::string> entries;
    for (int i = 0; i < table.Count(); ++i) {
        entries.push_back(table.Get(i));
    }
    return entries;
}

// The run collects blanks guessing UTF-8 and passing by lines without a "[".
// Against every line read with the encoding decided first, that must find the
// same encoding and the same blanks, and the decided reread the same lines.
void CheckCollection(const std::string& path) {
    story::StoryReader decided;
    decided.Open(path);
    std::vector<std::string> lines;
    story::WordTable all;
    do {
        lines.push_back(decided.ReadLine());
        story::CollectBlanks(lines.back(), all);
    } while (!decided.AtEnd());

    story::StoryReader guessing;
    guessing.OpenGuessingUtf8(path);
    story::WordTable skimmed;
    do {
        guessing.SkipLinesWithout('[');
        story::CollectBlanks(guessing.NextLine(), skimmed);
    } while (!guessing.AtEnd());
    Require(guessing.ReadAsUtf8() == decided.ReadAsUtf8());
    Require(!guessing.ReadAsUtf8() || Entries(skimmed) == Entries(all));

    guessing.Open(path);
    std::vector<std::string> reread;
    do {
        reread.push_back(guessing.ReadLine());
        Require(guessing.MayHoldBracket() || reread.back().find('[') == std::string::npos);
    } while (!guessing.AtEnd());
    Require(reread == lines);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find(std::string_view("\0\0", 2));
    const std::string_view storyBytes = input.substr(0, split);

    std::vector<std::string> answers;
    bool plainAnswers = true;
    if (split != std::string_view::npos) {
        std::string_view rest = input.substr(split + 2);
        while (!rest.empty()) {
            const std::size_t end = rest.find('\n');
            answers.emplace_back(rest.substr(0, end));
            plainAnswers = plainAnswers && IsUtf8(answers.back()) && !HasLineEnd(answers.back());
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        }
    }

    // A memory file, opened by path like any story.
    const int fd = ::memfd_create("story", MFD_CLOEXEC);
    Require(fd >= 0);
    for (std::size_t done = 0; done < storyBytes.size();) {
        const ssize_t wrote = ::write(fd, storyBytes.data() + done, storyBytes.size() - done);
        Require(wrote > 0);
        done += static_cast<std::size_t>(wrote);
    }
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    RunTwice(path, split == std::string_view::npos ? nullptr : &answers, plainAnswers);
    CheckCollection(path);
    ::close(fd);
    return 0;
}
