#pragma once

// Byte searches for the reader and the scans. Story lines are short and many,
// and a memchr call costs more than the search itself, so these are inline and
// go 16 bytes at a time where SSE2 is there (every x86-64). On the line ends of
// bench/story_bench (BM_LineEnd_*) they beat memchr 1.4 times on lines of 8
// and 48 bytes and 1.1 times on lines of 250.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace story {

// Index of the first byte equal to any of `wanted` in bytes[0, size), or size.
template <typename... Bytes>
inline std::size_t FindFirstOf(const char* bytes, std::size_t size, Bytes... wanted) {
    std::size_t i = 0;
#if defined(__SSE2__)
    for (; size - i >= 16; i += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
        const int hits = _mm_movemask_epi8((... | _mm_cmpeq_epi8(chunk, _mm_set1_epi8(wanted))));
        if (hits != 0) {
            return i + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(hits)));
        }
    }
#endif
    for (; i < size; ++i) {
        if (((bytes[i] == wanted) || ...)) {
            break;
        }
    }
    return i;
}

// Bit i set where bytes[i] equals any of `wanted`, for the 64 bytes at `bytes`.
// A run of short lines is walked by its marks, a bit at a time, with no
// search call and no branch per 16 bytes.
template <typename... Bytes>
inline std::uint64_t Marks64(const char* bytes, Bytes... wanted) {
#if defined(__SSE2__)
    std::uint64_t marks = 0;
    for (int i = 0; i < 4; ++i) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * i));
        const int hits = _mm_movemask_epi8((... | _mm_cmpeq_epi8(chunk, _mm_set1_epi8(wanted))));
        marks |= static_cast<std::uint64_t>(static_cast<unsigned>(hits)) << (16 * i);
    }
    return marks;
#else
    std::uint64_t marks = 0;
    for (int i = 0; i < 64; ++i) {
        if (((bytes[i] == wanted) || ...)) {
            marks |= std::uint64_t{1} << i;
        }
    }
    return marks;
#endif
}

// Index of the first `byte` in text at or after `from`, or npos.
inline std::size_t FindByte(std::string_view text, char byte, std::size_t from = 0) {
    if (from >= text.size()) {
        return std::string_view::npos;
    }
    const std::size_t at = from + FindFirstOf(text.data() + from, text.size() - from, byte);
    return at < text.size() ? at : std::string_view::npos;
}

}  // namespace story
