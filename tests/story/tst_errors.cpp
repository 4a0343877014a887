/*
 * Checks what a story error tells its reader: a number, a short message and, where a step and a
 * path are known, detail lines that explain the failure. Most tests walk a table of cases, build
 * the error through one of its factories and compare the parts with fixed texts. Detail lines are
 * templates with numbered arguments, so they are filled before comparing, and the filling has a
 * test of its own. The tests share no state and can run in any order.
 */
#include "story/errors.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

namespace story {
namespace {

struct ErrnoCase {
    int err;
    int code;
    const char* message;
};

// The number alone does not settle the message: EACCES and EIO both come out as 5 on Linux, one as
// "File access denied", the other as "I/O error 5".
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
        // Compares the characters; EXPECT_EQ on two char pointers would compare addresses.
        EXPECT_STREQ(error.what(), c.message) << "errno " << c.err;
    }
}

// Built from a number instead of an errno, the error takes the fixed message where the number has
// one, as 2 does, and otherwise "I/O error" with the number, as for 100.
TEST(InOutError, MessageFollowsTheNumber) {
    EXPECT_STREQ(InOutError(2).what(), "File not found");
    EXPECT_STREQ(InOutError(15).what(), "Invalid drive");
    EXPECT_STREQ(InOutError(100).what(), "I/O error 100");
}

TEST(OutOfResources, SaysTheTableIsFull) {
    EXPECT_STREQ(OutOfResources().what(), "Unable to insert a line");
}

using Lines = std::vector<std::string>;

// Takes the base class, so it serves any story error. The order of the lines is kept, and an error
// without detail gives an empty list.
Lines DetailLines(const StoryError& error) {
    Lines lines;
    for (const DetailLine& line : error.Detail()) {
        lines.push_back(line.Filled());
    }
    return lines;
}

struct StepCase {
    int err;
    FileStep step;
    Lines detail;
};

// The message and number stay those of the errno alone; the detail says what
// was done to which file, and why it failed.
TEST(InOutError, DetailNamesTheStepThePathAndWhy) {
    const std::string open = "The game could not open /stories/fox.yrn.";
    const std::string read = "The game could not read /stories/fox.yrn.";
    // The numbers 22 and 116 in the texts are Linux's values for EINVAL and ESTALE. 4242 is no
    // errno, so a "?" stands where the name would be.
    const StepCase cases[] = {
        {EACCES,
         FileStep::kOpen,
         {open, "You are not allowed to read it, or to look into a folder on its way."}},
        {EIO, FileStep::kRead, {read, "The system reports an input/output error."}},
        {EAGAIN, FileStep::kRead, {read, "It has nothing to read yet."}},
        // A name the system cannot take, only where it opens a file.
        {EINVAL,
         FileStep::kOpen,
         {open, "Its name holds a character that no file name can hold here."}},
        {EINVAL, FileStep::kRead, {read, "The system reports error 22 (EINVAL)."}},
        {ESTALE,
         FileStep::kClose,
         {"The game could not close /stories/fox.yrn.", "The system reports error 116 (ESTALE)."}},
        {4242, FileStep::kRead, {read, "The system reports error 4242 (?)."}},
    };
    for (const StepCase& c : cases) {
        const InOutError error = InOutError::FromErrno(c.err, c.step, "/stories/fox.yrn");
        // The same errno without step or path is the yardstick: adding them may change only the
        // detail.
        const InOutError plain = InOutError::FromErrno(c.err);
        EXPECT_EQ(error.Code(), plain.Code()) << "errno " << c.err;
        EXPECT_STREQ(error.what(), plain.what()) << "errno " << c.err;
        EXPECT_EQ(DetailLines(error), c.detail) << "errno " << c.err;
    }
    // The joined form puts a newline between the lines and none after the last.
    EXPECT_EQ(InOutError::FromErrno(EIO, FileStep::kRead, "f").DetailText(),
              "The game could not read f.\nThe system reports an input/output error.");
    // Without a step and a path there is nothing to explain, so the detail is empty.
    EXPECT_TRUE(InOutError::FromErrno(EIO).Detail().empty());
}

// No errno is involved here: the kind of file alone picks the wording, while number and message
// match those of EACCES.
TEST(InOutError, NotAFileSaysWhatThePathNames) {
    const std::pair<FileKind, const char*> cases[] = {
        {FileKind::kFolder, "/x is a folder, not a story file."},
        {FileKind::kDevice, "/x is a device, not a story file."},
        {FileKind::kPipe, "/x is a pipe, not a story file."},
        {FileKind::kSocket, "/x is a socket, not a story file."},
    };
    for (const auto& [kind, detail] : cases) {
        const InOutError error = InOutError::NotAFile(kind, "/x");
        EXPECT_EQ(error.Code(), 5);
        EXPECT_STREQ(error.what(), "File access denied");
        EXPECT_EQ(DetailLines(error), Lines{detail});
    }
}

// In the first case %1 becomes "a%2", and that inserted %2 must stay; filling again over the
// result would give "ab and b". A "%" without a digit after it, or with a number past the
// arguments, stays as written.
TEST(DetailLine, FillsItsArgumentsInOnePass) {
    const std::pair<DetailLine, const char*> cases[] = {
        {{"%1 and %2", {"a%2", "b"}}, "a%2 and b"},
        {{"%2 before %1", {"one", "two"}}, "two before one"},
        {{"100% of %1, %3 left", {"it"}}, "100% of it, %3 left"},
        {{"ends in %", {"x"}}, "ends in %"},
    };
    for (const auto& [line, filled] : cases) {
        EXPECT_EQ(line.Filled(), filled) << line.text;
    }
    // A null character cannot be shown: it shows as the replacement character.
    const InOutError error = InOutError::FromErrno(EINVAL, FileStep::kOpen, std::string("a\0b", 3));
    // The path was built with its size, 3, since a plain literal would end at the NUL. The
    // expected text is split before "b" because the hex escape would otherwise take that letter as
    // another digit.
    EXPECT_EQ(DetailLines(error).front(),
              "The game could not open a\xEF\xBF\xBD"
              "b.");
}

}  // namespace
}  // namespace story
