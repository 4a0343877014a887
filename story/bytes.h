#pragma once

// Byte searches for the reader and the scans. Story lines are short and many,
// and a memchr call costs more than the search itself, so these are inline and
// go 16 bytes at a time where SSE2 is there (every x86-64).

#include <bit>
#include <cstddef>
#include <string_view>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace story {

// Index of the first byte equal to a or b in bytes[0, size), or size.
inline std::size_t FindEither(const char* bytes, std::size_t size, char a, char b) {
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i va = _mm_set1_epi8(a);
    const __m128i vb = _mm_set1_epi8(b);
    for (; size - i >= 16; i += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
        const int hits =
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(chunk, va), _mm_cmpeq_epi8(chunk, vb)));
        if (hits != 0) {
            return i + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(hits)));
        }
    }
#endif
    for (; i < size; ++i) {
        if (bytes[i] == a || bytes[i] == b) {
            break;
        }
    }
    return i;
}

// Index of the first byte equal to a, b or c in bytes[0, size), or size.
inline std::size_t FindAny(const char* bytes, std::size_t size, char a, char b, char c) {
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i va = _mm_set1_epi8(a);
    const __m128i vb = _mm_set1_epi8(b);
    const __m128i vc = _mm_set1_epi8(c);
    for (; size - i >= 16; i += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
        const __m128i ab = _mm_or_si128(_mm_cmpeq_epi8(chunk, va), _mm_cmpeq_epi8(chunk, vb));
        const int hits = _mm_movemask_epi8(_mm_or_si128(ab, _mm_cmpeq_epi8(chunk, vc)));
        if (hits != 0) {
            return i + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(hits)));
        }
    }
#endif
    for (; i < size; ++i) {
        if (bytes[i] == a || bytes[i] == b || bytes[i] == c) {
            break;
        }
    }
    return i;
}

// Index of the first `byte` in text at or after `from`, or npos.
inline std::size_t FindByte(std::string_view text, char byte, std::size_t from = 0) {
    const std::size_t size = text.size();
    std::size_t i = from;
#if defined(__SSE2__)
    const __m128i vbyte = _mm_set1_epi8(byte);
    for (; i + 16 <= size; i += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
        const int hits = _mm_movemask_epi8(_mm_cmpeq_epi8(chunk, vbyte));
        if (hits != 0) {
            return i + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(hits)));
        }
    }
#endif
    for (; i < size; ++i) {
        if (text[i] == byte) {
            return i;
        }
    }
    return std::string_view::npos;
}

}  // namespace story
