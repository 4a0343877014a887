#pragma once

#include <string>
#include <vector>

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
};

}  // namespace story
