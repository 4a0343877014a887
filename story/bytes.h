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
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace story {

// Index of the first byte equal to any of `wanted` in bytes[0, size), or size.
template <typename... Bytes>
inline std::size_t FindFirstOf(const char* bytes, std::size_t size, Bytes... wanted) {
    std::size_t i = 0;
#if defined(__SSE2__)
    const auto hitsAt = [=](std::size_t at) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at));
        return static_cast<unsigned>(
            _mm_movemask_epi8((... | _mm_cmpeq_epi8(chunk, _mm_set1_epi8(wanted)))));
    };
    for (; size - i >= 16; i += 16) {
        if (const unsigned hits = hitsAt(i); hits != 0) {
            return i + static_cast<std::size_t>(std::countr_zero(hits));
        }
    }
    // The rest in one step that overlaps the bytes already searched: a byte
    // at a time costs a branch each (2 ms of 97 on the two-blank story).
    if (i < size && size >= 16) {
        const unsigned hits = hitsAt(size - 16) >> (16 - (size - i));
        return hits != 0 ? i + static_cast<std::size_t>(std::countr_zero(hits)) : size;
    }
#endif
    for (; i < size; ++i) {
        if (((bytes[i] == wanted) || ...)) {
            break;
        }
    }
    return i;
}

// Where the CRs, LFs and "[" are among the 64 bytes at `bytes`: bit i stands
// for bytes[i]. A run of short lines is walked by these, with no search call
// and no branch per 16 bytes.
struct LineMarks {
    std::uint64_t cr;
    std::uint64_t lf;
    std::uint64_t bracket;
};

inline LineMarks FindLineMarks(const char* bytes) {
    LineMarks marks{0, 0, 0};
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i bracket = _mm_set1_epi8('[');
    const auto bits = [](__m128i chunk, __m128i byte, int shift) {
        return static_cast<std::uint64_t>(
                   static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, byte))))
               << shift;
    };
    for (int i = 0; i < 4; ++i) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * i));
        marks.cr |= bits(chunk, cr, 16 * i);
        marks.lf |= bits(chunk, lf, 16 * i);
        marks.bracket |= bits(chunk, bracket, 16 * i);
    }
#else
    for (int i = 0; i < 64; ++i) {
        const std::uint64_t bit = std::uint64_t{1} << i;
        marks.cr |= bytes[i] == '\r' ? bit : 0;
        marks.lf |= bytes[i] == '\n' ? bit : 0;
        marks.bracket |= bytes[i] == '[' ? bit : 0;
    }
#endif
    return marks;
}

#if defined(__x86_64__) && defined(__GNUC__)
#define STORY_HAS_AVX2_MARKS 1
// The same, 32 bytes at a time, for processors that have AVX2 (asked at run time).
[[gnu::target("avx2")]] inline LineMarks FindLineMarksAvx2(const char* bytes) {
    const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes));
    const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + 32));
    const __m256i cr = _mm256_set1_epi8('\r');
    const __m256i lf = _mm256_set1_epi8('\n');
    const __m256i bracket = _mm256_set1_epi8('[');
    // No lambda: it would not take the target of this function.
    LineMarks marks;
    marks.cr = static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(low, cr))) |
               static_cast<std::uint64_t>(
                   static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(high, cr))))
                   << 32;
    marks.lf = static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(low, lf))) |
               static_cast<std::uint64_t>(
                   static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(high, lf))))
                   << 32;
    marks.bracket = static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(low, bracket))) |
                    static_cast<std::uint64_t>(static_cast<unsigned>(
                        _mm256_movemask_epi8(_mm256_cmpeq_epi8(high, bracket))))
                        << 32;
    return marks;
}
#endif

// Index of the first `byte` in text at or after `from`, or npos.
inline std::size_t FindByte(std::string_view text, char byte, std::size_t from = 0) {
    if (from >= text.size()) {
        return std::string_view::npos;
    }
    const std::size_t at = from + FindFirstOf(text.data() + from, text.size() - from, byte);
    return at < text.size() ? at : std::string_view::npos;
}

}  // namespace story
