#include "story/errors.h"

#include <cerrno>

namespace story {

namespace {

std::string MessageFor(int code) {
    switch (code) {
        case InOutError::kFileNotFound:
            return "File not found";
        case 3:
            return "Invalid filename";
        case 4:
            return "Too many open files";
        case 5:
            return "File access denied";
        case 15:
            return "Invalid drive";
        default:
            return "I/O error " + std::to_string(code);
    }
}

}  // namespace

InOutError::InOutError(int code) : InOutError(code, MessageFor(code)) {}

InOutError::InOutError(int code, const std::string& message) : StoryError(message), code_(code) {}

InOutError InOutError::FromErrno(int err) {
    switch (err) {
        case ENOENT:
            return InOutError(kFileNotFound);
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
        case EINVAL:
            return InOutError(3);
        case EMFILE:
        case ENFILE:
            return InOutError(4);
        case EACCES:
        case EPERM:
        case EISDIR:
            return InOutError(5);
        case ENODEV:
        case ENXIO:
            return InOutError(15);
        default:
            // Spelled out, so that an errno which happens to equal one of the
            // numbers above (EIO is 5) is not reported as that message.
            return InOutError(err, "I/O error " + std::to_string(err));
    }
}

}  // namespace story
