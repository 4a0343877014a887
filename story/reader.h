#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "story/encoding.h"
#include "story/source.h"

namespace story {

// One open story, read line by line in a known encoding (see README, "Story
// files"). Every line it hands out is valid UTF-8 of at most 255 characters,
// whatever the bytes are, and nothing learnt in one Open is kept for the next.
class StoryReader {
public:
    // The story is read in pieces of this size; it is never held whole. Small
    // enough that the copy out of the page cache leaves the name tables in the
    // cache.
    static constexpr std::size_t kBufferBytes = 32768;

    // Reads from source, in pieces of bufferBytes (at least 1).
    explicit StoryReader(StorySource& source, std::size_t bufferBytes = kBufferBytes);
    StoryReader(const StoryReader&) = delete;
    StoryReader& operator=(const StoryReader&) = delete;
    ~StoryReader();

    // Opens the story at its beginning, to be read in that encoding; a
    // byte-order mark of that encoding at the start is skipped. Throws InOutError.
    void Open(const std::string& path, Encoding encoding);
    // The next line without its line end, at most 255 characters; empty at
    // the end. The view stays valid until the next read or Open.
    std::string_view NextLine();
    // Skips the lines ahead, wholly in the buffer, that hold no `byte`.
    void SkipLinesWithout(char byte);
    // False when the line last read surely holds no "[", found on the way to
    // its end: such a line needs no substitution.
    bool MayHoldBracket() const { return mayHoldBracket_; }
    bool AtEnd() const { return atEnd_; }
    void Close();

    // True while every byte read since Open was valid in the encoding.
    bool Valid() const { return !decoder_.Replaced(); }
    // Reads on to the end of the text, so that Valid tells about all of it.
    void ReadToEnd();
    // The encoding of a story that is not valid UTF-8: UTF-16 of the order a
    // byte-order mark at its start gives, or else Windows-1252.
    Encoding Fallback() const;

private:
    bool Fill();
    bool HasByte() { return pos_ < filled_ || Fill(); }
    void ReadLongLine(std::string& line);

    StorySource& source_;
    std::size_t bufferBytes_;
    std::unique_ptr<unsigned char[]> raw_;   // bytes as read, for decoding
    std::unique_ptr<unsigned char[]> text_;  // the text as UTF-8; valid UTF-8 is read in place
    Encoding encoding_ = Encoding::kUtf8;
    Decoder decoder_{Encoding::kUtf8};
    unsigned char head_[3] = {};  // the first bytes of the story, read at Open
    std::size_t headSize_ = 0;
    std::size_t headUsed_ = 0;  // how many of them are handed to the first Fill
    bool ended_ = true;         // the text end (file end or Ctrl-Z) was read
    std::size_t pos_ = 0;
    std::size_t filled_ = 0;
    bool atEnd_ = true;
    bool open_ = false;
    std::string longLine_;  // where NextLine puts a line it cannot show in place
    bool mayHoldBracket_ = true;
};

}  // namespace story
