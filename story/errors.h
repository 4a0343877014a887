#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace story {

// An error's message, or one line of what it leaves out, shown under it: an
// English text in which %1, %2... stand for the arguments, a path or a number,
// which are shown as they are. ui/storytexts.cpp lists every such text for
// translation.
struct DetailLine {
    std::string text;
    std::vector<std::string> args = {};

    // The text with its arguments in place.
    std::string Filled() const;
};

// Every failure of the story core carries the message the user sees, and
// perhaps a detail: what happened, and to which file. what() is the message
// with its arguments in place.
class StoryError : public std::runtime_error {
public:
    explicit StoryError(const std::string& message, std::vector<DetailLine> detail = {});
    StoryError(DetailLine message, std::vector<DetailLine> detail);

    // Shared, so that copying the error cannot throw.
    const DetailLine& Message() const { return texts_->message; }
    const std::vector<DetailLine>& Detail() const { return texts_->detail; }
    // The detail in English, a line each.
    std::string DetailText() const;

private:
    struct Texts {
        DetailLine message;
        std::vector<DetailLine> detail;
    };
    std::shared_ptr<const Texts> texts_;
};

// What was being done to the story file when it failed.
enum class FileStep { kOpen, kRead, kClose };

// What a path names that is not a story file.
enum class FileKind { kFolder, kDevice, kPipe, kSocket };

// A failed file operation, with the system's error number and message.
class InOutError : public StoryError {
public:
    // The number of "File not found", which the window explains with the name it tried.
    static constexpr int kFileNotFound = 2;
    static constexpr int kAccessDenied = 5;

    explicit InOutError(int code);
    static InOutError FromErrno(int err);
    // The same, with a detail that names the path, the step and why it failed.
    static InOutError FromErrno(int err, FileStep step, const std::string& path);
    // "File access denied", with a detail that says what the path names instead.
    static InOutError NotAFile(FileKind kind, const std::string& path);
    int Code() const { return code_; }

private:
    InOutError(int code, DetailLine message, std::vector<DetailLine> detail = {});

    int code_;
};

// A table or the view cannot take another entry; the detail says which limit.
class OutOfResources : public StoryError {
public:
    explicit OutOfResources(std::vector<DetailLine> detail = {})
        : StoryError("Unable to insert a line", std::move(detail)) {}
};

}  // namespace story
