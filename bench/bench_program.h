// The program's state a benchmark of the drawer code needs: memory pool,
// default preferences, the global lists, the column sets, the content lists
// and the content listbrowser. Header-only, as bench_machine.h.
#pragma once

#include "listing/column_sets.h"
#include "listing/current_records.h"
#include "listing/lists_setup.h"
#include "platform/exec/sysobject.h"
#include "platform/gadgets/listbrowser.h"
#include "prefs/prefs_record.h"
#include "support/bounded_copy.h"
#include "support/images.h"
#include "support/memory.h"
#include "support/heap_setup.h"
#include "window/window_services.h"

// A benchmark's own settings: prefs runs on the cleared preferences, columns
// on the default columns before the column sets are made from them.
inline void SetUpBenchProgram(void (*prefs)(), void (*columns)() = nullptr) {
    SetUpHeap();  // as the program does
    Vek_MemorySetup(3720, 93000);
    DefaultPrefs();
    if (prefs) prefs();
    BoundedCopy(Prefs->ActiveDateFormat, "%d-%b-%y %T", sizeof Prefs->ActiveDateFormat);
    SetUpGenericLists();
    SetUpOtherLists();
    RestoreDefaultColumnInfos();
    if (columns) columns();
    CreateColumnInfoAll();
    ContentList = Vek_CreateGenericList();
    LinksList = Vek_CreateGenericList();
    const utility::TagItem none[] = {{utility::TAG_END, 0}};
    lblist2 = static_cast<exec::List*>(exec::AllocSysObject(exec::ASOT_LIST, none));
    // The plain row pictures: drawer, file, link, each ghosted as well.
    for (LONG slot : {49, 54, 59, 61, 66, 71}) ImgObjects[slot] = Vek_CreateEmptyImage(16, 16);
    Objects[OID_CONTENT] = intuition::NewObject(gadgets::ListBrowserClass(), nullptr, utility::TAG_END);
}
