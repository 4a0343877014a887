#include "story/reader.h"

#include <string.h>  // memrchr

#include <algorithm>
#include <cstring>
#include <functional>

#include "story/bytes.h"
#include "story/errors.h"
#include "story/text.h"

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

}  // namespace

StoryReader::StoryReader(StorySource& source, std::size_t bufferBytes)
    : source_(source),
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
// nothing: one search over the buffer passes them by.
void StoryReader::SkipLinesWithout(char byte) {
    if (atEnd_) {
        return;
    }
    const char* text = reinterpret_cast<const char*>(text_.get());
    const char* start = text + pos_;
    const std::size_t avail = filled_ - pos_;
    if (const void* hit = std::memchr(start, byte, avail)) {
        // On to the start of the line that holds it.
        const char* line = static_cast<const char*>(hit);
        while (line > start && line[-1] != kCr && line[-1] != kLf) {
            --line;
        }
        pos_ = static_cast<std::size_t>(line - text);
        return;
    }
    // On to the start of the last line that begins in the buffer, with a
    // byte of it there: that byte shows NextLine that this is not the end.
    // The last line end, unless it is a CR that ends the buffer, whose LF
    // may begin the next piece: then the one before it.
    std::size_t limit = avail;
    for (int tries = 0; tries < 2; ++tries) {
        const void* lf = ::memrchr(start, kLf, limit);
        const void* cr = ::memrchr(start, kCr, limit);
        const char* end = static_cast<const char*>(std::max(lf, cr, std::less<>()));
        if (end == nullptr) {
            return;
        }
        const std::size_t next = static_cast<std::size_t>(end - start) + 1;
        if (next < avail) {
            pos_ += next;
            return;
        }
        limit = next - 1;
    }
}

std::string_view StoryReader::NextLine() {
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
    bool cut = false;  // past 255 characters: the rest is skipped
    while (!atEnd_) {
        if (pos_ == filled_ && !Fill()) {
            atEnd_ = true;
            break;
        }
        const unsigned char* piece = text_.get() + pos_;
        const std::size_t size = FindLineEnd(piece, filled_ - pos_);
        if (!cut) {
            // A piece never ends within a character, so the line stays valid.
            line.append(reinterpret_cast<const char*>(piece), size);
            const std::size_t keep = CutSize(line);
            cut = keep < line.size();
            line.resize(keep);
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
    atEnd_ = true;
    ended_ = true;
    pos_ = filled_ = 0;
    if (open_) {
        open_ = false;
        source_.Close();
    }
}

}  // namespace story
