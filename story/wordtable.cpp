#include "story/wordtable.h"

#include <algorithm>
#include <functional>
#include <numeric>

#include "story/collation.h"
#include "story/errors.h"

namespace story {

namespace {

// The limit is written out in the text, for the translators.
static_assert(WordTable::kMaxEntries == 32767);
OutOfResources TableFull() {
    return OutOfResources(
        {{"The story asks for more than 32,767 words, more than the game can keep."}});
}

}  // namespace

void WordTable::Clear() {
    entries_.clear();
    textIds_.clear();
    texts_.Clear();
    holders_.clear();
    lowest_.clear();
    firstUnplaced_ = -1;
}

// The text's number, with room for what is kept by number.
int WordTable::TextId(std::string_view text) {
    const int id = texts_.Add(text);
    if (static_cast<std::size_t>(id) == holders_.size()) {
        holders_.emplace_back();
        lowest_.push_back(-1);
    }
    return id;
}

void WordTable::Add(std::string name) {
    if (Count() == kMaxEntries) {
        throw TableFull();
    }
    const int index = Count();
    if (sorted_ && firstUnplaced_ < 0) {
        firstUnplaced_ = index;
    }
    const int id = TextId(name);
    // The highest index yet, so the heap stays one.
    holders_[static_cast<std::size_t>(id)].push_back(index);
    auto& lowest = lowest_[static_cast<std::size_t>(id)];
    if (lowest < 0) {
        lowest = index;
    }
    entries_.push_back(std::move(name));
    textIds_.push_back(id);
}

int WordTable::Count() const {
    return static_cast<int>(entries_.size());
}

const std::string& WordTable::Get(int index) {
    Place();
    return entries_.at(static_cast<std::size_t>(index));
}

void WordTable::Sort() {
    if (sorted_) {
        return;
    }
    sorted_ = true;
    if (Count() > 0) {
        firstUnplaced_ = 0;
    }
    Place();
}

void WordTable::Put(int index, std::string text) {
    Place();
    std::string& entry = entries_.at(static_cast<std::size_t>(index));
    const int old = textIds_[static_cast<std::size_t>(index)];
    const int id = TextId(text);
    entry = std::move(text);
    if (id == old) {
        return;
    }
    textIds_[static_cast<std::size_t>(index)] = id;
    auto& holders = holders_[static_cast<std::size_t>(id)];
    holders.push_back(index);
    std::push_heap(holders.begin(), holders.end(), std::greater<>());
    auto& lowest = lowest_[static_cast<std::size_t>(id)];
    if (lowest < 0 || index < lowest) {
        lowest = index;
    }
    // The old text's heap keeps the index, and drops it once it comes to the
    // top: in a run, that is now, for the mark replaces the lowest entry.
    if (lowest_[static_cast<std::size_t>(old)] == index) {
        auto& was = holders_[static_cast<std::size_t>(old)];
        while (!was.empty() && textIds_[static_cast<std::size_t>(was.front())] != old) {
            std::pop_heap(was.begin(), was.end(), std::greater<>());
            was.pop_back();
        }
        lowest_[static_cast<std::size_t>(old)] = was.empty() ? -1 : was.front();
    }
}

bool WordTable::Contains(std::string_view name) const {
    const int id = texts_.Find(name);
    return id >= 0 && lowest_[static_cast<std::size_t>(id)] >= 0;
}

// Puts each unplaced entry where inserting it at the upper bound of its
// name, in the order added, would have. Where the entries before them are in
// order (no Put has disturbed it), that is a stable sort and a merge:
// CompareNames ties only identical names, which are alike.
void WordTable::Place() {
    if (firstUnplaced_ < 0) {
        return;
    }
    const auto first = static_cast<std::ptrdiff_t>(firstUnplaced_);
    firstUnplaced_ = -1;
    std::vector<std::int32_t> from(entries_.size());  // new index -> old index
    std::iota(from.begin(), from.end(), 0);
    // Entries of one text are alike: no need to compare their names.
    const auto before = [this](std::int32_t a, std::int32_t b) {
        const auto i = static_cast<std::size_t>(a);
        const auto j = static_cast<std::size_t>(b);
        return textIds_[i] != textIds_[j] && CompareNames(entries_[i], entries_[j]) < 0;
    };
    const auto added = from.begin() + first;
    if (std::is_sorted(from.begin(), added, before)) {
        std::stable_sort(added, from.end(), before);
        std::inplace_merge(from.begin(), added, from.end(), before);
    } else {
        for (auto next = added; next != from.end(); ++next) {
            std::rotate(std::upper_bound(from.begin(), next, *next, before), next, next + 1);
        }
    }
    std::vector<std::string> entries(from.size());
    std::vector<std::int32_t> textIds(from.size());
    for (std::size_t i = 0; i < from.size(); ++i) {
        entries[i] = std::move(entries_[static_cast<std::size_t>(from[i])]);
        textIds[i] = textIds_[static_cast<std::size_t>(from[i])];
    }
    entries_ = std::move(entries);
    textIds_ = std::move(textIds);
    Reindex();
}

// The holders of every text again, from the entries as they stand.
void WordTable::Reindex() {
    for (auto& holders : holders_) {
        holders.clear();
    }
    std::fill(lowest_.begin(), lowest_.end(), -1);
    for (int i = 0; i < Count(); ++i) {
        const auto id = static_cast<std::size_t>(textIds_[static_cast<std::size_t>(i)]);
        // Ascending, so each heap is one.
        holders_[id].push_back(i);
        if (lowest_[id] < 0) {
            lowest_[id] = i;
        }
    }
}

int FindWord(WordTable& table, std::string_view name) {
    table.Place();
    const int id = table.texts_.Find(name);
    return id < 0 ? -1 : table.lowest_[static_cast<std::size_t>(id)];
}

void AnswerTable::Clear() {
    answers_.clear();
}

void AnswerTable::Add(std::string answer) {
    if (Count() == WordTable::kMaxEntries) {
        throw TableFull();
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
