// The fill-in run on the generated stories, and the word table on its own.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench/stories.h"
#include "story/bytes.h"
#include "story/reader.h"
#include "story/run.h"
#include "tests/story/support/memory_source.h"
#include "tests/story/support/scripted_window.h"

namespace {

// Generated once per process, on first use, and removed at exit.
class StoryFiles {
public:
    // The static is built on the first call, so a run filtered down to the table or line
    // benchmarks writes no stories. Its destructor removes them when the process exits normally.
    static const StoryFiles& Get() {
        static const StoryFiles files;
        return files;
    }
    std::string Story(bench::Story kind) const { return Path(kind, ".yrn"); }
    // The answers end in a bare LF, which getline strips, so nothing is left to trim. For
    // kNoBlanks the file is empty and so is the result.
    std::vector<std::string> Answers(bench::Story kind) const {
        std::vector<std::string> answers;
        std::ifstream in(Path(kind, ".answers"));
        for (std::string line; std::getline(in, line);) {
            answers.push_back(line);
        }
        return answers;
    }

    ~StoryFiles() {
        // Taking an error code keeps remove_all from throwing out of a destructor, which would end
        // the process.
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

private:
    StoryFiles() {
        // On Linux this is normally a file system in memory, which keeps disk speed out of the
        // timings. It needs room for about 170 MB.
        const std::filesystem::path shm = "/dev/shm";
        const auto base =
            std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
        // The process id keeps two benchmark runs at the same time out of each other's files.
        dir_ = base / ("story-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        // Only these kinds exist on disk. A benchmark for another one must add it here, or Story()
        // names a file that was never written.
        for (auto kind : {bench::Story::kBig, bench::Story::kOneName, bench::Story::kNoBlanks,
                          bench::Story::kSixShared}) {
            bench::WriteStory(kind, Story(kind), Path(kind, ".answers"));
        }
    }
    std::string Path(bench::Story kind, const char* extension) const {
        // The file name is the enum's number: kBig gives "0.yrn" and "0.answers", kSixShared
        // "10.yrn".
        return (dir_ / (std::to_string(static_cast<int>(kind)) + extension)).string();
    }

    std::filesystem::path dir_;
};

// Generating the files and loading the answers happen before the loop and are not timed. The
// window, its copy of the answers and both tables are made anew in each iteration, so no run sees
// what an earlier one left; that setup is part of the measured time.
void FillIn(benchmark::State& state, bench::Story kind) {
    const StoryFiles& files = StoryFiles::Get();
    const std::string story = files.Story(kind);
    const std::vector<std::string> answers = files.Answers(kind);
    for (auto _ : state) {
        story::testing::ScriptedWindow window;
        window.story = story;
        window.answers.assign(answers.begin(), answers.end());
        window.keepLines = false;
        story::WordTable WordTbl;
        story::AnswerTable WordTbl2;
        story::FillInRun(window, WordTbl, WordTbl2);
        benchmark::DoNotOptimize(window.lines);
        // Set inside the loop because the window and the table live no longer than one iteration;
        // the last one's values are reported.
        state.counters["lines"] = static_cast<double>(window.lines);
        state.counters["prompts"] = WordTbl.Count();
    }
    // The rate counts the story's bytes, without the answers.
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(std::filesystem::file_size(story)));
}

void BM_FillIn_BigStory(benchmark::State& state) {
    FillIn(state, bench::Story::kBig);
}
void BM_FillIn_OneNameBlanks(benchmark::State& state) {
    FillIn(state, bench::Story::kOneName);
}
// This story has the size and layout of the OneNameBlanks one, so the gap between the two timings
// is the cost of finding and filling the blanks.
void BM_FillIn_NoBlanks(benchmark::State& state) {
    FillIn(state, bench::Story::kNoBlanks);
}
void BM_FillIn_SixSharedBlanks(benchmark::State& state) {
    FillIn(state, bench::Story::kSixShared);
}
BENCHMARK(BM_FillIn_BigStory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillIn_OneNameBlanks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillIn_NoBlanks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillIn_SixSharedBlanks)->Unit(benchmark::kMillisecond);

// The fixed seed gives both table benchmarks the same names, so their times can be compared. Names
// may repeat.
std::vector<std::string> RandomNames(int count) {
    std::mt19937 random(7);
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        names.push_back((random() % 2 ? "Name" : "noun") + std::to_string(random() % 100000));
    }
    return names;
}

// What a later run's collection pass does: every Add lands at its sorted place.
void BM_Table_SortedModeAdds(benchmark::State& state) {
    const std::vector<std::string> names = RandomNames(story::WordTable::kMaxEntries);
    story::WordTable table;
    // Sorting the still empty table comes first so that the Adds below are those of a table
    // already sorted. The same table is then cleared and refilled in each iteration.
    table.Sort();
    for (auto _ : state) {
        table.Clear();
        for (const std::string& name : names) {
            table.Add(name);
        }
        // The first prompt: the entries stand at their places by then.
        benchmark::DoNotOptimize(table.Get(0));
    }
}
BENCHMARK(BM_Table_SortedModeAdds)->Unit(benchmark::kMillisecond);

// The first run's collection pass: appends, then one sort.
void BM_Table_AddsThenSort(benchmark::State& state) {
    const std::vector<std::string> names = RandomNames(story::WordTable::kMaxEntries);
    for (auto _ : state) {
        // A new table for each iteration: one kept from the last would already have been sorted,
        // and its Adds would no longer be plain appends.
        story::WordTable table;
        for (const std::string& name : names) {
            table.Add(name);
        }
        table.Sort();
        benchmark::DoNotOptimize(table.Count());
    }
}
BENCHMARK(BM_Table_AddsThenSort)->Unit(benchmark::kMillisecond);

// How the reader finds line ends: the search in bytes.h against a byte at a
// time and against memchr, on lines of the length given (one CR LF-ended line
// after another).
std::string LinesOf(std::size_t length) {
    std::string text;
    // Stops after the first whole line at or past 1 MiB, so the text always ends in CR LF, as
    // LineEnds needs. Length 8 gives 104,858 lines of 10 bytes.
    while (text.size() < (1u << 20)) {
        text += std::string(length, 'x') + "\r\n";
    }
    return text;
}

// The search is a template parameter, not a function pointer, so the compiler can inline it and
// short lines do not mainly measure the call.
template <typename Find>
void LineEnds(benchmark::State& state, Find find) {
    const std::string text = LinesOf(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        std::size_t lines = 0;
        for (std::size_t at = 0; at < text.size();) {
            // find gives the distance to the first CR or LF, and 2 more steps over the pair: with
            // length 8, at goes 0, 10, 20 and ends exactly at text.size().
            at += find(text.data() + at, text.size() - at) + 2;
            ++lines;
        }
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

void BM_LineEnd_BytesH(benchmark::State& state) {
    LineEnds(state, [](const char* bytes, std::size_t size) {
        return story::FindFirstOf(bytes, size, '\r', '\n');
    });
}
void BM_LineEnd_ByteLoop(benchmark::State& state) {
    LineEnds(state, [](const char* bytes, std::size_t size) {
        return story::FindFirstOfPlain(bytes, size, '\r', '\n');
    });
}
// memchr finds one byte: the CR, then an LF only before it.
void BM_LineEnd_Memchr(benchmark::State& state) {
    LineEnds(state, [](const char* bytes, std::size_t size) {
        const void* cr = std::memchr(bytes, '\r', size);
        // Without a CR the LF search covers all that is left. With one it stops there: on these
        // lines it reads the line a second time, finds no LF and returns the CR's place, 48 for
        // length 48.
        const std::size_t limit =
            cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - bytes) : size;
        const void* lf = std::memchr(bytes, '\n', limit);
        return lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - bytes) : limit;
    });
}
// 48 is also the line length of the 50 MB stories.
BENCHMARK(BM_LineEnd_BytesH)->Arg(8)->Arg(48)->Arg(250);
BENCHMARK(BM_LineEnd_ByteLoop)->Arg(8)->Arg(48)->Arg(250);
BENCHMARK(BM_LineEnd_Memchr)->Arg(8)->Arg(48)->Arg(250);

// The substitution pass's reading of a story in memory, line by line: lines
// of the length given, with a "[" in every eleventh when the second argument is 1.
void BM_ReadPass(benchmark::State& state) {
    const auto length = static_cast<std::size_t>(state.range(0));
    story::testing::MemorySource source;
    for (int i = 0; source.bytes.size() < (8u << 20); ++i) {
        std::string line(length, 'x');
        if (state.range(1) != 0 && i % 11 == 0) {
            // Replaces a character instead of adding one, so the stories with and without "[" have
            // the same size. No "]" follows, so no blank is ever complete.
            line[length / 2] = '[';
        }
        source.bytes += line + "\r\n";
    }
    story::StoryReader reader(source);
    for (auto _ : state) {
        // One reader serves all iterations; opening and closing it each time makes every pass
        // start at the first line.
        reader.Open("story", story::Encoding::kUtf8);
        std::size_t bytes = 0;
        // Reads before it asks for the end, which suits a source that is never empty, as here.
        do {
            bytes += reader.NextLine().size();
        } while (!reader.AtEnd());
        reader.Close();
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(source.bytes.size()));
}
// Six runs: each of the three lengths without and with the brackets.
BENCHMARK(BM_ReadPass)->ArgsProduct({{8, 48, 250}, {0, 1}});

}  // namespace

BENCHMARK_MAIN();
