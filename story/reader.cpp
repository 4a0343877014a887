#include "reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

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
    return FindEither(reinterpret_cast<const char*>(bytes), size, kCr, kLf);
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

void StoryReader::Open(const std::string& path) {
    Close();
    if (path.find('\0') != std::string::npos) {
        throw InOutError::FromErrno(EINVAL);
    }
    if (!buffer_) {
        buffer_ = std::make_unique<unsigned char[]>(kBufferBytes);
    }
    // Non-blocking so that a FIFO without a writer cannot hang the open.
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd_ < 0) {
        throw InOutError::FromErrno(errno);
    }
    struct stat info;
    if (::fstat(fd_, &info) != 0) {
        FailOpen(errno);
    }
    if (S_ISDIR(info.st_mode)) {
        FailOpen(EISDIR);
    }
    const Version version{static_cast<std::uint64_t>(info.st_dev),
                          static_cast<std::uint64_t>(info.st_ino),
                          static_cast<std::uint64_t>(info.st_size),
                          info.st_mtim.tv_sec,
                          info.st_mtim.tv_nsec,
                          info.st_ctim.tv_sec,
                          info.st_ctim.tv_nsec};
    try {
        if (!scanned_ || !(version == scannedVersion_)) {
            scanned_ = false;
            ScanText();
            // Only a regular file keeps its content between two opens.
            scanned_ = S_ISREG(info.st_mode);
            scannedVersion_ = version;
        }
        Rewind();
    } catch (const InOutError&) {
        ::close(fd_);
        fd_ = -1;
        throw;
    }
}

// The encoding is decided on the whole text, so it takes a pass of its own
// before the first line is handed out.
void StoryReader::ScanText() {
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
    const std::size_t got = ReadSome(fd_, buffer_.get(), want);
    if (got == 0) {
        textEnd_ = offset_;  // the file shrank since it was scanned
        return false;
    }
    offset_ += got;
    pos_ = 0;
    filled_ = got;
    return true;
}

std::string StoryReader::ReadLine() {
    std::string line;
    ReadLine(line);
    return line;
}

void StoryReader::ReadLine(std::string& line) {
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
    // On Linux the descriptor is gone even when close reports EINTR.
    if (::close(fd) != 0 && errno != EINTR) {
        throw InOutError::FromErrno(errno);
    }
}

void StoryReader::FailOpen(int err) {
    ::close(fd_);
    fd_ = -1;
    throw InOutError::FromErrno(err);
}

}  // namespace story
