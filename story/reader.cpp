#include "reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>

#include "bytes.h"
#include "encoding.h"
#include "errors.h"
#include "text.h"

namespace story {

namespace {

constexpr unsigned char kCr = 13;
constexpr unsigned char kLf = 10;
constexpr unsigned char kCtrlZ = 26;

std::size_t FindLineEnd(const unsigned char* bytes, std::size_t size) {
    return FindFirstOf(reinterpret_cast<const char*>(bytes), size, kCr, kLf);
}

// The same, telling on the way whether a "[" comes before the line end.
std::size_t FindLineEnd(const unsigned char* bytes, std::size_t size, bool& bracket) {
    const char* chars = reinterpret_cast<const char*>(bytes);
    const std::size_t first = FindFirstOf(chars, size, kCr, kLf, '[');
    bracket = first < size && chars[first] == '[';
    return bracket ? first + FindFirstOf(chars + first, size - first, kCr, kLf) : first;
}

std::size_t ReadSome(int fd, unsigned char* buffer, std::size_t size) {
    for (;;) {
        const ssize_t got = ::read(fd, buffer, size);
        if (got >= 0) {
            return static_cast<std::size_t>(got);
        }
        if (errno != EINTR) {
            throw InOutError::FromErrno(errno);
        }
    }
}

// The file offset of the first Ctrl-Z from `at` on, or of the file end.
std::uint64_t FindCtrlZ(int fd, unsigned char* buffer, std::uint64_t at) {
    for (;;) {
        const std::size_t got = ReadSome(fd, buffer, StoryReader::kBufferBytes);
        if (got == 0) {
            return at;
        }
        if (const void* stop = std::memchr(buffer, kCtrlZ, got)) {
            return at + static_cast<std::size_t>(static_cast<const unsigned char*>(stop) - buffer);
        }
        at += got;
    }
}

void AppendUtf8(std::string& line, bool& full, const unsigned char* bytes, std::size_t size) {
    const char* chars = reinterpret_cast<const char*>(bytes);
    if (line.size() + size <= kMaxTextChars) {
        line.append(chars, size);
        return;
    }
    // A character may continue from the previous piece, so cut only before a lead byte.
    std::size_t count = CharCount(line);
    for (std::size_t i = 0; i < size; ++i) {
        if ((bytes[i] & 0xC0) != 0x80 && count++ == kMaxTextChars) {
            line.append(chars, i);
            full = true;
            return;
        }
    }
    line.append(chars, size);
}

void AppendCodePage(std::string& line, std::size_t& chars, bool& full, const unsigned char* bytes,
                    std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
        if (chars == kMaxTextChars) {
            full = true;
            return;
        }
        ++chars;
        AppendWindows1252(line, bytes[i]);
    }
}

}  // namespace

StoryReader::~StoryReader() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

// Opens the file; true when the last scan still holds for it.
bool StoryReader::OpenFile(const std::string& path) {
    Close();
    if (path.find('\0') != std::string::npos) {
        throw InOutError::FromErrno(EINVAL);
    }
    if (!buffer_) {
        buffer_ = std::make_unique<unsigned char[]>(kBufferBytes);
    }
    // Non-blocking so that a FIFO without a writer cannot hang the open.
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    struct stat info;
    if (fd_ < 0) {
        int err = errno;
        // A socket, or a device without its driver, cannot even be opened: no story either.
        if ((err == ENXIO || err == ENODEV) && ::stat(path.c_str(), &info) == 0 &&
            !S_ISREG(info.st_mode)) {
            err = EACCES;
        }
        throw InOutError::FromErrno(err);
    }
    if (::fstat(fd_, &info) != 0) {
        FailOpen(errno);
    }
    // Only a regular file is a story: a device may never end, and a pipe or
    // socket cannot be read a second time.
    if (!S_ISREG(info.st_mode)) {
        FailOpen(EACCES);
    }
    version_ = {static_cast<std::uint64_t>(info.st_dev),
                static_cast<std::uint64_t>(info.st_ino),
                static_cast<std::uint64_t>(info.st_size),
                info.st_mtim.tv_sec,
                info.st_mtim.tv_nsec,
                info.st_ctim.tv_sec,
                info.st_ctim.tv_nsec};
    guessing_ = false;
    return scanned_ && version_ == scannedVersion_;
}

void StoryReader::Open(const std::string& path) {
    const bool known = OpenFile(path);
    try {
        if (!known) {
            ScanText();
        }
        Rewind();
    } catch (const InOutError&) {
        FailOpen(-1);
    }
}

void StoryReader::OpenGuessingUtf8(const std::string& path) {
    const bool known = OpenFile(path);
    try {
        if (known) {
            Rewind();
        } else {
            StartGuess();
        }
    } catch (const InOutError&) {
        FailOpen(-1);
    }
}

// The encoding is decided on the whole text, so it takes a pass of its own
// before the first line is handed out.
void StoryReader::ScanText() {
    scanned_ = false;
    Utf8Validator utf8;
    std::uint64_t text = 0;
    unsigned char head[3] = {};
    std::size_t headSize = 0;
    for (bool ctrlZ = false; !ctrlZ;) {
        const std::size_t got = ReadSome(fd_, buffer_.get(), kBufferBytes);
        if (got == 0) {
            break;
        }
        std::size_t size = got;
        if (const void* stop = std::memchr(buffer_.get(), kCtrlZ, got)) {
            size =
                static_cast<std::size_t>(static_cast<const unsigned char*>(stop) - buffer_.get());
            ctrlZ = true;
        }
        for (std::size_t i = 0; headSize < sizeof head && i < size; ++i) {
            head[headSize++] = buffer_[i];
        }
        utf8.Feed(buffer_.get(), size);
        text += size;
    }
    scannedUtf8_ = utf8.Complete();
    scannedTextEnd_ = text;
    scannedBom_ =
        scannedUtf8_ && headSize == 3 && head[0] == 0xEF && head[1] == 0xBB && head[2] == 0xBF;
    scannedVersion_ = version_;
    scanned_ = true;
}

void StoryReader::StartGuess() {
    scanned_ = false;
    // A regular file gives all three bytes unless it is shorter.
    unsigned char head[3] = {};
    const ssize_t got = ::pread(fd_, head, sizeof head, 0);
    if (got < 0) {
        throw InOutError::FromErrno(errno);
    }
    // Skipped for now; kept if the text turns out not to be UTF-8.
    guessBom_ = got == 3 && head[0] == 0xEF && head[1] == 0xBB && head[2] == 0xBF;
    const off_t start = guessBom_ ? 3 : 0;
    if (::lseek(fd_, start, SEEK_SET) != start) {
        throw InOutError::FromErrno(errno);
    }
    guessing_ = true;
    guess_ = Utf8Validator();
    utf8_ = true;
    textEnd_ = kUnknownEnd;
    offset_ = static_cast<std::uint64_t>(start);
    pos_ = filled_ = 0;
    atEnd_ = !HasByte();
}

void StoryReader::EndGuess(bool utf8) {
    guessing_ = false;
    utf8_ = utf8;
    scannedUtf8_ = utf8;
    scannedBom_ = utf8 && guessBom_;
    scannedTextEnd_ = textEnd_;
    scannedVersion_ = version_;
    scanned_ = true;
}

void StoryReader::Decide() {
    while (guessing_ && fd_ >= 0) {
        pos_ = filled_;
        if (!Fill()) {
            break;
        }
    }
    pos_ = filled_;
    atEnd_ = true;
}

void StoryReader::Rewind() {
    const off_t start = scannedBom_ ? 3 : 0;
    if (::lseek(fd_, start, SEEK_SET) != start) {
        throw InOutError::FromErrno(errno);
    }
    utf8_ = scannedUtf8_;
    textEnd_ = scannedTextEnd_;
    offset_ = static_cast<std::uint64_t>(start);
    pos_ = filled_ = 0;
    atEnd_ = offset_ >= textEnd_;
}

// Refills the buffer; false at the end of the text.
bool StoryReader::Fill() {
    if (fd_ < 0 || offset_ >= textEnd_) {
        return false;
    }
    const std::size_t want =
        static_cast<std::size_t>(std::min<std::uint64_t>(kBufferBytes, textEnd_ - offset_));
    std::size_t got = ReadSome(fd_, buffer_.get(), want);
    pos_ = filled_ = 0;
    if (guessing_) {
        if (const void* stop = std::memchr(buffer_.get(), kCtrlZ, got)) {
            got = static_cast<std::size_t>(static_cast<const unsigned char*>(stop) - buffer_.get());
            textEnd_ = offset_ + got;
        } else if (got == 0) {
            textEnd_ = offset_;
        }
        if (!guess_.Feed(buffer_.get(), got)) {
            // Not UTF-8 after all: the lines so far are of no use, so the pass
            // ends here, once the text end is known for the next one.
            if (textEnd_ == kUnknownEnd) {
                textEnd_ = FindCtrlZ(fd_, buffer_.get(), offset_ + got);
            }
            offset_ = textEnd_;
            EndGuess(false);
            return false;
        }
        if (textEnd_ != kUnknownEnd) {
            EndGuess(guess_.Complete());
        }
    } else if (got == 0) {
        textEnd_ = offset_;  // the file shrank since it was scanned
    }
    offset_ += got;
    filled_ = got;
    return got > 0;
}

// A line wholly in the buffer, short enough to need no cut (its bytes bound
// its characters) and with the byte after its line end there too, is handed
// out in place: most lines are.
bool StoryReader::TakeShortLine(std::string_view& line) {
    if (atEnd_ || !utf8_) {
        return false;
    }
    const unsigned char* start = buffer_.get() + pos_;
    const std::size_t avail = filled_ - pos_;
    bool bracket = false;
    const std::size_t size = FindLineEnd(start, avail, bracket);
    if (size > kMaxTextChars || size + 2 >= avail) {
        return false;
    }
    mayHoldBracket_ = bracket;
    std::size_t next = pos_ + size + 1;
    if (start[size] == kCr && buffer_[next] == kLf) {
        ++next;
    }
    pos_ = next;  // a byte follows, so this is not the end
    line = {reinterpret_cast<const char*>(start), size};
    return true;
}

// Lines without a blank are most of a story and give the collection pass
// nothing; a few long searches over the buffer pass them by.
void StoryReader::SkipLinesWithout(char byte) {
    if (atEnd_) {
        return;
    }
    const char* start = reinterpret_cast<const char*>(buffer_.get()) + pos_;
    const std::size_t avail = filled_ - pos_;
    const void* hit = std::memchr(start, byte, avail);
    std::size_t limit =
        hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - start) : avail;
    for (int tries = 0; tries < 2; ++tries) {
        // The last line end before `limit`: the line after it may hold the byte.
        const void* lf = ::memrchr(start, kLf, limit);
        const void* cr = ::memrchr(start, kCr, limit);
        const char* end = static_cast<const char*>(std::max(lf, cr, std::less<>()));
        if (end == nullptr) {
            return;
        }
        const std::size_t next = static_cast<std::size_t>(end - start) + 1;
        // A CR last in the buffer may have its LF in the next one: stop before it.
        if (next < avail) {
            pos_ += next;  // a byte follows, so this is not the end
            return;
        }
        limit = next - 1;
    }
}

std::string StoryReader::ReadLine() {
    return std::string(NextLine());
}

std::string_view StoryReader::NextLine() {
    std::string_view shortLine;
    if (TakeShortLine(shortLine)) {
        return shortLine;
    }
    ReadLongLine(longLine_);
    return longLine_;
}

// Any line, across buffer refills and with the cut of a long one.
void StoryReader::ReadLongLine(std::string& line) {
    mayHoldBracket_ = true;
    line.clear();
    bool full = false;
    std::size_t chars = 0;  // counted for Windows-1252 only
    while (!atEnd_) {
        if (pos_ == filled_ && !Fill()) {
            atEnd_ = true;
            break;
        }
        const unsigned char* piece = buffer_.get() + pos_;
        const std::size_t size = FindLineEnd(piece, filled_ - pos_);
        if (full) {
            // skipping the rest of a long line
        } else if (utf8_) {
            AppendUtf8(line, full, piece, size);
        } else {
            AppendCodePage(line, chars, full, piece, size);
        }
        pos_ += size;
        if (pos_ < filled_) {
            const unsigned char end = buffer_[pos_++];
            if (end == kCr && HasByte() && buffer_[pos_] == kLf) {
                ++pos_;
            }
            atEnd_ = !HasByte();
            break;
        }
    }
}

bool StoryReader::AtEnd() const {
    return atEnd_;
}

void StoryReader::Close() {
    if (fd_ < 0) {
        return;
    }
    const int fd = fd_;
    fd_ = -1;
    atEnd_ = true;
    guessing_ = false;
    // On Linux the descriptor is gone even when close reports EINTR.
    if (::close(fd) != 0 && errno != EINTR) {
        throw InOutError::FromErrno(errno);
    }
}

// Closes what Open opened and throws err's error, or the one being handled when err is -1.
void StoryReader::FailOpen(int err) {
    ::close(fd_);
    fd_ = -1;
    guessing_ = false;
    if (err < 0) {
        throw;
    }
    throw InOutError::FromErrno(err);
}

}  // namespace story
