#include "encoding.h"

#include <cstdint>
#include <cstring>

namespace story {

namespace {

constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

// U+0080 to U+009F in Windows-1252, for the bytes 0x80 to 0x9F.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

bool Utf8Validator::Feed(const unsigned char* bytes, std::size_t size) {
    std::size_t i = 0;
    while (valid_ && i < size) {
        if (pending_ == 0) {
            // Stories are mostly ASCII: skip it 32 bytes at a time.
            while (size - i >= 32) {
                std::uint64_t words[4];
                std::memcpy(words, bytes + i, sizeof words);
                if (((words[0] | words[1] | words[2] | words[3]) & kHighBits) != 0) {
                    break;
                }
                i += 32;
            }
            if (i == size) {
                break;
            }
            const unsigned char b = bytes[i++];
            if (b < 0x80) {
                continue;
            }
            low_ = 0x80;
            high_ = 0xBF;
            if (b >= 0xC2 && b <= 0xDF) {
                pending_ = 1;
            } else if (b >= 0xE0 && b <= 0xEF) {
                pending_ = 2;
                if (b == 0xE0) {
                    low_ = 0xA0;  // overlong below U+0800
                } else if (b == 0xED) {
                    high_ = 0x9F;  // surrogates
                }
            } else if (b >= 0xF0 && b <= 0xF4) {
                pending_ = 3;
                if (b == 0xF0) {
                    low_ = 0x90;  // overlong below U+10000
                } else if (b == 0xF4) {
                    high_ = 0x8F;  // above U+10FFFF
                }
            } else {
                valid_ = false;
            }
        } else {
            const unsigned char b = bytes[i++];
            if (b < low_ || b > high_) {
                valid_ = false;
            }
            low_ = 0x80;
            high_ = 0xBF;
            --pending_;
        }
    }
    return valid_;
}

void AppendWindows1252(std::string& out, unsigned char byte) {
    char32_t cp = byte;
    if (byte >= 0x80 && byte <= 0x9F) {
        cp = kHighControls[byte - 0x80];
    }
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

}  // namespace story
