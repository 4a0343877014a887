#pragma once

// The byte search behind the reader and the scans: line ends and brackets.
// Story lines are short and many, so it is inline; where the compiler targets
// SSE2 it looks at 16 bytes a step, elsewhere it is the plain loop.

#include <bit>
#include <cstddef>
#include <string_view>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace story {

// Index of the first byte equal to any of `wanted` in bytes[0, size), or size:
// a byte at a time.
template <typename... Bytes>
inline std::size_t FindFirstOfPlain(const char* bytes, std::size_t size, Bytes... wanted) {
    std::size_t i = 0;
    while (i < size && !((bytes[i] == wanted) || ...)) {
        ++i;
    }
    return i;
}

#if defined(__SSE2__)
// The same, 16 bytes a step.
template <typename... Bytes>
inline std::size_t FindFirstOfSse2(const char* bytes, std::size_t size, Bytes... wanted) {
    if (size < 16) {
        return FindFirstOfPlain(bytes, size, wanted...);
    }
    const auto hitsAt = [=](std::size_t at) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at));
        return static_cast<unsigned>(
            _mm_movemask_epi8((... | _mm_cmpeq_epi8(chunk, _mm_set1_epi8(wanted)))));
    };
    std::size_t i = 0;
    for (; size - i >= 16; i += 16) {
        if (const unsigned hits = hitsAt(i); hits != 0) {
            return i + static_cast<std::size_t>(std::countr_zero(hits));
        }
    }
    if (i == size) {
        return size;
    }
    // The last bytes in one step that ends at `size`, its first bits (bytes
    // searched already) shifted out: no branch a byte for the tail.
    const unsigned hits = hitsAt(size - 16) >> (16 - (size - i));
    return hits != 0 ? i + static_cast<std::size_t>(std::countr_zero(hits)) : size;
}
#endif

template <typename... Bytes>
inline std::size_t FindFirstOf(const char* bytes, std::size_t size, Bytes... wanted) {
#if defined(__SSE2__)
    return FindFirstOfSse2(bytes, size, wanted...);
#else
    return FindFirstOfPlain(bytes, size, wanted...);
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
