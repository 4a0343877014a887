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
    int Lowest(std::string_view name) const;

    std::vector<std::string> slots_;   // entries in the order added; they never move
    std::vector<std::int32_t> order_;  // table index -> slot
    bool sorted_ = false;
    // The one lookup structure: every text an entry holds or held, numbered,
    // with a min-heap of the indexes that hold or held it. An index whose
    // entry has changed since is dropped when it comes to the top.
    mutable NameIndex where_;
    std::vector<std::int32_t> textOf_;  // table index -> the number of its text
    int usedMark_ = -1;                 // the number of kUsedMark, once put
    // An Add in sorted mode before the last entry moves the entries after it:
    // the indexes in where_ are then out of date, its texts not, until a lookup
    // by index builds it again. Between runs a table is cleared, so this is
    // once a run.
    mutable bool moved_ = false;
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
