/*
 * Hashes a name by mixing a key into four state words, absorbing the name eight bytes at a time,
 * and folding the state into one value after three closing rounds. The key lasts as long as the
 * process, so equal names agree within a run but not across runs. Hashes must therefore not be
 * stored.
 */
#include "story/namehash.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <random>

namespace story {

namespace {

struct Key {
    std::uint64_t k0;
    std::uint64_t k1;
};

Key RandomKey() {
    std::random_device device;
    // The device yields 32 bits a call, so two calls fill a word.
    const auto word = [&device] { return (static_cast<std::uint64_t>(device()) << 32) | device(); };
    return {word(), word()};
}

[[gnu::always_inline]] inline void Round(std::uint64_t& v0, std::uint64_t& v1, std::uint64_t& v2,
                                         std::uint64_t& v3) {
    v0 += v1;
    v1 = std::rotl(v1, 13);
    v1 ^= v0;
    v0 = std::rotl(v0, 32);
    v2 += v3;
    v3 = std::rotl(v3, 16);
    v3 ^= v2;
    v0 += v3;
    v3 = std::rotl(v3, 21);
    v3 ^= v0;
    v2 += v1;
    v1 = std::rotl(v1, 17);
    v1 ^= v2;
    v2 = std::rotl(v2, 32);
}

}  // namespace

std::size_t NameHash(std::string_view name) {
    // Drawn on the first call; the language makes this initialization thread-safe.
    static const Key key = RandomKey();
    std::uint64_t v0 = key.k0 ^ 0x736f6d6570736575ULL;
    std::uint64_t v1 = key.k1 ^ 0x646f72616e646f6dULL;
    std::uint64_t v2 = key.k0 ^ 0x6c7967656e657261ULL;
    std::uint64_t v3 = key.k1 ^ 0x7465646279746573ULL;
    const auto* bytes = reinterpret_cast<const unsigned char*>(name.data());
    const std::size_t size = name.size();
    std::size_t i = 0;
    for (; size - i >= 8; i += 8) {
        std::uint64_t m;
        std::memcpy(&m, bytes + i, 8);  // little-endian, as on every machine we build for
        v3 ^= m;
        Round(v0, v1, v2, v3);
        v0 ^= m;
    }
    // The top byte holds the size modulo 256, the lower ones the 0 to 7 bytes left over: "abc"
    // gives 0x0300000000636261.
    std::uint64_t last = static_cast<std::uint64_t>(size) << 56;
    for (std::size_t k = 0; i + k < size; ++k) {
        last |= static_cast<std::uint64_t>(bytes[i + k]) << (8 * k);
    }
    v3 ^= last;
    Round(v0, v1, v2, v3);
    v0 ^= last;
    v2 ^= 0xff;
    Round(v0, v1, v2, v3);
    Round(v0, v1, v2, v3);
    Round(v0, v1, v2, v3);
    return static_cast<std::size_t>(v0 ^ v1 ^ v2 ^ v3);
}

}  // namespace story
