#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "encoding.h"

#ifndef YARNSPIN_READ_BUFFER_BYTES
#define YARNSPIN_READ_BUFFER_BYTES 262144
#endif

namespace story {

// One open story file, read line by line as UTF-8 (see README, "Story files").
class StoryReader {
public:
    // The file is read in pieces of this size; it is never held whole.
    static constexpr std::size_t kBufferBytes = YARNSPIN_READ_BUFFER_BYTES;

    StoryReader() = default;
    ~StoryReader();
    StoryReader(const StoryReader&) = delete;
    StoryReader& operator=(const StoryReader&) = delete;

    // Opens a story whose encoding is known before the first line is read.
    // Throws InOutError when it is not a regular file or cannot be read.
    void Open(const std::string& path);
    // Opens a story to be read as UTF-8 while it is checked to be so, which
    // spares a pass over the file. Once AtEnd, or after Decide, ReadAsUtf8
    // tells whether that was right; if not, the lines read were not the
    // story's and it must be opened again (the second open is decided).
    void OpenGuessingUtf8(const std::string& path);
    // Reads on to the end of the text, if need be, to decide its encoding.
    void Decide();
    bool ReadAsUtf8() const { return utf8_; }

    // The next line without its line end, at most 255 characters; empty at the end.
    std::string ReadLine();
    // The same, as a view that stays valid until the next read or Open.
    std::string_view NextLine();
    // Skips the lines ahead, wholly in the buffer, that hold no `byte`.
    void SkipLinesWithout(char byte);
    // False when the line last read surely holds no "[", found on the way to
    // its end: such a line needs no substitution.
    bool MayHoldBracket() const { return mayHoldBracket_; }
    bool AtEnd() const;
    void Close();

private:
    // What identifies one version of a file, to skip scanning it again unchanged.
    struct Version {
        std::uint64_t device, inode, size;
        std::int64_t modifiedSec, modifiedNsec, changedSec, changedNsec;
        bool operator==(const Version&) const = default;
    };
    static constexpr std::uint64_t kUnknownEnd = UINT64_MAX;

    bool OpenFile(const std::string& path);
    void ScanText();
    void StartGuess();
    void EndGuess(bool utf8);
    void Rewind();
    bool Fill();
    bool HasByte() { return pos_ < filled_ || Fill(); }
    bool TakeShortLine(std::string_view& line);
    void ReadLongLine(std::string& line);
    [[noreturn]] void FailOpen(int err);

    int fd_ = -1;
    bool utf8_ = true;
    std::uint64_t textEnd_ = 0;  // file offset where the text ends (Ctrl-Z or file end)
    std::uint64_t offset_ = 0;   // file offset just past the buffered bytes
    std::unique_ptr<unsigned char[]> buffer_;
    std::size_t pos_ = 0;
    std::size_t filled_ = 0;
    bool atEnd_ = true;
    std::string longLine_;  // where NextLine puts a line it cannot show in place
    bool mayHoldBracket_ = true;
    // While guessing, every byte read up to the text end goes through here.
    bool guessing_ = false;
    bool guessBom_ = false;
    Utf8Validator guess_;
    // The last scan, kept while its file stays unchanged (same inode, size and
    // times), so that the second pass of a run does not read the file again.
    // The passes are a prompt apart, far longer than a tick of the file clock.
    Version version_{};
    bool scanned_ = false;
    Version scannedVersion_{};
    bool scannedUtf8_ = true;
    bool scannedBom_ = false;
    std::uint64_t scannedTextEnd_ = 0;
};

}  // namespace story
