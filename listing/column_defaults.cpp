// The default column records of the Computer, Archive and Details sets.
#include <initializer_list>

#include "listing/column_info_record.h"
#include "listing/column_sets.h"
#include "listing/global_lists.h"
#include "support/catalog.h"
#include "prefs/prefs_requesters.h"

namespace {

// Both lists show the same date text: a column the drawer list finds wide
// enough for it, where 120 pixels cut its seconds off.
constexpr ULONG kDateWidth = 150;

constexpr ULONG kComputerWidths[] = {26, 250, 80, 80, 120, 150};
constexpr ULONG kArchiveWidths[] = {26, 250, 100, 100, 50, kDateWidth, 65, 100};
constexpr ULONG kDetailsWidths[] = {26,  250, 80, kDateWidth, 100, 100, 250, 100, 130, 50,  120, 120, 120,
                                    50,  50,  50, 120,        120, 120, 60,  60,  120, 100, 100, 100};

// FALSE after the error requester when a record cannot be made.
template <size_t N>
bool AppendDefaults(GenericList* list, const ULONG (&widths)[N]) {
    for (ULONG id = 0; id < N; ++id) {
        auto* r = reinterpret_cast<ColumnInfoNode*>(Vek_CreateGenericListNode(sizeof(ColumnInfoNode), nullptr));
        if (!r) {
            ProgramRequest(Vek_LocaleString(43), Vek_LocaleString(32));
            return false;
        }
        r->ci_ID = id;
        r->ci_Shown = 1;
        r->ci_Width = widths[id];
        Vek_AddGenericListNode(list, r, GL_ADD_TAIL);
    }
    return true;
}

}  // namespace

void RestoreDefaultColumnInfos() {
    if (!ShowComputerColumnsList || !ShowArchiveColumnsList || !ShowDetailsColumnsList) return;
    AppendDefaults(ShowComputerColumnsList, kComputerWidths) &&
        AppendDefaults(ShowArchiveColumnsList, kArchiveWidths) &&
        AppendDefaults(ShowDetailsColumnsList, kDetailsWidths);
}
