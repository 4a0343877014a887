#pragma once

#include <stdexcept>
#include <string>

namespace story {

// Every failure of the story core carries the message the user sees.
class StoryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A failed file operation, with the system's error number and message.
class InOutError : public StoryError {
public:
    // The number of "File not found", which the window explains with the name it tried.
    static constexpr int kFileNotFound = 2;

    explicit InOutError(int code);
    static InOutError FromErrno(int err);
    int Code() const { return code_; }

private:
    InOutError(int code, const std::string& message);

    int code_;
};

// A table or the view cannot take another entry.
class OutOfResources : public StoryError {
public:
    OutOfResources() : StoryError("Unable to insert a line") {}
};

}  // namespace story
