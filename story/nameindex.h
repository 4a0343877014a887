#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace story {

// Name -> a list of table indexes, for FindWord. Open addressing: these
// lookups are most of a table's time in a run, and a node-based map costs a
// cache miss at every hop.
class NameIndex {
public:
    void Clear();
    // The list for name, or nullptr.
    std::vector<std::int32_t>* Find(std::string_view name);
    // The list for name, made empty when there is none; valid until the next call.
    std::vector<std::int32_t>& operator[](std::string_view name);

private:
    struct Entry {
        std::string name;
        std::vector<std::int32_t> indexes;
    };

    std::size_t Home(std::string_view name) const;
    void Grow();

    std::vector<Entry> entries_;
    std::vector<std::int32_t> buckets_;  // entry numbers, -1 when free; a power of two long
};

}  // namespace story
