// What the 24 toolbar buttons run, and the toolbar a first run starts with.
#include <array>

#include "app/app_services.h"
#include "browse/selection.h"
#include "fileops/cut_copy.h"
#include "fileops/delete_files.h"
#include "fileops/fileops_services.h"
#include "fileops/paste.h"
#include "listing/current_records.h"
#include "listing/global_lists.h"
#include "listing/workbench_items.h"
#include "online/online_services.h"
#include "platform/gadgets/requester.h"
#include "platform/intuition/gadgetclass.h"
#include "support/catalog.h"
#include "support/generic_list.h"
#include "support/requesters.h"
#include "tools/tools_services.h"
#include "window/gadget_ids.h"
#include "window/open_main_window.h"
#include "window/window_services.h"

BOOL ActualChooser = FALSE;

namespace {

// Bits 0 and 1 of an Amiga qualifier are the left and right Shift keys, so either one counts. With
// Shift held, button 9 calls DeleteFiles with FALSE, otherwise with TRUE.
constexpr UWORD QUALIFIER_SHIFT = 0x03;
constexpr LONG MSG_COULD_NOT_CREATE_NODE = 43;
constexpr LONG MSG_CONTINUE = 32;

// The hidden chooser pops its menu up; its pick comes back through the
// window's hook, which ActualChooser tells to take it.
void PopUpChooser(LONG slot) {
    // Set before the gadget is activated, so the flag is already in place when the pick reaches
    // the hook.
    ActualChooser = TRUE;
    auto* chooser = reinterpret_cast<intuition::Gadget*>(Objects[slot]);
    if (chooser) intuition::ActivateGadget(chooser, OpenMainWindow(), nullptr);
}

void Download() {
    // Every location other than the OS4Depot list goes to the Aminet download. The enable table
    // offers button 21 only in the OS4 and Ami columns.
    if (LBLocation == LBL_OS4DEPOT) OS4DepotDownload();
    else AminetDownload();
}

using Operation = void (*)();
// The position is the meaning: button id n runs entry n - 1. The same ids appear in the default
// order below, in the stored toolbar records and in the enable table, so entries must not be
// reordered. Lambdas supply fixed arguments and must stay without captures to convert to plain
// function pointers.
constexpr std::array<Operation, 24> kOperations = {
    SelectAll,                                              // 1
    SelectNone,                                             // 2
    ToggleSelection,                                        // 3
    [] { PopUpChooser(OID_SELECTBYTYPE_POPUP); },           // 4
    [] { Pattern("", 0); },                                 // 5
    [] { CCP_Cut(TRUE, FALSE); },                           // 6
    [] { CCP_Copy(TRUE, FALSE); },                          // 7
    CCP_Paste,                                              // 8
    [] { DeleteFiles((Qualifier & QUALIFIER_SHIFT) == 0); },  // 9
    [] { NewDrawer("", 0); },                               // 10
    [] { RenameFiles("", ""); },                            // 11
    ProtectFiles,                                           // 12
    Filenote,                                               // 13
    [] { PopUpChooser(OID_ARCHIVE_POPUP); },                // 14
    EditFile,                                               // 15
    GetDrawerSize,                                          // 16
    AddIcon,                                                // 17
    RemoveIcon,                                             // 18
    [] { GetVersion(""); },                                 // 19
    ShowInformation,                                        // 20
    Download,                                               // 21
    [] { PopUpChooser(OID_SCRIPT_POPUP); },                 // 22
    WorkbenchLeaveOut,                                      // 23
    WorkbenchPutAway,                                       // 24
};

// 0 is a separator.
constexpr std::array<UWORD, 33> kDefaultToolbarOrder = {1,  2, 3,  4, 5,  0,  6,  7,  8,  0,  9, 0,  10, 11, 12, 13, 0,
                                                        14, 0, 15, 0, 16, 17, 18, 19, 20, 0, 21, 0, 22, 0,  23, 24};

}  // namespace

void HandleToolbars(UWORD id) {
    // Id 0, the separator, has no operation and would index before the array; 24 is the last valid
    // id and runs entry 23.
    if (id < 1 || id > kOperations.size()) return;
    kOperations[id - 1]();
}

// Appends the default buttons and separators to ToolbarList, 33 records in all. Records already in
// the list are kept, so it has to be empty beforehand for the result to be exactly the default
// toolbar.
void RestoreDefaultToolbar() {
    if (!ToolbarList) return;
    for (UWORD id : kDefaultToolbarOrder) {
        auto* record = static_cast<ToolbarNode*>(Vek_CreateGenericListNode(sizeof(ToolbarNode), ""));
        if (!record) {
            Vek_EasyRequest(Objects[OID_WINDOW], OpenMainWindow(), RequesterTitle, gadgets::REQIMAGE_ERROR, 0, "%s",
                            Vek_LocaleString(MSG_CONTINUE), Vek_LocaleString(MSG_COULD_NOT_CREATE_NODE));
            // Stops at the first record that cannot be made; the ones added before it stay in the
            // list.
            return;
        }
        record->tn_ID = id;
        // No speed button exists for the record yet. SetSpeedBarAttrs checks for this null and
        // leaves such a record alone.
        record->tn_Button = nullptr;
        // Adding at the tail keeps the table's order, which is the order of the buttons from the
        // start of the bar.
        Vek_AddGenericListNode(ToolbarList, record, GL_ADD_TAIL);
    }
}
