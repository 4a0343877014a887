#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace story {

// Name -> a list of table indexes, for FindWord. Open addressing under the
// keyed NameHash: no story can choose names that collide, and a flat table
// costs fewer cache misses than a node-based map. Each bucket keeps its
// name's hash, so a probe compares names only when the hashes agree.
class NameIndex {
public:
    void Clear();
    // The list for name, or nullptr.
    std::vector<std::int32_t>* Find(std::string_view name);
    // The list for name, made empty when there is none; valid until the next call.
    std::vector<std::int32_t>& operator[](std::string_view name);
    // Every name in the index with its list, in no particular order.
    template <typename Visit>
    void ForEach(Visit visit) const {
        for (const Entry& entry : entries_) {
            visit(entry.name, entry.indexes);
        }
    }

private:
    struct Entry {
        std::string name;
        std::vector<std::int32_t> indexes;
    };
    struct Bucket {
        std::uint64_t hash;
        std::int32_t entry;  // -1 when free
    };

    std::vector<std::int32_t>* Find(std::string_view name, std::uint64_t hash);
    void Grow();

    std::vector<Entry> entries_;
    std::vector<Bucket> buckets_;  // a power of two long, at most half full
};

}  // namespace story
