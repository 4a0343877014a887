/*
 * Turns UTF-8, Windows-1252 or UTF-16 bytes into valid UTF-8, with U+FFFD where the input is
 * ill-formed. Input may come in pieces cut anywhere: a Decoder keeps an unfinished sequence, odd
 * byte or high surrogate between calls to Feed, and Finish, called after the last piece, turns
 * what is still open into replacements. For UTF-8, the prefix check finds runs that can be copied
 * as they are, and only an ill-formed or cut sequence goes through the decoder byte by byte. A
 * flag records whether anything was replaced.
 */
#include "story/encoding.h"

#include <cstdint>
#include <cstring>

namespace story {

namespace {

// The top bit of each of eight bytes; ASCII bytes have it clear, so one AND tests a whole word.
constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
constexpr char32_t kReplacement = 0xFFFD;

// U+0080 to U+009F in Windows-1252, for the bytes 0x80 to 0x9F. The five bytes
// the code page leaves undefined become the C1 controls of the same value.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Writes cp as UTF-8 and returns the byte count, one to four; out must have room for them. It
// checks nothing: callers pass no surrogates and nothing above U+10FFFF. U+20AC becomes E2 82 AC.
std::size_t Put(unsigned char* out, char32_t cp) {
    if (cp < 0x80) {
        out[0] = static_cast<unsigned char>(cp);
        return 1;
    }
    if (cp < 0x800) {
        out[0] = static_cast<unsigned char>(0xC0 | (cp >> 6));
        out[1] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
        return 2;
    }
    if (cp < 0x10000) {
        out[0] = static_cast<unsigned char>(0xE0 | (cp >> 12));
        out[1] = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
        out[2] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
        return 3;
    }
    out[0] = static_cast<unsigned char>(0xF0 | (cp >> 18));
    out[1] = static_cast<unsigned char>(0x80 | ((cp >> 12) & 0x3F));
    out[2] = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
    out[3] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
    return 4;
}

// The continuation bytes a UTF-8 lead byte needs and the range of the first
// of them; 0 for a byte that cannot start a sequence.
int Lead(unsigned char b, unsigned char& low, unsigned char& high) {
    low = 0x80;
    high = 0xBF;
    // C0 and C1 could only start overlong forms of ASCII, and 80 to BF are continuation bytes;
    // they fall through to 0.
    if (b >= 0xC2 && b <= 0xDF) {
        return 1;
    }
    if (b >= 0xE0 && b <= 0xEF) {
        if (b == 0xE0) {
            low = 0xA0;  // overlong below U+0800
        } else if (b == 0xED) {
            high = 0x9F;  // surrogates
        }
        return 2;
    }
    if (b >= 0xF0 && b <= 0xF4) {
        if (b == 0xF0) {
            low = 0x90;  // overlong below U+10000
        } else if (b == 0xF4) {
            high = 0x8F;  // above U+10FFFF
        }
        return 3;
    }
    return 0;
}

}  // namespace

// Returns the length of the longest prefix made of whole, well-formed sequences. A sequence cut
// off by the end is left out just as an ill-formed one is, and the result does not tell which it
// was: for 41 E2 82 it is 1.
std::size_t ValidUtf8Prefix(const unsigned char* bytes, std::size_t size) {
    std::size_t i = 0;
    for (;;) {
        // Stories are mostly ASCII: pass it 64 bytes at a time.
        while (size - i >= 64) {
            std::uint64_t words[8];
            std::memcpy(words, bytes + i, sizeof words);
            const std::uint64_t any = (words[0] | words[1] | words[2] | words[3]) |
                                      (words[4] | words[5] | words[6] | words[7]);
            if ((any & kHighBits) != 0) {
                break;
            }
            i += 64;
        }
        if (i == size) {
            return i;
        }
        const unsigned char b = bytes[i];
        if (b < 0x80) {
            ++i;
            continue;
        }
        unsigned char low;
        unsigned char high;
        const int need = Lead(b, low, high);
        // A sequence takes need + 1 bytes, hence <=: with need 2 and two bytes left, the last one
        // is missing.
        if (need == 0 || size - i <= static_cast<std::size_t>(need)) {
            return i;
        }
        for (int k = 1; k <= need; ++k) {
            if (bytes[i + k] < low || bytes[i + k] > high) {
                return i;
            }
            low = 0x80;
            high = 0xBF;
        }
        i += static_cast<std::size_t>(need) + 1;
    }
}

// Writes to out without checking its room: the caller provides 3 * size + 6 bytes. The result can
// be 0, when the input only opens a sequence or adds to one.
std::size_t Decoder::Feed(const unsigned char* bytes, std::size_t size, unsigned char* out) {
    unsigned char* const start = out;
    std::size_t i = 0;
    switch (encoding_) {
        case Encoding::kUtf8:
            while (i < size) {
                if (need_ == 0) {
                    const std::size_t valid = ValidUtf8Prefix(bytes + i, size - i);
                    std::memcpy(out, bytes + i, valid);
                    out += valid;
                    i += valid;
                    if (i == size) {
                        break;
                    }
                    // What stopped the prefix is either a byte that cannot start a sequence,
                    // replaced at once, or a lead byte whose sequence is cut or ill-formed. The
                    // lead is kept, and the bytes after it are checked one at a time, in this call
                    // or a later one.
                    const unsigned char b = bytes[i++];
                    need_ = Lead(b, low_, high_);
                    if (need_ == 0) {
                        out += Put(out, kReplacement);
                        replaced_ = true;
                    } else {
                        open_[0] = b;
                        openSize_ = 1;
                    }
                    continue;
                }
                const unsigned char b = bytes[i];
                if (b < low_ || b > high_) {
                    // The open sequence is one ill-formed part; b starts afresh.
                    out += Put(out, kReplacement);
                    replaced_ = true;
                    need_ = 0;
                    openSize_ = 0;
                    // i has not moved, so b is read again with nothing open: E2 82 41 gives one
                    // U+FFFD and then 'A'.
                    continue;
                }
                ++i;
                open_[openSize_++] = b;
                low_ = 0x80;
                high_ = 0xBF;
                if (--need_ == 0) {
                    std::memcpy(out, open_, static_cast<std::size_t>(openSize_));
                    out += openSize_;
                    openSize_ = 0;
                }
            }
            break;
        case Encoding::kWindows1252:
            for (; i < size; ++i) {
                const unsigned char b = bytes[i];
                out += Put(out, b >= 0x80 && b <= 0x9F ? kHighControls[b - 0x80] : b);
            }
            break;
        case Encoding::kUtf16Le:
        case Encoding::kUtf16Be:
            for (; i < size; ++i) {
                if (openSize_ == 0) {
                    open_[0] = bytes[i];
                    openSize_ = 1;
                    continue;
                }
                openSize_ = 0;
                const auto unit = static_cast<char16_t>(encoding_ == Encoding::kUtf16Le
                                                            ? open_[0] | (bytes[i] << 8)
                                                            : (open_[0] << 8) | bytes[i]);
                const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
                if (surrogate_ != 0) {
                    const char16_t high = surrogate_;
                    surrogate_ = 0;
                    if (low) {
                        // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
                        out += Put(out, 0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00));
                        continue;
                    }
                    // The high surrogate lacks its low one and is replaced; the present unit is
                    // then handled on its own and may itself be a high one.
                    out += Put(out, kReplacement);
                    replaced_ = true;
                }
                if (unit >= 0xD800 && unit <= 0xDBFF) {
                    surrogate_ = unit;
                } else if (low) {
                    out += Put(out, kReplacement);
                    replaced_ = true;
                } else {
                    out += Put(out, unit);
                }
            }
            break;
    }
    return static_cast<std::size_t>(out - start);
}

void Decoder::Feed(const unsigned char* bytes, std::size_t size, std::string& out) {
    const std::size_t at = out.size();
    // Room for the worst case, cut back below: three bytes out for each byte in, as when
    // Windows-1252 0x80 becomes E2 82 AC, and six more for what an earlier call left open.
    out.resize(at + 3 * size + 6);
    const std::size_t wrote = Feed(bytes, size, reinterpret_cast<unsigned char*>(out.data() + at));
    out.resize(at + wrote);
}

std::size_t Decoder::Finish(unsigned char* out) {
    // An open UTF-8 sequence, a high surrogate or an odd byte: one U+FFFD, and
    // for UTF-16 with both a surrogate and an odd byte, one each.
    std::size_t wrote = 0;
    if (surrogate_ != 0) {
        wrote += Put(out + wrote, kReplacement);
        surrogate_ = 0;
    }
    if (openSize_ > 0) {
        wrote += Put(out + wrote, kReplacement);
        openSize_ = 0;
        need_ = 0;
    }
    // Keeps a replacement made in an earlier Feed on record even when nothing was open here.
    replaced_ = replaced_ || wrote > 0;
    return wrote;
}

std::string ValidUtf8(std::string_view text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    if (ValidUtf8Prefix(bytes, text.size()) == text.size()) {
        return std::string(text);
    }
    Decoder decoder(Encoding::kUtf8);
    std::string out;
    decoder.Feed(bytes, text.size(), out);
    // Finish writes at most two replacements of three bytes each, and for UTF-8 at most one.
    unsigned char tail[8];
    out.append(reinterpret_cast<const char*>(tail), decoder.Finish(tail));
    return out;
}

}  // namespace story
