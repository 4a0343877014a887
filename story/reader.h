#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#ifndef YARNSPIN_READ_BUFFER_BYTES
#define YARNSPIN_READ_BUFFER_BYTES 65536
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

    // Throws InOutError when the file cannot be opened or read.
    void Open(const std::string& path);
    // The next line without its line end, at most 255 characters; empty at the end.
    std::string ReadLine();
    // The same, into `line`, reusing its storage.
    void ReadLine(std::string& line);
    bool AtEnd() const;
    void Close();

private:
    // What identifies one version of a file, to skip scanning it again unchanged.
    struct Version {
        std::uint64_t device, inode, size;
        std::int64_t modifiedSec, modifiedNsec, changedSec, changedNsec;
        bool operator==(const Version&) const = default;
    };

    void ScanText();
    void Rewind();
    bool Fill();
    bool HasByte() { return pos_ < filled_ || Fill(); }
    [[noreturn]] void FailOpen(int err);

    int fd_ = -1;
    bool utf8_ = true;
    std::uint64_t textEnd_ = 0;  // file offset where the text ends (Ctrl-Z or file end)
    std::uint64_t offset_ = 0;   // file offset just past the buffered bytes
    std::unique_ptr<unsigned char[]> buffer_;
    std::size_t pos_ = 0;
    std::size_t filled_ = 0;
    bool atEnd_ = true;
    // The last scan, kept while its file stays unchanged (same inode, size and
    // times), so that the second pass of a run does not read the file a third
    // time. The passes are a prompt apart, far longer than a tick of the file clock.
    bool scanned_ = false;
    Version scannedVersion_{};
    bool scannedUtf8_ = true;
    bool scannedBom_ = false;
    std::uint64_t scannedTextEnd_ = 0;
};

}  // namespace story
