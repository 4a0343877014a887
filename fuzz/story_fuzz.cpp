// The fast target: a story in memory through the real fill-in run, twice with
// the same tables (the second run adds in sorted mode), held to the plain
// model beside it, judging by the model's rules only. The file reader, stories
// changed in the middle of a pass and full tables are file_fuzz.cpp's.
//
// Input: OPTIONS REPEAT LENGTH(2 bytes, little-endian) STORY ANSWERS
//  OPTIONS bits 0-2  the pieces the story is read in, by kPieceSizes (larger
//                    ones for a long story)
//          bits 3-4  1: the story widened to UTF-16 LE with its mark, 2: BE
//          bit 5     the story's first LF-ended line is repeated (REPEAT says
//                    how often: a few times, or up to a thousand blanks)
//          bit 6     ANSWERS holds one answer per LF-ended line, and the run is
//                    cancelled when they run out; else the prompts take them
//                    in turn, again and again (empty when there are none)
//          bit 7     the story is rewritten into ANSWERS between the passes
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/harness.h"
#include "fuzz/model.h"
#include "story/reader.h"
#include "story/run.h"
#include "story/wordtable.h"
#include "tests/story/support/memory_source.h"
#include "tests/story/support/scripted_window.h"

namespace {

using fuzz::Require;

// Odd sizes and a UTF-16 unit split characters and line ends in every way;
// the last is the reader's own.
constexpr std::size_t kPieceSizes[] = {1,  2,   3,    16,
                                       64, 300, 4096, story::StoryReader::kBufferBytes};
// Small pieces are for short stories, which explore them as well: a long
// story read a byte at a time would only take long. The pieces grow until a
// pass reads the story in at most this many.
constexpr std::size_t kMaxReads = 256;
// Blanks to repeat a line for, and the bytes it may take: tables the model
// fills in quickly, of short lines.
constexpr std::size_t kRepeats[] = {16, 64, 128, 255, 256, 512, 999, 1000};
constexpr std::size_t kMaxRepeatedBytes = 8192;

struct Input {
    std::size_t pieces = 0;  // OPTIONS bits 0-2
    fuzz::Story story;
    std::optional<std::string> rewritten;  // the story from the second pass on
};

std::optional<Input> Parse(std::string_view data) {
    if (data.size() < 4) {
        return std::nullopt;
    }
    const auto options = static_cast<unsigned char>(data[0]);
    const auto repeat = static_cast<unsigned char>(data[1]);
    const std::size_t length = static_cast<unsigned char>(data[2]) |
                               (static_cast<std::size_t>(static_cast<unsigned char>(data[3])) << 8);
    data.remove_prefix(4);
    const std::string_view story = data.substr(0, length);
    const std::string_view rest = data.substr(story.size());

    Input input;
    input.pieces = options & 7;
    std::string bytes(story);
    if (options & 0x20) {
        bytes =
            fuzz::RepeatFirstLine(bytes,
                                  repeat < 248 ? fuzz::Repeat(fuzz::Times{repeat % 8 + 1u})
                                               : fuzz::Repeat(fuzz::Blanks{kRepeats[repeat - 248]}),
                                  kMaxRepeatedBytes);
    }
    input.story.bytes = fuzz::Widened(bytes, (options >> 3) & 3);
    while (input.pieces + 1 < std::size(kPieceSizes) &&
           input.story.bytes.size() > kMaxReads * kPieceSizes[input.pieces]) {
        ++input.pieces;
    }
    if (options & 0x80) {
        input.rewritten = std::string(rest);
    } else {
        input.story.SetAnswers(rest, (options & 0x40) == 0);
    }
    return input;
}

model::Outcome RealRun(const Input& input, story::WordTable& WordTbl,
                       story::AnswerTable& WordTbl2) {
    story::testing::MemorySource memory;
    memory.bytes = input.story.bytes;

    story::testing::ScriptedWindow window;
    window.story = "story";
    fuzz::Answers answers(window, input.story);
    window.onCollected = [&] {
        if (input.rewritten) {
            memory.bytes = *input.rewritten;
        }
    };
    window.onAsk = [&](const std::string& title, const std::string& prompt,
                       const std::string& initial) { answers.Asked(title, prompt, initial); };
    window.onLine = [&](std::string_view line) { input.story.Check(line); };
    return fuzz::Outcome(window, nullptr, [&] {
        story::FillInRun(window, WordTbl, WordTbl2, memory, kPieceSizes[input.pieces]);
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<Input> input =
        Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!input) {
        return 0;
    }
    story::WordTable WordTbl;
    story::AnswerTable WordTbl2;
    const model::Outcome first = RealRun(*input, WordTbl, WordTbl2);
    // Rewritten between the passes, the second reads the new bytes in the
    // encoding the first found.
    const model::Outcome want = input->story.Model(input->rewritten);
    fuzz::Show("run", first);
    fuzz::Show("model", want);
    fuzz::RequireSame(first, want);
    // The second run adds in sorted mode, into the table the first one sorted,
    // and must come out the same. Without blanks there are no Adds to repeat.
    if (!first.prompts.empty()) {
        const model::Outcome second = RealRun(*input, WordTbl, WordTbl2);
        Require(second.prompts == first.prompts && second.lines == first.lines &&
                second.end == first.end);
    }
    return 0;
}
