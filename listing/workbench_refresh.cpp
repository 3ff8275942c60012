// Reading the desktop's objects again for the Workbench list.
#include "app/app_services.h"
#include "listing/list_refresh.h"
#include "listing/sorting.h"
#include "listing/workbench_items.h"
#include "platform/workbench/control.h"
#include "prefs/prefs_record.h"

// Enumerates the desktop through the items hook, completes the records and then sorts them, in
// this order because the hook stores little beyond path and type.
void UpdateWorkbenchList() {
    workbench::WorkbenchControl(nullptr, {{workbench::WBCTRLA_ItemsHook, reinterpret_cast<IPTR>(&getWBItemsHook)},
                                          {utility::TAG_END, 0}});
    HandleWorkbenchList();
    SortWorkbenchList(Prefs ? Prefs->WorkbenchSortDirection : 0);
}
