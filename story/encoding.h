#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace story {

// What a story's bytes are read as (see README, "Story files").
enum class Encoding { kUtf8, kWindows1252, kUtf16Le, kUtf16Be };

// Decodes bytes fed in pieces into valid UTF-8. A sequence may be split across
// pieces. Whatever is not valid in the encoding becomes U+FFFD: in UTF-8 each
// maximal ill-formed part (no overlong forms, no surrogates, nothing above
// U+10FFFF), in UTF-16 each unpaired surrogate and a last odd byte.
class Decoder {
public:
    explicit Decoder(Encoding encoding) : encoding_(encoding) {}

    // Appends what the bytes complete to out; a sequence left open waits for
    // the next piece.
    void Feed(const unsigned char* bytes, std::size_t size, std::string& out);
    // The same, writing to out, which has room for 3 * size + 6 bytes; returns the bytes written.
    std::size_t Feed(const unsigned char* bytes, std::size_t size, unsigned char* out);
    // Ends the input: what is left open becomes U+FFFD. Returns the bytes written (at most 6).
    std::size_t Finish(unsigned char* out);
    // True while a sequence is open: what comes next may complete it.
    bool Pending() const { return openSize_ > 0 || surrogate_ != 0; }
    // True once anything was replaced.
    bool Replaced() const { return replaced_; }

private:
    Encoding encoding_;
    bool replaced_ = false;
    // UTF-8: the bytes of the open sequence. UTF-16: an odd byte, then a high surrogate.
    unsigned char open_[4] = {};
    int openSize_ = 0;
    int need_ = 0;  // UTF-8: the bytes the open sequence still needs
    unsigned char low_ = 0x80;
    unsigned char high_ = 0xBF;
    char16_t surrogate_ = 0;
};

// Length of the longest prefix of bytes that is valid UTF-8 and ends on a
// whole character; size when all is. Runs of ASCII, most of a story, are
// passed 64 bytes at a time.
std::size_t ValidUtf8Prefix(const unsigned char* bytes, std::size_t size);

// The text as valid UTF-8: invalid bytes become U+FFFD as in Decoder.
std::string ValidUtf8(std::string_view text);

}  // namespace story
