#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace story {

// Names numbered in the order they come, for FindWord. Open addressing under
// the keyed NameHash: no story can choose names that collide, and a flat
// table costs fewer cache misses than a node-based map. Each bucket keeps its
// name's hash, so a probe compares names only when the hashes agree.
class NameIndex {
public:
    void Clear();
    // The name's number, or -1.
    int Find(std::string_view name) const;
    // The name's number, the next one when it is new.
    int Add(std::string_view name);
    int Size() const { return static_cast<int>(names_.size()); }

private:
    // The low half of the hash places a name in any table that can be.
    struct Bucket {
        std::uint32_t hash;
        std::int32_t id;  // -1 when free
    };

    int Find(std::string_view name, std::uint32_t hash) const;
    void Grow();

    std::vector<std::string> names_;
    std::vector<Bucket> buckets_;  // a power of two long, at most half full
};

}  // namespace story
