// The order every list sort produces. A record is compared with the list
// built so far: ascending, a record not smaller than the last one is
// appended, any other goes before the first record it is not greater than;
// descending, a record goes before the first record it is not smaller than.
// So ties end up as follows: descending, equal records in reverse input
// order; ascending, those that came while no greater key had been seen
// keep their input order behind those that came later, which stand in
// reverse input order. The engine computes that order with one stable
// sort instead of the insertions, and relinks the nodes in place.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/exec/lists.h"
#include "platform/exec/semaphores.h"
#include "platform/utility/strings.h"
#include "support/generic_list.h"

namespace sorting {

// Puts items into the order above by compare(a, b) (<0, 0, >0).
template <typename Item, typename Compare>
void OrderItems(std::vector<Item>& items, bool descending, Compare compare) {
    const size_t n = items.size();
    // Rank of each item among its equals (see the header comment).
    std::vector<std::pair<Item, size_t>> ranked(n);
    const Item* runningMax = nullptr;
    for (size_t i = 0; i < n; ++i) {
        const Item& item = items[i];
        size_t tie;
        if (descending) {
            tie = n - 1 - i;
        } else if (!runningMax || compare(item, *runningMax) >= 0) {
            runningMax = &item;
            tie = n + i;
        } else {
            tie = n - 1 - i;
        }
        ranked[i] = {item, tie};
    }
    std::sort(ranked.begin(), ranked.end(), [&](const auto& a, const auto& b) {
        const auto c = compare(a.first, b.first);
        if (c != 0) return descending ? c > 0 : c < 0;
        return a.second < b.second;
    });
    for (size_t i = 0; i < n; ++i) items[i] = ranked[i].first;
}

// The records of list in their order, each released (see SortList); empty
// when there are fewer than two. Called with the list's lock held.
template <typename Record, typename Release>
std::vector<Record*> ReleasedRecords(GenericList* list, Release release) {
    std::vector<Record*> records;
    records.reserve(size_t(list->gl_Count > 0 ? list->gl_Count : 0));
    for (exec::MinNode* n = list->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ)
        records.push_back(reinterpret_cast<Record*>(n));
    if (records.size() < 2) return {};
    for (Record* r : records) release(r);
    return records;
}

template <typename Record>
void Relink(GenericList* list, const std::vector<Record*>& records) {
    exec::NewMinList(&list->gl_List);
    for (Record* r : records) exec::AddTail(&list->gl_List, reinterpret_cast<exec::MinNode*>(static_cast<GenericNode*>(r)));
    list->gl_Cursor = nullptr;
}

// Reorders list by compare(a, b) (<0, 0, >0). release(record) is called
// for every record of a list of two or more, before it is placed, to drop
// the row objects a copy would not carry. With compare empty (an unknown
// column) the order stays as it is.
template <typename Record, typename Compare, typename Release>
void SortList(GenericList* list, bool descending, Compare compare, Release release, bool keepOrder = false) {
    if (!list) return;
    exec::ObtainSemaphore(&list->gl_Lock);
    std::vector<Record*> records = ReleasedRecords<Record>(list, release);
    if (!records.empty()) {
        if (!keepOrder) OrderItems(records, descending, compare);
        Relink(list, records);
    }
    exec::ReleaseSemaphore(&list->gl_Lock);
}

// The same order as SortList with utility::Stricmp of text(record) (nullptr
// counts as ""), each text folded once into a key instead of at every
// comparison: a large drawer's sort compares each name some twenty times.
// In three parts, the first and last with the list's lock held: the records
// taken from the list (TakeSome, a bounded count at a time); their keys and
// order, which read only the records' texts and so may run on another
// thread while no one else changes those (a drawer being built is its
// build's alone); and the relink.
template <typename Record>
class TextOrder {
  public:
    template <typename Text, typename Release>
    TextOrder(GenericList* list, bool descending, Text text, Release release)
        : list_(list), descending_(descending), text_(text), release_(release) {
        if (!list) return;
        // A list of fewer than two stays as it is, its records unreleased.
        if (list->gl_Count < 2) return;
        items_.reserve(size_t(list->gl_Count));
        next_ = list->gl_List.mlh_Head;
    }
    // Takes up to most more records (how many, in looked); TRUE once all are.
    bool TakeSome(size_t most, size_t* looked = nullptr) {
        size_t taken = 0;
        for (; next_ && next_->mln_Succ && taken < most; next_ = next_->mln_Succ, ++taken) {
            auto* r = reinterpret_cast<Record*>(next_);
            release_(r);
            items_.push_back({0, r});
        }
        if (looked) *looked = taken;
        if (next_ && next_->mln_Succ) return false;
        next_ = nullptr;
        return true;
    }
    void Order() {
        for (Keyed& item : items_) {
            item.key = keys_.size();
            utility::AppendStricmpKey(keys_, text_(item.record));
        }
        const char* keys = keys_.data();
        OrderItems(items_, descending_,
                   [keys](const Keyed& a, const Keyed& b) { return std::strcmp(keys + a.key, keys + b.key); });
    }
    void Relink() { RelinkSome(~size_t(0)); }
    // The same a bounded count at a time (how many, in moved): until it
    // returns TRUE the list holds only the records relinked so far.
    bool RelinkSome(size_t most, size_t* moved = nullptr) {
        size_t count = 0;
        if (!items_.empty()) {
            if (relinked_ == 0) exec::NewMinList(&list_->gl_List);
            for (; relinked_ < items_.size() && count < most; ++relinked_, ++count)
                exec::AddTail(&list_->gl_List,
                              reinterpret_cast<exec::MinNode*>(static_cast<GenericNode*>(items_[relinked_].record)));
            list_->gl_Cursor = nullptr;
        }
        if (moved) *moved = count;
        return relinked_ == items_.size();
    }

  private:
    struct Keyed {
        size_t key;  // its offset in keys_
        Record* record;
    };
    GenericList* list_;
    bool descending_;
    std::function<CONST_STRPTR(Record*)> text_;
    std::function<void(Record*)> release_;
    exec::MinNode* next_ = nullptr;  // the next record to take
    size_t relinked_ = 0;
    std::string keys_;
    std::vector<Keyed> items_;
};

template <typename Record, typename Text, typename Release>
void SortListByText(GenericList* list, bool descending, Text text, Release release) {
    if (!list) return;
    exec::ObtainSemaphore(&list->gl_Lock);
    TextOrder<Record> order(list, descending, text, release);
    order.TakeSome(~size_t(0));
    order.Order();
    order.Relink();
    exec::ReleaseSemaphore(&list->gl_Lock);
}

}  // namespace sorting
