#include "nameindex.h"

#include <cstring>

#include "namehash.h"

namespace story {

void NameIndex::Clear() {
    entries_.clear();
    buckets_.assign(buckets_.size(), Bucket{0, -1});
}

int NameIndex::Find(std::string_view name) const {
    return buckets_.empty() ? -1 : Find(name, static_cast<std::uint32_t>(NameHash(name)));
}

namespace {

// The first and the last Word of two texts of one size, which together
// cover texts of one to two Words.
template <typename Word>
bool SameEnds(const char* a, const char* b, std::size_t size) {
    Word a0, a1, b0, b1;
    std::memcpy(&a0, a, sizeof(Word));
    std::memcpy(&b0, b, sizeof(Word));
    std::memcpy(&a1, a + size - sizeof(Word), sizeof(Word));
    std::memcpy(&b1, b + size - sizeof(Word), sizeof(Word));
    return ((a0 ^ b0) | (a1 ^ b1)) == 0;
}

// Names are a few bytes: compared in place, they cost less than a memcmp call.
bool SameName(const std::string& held, std::string_view name) {
    const std::size_t size = name.size();
    if (held.size() != size) {
        return false;
    }
    if (size >= 8 && size <= 16) {
        return SameEnds<std::uint64_t>(held.data(), name.data(), size);
    }
    if (size >= 4 && size < 8) {
        return SameEnds<std::uint32_t>(held.data(), name.data(), size);
    }
    return std::memcmp(held.data(), name.data(), size) == 0;
}

}  // namespace

int NameIndex::Find(std::string_view name, std::uint32_t hash) const {
    const std::size_t mask = buckets_.size() - 1;
    const Bucket* buckets = buckets_.data();
    const Entry* entries = entries_.data();
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Bucket& bucket = buckets[i];
        if (bucket.entry < 0) {
            return -1;
        }
        if (bucket.hash == hash && SameName(entries[bucket.entry].name, name)) {
            return bucket.entry;
        }
    }
}

int NameIndex::Add(std::string_view name) {
    const auto hash = static_cast<std::uint32_t>(NameHash(name));
    if (!buckets_.empty()) {
        if (const int found = Find(name, hash); found >= 0) {
            return found;
        }
    }
    if ((entries_.size() + 1) * 2 > buckets_.size()) {
        Grow();
    }
    const std::size_t mask = buckets_.size() - 1;
    std::size_t i = hash & mask;
    while (buckets_[i].entry >= 0) {
        i = (i + 1) & mask;
    }
    const auto id = static_cast<std::int32_t>(entries_.size());
    buckets_[i] = {hash, id};
    entries_.push_back({std::string(name), {}});
    return id;
}

void NameIndex::Grow() {
    std::vector<Bucket> old = std::move(buckets_);
    buckets_.assign(old.empty() ? 64 : old.size() * 2, Bucket{0, -1});
    const std::size_t mask = buckets_.size() - 1;
    for (const Bucket& bucket : old) {
        if (bucket.entry < 0) {
            continue;
        }
        std::size_t i = bucket.hash & mask;
        while (buckets_[i].entry >= 0) {
            i = (i + 1) & mask;
        }
        buckets_[i] = bucket;
    }
}

}  // namespace story
