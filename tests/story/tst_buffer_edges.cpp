// Stories of many lines read the same whatever the reader's buffer size, so
// wherever its edge falls; and the collection pass, which passes by the lines
// without a "[", comes to the same lines with one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "story/reader.h"
#include "tests/story/readlines.h"
#include "tests/story/support/memory_source.h"
#include "tests/story/texts.h"

namespace story {
namespace {

using testing::Lines;
using testing::WithBracket;

// The lines of a story without a Ctrl-Z or a line past 255 bytes, split the plain way.
Lines Split(const std::string& story) {
    Lines lines;
    std::string line;
    for (std::size_t i = 0; i < story.size(); ++i) {
        const char c = story[i];
        if (c != '\r' && c != '\n') {
            line += c;
            continue;
        }
        lines.push_back(line);
        line.clear();
        if (c == '\r' && i + 1 < story.size() && story[i + 1] == '\n') {
            ++i;
        }
        if (i + 1 == story.size()) {
            return lines;  // no empty line after the last line end
        }
    }
    lines.push_back(line);
    return lines;
}

// Reads the way the substitution pass does: every line, one by one.
Lines ReadOneByOne(testing::MemorySource& source, std::size_t bufferBytes) {
    StoryReader reader(source, bufferBytes);
    reader.Open("story", Encoding::kUtf8);
    return testing::ReadAll(reader);
}

// Reads the way the collection pass does, keeping the lines with a "[".
Lines SkimBracketLines(testing::MemorySource& source, std::size_t bufferBytes) {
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

TEST(BufferEdges, EveryBufferSizeGivesTheSameLines) {
    const std::string a255(255, 'a');
    const std::string a256(256, 'a');
    // CR LF pairs astride every offset of a 64-byte piece, lone CRs and LFs,
    // LF CR (two line ends), lines just under and over the cut, brackets,
    // many lines, a character of two bytes astride a piece.
    const struct {
        const char* what;
        std::string story;
        Lines want;  // when Split cannot tell them
    } kCases[] = {
        {"CR LF", Lines64("\r\n"), {}},
        {"LF", Lines64("\n"), {}},
        {"CR", Lines64("\r"), {}},
        {"LF CR", Lines64("\n\r"), {}},
        {"empty lines", std::string(1000, '\n') + "x", {}},
        {"CR LF astride pieces", std::string(63, 'x') + "\r\n" + Lines64("\r\n"), {}},
        {"bracket lines", Lines64("\r\n[A] and [B]\r\n"), {}},
        {"bracket lines after CR", Lines64("\r[A] and [B]\r"), {}},
        {"bracket lines after LF", Lines64("\n[A] and [B]\n"), {}},
        {"bracket lines after LF CR", Lines64("\n\r[A] and [B]\n\r"), {}},
        {"255 and 256 bytes",
         Lines64("\r\n") + a255 + "\r\n" + a256 + "\r\n" + a255 + "\n" + Lines64("\n"),
         Split(Lines64("\r\n") + a255 + "\r\n" + a255 + "\r\n" + a255 + "\n" + Lines64("\n"))},
        {"long line", std::string(200'000, 'y') + "\n" + Lines64("\n"),
         Split(std::string(255, 'y') + "\n" + Lines64("\n"))},
        {"two-byte characters", Lines64(" \xc3\xa9\xc3\xa9\r\n"), {}},
        {"short story", "one\r\ntwo\r\n", {}},
        {"empty story", "", {}},
        {"a bracket at the start", "[A]\n" + Lines64("\n"), {}},
        {"a bracket far from its line end",
         Lines64("\n") + "ab[A]" + std::string(150, 'x') + "\n" + Lines64("\n"),
         {}},
    };
    for (const auto& c : kCases) {
        testing::MemorySource source;
        source.bytes = c.story;
        const Lines want = c.want.empty() ? Split(c.story) : c.want;
        for (const std::size_t bufferBytes :
             {std::size_t{1}, std::size_t{64}, std::size_t{65}, std::size_t{100}, std::size_t{129},
              std::size_t{4096}, StoryReader::kBufferBytes}) {
            EXPECT_EQ(ReadOneByOne(source, bufferBytes), want)
                << c.what << ", buffer of " << bufferBytes;
            EXPECT_EQ(SkimBracketLines(source, bufferBytes), WithBracket(want))
                << c.what << ", buffer of " << bufferBytes;
        }
    }
}

}  // namespace
}  // namespace story
