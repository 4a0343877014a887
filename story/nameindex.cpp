#include "nameindex.h"

#include "namehash.h"

namespace story {

void NameIndex::Clear() {
    entries_.clear();
    buckets_.assign(buckets_.size(), Bucket{0, -1});
}

std::vector<std::int32_t>* NameIndex::Find(std::string_view name) {
    return buckets_.empty() ? nullptr : Find(name, NameHash(name));
}

std::vector<std::int32_t>* NameIndex::Find(std::string_view name, std::uint64_t hash) {
    const std::size_t mask = buckets_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Bucket& bucket = buckets_[i];
        if (bucket.entry < 0) {
            return nullptr;
        }
        Entry& entry = entries_[static_cast<std::size_t>(bucket.entry)];
        if (bucket.hash == hash && entry.name == name) {
            return &entry.indexes;
        }
    }
}

std::vector<std::int32_t>& NameIndex::operator[](std::string_view name) {
    const std::uint64_t hash = NameHash(name);
    if (!buckets_.empty()) {
        if (std::vector<std::int32_t>* found = Find(name, hash)) {
            return *found;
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
    buckets_[i] = {hash, static_cast<std::int32_t>(entries_.size())};
    entries_.push_back({std::string(name), {}});
    return entries_.back().indexes;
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
