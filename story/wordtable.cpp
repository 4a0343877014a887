#include "wordtable.h"

#include <algorithm>
#include <functional>
#include <string_view>
#include <unordered_map>

#include "collation.h"
#include "errors.h"

namespace story {

void WordTable::Clear() {
    slots_.clear();
    order_.clear();
    where_.Clear();
    inOrder_ = sorted_;
}

void WordTable::Add(std::string name) {
    if (Count() == kMaxEntries) {
        throw OutOfResources();
    }
    const auto slot = static_cast<std::int32_t>(slots_.size());
    if (!sorted_) {
        // Unsorted, the table index and the slot are the same.
        // The new index is the largest, so appending keeps the heap a heap.
        slots_.push_back(std::move(name));
        order_.push_back(slot);
        where_[slots_.back()].push_back(slot);
        return;
    }
    const auto place = std::upper_bound(
        order_.begin(), order_.end(), name,
        [this](const std::string& n, std::int32_t s) { return CompareNames(n, slots_[s]) < 0; });
    const auto index = place - order_.begin();
    slots_.push_back(std::move(name));
    order_.insert(order_.begin() + index, slot);
    // Only after a Put; a run clears the table before it adds.
    if (!inOrder_) {
        IndexAll();
    }
}

int WordTable::Count() const {
    return static_cast<int>(order_.size());
}

const std::string& WordTable::Get(int index) const {
    return slots_.at(static_cast<std::size_t>(order_.at(static_cast<std::size_t>(index))));
}

void WordTable::Sort() {
    if (sorted_) {
        return;
    }
    // Entries of one name are alike, and a story has few names against many
    // blanks (each per-occurrence blank is an entry): sort the names only.
    std::unordered_map<std::string_view, std::vector<std::int32_t>> byName;
    for (const std::int32_t slot : order_) {
        byName[slots_[slot]].push_back(slot);
    }
    std::vector<const decltype(byName)::value_type*> names;
    names.reserve(byName.size());
    for (const auto& entry : byName) {
        names.push_back(&entry);
    }
    std::sort(names.begin(), names.end(),
              [](const auto* a, const auto* b) { return CompareNames(a->first, b->first) < 0; });
    order_.clear();
    for (const auto* name : names) {
        order_.insert(order_.end(), name->second.begin(), name->second.end());
    }
    sorted_ = true;
    inOrder_ = true;
    where_.Clear();
}

bool WordTable::IsSorted() const {
    return sorted_;
}

void WordTable::Put(int index, std::string text) {
    std::string& entry =
        slots_.at(static_cast<std::size_t>(order_.at(static_cast<std::size_t>(index))));
    if (inOrder_) {
        inOrder_ = false;
        IndexAll();
    }
    // The old text's heap keeps the index until FindWord drops it.
    auto& at = where_[text];
    at.push_back(index);
    std::push_heap(at.begin(), at.end(), std::greater<>());
    entry = std::move(text);
}

void WordTable::IndexAll() {
    where_.Clear();
    for (int i = 0; i < Count(); ++i) {
        // Ascending, so each heap is already a heap.
        where_[slots_[order_[i]]].push_back(i);
    }
}

int FindWord(const WordTable& table, const std::string& name) {
    if (table.inOrder_) {
        const auto& slots = table.slots_;
        const auto found = std::lower_bound(table.order_.begin(), table.order_.end(), name,
                                            [&slots](std::int32_t s, const std::string& n) {
                                                return CompareNames(slots[s], n) < 0;
                                            });
        if (found != table.order_.end() && slots[*found] == name) {
            return static_cast<int>(found - table.order_.begin());
        }
        return -1;
    }
    std::vector<std::int32_t>* found = table.where_.Find(name);
    if (found == nullptr) {
        return -1;
    }
    auto& at = *found;
    while (!at.empty() && table.Get(at.front()) != name) {
        std::pop_heap(at.begin(), at.end(), std::greater<>());
        at.pop_back();
    }
    return at.empty() ? -1 : at.front();
}

void AnswerTable::Clear() {
    answers_.clear();
}

void AnswerTable::Add(std::string answer) {
    if (Count() == WordTable::kMaxEntries) {
        throw OutOfResources();
    }
    answers_.push_back(std::move(answer));
}

int AnswerTable::Count() const {
    return static_cast<int>(answers_.size());
}

const std::string& AnswerTable::Get(int index) const {
    return answers_.at(static_cast<std::size_t>(index));
}

}  // namespace story
