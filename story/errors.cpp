/*
 * Turns failures into errors that carry a short message and, where known, a detail. FromErrno
 * folds an errno into a small set of codes, MessageFor words the code, and the form with a path
 * adds the failed step and the reason, taken from the errno itself. Texts and arguments stay apart
 * in DetailLine, so that a text can be translated before Filled puts them together; what() and
 * DetailText give the filled English.
 */
#include "story/errors.h"

#include <string.h>  // strerrorname_np

#include <cerrno>
#include <utility>

namespace story {

namespace {

// The message of an error number that has no name of its own.
DetailLine NumberedMessage(int code) {
    return {"I/O error %1", {std::to_string(code)}};
}

// Takes the codes FromErrno folds into, not errno values: 3 here is an invalid filename, whatever
// errno 3 means to the system.
DetailLine MessageFor(int code) {
    switch (code) {
        case InOutError::kFileNotFound:
            return {"File not found"};
        case 3:
            return {"Invalid filename"};
        case 4:
            return {"Too many open files"};
        case InOutError::kAccessDenied:
            return {"File access denied"};
        case 15:
            return {"Invalid drive"};
        default:
            return NumberedMessage(code);
    }
}

const char* StepText(FileStep step) {
    switch (step) {
        case FileStep::kOpen:
            return "The game could not open %1.";
        case FileStep::kRead:
            return "The game could not read %1.";
        case FileStep::kClose:
            return "The game could not close %1.";
    }
    // Reached only by a value that is none of the enumerators.
    return "";
}

const char* KindText(FileKind kind) {
    switch (kind) {
        case FileKind::kFolder:
            return "%1 is a folder, not a story file.";
        case FileKind::kDevice:
            return "%1 is a device, not a story file.";
        case FileKind::kPipe:
            return "%1 is a pipe, not a story file.";
        case FileKind::kSocket:
            return "%1 is a socket, not a story file.";
    }
    return "";
}

// Why the step failed, in words, for the errors a story file can meet.
DetailLine Reason(int err, FileStep step) {
    switch (err) {
        case ENOENT:
            return {"There is no file of that name."};
        case EACCES:
            return {"You are not allowed to read it, or to look into a folder on its way."};
        case EPERM:
            return {"The system does not allow it to be read."};
        case ENOTDIR:
            return {"A part of its path is not a folder."};
        case ENAMETOOLONG:
            return {"Its name is too long."};
        case ELOOP:
            return {"It leads through too many symbolic links, perhaps round in a circle."};
        case EMFILE:
            return {"The game has too many files open."};
        case ENFILE:
            return {"The system has too many files open."};
        case ENXIO:
        case ENODEV:
            return {"There is no device behind it."};
        case EIO:
            return {"The system reports an input/output error."};
        case ENOMEM:
            return {"There is not enough memory."};
        case EAGAIN:
            return {"It has nothing to read yet."};
        default:
            break;
    }
    // Outside the switch because the reason holds only for opening. From a read or a close, EINVAL
    // gets the general line below.
    if (err == EINVAL && step == FileStep::kOpen) {
        return {"Its name holds a character that no file name can hold here."};
    }
    // Null for a number the C library does not know; the line then shows "?" for the name.
    const char* name = ::strerrorname_np(err);
    return {"The system reports error %1 (%2).", {std::to_string(err), name ? name : "?"}};
}

// As the box can show it: a null character cannot stand in a label.
std::string ShownPath(std::string path) {
    // The search goes on from the same place: the replacement, U+FFFD in UTF-8, holds no null
    // byte, so each round moves past it.
    for (std::size_t at = path.find('\0'); at != std::string::npos; at = path.find('\0', at)) {
        path.replace(at, 1, "\xEF\xBF\xBD");
    }
    return path;
}

}  // namespace

// A placeholder is "%" and one digit from 1 to 9, so "%10" is the first argument followed by a 0.
// One without an argument stays in the text as written: "%2" with a single argument is shown as
// "%2".
std::string DetailLine::Filled() const {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // In one pass, so that a "%2" in a path stays as it is.
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            const auto n = static_cast<std::size_t>(text[i + 1] - '1');
            if (n < args.size()) {
                out += args[n];
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// The message becomes a text without arguments, so a "%1" in it is kept as it stands.
StoryError::StoryError(const std::string& message, std::vector<DetailLine> detail)
    : StoryError(DetailLine{message}, std::move(detail)) {}

// The base class is initialised before texts_, so Filled reads the message before it is moved
// from.
StoryError::StoryError(DetailLine message, std::vector<DetailLine> detail)
    : std::runtime_error(message.Filled()),
      texts_(std::make_shared<const Texts>(Texts{std::move(message), std::move(detail)})) {}

std::string StoryError::DetailText() const {
    std::string text;
    for (const DetailLine& line : Detail()) {
        if (!text.empty()) {
            text += '\n';
        }
        text += line.Filled();
    }
    return text;
}

InOutError::InOutError(int code) : InOutError(code, MessageFor(code)) {}

InOutError::InOutError(int code, DetailLine message, std::vector<DetailLine> detail)
    : StoryError(std::move(message), std::move(detail)), code_(code) {}

// Several errnos share one code, so Code() alone does not tell them apart: ENAMETOOLONG and ELOOP
// both give 3, "Invalid filename".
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
            return InOutError(kAccessDenied);
        case ENODEV:
        case ENXIO:
            return InOutError(15);
        default:
            // Spelled out, so that an errno which happens to equal one of the
            // numbers above (EIO is 5) is not reported as that message.
            return InOutError(err, NumberedMessage(err));
    }
}

// Code and message are those of the short form; only the detail is added, and Reason gets the
// original err, not the folded code. ENAMETOOLONG on opening gives code 3 and two lines: that the
// game could not open the path, and that its name is too long.
InOutError InOutError::FromErrno(int err, FileStep step, const std::string& path) {
    const InOutError plain = FromErrno(err);
    return InOutError(plain.Code(), plain.Message(),
                      {{StepText(step), {ShownPath(path)}}, Reason(err, step)});
}

// No system call need have failed here, so there is no errno to explain: the detail is one line,
// and the code is the one FromErrno gives for EISDIR.
InOutError InOutError::NotAFile(FileKind kind, const std::string& path) {
    return InOutError(kAccessDenied, MessageFor(kAccessDenied),
                      {{KindText(kind), {ShownPath(path)}}});
}

}  // namespace story
