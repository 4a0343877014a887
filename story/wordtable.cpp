#include "wordtable.h"

#include <algorithm>
#include <functional>

#include "collation.h"
#include "errors.h"

namespace story {

void WordTable::Clear() {
    slots_.clear();
    order_.clear();
    where_.Clear();
    moved_ = false;
    changed_ = false;
}

void WordTable::Add(std::string name) {
    if (Count() == kMaxEntries) {
        throw OutOfResources();
    }
    const auto slot = static_cast<std::int32_t>(slots_.size());
    auto index = static_cast<std::int32_t>(order_.size());
    if (sorted_) {
        index = static_cast<std::int32_t>(
            std::upper_bound(order_.begin(), order_.end(), name,
                             [this](const std::string& n, std::int32_t s) {
                                 return CompareNames(n, slots_[s]) < 0;
                             }) -
            order_.begin());
        moved_ = moved_ || index < Count();
    }
    order_.insert(order_.begin() + index, slot);
    auto& at = where_[name];
    at.push_back(index);
    std::push_heap(at.begin(), at.end(), std::greater<>());
    slots_.push_back(std::move(name));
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
    Reindex();
    using Name = std::pair<std::string_view, const std::vector<std::int32_t>*>;
    std::vector<Name> names;
    where_.ForEach([&names](const std::string& name, const std::vector<std::int32_t>& indexes) {
        names.emplace_back(name, &indexes);
    });
    std::sort(names.begin(), names.end(),
              [](const Name& a, const Name& b) { return CompareNames(a.first, b.first) < 0; });
    std::vector<std::int32_t> sorted;
    sorted.reserve(order_.size());
    for (const Name& name : names) {
        // Built in ascending order, so in the order the entries were added.
        for (const std::int32_t index : *name.second) {
            sorted.push_back(order_[static_cast<std::size_t>(index)]);
        }
    }
    order_ = std::move(sorted);
    sorted_ = true;
    Reindex();
}

bool WordTable::IsSorted() const {
    return sorted_;
}

void WordTable::Put(int index, std::string text) {
    std::string& entry =
        slots_.at(static_cast<std::size_t>(order_.at(static_cast<std::size_t>(index))));
    if (moved_) {
        Reindex();
    }
    // The old text's heap keeps the index until FindWord drops it.
    auto& at = where_[text];
    at.push_back(index);
    std::push_heap(at.begin(), at.end(), std::greater<>());
    entry = std::move(text);
    changed_ = true;
}

bool WordTable::Contains(std::string_view name) const {
    if (moved_ && !changed_) {
        // Every heap holds just the entries of its text, at indexes out of date.
        const std::vector<std::int32_t>* found = where_.Find(name);
        return found != nullptr && !found->empty();
    }
    return FindWord(*this, std::string(name)) >= 0;
}

void WordTable::Reindex() const {
    where_.Clear();
    for (int i = 0; i < Count(); ++i) {
        // Ascending, so each heap is already a heap.
        where_[Get(i)].push_back(i);
    }
    moved_ = false;
    changed_ = false;
}

int FindWord(const WordTable& table, const std::string& name) {
    if (table.moved_) {
        table.Reindex();
    }
    std::vector<std::int32_t>* found = table.where_.Find(name);
    if (found == nullptr) {
        return -1;
    }
    auto& at = *found;
    const auto& slots = table.slots_;
    const auto& order = table.order_;
    while (!at.empty() &&
           slots[static_cast<std::size_t>(order[static_cast<std::size_t>(at.front())])] != name) {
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
