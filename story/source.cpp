#include "story/source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "story/errors.h"

namespace story {

namespace {

// What a path names that is not a regular file.
FileKind KindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return FileKind::kFolder;
    }
    if (S_ISFIFO(mode)) {
        return FileKind::kPipe;
    }
    if (S_ISSOCK(mode)) {
        return FileKind::kSocket;
    }
    return FileKind::kDevice;
}

}  // namespace

FileSource::~FileSource() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

void FileSource::Open(const std::string& path) {
    Close();
    path_ = path;
    if (path.find('\0') != std::string::npos) {
        throw InOutError::FromErrno(EINVAL, FileStep::kOpen, path);
    }
    // Non-blocking so that a FIFO without a writer cannot hang the open. It
    // stays so: only a regular file is read, where it changes nothing, but a
    // kernel file that looks regular and would wait for data (/proc/kmsg)
    // then fails instead of hanging the game.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    struct stat info;
    if (fd < 0) {
        const int err = errno;
        // A socket, or a device without its driver, cannot even be opened: no story either.
        if ((err == ENXIO || err == ENODEV) && ::stat(path.c_str(), &info) == 0 &&
            !S_ISREG(info.st_mode)) {
            throw InOutError::NotAFile(KindOf(info.st_mode), path);
        }
        throw InOutError::FromErrno(err, FileStep::kOpen, path);
    }
    if (::fstat(fd, &info) != 0) {
        const int err = errno;
        ::close(fd);
        throw InOutError::FromErrno(err, FileStep::kOpen, path);
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        throw InOutError::NotAFile(KindOf(info.st_mode), path);
    }
    fd_ = fd;
}

std::size_t FileSource::Read(unsigned char* buffer, std::size_t size) {
    for (;;) {
        const ssize_t got = ::read(fd_, buffer, size);
        if (got >= 0) {
            return static_cast<std::size_t>(got);
        }
        if (errno != EINTR) {
            throw InOutError::FromErrno(errno, FileStep::kRead, path_);
        }
    }
}

void FileSource::Close() {
    if (fd_ < 0) {
        return;
    }
    const int fd = fd_;
    fd_ = -1;
    // On Linux the descriptor is gone even when close reports EINTR.
    if (::close(fd) != 0 && errno != EINTR) {
        throw InOutError::FromErrno(errno, FileStep::kClose, path_);
    }
}

}  // namespace story
