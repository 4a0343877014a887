/*
 * Numbers names through a linear-probing table whose buckets hold indexes into names_. Add looks
 * the name up, grows the table if needed, then claims the first free bucket. Names are never
 * removed singly, so a free bucket ends a probe and proves the name absent.
 */
#include "story/nameindex.h"

#include "story/namehash.h"

namespace story {

void NameIndex::Clear() {
    names_.clear();
    // Keeps the table's length, so refilling it need not grow it again.
    buckets_.assign(buckets_.size(), Bucket{0, -1});
}

int NameIndex::Find(std::string_view name) const {
    return buckets_.empty() ? -1 : Find(name, static_cast<std::uint32_t>(NameHash(name)));
}

// Needs a non-empty table: the mask of an empty one would wrap around.
int NameIndex::Find(std::string_view name, std::uint32_t hash) const {
    const std::size_t mask = buckets_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Bucket& bucket = buckets_[i];
        if (bucket.id < 0) {
            return -1;
        }
        if (bucket.hash == hash && names_[static_cast<std::size_t>(bucket.id)] == name) {
            return bucket.id;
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
    // With 64 buckets, the 33rd name makes 66 and doubles the table.
    if ((names_.size() + 1) * 2 > buckets_.size()) {
        Grow();
    }
    const std::size_t mask = buckets_.size() - 1;
    std::size_t i = hash & mask;
    while (buckets_[i].id >= 0) {
        i = (i + 1) & mask;
    }
    const auto id = static_cast<std::int32_t>(names_.size());
    buckets_[i] = {hash, id};
    names_.emplace_back(name);
    return id;
}

void NameIndex::Grow() {
    std::vector<Bucket> old = std::move(buckets_);
    buckets_.assign(old.empty() ? 64 : old.size() * 2, Bucket{0, -1});
    const std::size_t mask = buckets_.size() - 1;
    for (const Bucket& bucket : old) {
        if (bucket.id < 0) {
            continue;
        }
        // The stored hash suffices to place it again; its id stays the same.
        std::size_t i = bucket.hash & mask;
        while (buckets_[i].id >= 0) {
            i = (i + 1) & mask;
        }
        buckets_[i] = bucket;
    }
}

}  // namespace story
