#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "nameindex.h"

namespace story {

// The blanks to be asked, one entry per prompt.
class WordTable {
public:
    static constexpr int kMaxEntries = 32767;
    static constexpr const char* kUsedMark = "/";

    void Clear();
    // Appends, or inserts at the sorted place once sorted. Throws OutOfResources when full.
    void Add(std::string name);
    int Count() const;
    const std::string& Get(int index) const;
    // Switches to sorted mode for good.
    void Sort();
    bool IsSorted() const;
    // Replaces an entry in place; nothing moves, even in sorted mode.
    void Put(int index, std::string text);

private:
    friend int FindWord(const WordTable& table, const std::string& name);
    void IndexAll();

    std::vector<std::string> slots_;   // entries in the order added; they never move
    std::vector<std::int32_t> order_;  // table index -> slot
    bool sorted_ = false;
    // While the entries really are in sorted order (sorted mode, no Put since
    // the last Clear) a binary search finds a name. Otherwise where_ holds, for
    // every entry text, a min-heap of the indexes that held it; an index whose
    // entry has since changed is dropped when it comes to the top.
    bool inOrder_ = false;
    mutable NameIndex where_;
};

// Lowest index whose entry equals name exactly, or -1.
int FindWord(const WordTable& table, const std::string& name);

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
