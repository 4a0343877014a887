#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "story/nameindex.h"

namespace story {

// The blanks to be asked, one entry per prompt.
class WordTable {
public:
    static constexpr int kMaxEntries = 32767;
    static constexpr const char* kUsedMark = "/";

    void Clear();
    // Appends, or in sorted mode inserts after every entry that sorts before
    // it or with it. Throws OutOfResources when full.
    void Add(std::string name);
    int Count() const;
    // Not const: entries added in sorted mode are put at their places when
    // the table is next read, all at once (see Place).
    const std::string& Get(int index);
    // Switches to sorted mode for good.
    void Sort();
    // Replaces an entry in place; nothing moves, even in sorted mode.
    void Put(int index, std::string text);
    // Whether FindWord would find the name, without putting entries at their places.
    bool Contains(std::string_view name) const;

private:
    friend int FindWord(WordTable& table, std::string_view name);

    void Place();
    void Reindex();
    int TextId(std::string_view text);

    std::vector<std::string> entries_;   // in table order, but for the unplaced ones
    std::vector<std::int32_t> textIds_;  // each entry's text, by its number in texts_
    // Every text an entry holds or held, numbered. By number: the indexes
    // that hold or held it, a min-heap, and the lowest that holds it, or -1.
    NameIndex texts_;
    std::vector<std::vector<std::int32_t>> holders_;
    std::vector<std::int32_t> lowest_;
    bool sorted_ = false;
    // Entries from this index on were added in sorted mode and stand where
    // they were appended: Place moves them. -1 when there are none.
    int firstUnplaced_ = -1;
};

// Lowest index whose entry equals name exactly, or -1.
int FindWord(WordTable& table, std::string_view name);

// The answers, entry for entry with the WordTable.
class AnswerTable {
public:
    void Clear();
    // Throws OutOfResources when full.
    void Add(std::string answer);
    int Count() const;
    const std::string& Get(int index) const;

private:
    std::vector<std::string> answers_;
};

}  // namespace story
