#include "story/reader.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "story/encoding.h"
#include "story/errors.h"
#include "story/source.h"
#include "story/text.h"
#include "tests/story/readlines.h"
#include "tests/story/support/memory_source.h"
#include "tests/story/temp_dir.h"
#include "tests/story/texts.h"

namespace story {
namespace {

using testing::CharCount;
using testing::Lines;
using testing::ReadAll;
using testing::Repeat;
using testing::WithBracket;

bool IsValidUtf8(const std::string& text) {
    return ValidUtf8Prefix(reinterpret_cast<const unsigned char*>(text.data()), text.size()) ==
           text.size();
}

// Buffer sizes that put the buffer edge everywhere in short stories, and the real one.
constexpr std::size_t kBufferSizes[] = {1, 2, 3, 5, 16, 64, StoryReader::kBufferBytes};

// Reads a story the way the run does: collected as UTF-8 and checked on the
// way, passing by lines without a "[", or collected again in the encoding it
// falls back to; then read line by line in the encoding found. Both readings
// must agree on the lines with a "[", and every line is valid and cut.
Lines ReadWith(const std::string& bytes, std::size_t bufferBytes) {
    testing::MemorySource source;
    source.bytes = bytes;
    StoryReader reader(source, bufferBytes);
    const auto skim = [&reader](Encoding encoding) {
        reader.Open("story", encoding);
        Lines skimmed;
        do {
            reader.SkipLinesWithout('[');
            skimmed.emplace_back(reader.NextLine());
        } while (!reader.AtEnd() && (encoding != Encoding::kUtf8 || reader.Valid()));
        return skimmed;
    };
    Encoding encoding = Encoding::kUtf8;
    Lines skimmed = skim(encoding);
    if (!reader.Valid()) {
        encoding = reader.Fallback();
        skimmed = skim(encoding);
    }
    reader.Open("story", encoding);
    const Lines lines = ReadAll(reader);
    EXPECT_EQ(WithBracket(skimmed), WithBracket(lines));
    for (const std::string& line : lines) {
        EXPECT_TRUE(IsValidUtf8(line) && CharCount(line) <= kMaxTextChars) << line;
    }
    return lines;
}

// The same at every buffer size, which must not matter.
Lines ReadBytes(const std::string& bytes) {
    const Lines lines = ReadWith(bytes, StoryReader::kBufferBytes);
    for (const std::size_t size : kBufferSizes) {
        EXPECT_EQ(ReadWith(bytes, size), lines) << "buffer of " << size;
    }
    return lines;
}

struct ReadCase {
    const char* what;
    std::string bytes;
    Lines want;
};

void ExpectLines(const std::vector<ReadCase>& cases) {
    for (const ReadCase& c : cases) {
        EXPECT_EQ(ReadBytes(c.bytes), c.want) << c.what;
    }
}

TEST(StoryReader, CutsLinesAtCrCrLfAndLf) {
    ExpectLines({
        {"empty file", "", {""}},
        {"CR LF ended", "A\r\nB\r\n", {"A", "B"}},
        {"last line unended", "A\r\nB", {"A", "B"}},
        {"lone CR", "A\rB", {"A", "B"}},
        {"lone LF", "A\nB\r\n", {"A", "B"}},
        {"LF ended, no empty line after", "A\nB\n", {"A", "B"}},
        {"two CR LF in a row", "A\r\n\r\nB", {"A", "", "B"}},
        {"LF then CR is two ends", "A\n\rB", {"A", "", "B"}},
        {"CR then CR LF is two ends", "A\r\r\nB", {"A", "", "B"}},
        {"only a line end", "\r\n", {""}},
        {"tabs and NUL are text", std::string("a\tb\0c", 5), {std::string("a\tb\0c", 5)}},
    });
}

// The collection pass passes by lines without a "[" (ReadBytes checks it).
TEST(StoryReader, PassingByLinesKeepsEveryLineWithABracket) {
    const std::string x300(300, 'x');
    ExpectLines({
        {"CR LF", "a\r\nb\r\n[c]\r\nd", {"a", "b", "[c]", "d"}},
        {"LF", "a\nb\n[c]\n", {"a", "b", "[c]"}},
        {"CR", "a\rb\r[c]\r", {"a", "b", "[c]"}},
        {"first line", "[a]\r\nb", {"[a]", "b"}},
        {"last line, unended", "a\r\nb\r\n[c", {"a", "b", "[c"}},
        {"long line before", x300 + "\r\n[c]", {std::string(255, 'x'), "[c]"}},
        {"bracket past the cut", x300 + "[c]\r\n[d]", {std::string(255, 'x'), "[d]"}},
        {"after Ctrl-Z", "a\r\n\x1a[c]", {"a"}},
        {"Windows-1252", "\xe9\r\nb\r\n[\xe9]", {"é", "b", "[é]"}},
    });
}

TEST(StoryReader, CtrlZEndsTheText) {
    ExpectLines({
        {"Ctrl-Z mid line", "A\x1a\r\nB", {"A"}},
        {"Ctrl-Z after a line end", "A\r\n\x1a\r\nB\r\n", {"A"}},
        {"Ctrl-Z alone", "\x1a", {""}},
        {"Ctrl-Z first",
         "\x1a"
         "A\r\nB",
         {""}},
    });
}

TEST(StoryReader, KeepsTheFirst255CharactersOfALongLine) {
    const std::string x300(300, 'x');
    const std::string x255(255, 'x');
    ExpectLines({
        {"300 ASCII", x300 + "\r\nnext", {x255, "next"}},
        {"exactly 255", x255 + "\r\nnext", {x255, "next"}},
        {"256, LF ended", std::string(256, 'x') + "\nnext\n", {x255, "next"}},
        {"300 then CR only", x300 + "\rnext", {x255, "next"}},
        {"300 at end of file", x300, {x255}},
        {"cut before Ctrl-Z", x300 + "\x1anext", {x255}},
        {"UTF-8 counts characters", Repeat("é", 300) + "\r\nnext", {Repeat("é", 255), "next"}},
        {"cut never splits a character",
         std::string(254, 'a') + "😀😀\r\n",
         {std::string(254, 'a') + "😀"}},
        {"Windows-1252 counts characters", std::string(300, '\xe9') + "\r\n", {Repeat("é", 255)}},
    });
}

TEST(StoryReader, ReadsValidUtf8AsIsAndDropsALeadingBom) {
    ExpectLines({
        {"plain UTF-8", "caf\xc3\xa9 \xe2\x82\xac\r\n", {"café €"}},
        {"BOM at the start",
         "\xef\xbb\xbf"
         "A\r\nB",
         {"A", "B"}},
        {"BOM alone", "\xef\xbb\xbf", {""}},
        {"BOM later is text", "A\xef\xbb\xbf", {"A\xef\xbb\xbf"}},
        {"edge code points",
         "\xed\x9f\xbf \xee\x80\x80 \xf4\x8f\xbf\xbf \xe0\xa0\x80 \xf0\x90\x80\x80",
         {"\xed\x9f\xbf \xee\x80\x80 \xf4\x8f\xbf\xbf \xe0\xa0\x80 \xf0\x90\x80\x80"}},
        {"bad bytes after Ctrl-Z do not count", "caf\xc3\xa9\x1a\xff\xc0", {"café"}},
    });
}

TEST(StoryReader, ReadsAnythingElseAsWindows1252) {
    ExpectLines({
        {"Latin-1 letters", "caf\xe9\r\n\xc0 la", {"café", "À la"}},
        {"one bad byte decides for the whole text", "\xc3\xa9\r\n\xe9", {"Ã©", "é"}},
        {"no BOM removal", "\xef\xbb\xbf\xe9", {"ï»¿é"}},
        {"the 0x80 row", "\x80\x82\x83\x84\x85\x86\x87\x88\x89\x8a\x8b\x8c\x8e", {"€‚ƒ„…†‡ˆ‰Š‹ŒŽ"}},
        {"the 0x90 row",
         "\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9a\x9b\x9c\x9e\x9f",
         {"‘’“”•–—˜™š›œžŸ"}},
        {"undefined bytes become C1 controls",
         "\x81\x8d\x8f\x90\x9d",
         {"\xc2\x81\xc2\x8d\xc2\x8f\xc2\x90\xc2\x9d"}},
        {"0xA0 and up", "\xa0\xff", {"\xc2\xa0\xc3\xbf"}},
    });
}

TEST(StoryReader, RejectsEveryNonStrictUtf8Form) {
    // Each of these makes the story Windows-1252: the bytes come back one character each.
    const char* invalid[] = {
        "\xc0\x80",          // overlong NUL
        "\xc1\xbf",          // overlong ASCII
        "\xe0\x80\x80",      // overlong three-byte
        "\xe0\x9f\xbf",      // overlong below U+0800
        "\xf0\x80\x80\x80",  // overlong four-byte
        "\xf0\x8f\xbf\xbf",  // overlong below U+10000
        "\xed\xa0\x80",      // high surrogate
        "\xed\xbf\xbf",      // low surrogate
        "\xf4\x90\x80\x80",  // above U+10FFFF
        "\xf5\x80\x80\x80",  // lead byte beyond the range
        "\xff",              // never a UTF-8 byte
        "\x80",              // lone continuation
        "\xc3",              // cut short at the end of the file
        "\xe2\x82",          // cut short
        "\xe2\x82 ",         // continuation missing
    };
    for (const char* bytes : invalid) {
        const std::string text = bytes;
        const Lines lines = ReadBytes(text);
        ASSERT_EQ(lines.size(), 1u) << text;
        EXPECT_EQ(CharCount(lines[0]), text.size()) << text;
    }
    // Cut short by the Ctrl-Z that ends the text.
    EXPECT_EQ(ReadBytes("\xc3\x1a\xa9"), Lines{"Ã"});
}

// What a story read as UTF-8 holds when its bytes are not: one U+FFFD for
// each maximal ill-formed part, so the line stays valid and the rest is kept.
TEST(StoryReader, ReplacesWhatIsNotUtf8WhenReadAsUtf8) {
    const std::string bad = "\xef\xbf\xbd";
    struct Case {
        const char* what;
        std::string bytes;
        std::string want;
    };
    const Case cases[] = {
        {"lone continuation",
         "a\x80"
         "b",
         "a" + bad + "b"},
        {"2,000 continuation bytes", std::string(2000, '\x80'), CutText(Repeat(bad, 255))},
        {"cut short by ASCII",
         "\xe2\x82"
         "A",
         bad + "A"},
        {"cut short by the line end", "\xe2\x82\r\nB", bad},
        {"cut short by the file end", "A\xf0\x9f\x98", "A" + bad},
        {"cut short by Ctrl-Z",
         "A\xf0\x9f\x1a"
         "B",
         "A" + bad},
        {"overlong, each byte", "\xc0\x80", bad + bad},
        {"surrogate, each byte", "\xed\xa0\x80", bad + bad + bad},
        {"above U+10FFFF", "\xf4\x90\x80\x80", bad + bad + bad + bad},
        {"valid after invalid", "\xff\xc3\xa9", bad + "\xc3\xa9"},
    };
    for (const Case& c : cases) {
        for (const std::size_t size : kBufferSizes) {
            testing::MemorySource source;
            source.bytes = c.bytes;
            StoryReader reader(source, size);
            reader.Open("story", Encoding::kUtf8);
            EXPECT_EQ(reader.NextLine(), c.want) << c.what << ", buffer of " << size;
            EXPECT_FALSE(reader.Valid()) << c.what;
        }
    }
}

// A byte-order mark of UTF-16 makes the story UTF-16 of that order; the
// lines are cut and ended as in any other story.
TEST(StoryReader, ReadsUtf16ByItsByteOrderMark) {
    const auto le = [](std::u16string_view units) {
        std::string bytes = "\xff\xfe";
        for (const char16_t unit : units) {
            bytes += static_cast<char>(unit & 0xFF);
            bytes += static_cast<char>(unit >> 8);
        }
        return bytes;
    };
    const auto be = [](std::u16string_view units) {
        std::string bytes = "\xfe\xff";
        for (const char16_t unit : units) {
            bytes += static_cast<char>(unit >> 8);
            bytes += static_cast<char>(unit & 0xFF);
        }
        return bytes;
    };
    const std::string bad = "\xef\xbf\xbd";
    const std::u16string a300(300, u'a');
    ExpectLines({
        {"little-endian", le(u"caf\u00e9 \u20ac\r\n[Name]"), {"café €", "[Name]"}},
        {"big-endian", be(u"caf\u00e9 \u20ac\r\n[Name]"), {"café €", "[Name]"}},
        {"BOM alone", le(u""), {""}},
        {"LF and lone CR end lines", le(u"a\nb\rc\r\n"), {"a", "b", "c"}},
        {"surrogate pair", le(u"\U0001F600!"), {"😀!"}},
        {"unpaired high surrogate", le(std::u16string(1, u'\xd83d') + u"x"), {bad + "x"}},
        {"unpaired low surrogate", be(std::u16string(1, u'\xde00') + u"x"), {bad + "x"}},
        {"high surrogate at the end", le(std::u16string(1, u'\xd83d')), {bad}},
        {"odd last byte", le(u"ab") + "c", {"ab" + bad}},
        {"Ctrl-Z ends the text", le(u"a\x1a\r\nb"), {"a"}},
        {"NUL is text", le(std::u16string(u"a\0b", 3)), {std::string("a\0b", 3)}},
        {"255 characters kept", le(a300 + u"\r\nnext"), {std::string(255, 'a'), "next"}},
        {"a second BOM is text",
         le(u"\ufeffa"),
         {"\xef\xbb\xbf"
          "a"}},
        {"without a BOM: Windows-1252", std::string("a\0b\0", 4), {std::string("a\0b\0", 4)}},
        {"UTF-8 BOM then UTF-16 is Windows-1252", "\xef\xbb\xbf\xff\xfe", {"ï»¿ÿþ"}},
    });
}

// Line ends, characters and long lines that straddle the reader's buffer edge.
TEST(StoryReader, ReadsTheSameAcrossTheBufferEdge) {
    // The buffer edge, with room for the filler before it.
    const std::size_t piece = 1024;
    const std::size_t edge = piece;
    const std::string tail = Repeat("é", 200) + "\r\n" + std::string(300, 'a') + "\r" + "\n" +
                             "b\r" + "\xf0\x9f\x98\x80" + std::string(254, 'c') + "\xe2\x82\xac" +
                             "\n" + "[k]\r\n" + "end";
    const Lines tailLines = {
        Repeat("é", 200), std::string(255, 'a'), "b", "😀" + std::string(254, 'c'), "[k]", "end"};
    for (std::size_t shift = 0; shift < 520; ++shift) {
        // Lines of 100 bytes, then one line that moves the tail across the edge.
        std::string bytes;
        Lines want;
        while (bytes.size() + 100 < edge - 520) {
            bytes += std::string(98, 'f') + "\r\n";
            want.push_back(std::string(98, 'f'));
        }
        const std::size_t pad = edge - 520 + shift - bytes.size();
        bytes += std::string(pad - 2, 'p') + "\r\n";
        want.push_back(CutText(std::string(pad - 2, 'p')));
        bytes += tail;
        want.insert(want.end(), tailLines.begin(), tailLines.end());
        ASSERT_EQ(ReadWith(bytes, piece), want) << "shift " << shift;
    }
}

TEST(StoryReader, ReopeningStartsAgainAtTheBeginning) {
    testing::TempDir dir;
    const std::string path = dir.Write("story.yrn", "\xef\xbb\xbfone\r\ntwo\r\n");
    FileSource files;
    StoryReader reader(files);
    reader.Open(path, Encoding::kUtf8);
    EXPECT_EQ(reader.NextLine(), "one");
    reader.Open(path, Encoding::kUtf8);
    EXPECT_EQ(ReadAll(reader), (Lines{"one", "two"}));
    EXPECT_EQ(reader.NextLine(), "");
    EXPECT_TRUE(reader.AtEnd());
    reader.Close();
    reader.Close();
}

// A file rewritten between two opens, with its size and times as they were
// (as a writer through a shared mapping leaves them): the second open finds
// the byte-order mark and the text end again, and holds every line to the rules.
TEST(StoryReader, NothingFromAnEarlierOpenHoldsForTheNext) {
    struct Case {
        const char* what;
        std::string before;
        std::string after;  // the same size
        Lines want;
    };
    const std::string x300(300, 'x');
    const Case cases[] = {
        {"bytes made invalid",
         "caf\xc3\xa9 ok",
         "caf\xe9\xff ok",
         {"caf\xef\xbf\xbd\xef\xbf\xbd ok"}},
        {"Ctrl-Z removed",
         "a\x1a"
         "bc",
         "a\rbc",
         {"a", "bc"}},
        {"Ctrl-Z added",
         "a\rbc",
         "a\x1a"
         "bc",
         {"a"}},
        {"BOM removed",
         "\xef\xbb\xbf"
         "abc",
         "abcdef",
         {"abcdef"}},
        {"BOM added",
         "abcdef",
         "\xef\xbb\xbf"
         "abc",
         {"abc"}},
        {"line ends removed", "\r\n" + std::string(298, 'x'), x300, {std::string(255, 'x')}},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(c.before.size(), c.after.size()) << c.what;
        testing::TempDir dir;
        const std::string path = dir.Write("story.yrn", c.before);
        const auto written = std::filesystem::last_write_time(path);
        FileSource files;
        StoryReader reader(files);
        reader.Open(path, Encoding::kUtf8);
        ReadAll(reader);
        dir.Write("story.yrn", c.after);
        std::filesystem::last_write_time(path, written);
        reader.Open(path, Encoding::kUtf8);
        EXPECT_EQ(ReadAll(reader), c.want) << c.what;
    }
}

TEST(StoryReader, FileOfManyBuffersStreamsThrough) {
    std::string bytes;
    for (int i = 0; i < 50000; ++i) {
        bytes += "line " + std::to_string(i) + "\r\n";
    }
    const Lines lines = ReadBytes(bytes);
    ASSERT_EQ(lines.size(), 50000u);
    EXPECT_EQ(lines.front(), "line 0");
    EXPECT_EQ(lines.back(), "line 49999");
}

// The error a failed Open reports: its number and message, and its detail.
struct OpenFailure {
    int code = 0;
    std::string message = "opened";
    std::string detail;
};

OpenFailure OpenFailureOf(const std::string& path) {
    FileSource files;
    StoryReader reader(files);
    try {
        reader.Open(path, Encoding::kUtf8);
    } catch (const InOutError& e) {
        return {e.Code(), e.what(), e.DetailText()};
    }
    return {};
}

std::pair<int, std::string> OpenError(const std::string& path) {
    const OpenFailure failure = OpenFailureOf(path);
    return {failure.code, failure.message};
}

using Failure = std::pair<int, std::string>;

TEST(StoryReader, ReportsFileErrorsWithTheSystemMessages) {
    testing::TempDir dir;
    const std::filesystem::path base = dir.Path();
    const std::string file = dir.Write("file.yrn", "x");
    std::filesystem::create_symlink(base / "loop-b", base / "loop-a");
    std::filesystem::create_symlink(base / "loop-a", base / "loop-b");

    EXPECT_EQ(OpenError((base / "missing.yrn").string()), Failure(2, "File not found"));
    EXPECT_EQ(OpenError(""), Failure(2, "File not found"));
    EXPECT_EQ(OpenError(file + "/inner.yrn"), Failure(3, "Invalid filename"));
    EXPECT_EQ(OpenError((base / std::string(300, 'n')).string()), Failure(3, "Invalid filename"));
    EXPECT_EQ(OpenError((base / "loop-a").string()), Failure(3, "Invalid filename"));
    EXPECT_EQ(OpenError(file + std::string(1, '\0') + "x"), Failure(3, "Invalid filename"));
    EXPECT_EQ(OpenError(base.string()), Failure(5, "File access denied"));
}

// Under the message, the path and why it could not be opened.
TEST(StoryReader, FileErrorsNameThePathAndWhy) {
    testing::TempDir dir;
    const std::filesystem::path base = dir.Path();
    const std::string file = dir.Write("file.yrn", "x");
    std::filesystem::create_symlink(base / "loop-b", base / "loop-a");
    std::filesystem::create_symlink(base / "loop-a", base / "loop-b");
    const std::string missing = (base / "missing.yrn").string();
    const std::string inner = file + "/inner.yrn";
    const std::string loop = (base / "loop-a").string();

    const std::pair<std::string, std::string> cases[] = {
        {missing, "The game could not open " + missing + ".\nThere is no file of that name."},
        {inner, "The game could not open " + inner + ".\nA part of its path is not a folder."},
        {loop, "The game could not open " + loop +
                   ".\nIt leads through too many symbolic links, perhaps round in a circle."},
        {base.string(), base.string() + " is a folder, not a story file."},
    };
    for (const auto& [path, detail] : cases) {
        EXPECT_EQ(OpenFailureOf(path).detail, detail) << path;
    }
}

// Only a regular file is a story: /dev/zero would be read for ever, a FIFO
// without a writer must not block, and a socket cannot even be opened. The
// detail says what the path is instead.
TEST(StoryReader, AnythingButARegularFileIsDenied) {
    testing::TempDir dir;
    const std::string fifo = (dir.Path() / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string socket = (dir.Path() / "socket").string();
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(socket.size(), sizeof address.sun_path);
    socket.copy(address.sun_path, socket.size());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

    std::vector<std::pair<std::string, std::string>> paths = {
        {dir.Path().string(), "folder"},
        {"/dev/zero", "device"},
        {"/dev/null", "device"},
        {fifo, "pipe"},
        {socket, "socket"},
    };
    // A block device, where the machine shows one to this process.
    for (const char* block : {"/dev/loop0", "/dev/sda", "/dev/vda"}) {
        struct stat info;
        if (::stat(block, &info) == 0 && S_ISBLK(info.st_mode) && ::access(block, R_OK) == 0) {
            paths.emplace_back(block, "device");
            break;
        }
    }
    for (const auto& [path, kind] : paths) {
        EXPECT_EQ(OpenError(path), Failure(5, "File access denied")) << path;
        EXPECT_EQ(OpenFailureOf(path).detail, path + " is a " + kind + ", not a story file.");
        FileSource files;
        StoryReader reader(files);
        EXPECT_THROW(reader.Open(path, Encoding::kWindows1252), InOutError) << path;
    }
    ::close(fd);
}

// A file that opens but cannot be read: the message keeps the number, the
// detail says the read failed. Reading this process's memory from address 0 fails.
TEST(StoryReader, FileThatCannotBeReadSaysSo) {
    const OpenFailure failure = OpenFailureOf("/proc/self/mem");
    EXPECT_EQ(failure.code, 5);
    EXPECT_EQ(failure.message, "I/O error 5");
    EXPECT_EQ(failure.detail,
              "The game could not read /proc/self/mem.\nThe system reports an input/output error.");
}

// Reports, in a child's exit status and stderr, what Open said.
[[noreturn]] void OpenAndExit(const std::string& path) {
    const Failure failure = OpenError(path);
    std::fprintf(stderr, "%s\n", failure.second.c_str());
    std::_Exit(failure.first);
}

TEST(StoryReaderDeathTest, TooManyOpenFiles) {
    testing::TempDir dir;
    const std::string path = dir.Write("file.yrn", "x");
    EXPECT_EXIT(
        {
            // UBSan needs descriptors the first time it checks a type: let it check them now.
            (void)OpenError((dir.Path() / "missing").string());
            const rlimit none{};
            ::setrlimit(RLIMIT_NOFILE, &none);
            OpenAndExit(path);
        },
        ::testing::ExitedWithCode(4), "Too many open files");
}

bool CanDropToNobody() {
    const pid_t child = ::fork();
    if (child == 0) {
        std::_Exit(::setgid(65534) == 0 && ::setuid(65534) == 0 ? 0 : 1);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

TEST(StoryReaderDeathTest, AccessDenied) {
    testing::TempDir dir;
    const std::string path = dir.Write("secret.yrn", "x");
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    const bool root = ::geteuid() == 0;
    // Root reads anything; only a process without its rights sees EACCES.
    if (root && !CanDropToNobody()) {
        GTEST_SKIP() << "cannot drop root privileges here";
    }
    EXPECT_EXIT(
        {
            if (root) {
                ::setgid(65534);
                ::setuid(65534);
            }
            OpenAndExit(path);
        },
        ::testing::ExitedWithCode(5), "File access denied");
}

}  // namespace
}  // namespace story
