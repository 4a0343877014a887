#include "nameindex.h"

#include <functional>

namespace story {

void NameIndex::Clear() {
    entries_.clear();
    buckets_.assign(buckets_.size(), -1);
}

std::size_t NameIndex::Home(std::string_view name) const {
    return std::hash<std::string_view>()(name) & (buckets_.size() - 1);
}

std::vector<std::int32_t>* NameIndex::Find(std::string_view name) {
    if (buckets_.empty()) {
        return nullptr;
    }
    const std::size_t mask = buckets_.size() - 1;
    for (std::size_t i = Home(name);; i = (i + 1) & mask) {
        const std::int32_t entry = buckets_[i];
        if (entry < 0) {
            return nullptr;
        }
        if (entries_[static_cast<std::size_t>(entry)].name == name) {
            return &entries_[static_cast<std::size_t>(entry)].indexes;
        }
    }
}

std::vector<std::int32_t>& NameIndex::operator[](std::string_view name) {
    if (std::vector<std::int32_t>* found = Find(name)) {
        return *found;
    }
    // At most half full, so a free bucket is never far.
    if ((entries_.size() + 1) * 2 > buckets_.size()) {
        Grow();
    }
    const std::size_t mask = buckets_.size() - 1;
    std::size_t i = Home(name);
    while (buckets_[i] >= 0) {
        i = (i + 1) & mask;
    }
    buckets_[i] = static_cast<std::int32_t>(entries_.size());
    entries_.push_back({std::string(name), {}});
    return entries_.back().indexes;
}

void NameIndex::Grow() {
    buckets_.assign(buckets_.empty() ? 64 : buckets_.size() * 2, -1);
    const std::size_t mask = buckets_.size() - 1;
    for (std::size_t e = 0; e < entries_.size(); ++e) {
        std::size_t i = Home(entries_[e].name);
        while (buckets_[i] >= 0) {
            i = (i + 1) & mask;
        }
        buckets_[i] = static_cast<std::int32_t>(e);
    }
}

}  // namespace story
