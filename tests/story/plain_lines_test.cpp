// Lines taken in runs by TakePlainLines, and the lines with a "[" that
// SkipLinesWithout comes to, are the lines NextLine gives one by one, wherever
// the runs and skips stop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "story/bytes.h"
#include "story/reader.h"
#include "story/source.h"
#include "texts.h"

namespace story {
namespace {

using testing::Lines;
using testing::WithBracket;

Lines ReadOneByOne(MemorySource& source, std::size_t bufferBytes) {
    StoryReader reader(source, bufferBytes);
    reader.Open("story", Encoding::kUtf8);
    Lines lines;
    do {
        lines.emplace_back(reader.NextLine());
    } while (!reader.AtEnd());
    return lines;
}

// Reads the way the substitution pass does; `taken` counts the lines that came in runs.
Lines ReadInRuns(MemorySource& source, std::size_t bufferBytes, std::size_t& taken) {
    StoryReader reader(source, bufferBytes);
    reader.Open("story", Encoding::kUtf8);
    Lines lines;
    taken = 0;
    do {
        for (const std::string_view line : reader.TakePlainLines()) {
            EXPECT_EQ(line.find('['), std::string_view::npos) << line;
            lines.emplace_back(line);
            ++taken;
        }
        lines.emplace_back(reader.NextLine());
        EXPECT_TRUE(reader.MayHoldBracket() || lines.back().find('[') == std::string::npos)
            << lines.back();
    } while (!reader.AtEnd());
    return lines;
}

// Reads the way the collection pass does, keeping the lines with a "[".
Lines SkimBracketLines(MemorySource& source, std::size_t bufferBytes) {
    StoryReader reader(source, bufferBytes);
    reader.Open("story", Encoding::kUtf8);
    Lines lines;
    do {
        reader.SkipLinesWithout('[');
        const std::string_view line = reader.NextLine();
        if (line.find('[') != std::string_view::npos) {
            lines.emplace_back(line);
        }
    } while (!reader.AtEnd());
    return lines;
}

std::string Lines64(const std::string& end) {
    std::string story;
    for (int i = 0; i < 700; ++i) {
        story += "line " + std::to_string(i) + end;
    }
    return story;
}

TEST(PlainLines, RunsAndSkipsGiveTheLinesReadOneByOne) {
    const std::string a255(255, 'a');
    const std::string a256(256, 'a');
    // CR LF pairs astride every offset of a 64-byte piece, lone CRs and LFs,
    // LF CR (two line ends), lines just under and over the cut, brackets,
    // more lines than one run holds, a character of two bytes astride a piece.
    const struct {
        const char* what;
        std::string story;
        bool runs;  // some lines come in runs at the real buffer size
    } kCases[] = {
        {"CR LF", Lines64("\r\n"), true},
        {"LF", Lines64("\n"), true},
        {"CR", Lines64("\r"), true},
        {"LF CR", Lines64("\n\r"), true},
        {"empty lines", std::string(1000, '\n') + "x", true},
        {"CR LF astride pieces", std::string(63, 'x') + "\r\n" + Lines64("\r\n"), true},
        {"bracket lines", Lines64("\r\n[A] and [B]\r\n"), true},
        {"bracket lines after CR", Lines64("\r[A] and [B]\r"), true},
        {"bracket lines after LF", Lines64("\n[A] and [B]\n"), true},
        {"bracket lines after LF CR", Lines64("\n\r[A] and [B]\n\r"), true},
        {"255 and 256 bytes",
         Lines64("\r\n") + a255 + "\r\n" + a256 + "\r\n" + a255 + "\n" + Lines64("\n"), true},
        {"long line", std::string(200'000, 'y') + "\n" + Lines64("\n"), true},
        {"two-byte characters", Lines64(" \xc3\xa9\xc3\xa9\r\n"), true},
        {"short story", "one\r\ntwo\r\n", false},
        {"empty story", "", false},
        {"a bracket at the start", "[A]\n" + Lines64("\n"), true},
        {"a bracket far from its line end",
         Lines64("\n") + "ab[A]" + std::string(150, 'x') + "\n" + Lines64("\n"), true},
    };
    for (const auto& c : kCases) {
        MemorySource source;
        source.bytes = c.story;
        for (const std::size_t bufferBytes :
             {std::size_t{1}, std::size_t{64}, std::size_t{65}, std::size_t{100}, std::size_t{129},
              std::size_t{4096}, StoryReader::kBufferBytes}) {
            std::size_t taken = 0;
            const Lines lines = ReadOneByOne(source, bufferBytes);
            EXPECT_EQ(ReadInRuns(source, bufferBytes, taken), lines)
                << c.what << ", buffer of " << bufferBytes;
            EXPECT_EQ(SkimBracketLines(source, bufferBytes), WithBracket(lines))
                << c.what << ", buffer of " << bufferBytes;
            if (bufferBytes == StoryReader::kBufferBytes) {
                EXPECT_EQ(taken > 0, c.runs) << c.what;
            }
        }
    }
}

#if defined(STORY_HAS_AVX2_MARKS)
TEST(PlainLines, MarksAreTheSameWithAvx2) {
    if (!__builtin_cpu_supports("avx2")) {
        GTEST_SKIP() << "no AVX2 here";
    }
    std::mt19937 random(7);
    const char kBytes[] = {'\r', '\n', '[', 'a', '\0', '\x80', '\xff', ' '};
    char bytes[64];
    for (int round = 0; round < 2000; ++round) {
        for (char& b : bytes) {
            b = kBytes[random() % sizeof kBytes];
        }
        const LineMarks sse2 = FindLineMarks(bytes);
        const LineMarks avx2 = FindLineMarksAvx2(bytes);
        ASSERT_EQ(sse2.cr, avx2.cr);
        ASSERT_EQ(sse2.lf, avx2.lf);
        ASSERT_EQ(sse2.bracket, avx2.bracket);
    }
    // Each bit stands for its own byte.
    for (int i = 0; i < 64; ++i) {
        std::fill(std::begin(bytes), std::end(bytes), 'x');
        bytes[i] = '[';
        EXPECT_EQ(FindLineMarksAvx2(bytes).bracket, std::uint64_t{1} << i);
        EXPECT_EQ(FindLineMarks(bytes).bracket, std::uint64_t{1} << i);
    }
}
#endif

}  // namespace
}  // namespace story
