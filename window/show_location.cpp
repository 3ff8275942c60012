#include "window/show_location.h"

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "browse/browse_services.h"
#include "browse/current_tab.h"
#include "listing/content_gadget.h"
#include "listing/device_kinds.h"
#include "listing/devices.h"
#include "listing/drawer_reading.h"
#include "listing/drawer_turns.h"
#include "listing/assigns.h"
#include "listing/lookup.h"
#include "listing/row_state.h"
#include "platform/gadgets/allclasses.h"
#include "preview/preview_services.h"
#include "prefs/prefs_record.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/paths.h"
#include "tools/tools_services.h"
#include "window/gadget_ids.h"
#include "support/count_words.h"

using namespace gadgets;
using namespace intuition;
using utility::TAG_END;

namespace {

constexpr LONG MSG_ITEMS = 282;
constexpr LONG MSG_SELECTED = 285;
constexpr LONG MSG_BYTES = 277;
constexpr size_t TAB_TITLE_SIZE = 128;

enum class Thumbnail { Content, Assign };

void ClearDetails() {
    for (char* buffer : {Details1Buffer, Details2Buffer, Details3Buffer, Details4Buffer, Details5Buffer,
                         Details6Buffer, Details7Buffer, Details8Buffer, Details9Buffer})
        buffer[0] = '\0';
    SetDetailsGadBufferAll();
}

// The newest history entry goes and the previous location is shown again;
// ScanDrawer has already told the user why.
void StepBack() {
    HistoryNode = HistoryBack();
    HistoryNode = DeleteLastHistoryRefreshList();
    HandleHistory();
}

void ShowItemCount() {
    FormatCount(Details7Buffer, sizeof Details7Buffer, TotalNodes, MSG_ITEMS);
}

void ShowTotals() {
    char count[VEK_NUMBER_BUFFER_SIZE];
    Vek_LocalizeNumber(count, TotalNodes);
    BoundedCopy(Details8Buffer, TotalBytesBuffer, sizeof Details8Buffer);
    SetDetailsGadBufferAll();
    snprintf(StatusBarBuffer1, sizeof StatusBarBuffer1, "0/%s %s | 0 %s / %s", count, Vek_LocaleString(MSG_SELECTED),
             Vek_LocaleString(MSG_BYTES), TotalBytesBuffer);
    StatusBarBuffer2[0] = '\0';
    SetStatusBar(StatusBarBuffer1, StatusBarBuffer2);
}

void ShowDrawerTotals() {
    ShowItemCount();
    ShowTotals();
}

// Steps 3 to 5 of showing a drawer: FALSE when it could not be read (the
// window has gone back to the previous location); enter names the location
// just before the rows show, shown runs once they do.
BOOL ReadCurrentDrawer(void (*shown)(), const std::function<void()>& enter) {
    const auto entry = [enter] {
        ClearDetails();
        if (enter) enter();
    };
    if (ScanDrawerThen(shown, entry)) return TRUE;
    StepBack();
    return FALSE;
}

// The location as it is entered: its path, its history entry, its picture.
void EnterLocation(const std::string& label, const std::string& path, Thumbnail thumbnail) {
    SetCurrentPath(path.c_str());
    AddHistoryNode(label.c_str(), path.c_str(), LBL_CONTENT);
    if (thumbnail == Thumbnail::Assign) SetAssignsImage();
    else SetContentImage(path.c_str());
}

// With the preference on, an assign is shown under the drawer behind it:
// the drawer's path into fullPath, or "" for the path as given. FALSE when
// the assign's drawer cannot be found.
BOOL AssignAsFullPath(CONST_STRPTR path, char (&fullPath)[1024]) {
    fullPath[0] = '\0';
    const size_t length = strlen(path);
    if (!Prefs->ShowFullPathForAssigns || length == 0 || path[length - 1] != ':') return TRUE;
    if (!FindMasterAssignsNode(path)) return TRUE;
    return GetFullPathForAssign(path, fullPath);
}

void ShowDrawer(CONST_STRPTR label, CONST_STRPTR given, Thumbnail thumbnail) {
    // Under its volume's name, as the path field shows a typed path: one
    // drawer is named one way, in every tab and in what an operation changed.
    char path[1024];
    BoundedCopy(path, given, sizeof path);
    DeviceNameToVolumeName(path);
    char fullPath[1024];
    const BOOL found = AssignAsFullPath(path, fullPath);
    if (!found) fullPath[0] = '\0';
    std::function<void()> enter;
    if (fullPath[0]) {
        char drawer[1024], last[128];
        Vek_SplitFilename(fullPath, drawer, last);
        enter = [last = std::string(last), full = std::string(fullPath)] {
            EnterLocation(last, full, Thumbnail::Content);
        };
    } else if (found) {
        enter = [label = std::string(label), path = std::string(path), thumbnail] {
            EnterLocation(label, path, thumbnail);
        };
    }
    // The drawer is read from the path the location will name; the shown
    // one stays until then.
    if (enter) BoundedCopy(CurrentPath, fullPath[0] ? fullPath : path, sizeof CurrentPath);
    ReadCurrentDrawer(ShowDrawerTotals, enter);
}

bool TotalsNeedRecount(LONG deviceKind) {
    return deviceKind == DK_COMPACTFLASH || deviceKind == DK_DROPBOX || deviceKind == DK_NETWORKSHARE;
}

}  // namespace

void SetCurrentPath(CONST_STRPTR text) {
    BoundedCopy(CurrentPath, text, sizeof CurrentPath);
    NoteShownLocation(CurrentPath);
    BoundedCopy(ThumbnailImageCurrent, text, sizeof ThumbnailImageCurrent);
    if (TabsNode) BoundedCopy(TabsNode->CurrentPath, text, sizeof TabsNode->CurrentPath);
    intuition::SetGadgetAttrs(reinterpret_cast<intuition::Gadget*>(Objects[OID_PATH]), MainWindowWindow(), nullptr,
                              STRINGA_TextVal, CurrentPath, TAG_END);

    char drawer[1024], title[TAB_TITLE_SIZE];
    Vek_SplitFilename(CurrentPath, drawer, title);
    if (!title[0]) BoundedCopy(title, CurrentPath, sizeof title);  // a root is titled by its whole path

    intuition::SetAttrs(Objects[OID_TABS], CLICKTAB_Labels, ~IPTR(0), TAG_END);
    if (currTab)
        SetClickTabNodeAttrs(currTab, TNA_Text, title, TNA_HintInfo, TabsNode ? TabsNode->CurrentPath : CurrentPath,
                             TAG_END);
    intuition::SetGadgetAttrs(reinterpret_cast<intuition::Gadget*>(Objects[OID_TABS]), MainWindowWindow(), nullptr,
                              CLICKTAB_Labels, tabslist, TAG_END);
}

void PopulateContent2(CONST_STRPTR label, CONST_STRPTR path) { ShowDrawer(label, path, Thumbnail::Content); }
void PopulateWorkbench2(CONST_STRPTR label, CONST_STRPTR path) { ShowDrawer(label, path, Thumbnail::Content); }
void PopulateFavorites2(CONST_STRPTR label, CONST_STRPTR path) { ShowDrawer(label, path, Thumbnail::Content); }
void PopulateBookmarks2(CONST_STRPTR label, CONST_STRPTR path) { ShowDrawer(label, path, Thumbnail::Content); }
void PopulateAssigns2(CONST_STRPTR label, CONST_STRPTR path) { ShowDrawer(label, path, Thumbnail::Assign); }

void PopulateComputer2(CONST_STRPTR label, CONST_STRPTR path, LONG deviceKind) {
    SetCurrentPath(path);
    AddHistoryNode(label, path, LBL_CONTENT);
    SetDevicesImage(path, deviceKind);
    if (!ReadCurrentDrawer(nullptr, {})) return;
    ShowItemCount();
    if (TotalsNeedRecount(deviceKind)) RefreshBytes();
    ShowTotals();
}
