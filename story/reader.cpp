#include "reader.h"

#include <string.h>  // memrchr

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>

#include "bytes.h"
#include "errors.h"
#include "text.h"

namespace story {

namespace {

constexpr unsigned char kCr = 13;
constexpr unsigned char kLf = 10;
constexpr unsigned char kCtrlZ = 26;

std::size_t FindLineEnd(const unsigned char* bytes, std::size_t size) {
    return FindFirstOf(reinterpret_cast<const char*>(bytes), size, kCr, kLf);
}

// The same, telling on the way whether a "[" comes before the line end.
std::size_t FindLineEnd(const unsigned char* bytes, std::size_t size, bool& bracket) {
    const char* chars = reinterpret_cast<const char*>(bytes);
    const std::size_t first = FindFirstOf(chars, size, kCr, kLf, '[');
    bracket = first < size && chars[first] == '[';
    return bracket ? first + FindFirstOf(chars + first, size - first, kCr, kLf) : first;
}

// Appends a piece of a line (valid UTF-8 that never splits a character) up to
// its 255th character; chars counts what the line holds, full is set once it
// holds that many.
void AppendCut(std::string& line, std::size_t& chars, bool& full, const unsigned char* bytes,
               std::size_t size) {
    std::size_t i = 0;
    // Bytes bound characters, so a piece that fits needs no count but its own.
    if (line.size() + size > kMaxTextChars) {
        for (; i < size; ++i) {
            if ((bytes[i] & 0xC0) != 0x80 && chars++ == kMaxTextChars) {
                full = true;
                break;
            }
        }
    } else {
        chars += CharCount({reinterpret_cast<const char*>(bytes), size});
        i = size;
    }
    line.append(reinterpret_cast<const char*>(bytes), i);
}

}  // namespace

StoryReader::StoryReader() : StoryReader(std::make_unique<FileSource>(), nullptr, kBufferBytes) {}

StoryReader::StoryReader(StorySource& source, std::size_t bufferBytes)
    : StoryReader(nullptr, &source, bufferBytes) {}

StoryReader::StoryReader(std::unique_ptr<FileSource> file, StorySource* source,
                         std::size_t bufferBytes)
    : file_(std::move(file)),
      source_(source != nullptr ? *source : *file_),
      bufferBytes_(std::max<std::size_t>(bufferBytes, 1)),
      // A piece may grow threefold in decoding (one byte to U+FFFD), and a
      // character left open at the end of one piece is finished in the next.
      raw_(std::make_unique_for_overwrite<unsigned char[]>(bufferBytes_ + 8)),
      text_(std::make_unique_for_overwrite<unsigned char[]>(3 * bufferBytes_ + 16)) {}

StoryReader::~StoryReader() {
    if (open_) {
        try {
            source_.Close();
        } catch (const InOutError&) {
            // Nothing to report it to.
        }
    }
}

void StoryReader::Open(const std::string& path, Encoding encoding) {
    Close();
    source_.Open(path);
    open_ = true;
    encoding_ = encoding;
    decoder_ = Decoder(encoding);
    ended_ = false;
    pos_ = filled_ = 0;
    nextLine_.reset();
    mayHoldBracket_ = true;
    try {
        // The first bytes decide whether there is a byte-order mark to skip.
        headSize_ = 0;
        while (headSize_ < sizeof head_) {
            const std::size_t got = source_.Read(head_ + headSize_, sizeof head_ - headSize_);
            if (got == 0) {
                break;
            }
            headSize_ += got;
        }
        const auto starts = [this](std::string_view bom) {
            return headSize_ >= bom.size() && std::memcmp(head_, bom.data(), bom.size()) == 0;
        };
        headUsed_ = 0;
        if ((encoding == Encoding::kUtf8 && starts("\xEF\xBB\xBF")) ||
            (encoding == Encoding::kUtf16Le && starts("\xFF\xFE")) ||
            (encoding == Encoding::kUtf16Be && starts("\xFE\xFF"))) {
            headUsed_ = encoding == Encoding::kUtf8 ? 3 : 2;
        }
        atEnd_ = false;
        atEnd_ = !HasByte();
    } catch (const InOutError&) {
        open_ = false;
        source_.Close();
        throw;
    }
}

// Decodes the next piece of the story into text_; false at the text end.
bool StoryReader::Fill() {
    pos_ = 0;
    filled_ = 0;
    const bool utf8 = encoding_ == Encoding::kUtf8;
    const bool utf16 = encoding_ == Encoding::kUtf16Le || encoding_ == Encoding::kUtf16Be;
    // A piece may decode to nothing but the start of a character: read on.
    while (filled_ == 0 && !ended_) {
        // UTF-8 is read straight into text_ and stays there where it is valid.
        unsigned char* in = utf8 ? text_.get() : raw_.get();
        std::size_t got = 0;
        if (headUsed_ < headSize_) {
            got = headSize_ - headUsed_;
            std::memcpy(in, head_ + headUsed_, got);
            headUsed_ = headSize_;
        } else {
            got = source_.Read(in, bufferBytes_);
        }
        bool last = got == 0;
        // In UTF-16 a Ctrl-Z is a unit of two bytes: it is looked for once decoded.
        if (!utf16) {
            if (const void* z = std::memchr(in, kCtrlZ, got)) {
                got = static_cast<std::size_t>(static_cast<const unsigned char*>(z) - in);
                last = true;
            }
        }
        if (utf8) {
            const std::size_t valid = decoder_.Pending() ? 0 : ValidUtf8Prefix(in, got);
            filled_ = valid;
            if (valid < got) {
                // The decoder writes where the bytes lie: it reads them from a copy.
                std::memcpy(raw_.get(), text_.get() + valid, got - valid);
                filled_ += decoder_.Feed(raw_.get(), got - valid, text_.get() + valid);
            }
        } else {
            filled_ = decoder_.Feed(raw_.get(), got, text_.get());
            if (const void* z = utf16 ? std::memchr(text_.get(), kCtrlZ, filled_) : nullptr) {
                filled_ =
                    static_cast<std::size_t>(static_cast<const unsigned char*>(z) - text_.get());
                ended_ = true;
                break;  // what is left open lies after the Ctrl-Z
            }
        }
        if (last) {
            ended_ = true;
            filled_ += decoder_.Finish(text_.get() + filled_);
        }
    }
    return filled_ > 0;
}

void StoryReader::ReadToEnd() {
    nextLine_.reset();
    while (!atEnd_) {
        atEnd_ = !Fill();
    }
}

Encoding StoryReader::Fallback() const {
    if (headSize_ >= 2 && head_[0] == 0xFF && head_[1] == 0xFE) {
        return Encoding::kUtf16Le;
    }
    if (headSize_ >= 2 && head_[0] == 0xFE && head_[1] == 0xFF) {
        return Encoding::kUtf16Be;
    }
    return Encoding::kWindows1252;
}

// Lines without a blank are most of a story and give the collection pass
// nothing; a few long searches over the buffer pass them by.
void StoryReader::SkipLinesWithout(char byte) {
    if (atEnd_ || nextLine_) {
        return;
    }
    const char* text = reinterpret_cast<const char*>(text_.get());
    const char* start = text + pos_;
    const std::size_t avail = filled_ - pos_;
    if (const void* hit = std::memchr(start, byte, avail)) {
        // The line holding it starts after the last line end before it; its
        // bytes are passed once back and once on, however long it is.
        const char* line = static_cast<const char*>(hit);
        while (line > start && line[-1] != kCr && line[-1] != kLf) {
            --line;
        }
        pos_ = static_cast<std::size_t>(line - text);
        // A short line wholly in the buffer, a byte after it, is the next
        // NextLine: its end is searched from the byte on.
        const std::size_t from = static_cast<std::size_t>(static_cast<const char*>(hit) - text);
        const std::size_t size = from - pos_ + FindLineEnd(text_.get() + from, filled_ - from);
        if (size <= kMaxTextChars && size + 2 < filled_ - pos_) {
            nextLine_ = std::string_view(line, size);
            std::size_t next = pos_ + size + 1;
            if (line[size] == kCr && text[next] == kLf) {
                ++next;
            }
            pos_ = next;
        }
        return;
    }
    std::size_t limit = avail;
    for (int tries = 0; tries < 2; ++tries) {
        // The last line end before `limit`: the line after it may hold the byte.
        const void* lf = ::memrchr(start, kLf, limit);
        const void* cr = ::memrchr(start, kCr, limit);
        const char* end = static_cast<const char*>(std::max(lf, cr, std::less<>()));
        if (end == nullptr) {
            return;
        }
        const std::size_t next = static_cast<std::size_t>(end - start) + 1;
        // A CR last in the buffer may have its LF in the next one: stop before it.
        if (next < avail) {
            pos_ += next;  // a byte follows, so this is not the end
            return;
        }
        limit = next - 1;
    }
}

std::string_view StoryReader::NextLine() {
    if (nextLine_) {
        mayHoldBracket_ = true;
        const std::string_view line = *nextLine_;
        nextLine_.reset();
        return line;
    }
    // Most lines lie wholly in the buffer, short enough to need no cut (their
    // bytes bound their characters), with the byte after their end there too:
    // they are handed out in place.
    if (!atEnd_) {
        const unsigned char* start = text_.get() + pos_;
        const std::size_t avail = filled_ - pos_;
        bool bracket = false;
        const std::size_t size = FindLineEnd(start, avail, bracket);
        if (size <= kMaxTextChars && size + 2 < avail) {
            mayHoldBracket_ = bracket;
            pos_ += size + 1;  // a byte follows, so this is not the end
            if (start[size] == kCr && text_[pos_] == kLf) {
                ++pos_;
            }
            return {reinterpret_cast<const char*>(start), size};
        }
    }
    ReadLongLine(longLine_);
    return longLine_;
}

// Any line, across buffer refills and with the cut of a long one.
void StoryReader::ReadLongLine(std::string& line) {
    mayHoldBracket_ = true;
    line.clear();
    bool full = false;
    std::size_t chars = 0;
    while (!atEnd_) {
        if (pos_ == filled_ && !Fill()) {
            atEnd_ = true;
            break;
        }
        const unsigned char* piece = text_.get() + pos_;
        const std::size_t size = FindLineEnd(piece, filled_ - pos_);
        if (!full) {
            AppendCut(line, chars, full, piece, size);
        }
        pos_ += size;
        if (pos_ < filled_) {
            const unsigned char end = text_[pos_++];
            if (end == kCr && HasByte() && text_[pos_] == kLf) {
                ++pos_;
            }
            atEnd_ = !HasByte();
            break;
        }
    }
}

void StoryReader::Close() {
    nextLine_.reset();
    atEnd_ = true;
    ended_ = true;
    pos_ = filled_ = 0;
    if (open_) {
        open_ = false;
        source_.Close();
    }
}

}  // namespace story
