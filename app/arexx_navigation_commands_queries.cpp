// ARexx queries about the shown list: its location and screen, its entries
// and what is selected, and the byte sums. Numbers are answered as unsigned
// decimals with every digit.
#include "app/app_services.h"
#include "app/arexx_commands.h"
#include "browse/browse_services.h"
#include "fileops/fileops_services.h"
#include "listing/current_records.h"
#include "listing/drawer_reading.h"
#include "listing/records.h"
#include "listing/row_state.h"
#include "listing/selection.h"
#include "tools/tools_services.h"
#include "window/window_services.h"

using gadgets::ARexxCmd;
using gadgets::RexxMsg;

namespace {

// Records of the shown drawer of one entry type; links are not counted.
ULONG CountDrawerEntries(ULONG entryType) {
    if (LBLocation != LBL_CONTENT || !ContentList) return 0;
    ULONG count = 0;
    for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ)
        if (reinterpret_cast<struct ContentNode*>(n)->cn_EntryType == entryType) ++count;
    return count;
}

// The selection scans read the content rows, which exist only while the
// window is open; without them nothing is selected.
void AnswerSelectedBy(ARexxCmd* cmd, void (*scan)(exec::List* rows)) {
    if (!MainWindow || !lblist2) {
        ARexxAnswerNumber(cmd, 0);
        return;
    }
    scan(lblist2);
    ARexxAnswerNumber(cmd, ULONG(NumConSel));
}

// The sums are taken from the shown list when asked: a tab switch, a
// selection or a copy's progress since leaves no stale figure behind.
void AnswerBytes(ARexxCmd* cmd, const UQUAD& sum) {
    if (MainWindow && lblist2) RefreshBytes();
    ARexxAnswerNumber(cmd, sum);
}

}  // namespace

void rexx_GetPubScreenName(ARexxCmd* cmd, RexxMsg*) {
    if (!MainWindow) return ARexxAnswerNoWindow(cmd);
    ARexxAnswerText(cmd, DefaultPubScreenID);
}

void rexx_GetCurrentPath(ARexxCmd* cmd, RexxMsg*) {
    if (!MainWindow) return ARexxAnswerNoWindow(cmd);
    ARexxAnswerText(cmd, CurrentPath);
}

void rexx_GetNumDrawers(ARexxCmd* cmd, RexxMsg*) { ARexxAnswerNumber(cmd, CountDrawerEntries(ET_DRAWER)); }

void rexx_GetNumFiles(ARexxCmd* cmd, RexxMsg*) { ARexxAnswerNumber(cmd, CountDrawerEntries(ET_FILE)); }

void rexx_GetNumEntries(ARexxCmd* cmd, RexxMsg*) { ARexxAnswerNumber(cmd, ULONG(TotalNodes)); }

void rexx_GetNumDrawersSelected(ARexxCmd* cmd, RexxMsg*) { AnswerSelectedBy(cmd, SelectContentListItemsDrawers); }

void rexx_GetNumFilesSelected(ARexxCmd* cmd, RexxMsg*) { AnswerSelectedBy(cmd, SelectContentListItemsFiles); }

void rexx_GetNumEntriesSelected(ARexxCmd* cmd, RexxMsg*) { ARexxAnswerNumber(cmd, ULONG(NumSelected)); }

void rexx_GetBytesSelected(ARexxCmd* cmd, RexxMsg*) { AnswerBytes(cmd, SelectedBytes); }

void rexx_GetTotalBytes(ARexxCmd* cmd, RexxMsg*) { AnswerBytes(cmd, TotalBytes); }
