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
#include <vector>

#include "platform/exec/lists.h"
#include "platform/exec/semaphores.h"
#include "support/generic_list.h"

namespace sorting {

// Reorders list by compare(a, b) (<0, 0, >0). release(record) is called
// for every record of a list of two or more, before it is placed, to drop
// the row objects a copy would not carry. With compare empty (an unknown
// column) the order stays as it is.
template <typename Record, typename Compare, typename Release>
void SortList(GenericList* list, bool descending, Compare compare, Release release, bool keepOrder = false) {
    if (!list) return;
    exec::ObtainSemaphore(&list->gl_Lock);
    std::vector<Record*> records;
    records.reserve(size_t(list->gl_Count > 0 ? list->gl_Count : 0));
    for (exec::MinNode* n = list->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ)
        records.push_back(reinterpret_cast<Record*>(n));
    if (records.size() < 2) {
        exec::ReleaseSemaphore(&list->gl_Lock);
        return;
    }
    for (Record* r : records) release(r);

    if (!keepOrder) {
        const size_t n = records.size();
        // Rank of each record among its equals (see the header comment).
        std::vector<std::pair<Record*, size_t>> ranked(n);
        Record* runningMax = nullptr;
        for (size_t i = 0; i < n; ++i) {
            Record* r = records[i];
            size_t tie;
            if (descending) {
                tie = n - 1 - i;
            } else if (!runningMax || compare(r, runningMax) >= 0) {
                runningMax = r;
                tie = n + i;
            } else {
                tie = n - 1 - i;
            }
            ranked[i] = {r, tie};
        }
        std::sort(ranked.begin(), ranked.end(), [&](const auto& a, const auto& b) {
            const auto c = compare(a.first, b.first);
            if (c != 0) return descending ? c > 0 : c < 0;
            return a.second < b.second;
        });
        for (size_t i = 0; i < n; ++i) records[i] = ranked[i].first;
    }

    exec::NewMinList(&list->gl_List);
    for (Record* r : records) exec::AddTail(&list->gl_List, reinterpret_cast<exec::MinNode*>(static_cast<GenericNode*>(r)));
    list->gl_Cursor = nullptr;
    exec::ReleaseSemaphore(&list->gl_Lock);
}

}  // namespace sorting
