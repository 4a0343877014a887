/*
 * Fixes the numbers and messages that errors carry. An errno is either translated to another
 * number with its own text, or kept as it is with a generic "I/O error" text.
 */
#include "story/errors.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace story {
namespace {

// An errno with the number and text expected for it. The number alone does not tell errors apart:
// EACCES and EIO both give 5, but with different messages.
struct ErrnoCase {
    int err;
    int code;
    const char* message;
};

TEST(InOutError, MapsErrnoToTheSystemNumbersAndMessages) {
    const ErrnoCase cases[] = {
        {ENOENT, 2, "File not found"},
        {ENOTDIR, 3, "Invalid filename"},
        {ENAMETOOLONG, 3, "Invalid filename"},
        {ELOOP, 3, "Invalid filename"},
        {EINVAL, 3, "Invalid filename"},
        {EMFILE, 4, "Too many open files"},
        {ENFILE, 4, "Too many open files"},
        {EACCES, 5, "File access denied"},
        {EPERM, 5, "File access denied"},
        {EISDIR, 5, "File access denied"},
        {ENODEV, 15, "Invalid drive"},
        {ENXIO, 15, "Invalid drive"},
        // Unmapped errnos keep their own number, even where it equals a mapped one.
        {EIO, 5, "I/O error 5"},
        {EINTR, 4, "I/O error 4"},
        {ESPIPE, 29, "I/O error 29"},
        {ENOSPC, 28, "I/O error 28"},
    };
    for (const ErrnoCase& c : cases) {
        const InOutError error = InOutError::FromErrno(c.err);
        EXPECT_EQ(error.Code(), c.code) << "errno " << c.err;
        // STREQ compares the characters; EXPECT_EQ would compare the two pointers.
        EXPECT_STREQ(error.what(), c.message) << "errno " << c.err;
    }
}

TEST(InOutError, MessageFollowsTheNumber) {
    EXPECT_STREQ(InOutError(2).what(), "File not found");
    EXPECT_STREQ(InOutError(15).what(), "Invalid drive");
    // 100 has no text of its own, so the message is made from the number.
    EXPECT_STREQ(InOutError(100).what(), "I/O error 100");
}

TEST(OutOfResources, SaysTheTableIsFull) {
    EXPECT_STREQ(OutOfResources().what(), "Unable to insert a line");
}

}  // namespace
}  // namespace story
