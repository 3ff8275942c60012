#include "listing/discovery_kept_records.h"

#include "listing/discovery.h"
#include "support/memory.h"

namespace {

constexpr LONG kKeptRecords = 16384;  // some 27 MB
GenericList* keptRecords = nullptr;
APTR keptFrom = nullptr;  // the pool the kept records came from

}  // namespace

struct DOSNode* TakeKeptDOSNode() {
    if (!keptRecords || keptFrom != Vek_MemoryPool) return nullptr;
    return static_cast<struct DOSNode*>(Vek_TakeGenericListHead(keptRecords));
}

void KeepDOSNodesOf(GenericList* list) {
    if (keptFrom != Vek_MemoryPool) DiscoverFreeKeptRecords();
    if (!keptRecords) keptRecords = Vek_CreateGenericList();
    if (!keptRecords) return Vek_ClearGenericList(list);
    keptFrom = Vek_MemoryPool;
    Vek_AppendGenericList(keptRecords, list);
    // The rest go from the tail, where one walk's records lie in the order
    // they were made: whole bulk mappings go back with them.
    while (Vek_GenericListCount(keptRecords) > kKeptRecords)
        Vek_DeleteGenericListNode(keptRecords, Vek_LastGenericListNode(keptRecords));
}

void DiscoverFreeKeptRecords() {
    if (keptRecords && keptFrom == Vek_MemoryPool) Vek_DeleteGenericList(keptRecords);
    keptRecords = nullptr;
    keptFrom = nullptr;
}
