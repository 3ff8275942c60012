// The Information command: facts about the selection or the shown location,
// in the preview pane or in the desktop's information window (WBInfo).
#include <string>

#include "app/app_services.h"
#include "app/screens.h"
#include "browse/bookmark_records.h"
#include "browse/browse_services.h"
#include "browse/cursors.h"
#include "listing/current_records.h"
#include "listing/drawer_reading.h"
#include "listing/lookup.h"
#include "listing/row_state.h"
#include "listing/selection.h"
#include "platform/dos/cmdline.h"
#include "platform/dos/system_tags.h"
#include "platform/gadgets/listbrowser.h"
#include "prefs/prefs_record.h"
#include "preview/preview_services.h"
#include "support/paths.h"
#include "window/gadget_ids.h"
#include "window/window_services.h"

namespace {

constexpr LONG LAYOUT_PREVIEW_ABOVE = 4, LAYOUT_PREVIEW_BESIDE = 5;

// The screen the information window opens on; empty for the default one.
std::string InformationScreen() {
    if (Prefs && Prefs->OpenOnOwnScreen) return ScreenTitle;
    return DefaultPubScreenID;
}

// The preview pane shown (switched on when it is off); FALSE when it could
// not be switched on.
bool WithPreviewPane() {
    if (!Prefs) return false;
    if (Prefs->PreviewPane) return true;
    ChooserSelected = Prefs->PreviewStyle == 0 ? LAYOUT_PREVIEW_ABOVE : LAYOUT_PREVIEW_BESIDE;
    return ChangeLayout() != FALSE;
}

void PaneOrWBInfo(void (*showInPane)(), CONST_STRPTR path) {
    if (Prefs && Prefs->UseInternalInformationSystem) {
        if (WithPreviewPane()) showInPane();
    } else {
        ShowInformation_ARexx(path);
    }
}

void ShowComputer() { PreviewComputer(); }
void ShowCurrentDevice() { PreviewDevice(DevicesNode); }
void ShowCurrentAssign() { PreviewAssign(AssignsNode); }
void ShowCurrentEntry() { PreviewDrawerFile(ContentNode); }

void NothingSelected() {
    switch (LBLocation) {
        case LBL_COMPUTER:
            if (WithPreviewPane()) ShowComputer();
            return;
        case LBL_ASSIGNS:
            if (WithPreviewPane()) ShowCurrentAssign();
            return;
        case LBL_CONTENT: break;
        default: return;
    }
    if (AtFTPMount) return;
    if (Vek_IsDeviceRoot(CurrentPath) && !FindMasterAssignsNode(CurrentPath)) {
        struct DevicesNode* device = FindMasterDevicesNode(CurrentPath);
        if (device && WithPreviewPane()) PreviewDevice(device);
        return;
    }
    if (Vek_IsDeviceRoot(CurrentPath)) {
        ShowInformation_ARexx(CurrentPath);
        return;
    }
    PaneOrWBInfo(ShowCurrentEntry, CurrentPath);
}

// The record of the one selected row becomes its kind's current record: a
// selection command may have chosen it without moving the current record,
// and the list's selected node is the row a Ctrl-click has just deselected.
void TakeSelectedRowAsCurrent() {
    exec::Node* row = FirstSelectedRow(lblist2);
    GenericNode* record = row ? RowRecord(row) : nullptr;
    if (record) MakeRecordCurrent(LBLocation, record);
}

void OneSelected() {
    TakeSelectedRowAsCurrent();
    switch (LBLocation) {
        case LBL_BOOKMARKS:
            if (BookmarksNode && BookmarksNode->bn_Path[0]) ShowInformation_ARexx(BookmarksNode->bn_Path);
            return;
        case LBL_FAVORITES:
            if (FavoritesNode) ShowInformation_ARexx(FavoritesNode->fn_Path);
            return;
        case LBL_WORKBENCH:
            if (WorkbenchNode) ShowInformation_ARexx(ContentPath(WorkbenchNode));
            return;
        case LBL_COMPUTER:
            if (DevicesNode) PaneOrWBInfo(ShowCurrentDevice, DevicesNode->dn_Device);
            return;
        case LBL_ASSIGNS:
            if (AssignsNode) PaneOrWBInfo(ShowCurrentAssign, AssignsNode->an_Name);
            return;
        case LBL_FTPSITES:
        case LBL_OS4DEPOT:
        case LBL_AMINET:
        case LBL_ARCHIVE: return;
        case LBL_SEARCH:
            if (SearchNode) ShowInformation_ARexx(ContentPath(SearchNode));
            return;
        case LBL_DUPLICATES:
            if (DuplicateFileNode) ShowInformation_ARexx(ContentPath(DuplicateFileNode));
            return;
        default:
            if (ContentNode) PaneOrWBInfo(ShowCurrentEntry, ContentPath(ContentNode));
            return;
    }
}

}  // namespace

LONG ShowInformation_ARexx(CONST_STRPTR path) {
    // Each text goes in quoted, so the path and the screen name reach WBInfo
    // as one argument each whatever they hold.
    std::string line = "WBInfo " + dos::QuoteArgument(path ? path : "");
    const std::string screen = InformationScreen();
    if (!screen.empty()) line += " PUBSCREEN=" + dos::QuoteArgument(screen);
    return dos::SystemTags(line.c_str(), dos::SYS_Input, ZERO, dos::SYS_Output, ZERO, dos::SYS_Asynch, TRUE,
                           utility::TAG_END);
}

void ShowInformation() {
    if (NumSelected == 0)
        NothingSelected();
    else if (NumSelected == 1)
        OneSelected();
}
