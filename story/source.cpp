#include "story/source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "story/errors.h"

namespace story {

FileSource::~FileSource() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

void FileSource::Open(const std::string& path) {
    Close();
    if (path.find('\0') != std::string::npos) {
        throw InOutError::FromErrno(EINVAL);
    }
    // Non-blocking so that a FIFO without a writer cannot hang the open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    struct stat info;
    if (fd < 0) {
        int err = errno;
        // A socket, or a device without its driver, cannot even be opened: no story either.
        if ((err == ENXIO || err == ENODEV) && ::stat(path.c_str(), &info) == 0 &&
            !S_ISREG(info.st_mode)) {
            err = EACCES;
        }
        throw InOutError::FromErrno(err);
    }
    int err = 0;
    if (::fstat(fd, &info) != 0) {
        err = errno;
    } else if (!S_ISREG(info.st_mode)) {
        err = EACCES;
    }
    if (err != 0) {
        ::close(fd);
        throw InOutError::FromErrno(err);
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
            throw InOutError::FromErrno(errno);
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
        throw InOutError::FromErrno(errno);
    }
}

}  // namespace story
