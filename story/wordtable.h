#pragma once

#include <cstdint>
#include <string>
#include <string_view>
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
    // Whether FindWord would find the name; cheap also while Adds in sorted mode go on.
    bool Contains(std::string_view name) const;

private:
    friend int FindWord(const WordTable& table, const std::string& name);

    void Reindex() const;
    void Place() const;
    int Lowest(std::string_view name) const;

    std::vector<std::string> slots_;  // entries in the order added; they never move
    // table index -> slot, and -> the number of its text. Mutable for Place.
    mutable std::vector<std::int32_t> order_;
    mutable std::vector<std::int32_t> textOf_;
    bool sorted_ = false;
    // The one lookup structure: every text an entry holds or held, numbered,
    // with a min-heap of the indexes that hold or held it. An index whose
    // entry has changed since is dropped when it comes to the top.
    mutable NameIndex where_;
    int usedMark_ = -1;  // the number of kUsedMark, once put
    // Adds in sorted mode append; the entries from this index on are put at
    // their sorted places when an index is next asked for, all at once:
    // inserting each in turn would move half the table every time. -1: none.
    mutable int unplaced_ = -1;
    // A Put since where_ was built: some of its indexes may be out of date.
    mutable bool changed_ = false;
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
