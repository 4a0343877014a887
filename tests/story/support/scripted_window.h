#pragma once

#include <cstddef>
#include <cstdio>
#include <deque>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "story/run.h"

namespace story::testing {

// What a run shows, written to a file as it goes: a "prompt: " line for each
// prompt and a "line: " line for each line of the story, in pieces of 64 KiB,
// for a story may have a million lines.
class Transcript {
public:
    explicit Transcript(std::FILE* file) : file_(file) {}
    Transcript(const Transcript&) = delete;
    Transcript& operator=(const Transcript&) = delete;

    // The text may hold NULs: it goes out by size.
    void Put(std::string_view tag, std::string_view text);
    // False once a write has failed.
    bool Flush();

private:
    void Write(std::string_view bytes);

    std::FILE* file_;
    char buffer_[1 << 16];
    std::size_t used_ = 0;
    bool ok_ = true;
};

// The fill-in run's window for the tests, the benchmarks and the fuzz target:
// it answers from a script and keeps what the run showed it.
class ScriptedWindow final : public RunWindow {
public:
    // The script.
    std::optional<std::string> story;      // the path the file dialog gives; nothing cancels it
    std::deque<std::string> answers;       // the answers to the prompts, taken in turn
    std::optional<std::string> afterLast;  // what the prompts past them get; nothing cancels
    std::size_t viewCapacity = std::numeric_limits<std::size_t>::max();  // lines
    bool keepLines = true;             // false: the lines are only counted and handed to onLine
    bool logCalls = false;             // keep every call in `calls`
    Transcript* transcript = nullptr;  // where prompts and lines are also written
    // Run at these points, for what happens meanwhile: a story rewritten, a check, output.
    std::function<void()> onClear;
    std::function<void()> onCollected;
    std::function<void(const std::string& title, const std::string& prompt,
                       const std::string& initial)>
        onAsk;
    std::function<void(std::string_view line)> onLine;

    // What the run did. The calls read "disable print", "choose", "clear",
    // "TITLE: PROMPT [INITIAL]", "line TEXT" and "enable print".
    std::vector<std::string> calls;
    std::vector<std::string> prompts;
    std::vector<std::string> view;
    std::size_t lines = 0;  // in the view
    bool printEnabled = true;

    void DisablePrint() override;
    void EnablePrint() override;
    std::optional<std::string> ChooseStory() override;
    void ClearView() override;
    void BlanksCollected() override;
    void AppendLine(std::string_view line) override;
    std::optional<std::string> AskForWord(const std::string& title, const std::string& prompt,
                                          const std::string& initial) override;

private:
    void Keep(std::string_view line);
    void Log(std::string call);
};

}  // namespace story::testing
