#include "wordtable.h"

#include <algorithm>
#include <functional>
#include <numeric>

#include "collation.h"
#include "errors.h"

namespace story {

void WordTable::Clear() {
    slots_.clear();
    order_.clear();
    where_.Clear();
    textOf_.clear();
    unplaced_ = -1;
    changed_ = false;
}

void WordTable::Add(std::string name) {
    if (Count() == kMaxEntries) {
        throw OutOfResources();
    }
    const int index = Count();
    if (sorted_ && unplaced_ < 0) {
        unplaced_ = index;
    }
    order_.push_back(static_cast<std::int32_t>(slots_.size()));
    const int id = where_.Add(name);
    textOf_.push_back(id);
    // The highest index yet, so the heap stays one.
    where_.List(id).push_back(index);
    slots_.push_back(std::move(name));
}

int WordTable::Count() const {
    return static_cast<int>(order_.size());
}

const std::string& WordTable::Get(int index) const {
    Place();
    return slots_.at(static_cast<std::size_t>(order_.at(static_cast<std::size_t>(index))));
}

void WordTable::Sort() {
    if (sorted_) {
        return;
    }
    sorted_ = true;
    if (Count() > 0) {
        unplaced_ = 0;
    }
    Place();
}

bool WordTable::IsSorted() const {
    return sorted_;
}

void WordTable::Put(int index, std::string text) {
    Place();
    std::string& entry =
        slots_.at(static_cast<std::size_t>(order_.at(static_cast<std::size_t>(index))));
    // The old text's heap keeps the index until FindWord drops it. Most
    // texts put are the used mark, whose number is kept.
    if (usedMark_ < 0 || usedMark_ >= where_.Size() || where_.Name(usedMark_) != kUsedMark) {
        usedMark_ = where_.Add(kUsedMark);
    }
    const int id = text == kUsedMark ? usedMark_ : where_.Add(text);
    textOf_[static_cast<std::size_t>(index)] = id;
    auto& at = where_.List(id);
    at.push_back(index);
    std::push_heap(at.begin(), at.end(), std::greater<>());
    entry = std::move(text);
    changed_ = true;
}

bool WordTable::Contains(std::string_view name) const {
    if (!changed_) {
        // Without a Put every heap holds just the entries of its text: any
        // holds one, and the heap need not be read, which costs the
        // collection pass a cache miss a blank.
        const int id = where_.Find(name);
        return id >= 0 && !where_.List(id).empty();
    }
    return Lowest(name) >= 0;
}

void WordTable::Reindex() const {
    for (int id = 0; id < where_.Size(); ++id) {
        where_.List(id).clear();
    }
    for (int i = 0; i < Count(); ++i) {
        // Ascending, so each heap is already a heap.
        where_.List(textOf_[static_cast<std::size_t>(i)]).push_back(i);
    }
    changed_ = false;
}

// Puts each entry added in sorted mode where inserting it at the upper bound
// of its name, in the order added, would have. When the entries before them
// are in order (no Put has disturbed it), that is a stable merge: CompareNames
// is a strict total order whose ties are decided by the bytes, so equal names
// are equal entries.
void WordTable::Place() const {
    if (unplaced_ < 0) {
        return;
    }
    const auto first = static_cast<std::ptrdiff_t>(unplaced_);
    unplaced_ = -1;
    std::vector<std::int32_t> at(order_.size());  // new index -> old index
    std::iota(at.begin(), at.end(), 0);
    const auto less = [this](std::int32_t a, std::int32_t b) {
        return CompareNames(slots_[static_cast<std::size_t>(order_[static_cast<std::size_t>(a)])],
                            slots_[static_cast<std::size_t>(order_[static_cast<std::size_t>(b)])]) <
               0;
    };
    const auto added = at.begin() + first;
    if (std::is_sorted(at.begin(), added, less)) {
        // Entries of one name are alike, and a story has few names against
        // many blanks (each per-occurrence blank is an entry): sort the names.
        std::vector<int> rank(static_cast<std::size_t>(where_.Size()), -1);
        std::vector<int> names;
        for (auto i = added; i != at.end(); ++i) {
            const std::int32_t id = textOf_[static_cast<std::size_t>(*i)];
            if (rank[static_cast<std::size_t>(id)] < 0) {
                rank[static_cast<std::size_t>(id)] = 0;
                names.push_back(id);
            }
        }
        std::sort(names.begin(), names.end(), [this](int a, int b) {
            return CompareNames(where_.Name(a), where_.Name(b)) < 0;
        });
        for (std::size_t r = 0; r < names.size(); ++r) {
            rank[static_cast<std::size_t>(names[r])] = static_cast<int>(r);
        }
        // Then a counting sort, which keeps the order added within a name.
        std::vector<std::size_t> start(names.size() + 1, 0);
        const auto rankOf = [this, &rank](std::int32_t index) {
            return static_cast<std::size_t>(
                rank[static_cast<std::size_t>(textOf_[static_cast<std::size_t>(index)])]);
        };
        for (auto i = added; i != at.end(); ++i) {
            ++start[rankOf(*i) + 1];
        }
        std::partial_sum(start.begin(), start.end(), start.begin());
        const std::vector<std::int32_t> unsorted(added, at.end());
        for (const std::int32_t index : unsorted) {
            added[static_cast<std::ptrdiff_t>(start[rankOf(index)]++)] = index;
        }
        std::inplace_merge(at.begin(), added, at.end(), less);
    } else {
        for (auto next = added; next != at.end(); ++next) {
            std::rotate(std::upper_bound(at.begin(), next, *next, less), next, next + 1);
        }
    }
    std::vector<std::int32_t> order(at.size());
    std::vector<std::int32_t> textOf(at.size());
    for (std::size_t i = 0; i < at.size(); ++i) {
        order[i] = order_[static_cast<std::size_t>(at[i])];
        textOf[i] = textOf_[static_cast<std::size_t>(at[i])];
    }
    order_ = std::move(order);
    textOf_ = std::move(textOf);
    Reindex();
}

// In whatever order the entries stand: their texts are known either way.
int WordTable::Lowest(std::string_view name) const {
    const int id = where_.Find(name);
    if (id < 0) {
        return -1;
    }
    auto& at = where_.List(id);
    while (!at.empty() && textOf_[static_cast<std::size_t>(at.front())] != id) {
        std::pop_heap(at.begin(), at.end(), std::greater<>());
        at.pop_back();
    }
    return at.empty() ? -1 : at.front();
}

int FindWord(const WordTable& table, const std::string& name) {
    table.Place();
    return table.Lowest(name);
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
