// The deep target: stories through the real file reader, from a file in
// memory that may change in the middle of a pass, and paths that fail to open
// or to read. A story read unchanged is held to the plain model, as in
// story_fuzz.cpp, and so are the tables that fill up; a story changed in the
// middle of a pass to the checks and to what the model knows of the pass not
// changed.
//
// Input: PATH CHANGE PIECES REPEAT LENGTH(2) AT(2) STORY REWRITTEN
//  (two-byte numbers little-endian)
//  PATH bits 0-3    the path the file dialog gives, by kPaths: the memory
//                   file, a link to it, or one that fails
//       bits 4-7    with the link: where it leads from the second pass on
//                   (the link itself and a name with a NUL: the memory file)
//  CHANGE bits 0-1  when the memory file is cut to AT bytes and REWRITTEN
//                   written after them: 0 never, 1 between the passes, 2
//                   before read N of the run, 3 after line N of the second pass
//         bits 2-7  N
//  PIECES bits 0-2  the pieces the reader reads, by kPieceSizes
//         bits 3-4  1: the story widened to UTF-16 LE with its mark, 2: BE
//         bit 7     through the run's own file reader (CHANGE 2 is never),
//                   unless no descriptor is to be left
//  REPEAT           0: the story as it is; up to 247 its first LF-ended line
//                   a few times; from 248 on, up to about a full table
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/harness.h"
#include "fuzz/model.h"
#include "story/errors.h"
#include "story/reader.h"
#include "story/run.h"
#include "story/source.h"
#include "story/wordtable.h"
#include "tests/story/support/scripted_window.h"

namespace {

using fuzz::Require;

enum class Path {
    kMemoryFile,
    kLink,
    kMissing,
    kFolder,
    kFifo,
    kLinkLoop,
    kLongName,
    kProcessMemory,  // opens, and fails at the first read
    kSocket,
    kDevice,
    kUnderAFile,
    kNulInName,
    kNoDescriptorLeft,
    kUnreadable,  // a kernel file that can be written only, for root too
};
constexpr Path kPaths[] = {
    Path::kMemoryFile, Path::kLink,      Path::kMissing,          Path::kFolder,     Path::kFifo,
    Path::kLinkLoop,   Path::kLongName,  Path::kProcessMemory,    Path::kSocket,     Path::kDevice,
    Path::kUnderAFile, Path::kNulInName, Path::kNoDescriptorLeft, Path::kUnreadable,
};

// What the run reports for a path that fails: the message, and the detail
// under it, where %1 stands for the path.
struct Failure {
    const char* message;
    const char* detail;
};

std::optional<Failure> FailureOf(Path path) {
    switch (path) {
        case Path::kMissing:
            return Failure{"File not found",
                           "The game could not open %1.\nThere is no file of that name."};
        case Path::kFolder:
            return Failure{"File access denied", "%1 is a folder, not a story file."};
        case Path::kFifo:
            return Failure{"File access denied", "%1 is a pipe, not a story file."};
        case Path::kSocket:
            return Failure{"File access denied", "%1 is a socket, not a story file."};
        case Path::kDevice:
            return Failure{"File access denied", "%1 is a device, not a story file."};
        case Path::kLinkLoop:
            return Failure{"Invalid filename",
                           "The game could not open %1.\nIt leads through too many symbolic "
                           "links, perhaps round in a circle."};
        case Path::kLongName:
            return Failure{"Invalid filename",
                           "The game could not open %1.\nIts name is too long."};
        case Path::kUnderAFile:
            return Failure{"Invalid filename",
                           "The game could not open %1.\nA part of its path is not a folder."};
        case Path::kNulInName:
            return Failure{"Invalid filename",
                           "The game could not open %1.\nIts name holds a character that no file "
                           "name can hold here."};
        case Path::kProcessMemory:
            return Failure{
                "I/O error 5",
                "The game could not read %1.\nThe system reports an input/output error."};
        case Path::kNoDescriptorLeft:
            return Failure{"Too many open files",
                           "The game could not open %1.\nThe game has too many files open."};
        case Path::kUnreadable:
            return Failure{"File access denied",
                           "The game could not open %1.\nYou are not allowed to read it, or to "
                           "look into a folder on its way."};
        case Path::kMemoryFile:
        case Path::kLink:
            break;
    }
    return std::nullopt;
}

bool Fails(Path path) {
    return FailureOf(path).has_value();
}

// The run ended as a failing path must end it, the path named in the detail as
// the error box shows it (a NUL as U+FFFD).
void RequireFailed(const model::Outcome& got, const std::string& gotDetail, Path path,
                   std::string shown) {
    const Failure failure = *FailureOf(path);
    Require(got.end == std::string("error: ") + failure.message);
    for (std::size_t at = shown.find('\0'); at != std::string::npos; at = shown.find('\0')) {
        shown.replace(at, 1, "\xEF\xBF\xBD");
    }
    std::string detail = failure.detail;
    detail.replace(detail.find("%1"), 2, shown);
    Require(gotDetail == detail);
}

constexpr const char* kTableFull = "error: Unable to insert a line";
constexpr const char* kTableFullDetail =
    "The story asks for more than 32,767 words, more than the game can keep.";

constexpr std::size_t kPieceSizes[] = {1,  2,   3,    16,
                                       64, 300, 4096, story::StoryReader::kBufferBytes};
// Blanks to repeat a line for, and the bytes it may take: about the table's size.
constexpr std::size_t kRepeats[] = {1000, 32766, 32767, 32768};
constexpr std::size_t kMaxRepeatedBytes = 120000;
const std::vector<std::string> kAnswers = {"yarn", "[A]", ""};

// Makes an open fail for want of a descriptor while it lives. Only around the
// open itself: the sanitizers need descriptors of their own.
class NoDescriptorLeft {
public:
    NoDescriptorLeft() {
        Require(::getrlimit(RLIMIT_NOFILE, &saved_) == 0);
        // The lowest free descriptor is the one an open would get.
        const int lowest = ::fcntl(0, F_DUPFD_CLOEXEC, 0);
        Require(lowest >= 0 && ::close(lowest) == 0);
        rlimit low = saved_;
        low.rlim_cur = static_cast<rlim_t>(lowest);
        Require(::setrlimit(RLIMIT_NOFILE, &low) == 0);
    }
    ~NoDescriptorLeft() { Require(::setrlimit(RLIMIT_NOFILE, &saved_) == 0); }
    NoDescriptorLeft(const NoDescriptorLeft&) = delete;
    NoDescriptorLeft& operator=(const NoDescriptorLeft&) = delete;

private:
    rlimit saved_;
};

// A folder of its own with a path of each kind in it, made once and removed at
// exit; the link in it can be pointed anywhere.
class Paths {
public:
    static Paths& Get() {
        static Paths paths;
        return paths;
    }
    Paths(const Paths&) = delete;
    Paths& operator=(const Paths&) = delete;

    // What the file dialog gives for a path of that kind.
    std::string Of(Path path) const {
        switch (path) {
            case Path::kMemoryFile:
            case Path::kNoDescriptorLeft:
                return fuzz::MemoryFile::Get().Path();
            case Path::kLink:
                return folder_ + "/link";
            case Path::kMissing:
                return folder_ + "/missing";
            case Path::kFolder:
                return folder_ + "/folder";
            case Path::kFifo:
                return folder_ + "/fifo";
            case Path::kLinkLoop:
                return folder_ + "/loop";
            case Path::kLongName:
                return folder_ + "/" + std::string(NAME_MAX + 1, 'x');
            case Path::kProcessMemory:
                return "/proc/self/mem";
            case Path::kSocket:
                return folder_ + "/socket";
            case Path::kDevice:
                return "/dev/null";
            case Path::kUnderAFile:
                return fuzz::MemoryFile::Get().Path() + "/story";
            case Path::kNulInName:
                return folder_ + "/link" + std::string(1, '\0') + "story";
            case Path::kUnreadable:
                return "/sys/bus/platform/drivers_probe";
        }
        return {};
    }

    // Points the link at a path of that kind.
    void Link(Path path) {
        const std::string target = Of(path);
        const std::string link = Of(Path::kLink);
        const std::string made = link + ".new";
        ::unlink(made.c_str());
        Require(::symlink(target.c_str(), made.c_str()) == 0);
        Require(::rename(made.c_str(), link.c_str()) == 0);
    }

private:
    Paths() {
        const char* tmp = std::getenv("TMPDIR");
        std::string folder =
            std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/file_fuzz.XXXXXX";
        Require(::mkdtemp(folder.data()) != nullptr);
        folder_ = folder;
        Require(::mkdir(Of(Path::kFolder).c_str(), 0700) == 0);
        Require(::symlink(Of(Path::kLinkLoop).c_str(), Of(Path::kLinkLoop).c_str()) == 0);
        Require(::mkfifo(Of(Path::kFifo).c_str(), 0600) == 0);
        // A writer held open: should the FIFO ever be opened to wait for one,
        // it is there, and nothing blocks.
        fifoWriter_ = ::open(Of(Path::kFifo).c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        Require(fifoWriter_ >= 0);
        socket_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        Require(socket_ >= 0);
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        const std::string socketPath = Of(Path::kSocket);
        Require(socketPath.size() < sizeof address.sun_path);
        socketPath.copy(address.sun_path, socketPath.size());
        Require(::bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0);
        Link(Path::kMemoryFile);
        // Every Linux has a platform bus; without /sys the unreadable path is missing.
        struct stat info;
        Require(::stat(Of(Path::kUnreadable).c_str(), &info) == 0);
    }
    ~Paths() {
        ::close(fifoWriter_);
        ::close(socket_);
        for (const Path path : {Path::kLink, Path::kFifo, Path::kLinkLoop, Path::kSocket}) {
            ::unlink(Of(path).c_str());
        }
        ::rmdir(Of(Path::kFolder).c_str());
        ::rmdir(folder_.c_str());
    }

    std::string folder_;
    int fifoWriter_ = -1;
    int socket_ = -1;
};

// The real file reader, with a look in before each read, and opens that can be
// left without a descriptor.
class WatchedFile final : public story::StorySource {
public:
    std::function<void()> beforeRead;
    bool noDescriptorLeft = false;

    void Open(const std::string& path) override {
        if (!noDescriptorLeft) {
            files_.Open(path);
            return;
        }
        // UndefinedBehaviorSanitizer needs a pipe to check a type it has not
        // met yet: the calls the open makes, and the error it throws, are made
        // once before, with descriptors to spare.
        files_.Close();
        story::InOutError::FromErrno(EMFILE, story::FileStep::kOpen, path);
        const NoDescriptorLeft none;
        files_.Open(path);
    }
    std::size_t Read(unsigned char* buffer, std::size_t size) override {
        beforeRead();
        return files_.Read(buffer, size);
    }
    void Close() override { files_.Close(); }

private:
    story::FileSource files_;
};

enum class Change { kNever, kBetweenPasses, kBeforeRead, kAfterLine };

struct Input {
    Path first = Path::kMemoryFile;
    Path second = Path::kMemoryFile;  // where the link leads from the second pass on
    Change change = Change::kNever;
    std::size_t n = 0;
    std::size_t pieces = 0;
    bool ownReader = false;
    fuzz::Story story;
    std::size_t at = 0;
    std::string rewritten;

    // The story as the change leaves it.
    std::string Changed() const {
        return story.bytes.substr(0, std::min(at, story.bytes.size())) + rewritten;
    }
};

std::size_t TwoBytes(std::string_view data, std::size_t at) {
    return static_cast<unsigned char>(data[at]) |
           (static_cast<std::size_t>(static_cast<unsigned char>(data[at + 1])) << 8);
}

std::optional<Input> Parse(std::string_view data) {
    if (data.size() < 8) {
        return std::nullopt;
    }
    const auto path = static_cast<unsigned char>(data[0]);
    const auto change = static_cast<unsigned char>(data[1]);
    const auto pieces = static_cast<unsigned char>(data[2]);
    const auto repeat = static_cast<unsigned char>(data[3]);
    const std::size_t length = TwoBytes(data, 4);
    Input input;
    input.at = TwoBytes(data, 6);
    data.remove_prefix(8);
    const std::string_view story = data.substr(0, length);
    input.rewritten = std::string(data.substr(story.size()));

    input.first = kPaths[(path & 15) % std::size(kPaths)];
    input.second = kPaths[(path >> 4) % std::size(kPaths)];
    // A link cannot lead to itself, or to a name that holds a NUL.
    if (input.second == Path::kLink || input.second == Path::kNulInName) {
        input.second = Path::kMemoryFile;
    }
    input.change = static_cast<Change>(change & 3);
    input.n = change >> 2;
    input.pieces = pieces & 7;
    // Only the watched reader can be left without a descriptor.
    input.ownReader = (pieces & 0x80) != 0 && input.first != Path::kNoDescriptorLeft &&
                      !(input.first == Path::kLink && input.second == Path::kNoDescriptorLeft);
    std::string bytes(story);
    if (repeat > 0) {
        bytes =
            fuzz::RepeatFirstLine(bytes,
                                  repeat < 248 ? fuzz::Repeat(fuzz::Times{repeat % 8 + 1u})
                                               : fuzz::Repeat(fuzz::Blanks{kRepeats[repeat % 4]}),
                                  kMaxRepeatedBytes);
    }
    input.story.bytes = fuzz::Widened(bytes, (pieces >> 3) & 3);
    input.story.answers = kAnswers;
    // A long story read a byte at a time would only take long.
    if (input.story.bytes.size() > 4096) {
        input.pieces = std::size(kPieceSizes) - 1;
    }
    return input;
}

struct Run {
    model::Outcome outcome;
    std::string detail;      // under the error's message
    bool cleared = false;    // the view was cleared: the first open succeeded
    bool collected = false;  // the first pass went to its end
    bool changed = false;
    bool changedInFirstPass = false;
};

Run RealRun(const Input& input, story::WordTable& WordTbl, story::AnswerTable& WordTbl2) {
    Paths& paths = Paths::Get();
    fuzz::MemoryFile& file = fuzz::MemoryFile::Get();
    file.Write(0, input.story.bytes);
    paths.Link(Path::kMemoryFile);

    Run run;
    const auto change = [&] {
        if (!run.changed) {
            file.Write(input.at, input.rewritten);
            run.changed = true;
        }
    };
    WatchedFile watched;
    watched.noDescriptorLeft = input.first == Path::kNoDescriptorLeft;
    story::testing::ScriptedWindow window;
    window.story = paths.Of(input.first);
    fuzz::Answers answers(window, input.story);
    window.onClear = [&] { run.cleared = true; };
    window.onCollected = [&] {
        run.collected = true;
        if (input.first == Path::kLink) {
            paths.Link(input.second);
            watched.noDescriptorLeft = input.second == Path::kNoDescriptorLeft;
        }
        if (input.change == Change::kBetweenPasses) {
            change();
        }
    };
    window.onAsk = [&](const std::string& title, const std::string& prompt,
                       const std::string& initial) { answers.Asked(title, prompt, initial); };
    window.onLine = [&](std::string_view line) {
        input.story.Check(line);
        if (input.change == Change::kAfterLine && window.lines == input.n + 1) {
            change();
        }
    };
    std::size_t reads = 0;
    watched.beforeRead = [&] {
        if (input.change == Change::kBeforeRead && reads++ == input.n) {
            run.changedInFirstPass = !run.collected;
            change();
        }
    };
    run.outcome = fuzz::Outcome(window, &run.detail, [&] {
        if (input.ownReader) {
            story::FillInRun(window, WordTbl, WordTbl2);
        } else {
            story::FillInRun(window, WordTbl, WordTbl2, watched, kPieceSizes[input.pieces]);
        }
    });
    return run;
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
    const Run run = RealRun(*input, WordTbl, WordTbl2);
    const model::Outcome& got = run.outcome;
    fuzz::Show("run", got);

    // A path that fails fails at once, before the view is touched.
    if (Fails(input->first)) {
        Require(!run.cleared && got.prompts.empty() && got.lines.empty());
        RequireFailed(got, run.detail, input->first, Paths::Get().Of(input->first));
        return 0;
    }
    Require(run.cleared);
    Require(got.end != kTableFull || run.detail == kTableFullDetail);
    const bool between = input->change == Change::kBetweenPasses;
    const model::Outcome want =
        input->story.Model(between ? std::optional<std::string>(input->Changed()) : std::nullopt);
    fuzz::Show("model", want);
    const bool secondFails = input->first == Path::kLink && Fails(input->second);
    if (run.changedInFirstPass) {
        // Changed in the middle of the first pass: the reader reads on in what
        // the bytes are now, wherever its pieces end. The checks hold all the same.
        if (secondFails && run.collected) {
            RequireFailed(got, run.detail, input->second, Paths::Get().Of(Path::kLink));
        } else {
            Require(got.end == "done" || got.end == kTableFull);
        }
        return 0;
    }
    Require(got.prompts == want.prompts);
    Require(run.collected == (want.end != kTableFull));
    if (secondFails && run.collected) {
        // Asked for every blank, then the second open fails: nothing shown.
        Require(got.lines.empty());
        RequireFailed(got, run.detail, input->second, Paths::Get().Of(Path::kLink));
        return 0;
    }
    if (!run.changed || between) {
        fuzz::RequireSame(got, want);
        return 0;
    }
    // Changed in the middle of the second pass: what was shown before is as
    // the model has it.
    Require(got.end == "done");
    if (input->change == Change::kAfterLine && want.filled) {
        const std::size_t shown = input->n + 1;
        Require(got.lines.size() >= shown && want.lines.size() >= shown);
        Require(std::equal(want.lines.begin(), want.lines.begin() + shown, got.lines.begin()));
    }
    return 0;
}
