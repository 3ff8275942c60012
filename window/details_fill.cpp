// The fill functions of the details pane and status bar: the texts of each
// list kind and selection, formatted whole into the 128-byte buffers (user
// text is only ever an argument, never a format), then pushed with the
// thumbnail, and the preview, menu and toolbar states refreshed.
#include <strings.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/app_services.h"
#include "browse/browse_services.h"
#include "listing/current_records.h"
#include "listing/device_kinds.h"
#include "listing/devices.h"
#include "listing/drawer_reading.h"
#include "listing/lookup.h"
#include "listing/row_state.h"
#include "online/online_services.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/intuition/gadgetclass.h"
#include "platform/intuition/windowclass.h"
#include "preview/preview_services.h"
#include "support/catalog.h"
#include "support/paths.h"
#include "support/requesters.h"
#include "tools/tools_services.h"
#include "window/details_thumbnail.h"
#include "window/thumbnail_rules.h"
#include "window/window_services.h"
#include "support/count_words.h"

namespace {

enum : LONG {
    MSG_CONTINUE = 32,
    MSG_FREE = 273,
    MSG_TOTAL = 275,
    MSG_BYTES = 277,
    MSG_ITEMS = 282,
    MSG_ITEMS_SELECTED = 284,
    MSG_SELECTED = 285,
    MSG_NO_DEVICE = 288,
    MSG_NO_DEVICE_DETAILS = 289,
    MSG_WRITE_PROTECTED = 372,
    MSG_DRAWER = 377,
    MSG_SEARCH_RESULTS = 400,
    MSG_DUPLICATE_RESULTS = 619,
};
constexpr LONG CONTENT_LIST_SLOT = 49;
constexpr LONG NETWORK_SHARE = 15;

char* const kDetails[9] = {Details1Buffer, Details2Buffer, Details3Buffer, Details4Buffer, Details5Buffer,
                           Details6Buffer, Details7Buffer, Details8Buffer, Details9Buffer};

// Formats the whole text into a 128-byte buffer, cut to fit.
__attribute__((format(printf, 2, 3))) void Put(char* buffer, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, 128, format, args);
    va_end(args);
}

// A count with the locale's grouping, 32-bit counts widened with their sign.
struct Number {
    explicit Number(QUAD value) { Vek_LocalizeNumber(text, value); }
    char text[VEK_NUMBER_BUFFER_SIZE];
};

CONST_STRPTR LocaleText(LONG id) { return Vek_LocaleString(id); }

void ClearDetails() {
    for (char* buffer : kDetails) buffer[0] = '\0';
}

void Items(char* buffer, QUAD count) { FormatCount(buffer, 128, count, MSG_ITEMS); }

void StatusNoneSelected() {
    Put(StatusBarBuffer1, "0/%s %s | 0 %s / %s", Number(TotalNodes).text, LocaleText(MSG_SELECTED), LocaleText(MSG_BYTES),
        TotalBytesBuffer);
}

void StatusSelection() {
    Put(StatusBarBuffer1, "%s/%s %s | %s / %s", Number(NumSelected).text, Number(TotalNodes).text, LocaleText(MSG_SELECTED),
        SelectedBytesBuffer, TotalBytesBuffer);
}

void StatesRefreshed() {
    SetPreviewPaneNone();
    SetMenuState();
    SetToolbarState();
}

// Pushes the texts, the status bar (its second text emptied) and the states.
void CommonTail() {
    SetDetailsGadBufferAll();
    StatusBarBuffer2[0] = '\0';
    SetStatusBar(StatusBarBuffer1, StatusBarBuffer2);
    StatesRefreshed();
}

intuition::Window* OpenWindow() {
    IPTR window = 0;
    if (MainWindow) intuition::GetAttr(intuition::WINDOW_Window, MainWindow, &window);
    return reinterpret_cast<intuition::Window*>(window);
}

// The rows attached to the content list again, at the top row they show
// (attaching alone starts them at row 0), or at LBTop while they were off.
void ReattachRows() {
    intuition::Object* list = Objects[CONTENT_LIST_SLOT];
    if (!list) return;
    IPTR shown = 0, top = LBTop;
    intuition::GetAttr(gadgets::LISTBROWSER_Labels, list, &shown);
    if (reinterpret_cast<exec::List*>(shown) == lblist2) intuition::GetAttr(gadgets::LISTBROWSER_Top, list, &top);
    intuition::SetGadgetAttrs(reinterpret_cast<intuition::Gadget*>(list), OpenWindow(), nullptr,
                              gadgets::LISTBROWSER_Labels, lblist2, gadgets::LISTBROWSER_Top, top, utility::TAG_END);
}
void ReadCounts() {
    intuition::Object* list = Objects[CONTENT_LIST_SLOT];
    if (!list) return;
    IPTR selected = 0;
    intuition::GetAttr(gadgets::LISTBROWSER_NumSelected, list, &selected);
    NumSelected = LONG(selected);
    TotalNodes = EntryRowCount(lblist2);
}

// The texts of a drawer (or an assign root): its count and byte total.
void DrawerTotals() {
    ClearDetails();
    Items(Details7Buffer, TotalNodes);
    Put(Details8Buffer, "%s", TotalBytesBuffer);
    StatusNoneSelected();
}

// Selected entries and bytes, or the totals alone without a selection.
void SelectionTexts() {
    if (NumSelected <= 0) {
        DrawerTotals();
        return;
    }
    ClearDetails();
    FormatCount(Details1Buffer, 128, NumSelected, MSG_ITEMS_SELECTED);
    Put(Details2Buffer, "%s", SelectedBytesBuffer);
    Items(Details7Buffer, TotalNodes);
    Put(Details8Buffer, "%s", TotalBytesBuffer);
}

// A device root: its usage, or a note that it cannot be read.
void DeviceTexts(struct DevicesNode* device) {
    GetDeviceType(device);  // the default icon of its kind, in ImageBuffer
    ShowThumbnail({(std::string(device->dn_Volume) + "Disk.info").c_str(), ImageBuffer}, FALSE);
    ClearDetails();
    if (!GetDeviceUsage(device)) {
        Put(Details1Buffer, "%s", LocaleText(MSG_NO_DEVICE_DETAILS));
        Put(StatusBarBuffer1, "%s/%s | %s", Number(Selected).text, Number(TotalNodes).text, LocaleText(MSG_NO_DEVICE_DETAILS));
        CommonTail();
        return;
    }
    if (device->dn_DeviceKind == NETWORK_SHARE) Put(Details1Buffer, "%s (%s)", device->dn_Volume, device->dn_Share);
    else Put(Details1Buffer, "%s", device->dn_Volume);
    Put(Details2Buffer, "%s %s", LocaleText(MSG_FREE), device->dn_FreeText);
    Put(Details3Buffer, "%s", device->dn_WriteProtected ? LocaleText(MSG_WRITE_PROTECTED) : "");
    Put(Details4Buffer, "%s", device->dn_KindText);
    Put(Details5Buffer, "%s %s", LocaleText(MSG_TOTAL), device->dn_TotalText);
    Items(Details7Buffer, TotalNodes);
    SetDetailsGadBufferAll();
    SetFuelGaugeImage(device->dn_PercentUsed);
    Put(StatusBarBuffer1, "%s/%s | %s %s, %s %s", Number(Selected).text, Number(TotalNodes).text, LocaleText(MSG_FREE),
        device->dn_FreeText, LocaleText(MSG_TOTAL), device->dn_TotalText);
    StatusBarBuffer2[0] = '\0';
    SetStatusBar(StatusBarBuffer1, StatusBarBuffer2);
    StatesRefreshed();
}

bool EndsWithColon(const char* path) {
    size_t n = std::strlen(path);
    return n > 0 && path[n - 1] == ':';
}

// Search results and duplicates: a title line, the count of their records.
void ResultTexts(LONG title, const char* subtitle) {
    ReattachRows();
    ReadCounts();
    RefreshBytes();
    ClearDetails();
    Put(Details1Buffer, "%s", LocaleText(title));
    Put(Details4Buffer, "%s", subtitle);
    Items(Details7Buffer, ContentList ? Vek_GenericListCount(ContentList) : 0);
    Put(Details8Buffer, "%s", TotalBytesBuffer);
    StatusSelection();
    CommonTail();
}

// The lists of records that show their title and count, never a drawer's.
bool ShowsRecordList() {
    return LBLocation == LBL_BOOKMARKS || LBLocation == LBL_FAVORITES || LBLocation == LBL_WORKBENCH ||
           LBLocation == LBL_ASSIGNS || LBLocation == LBL_FTPSITES;
}

// Such a list after one of its records was deleted or renamed: the texts and
// picture it was opened with, not the byte total of the drawer shown before.
void RecordListTexts() {
    ReadCounts();
    ShowThumbnailBySelection();
    ClearDetails();
    Put(Details1Buffer, "%s", CurrentPath);
    Items(Details7Buffer, ContentList ? Vek_GenericListCount(ContentList) : 0);
    Put(StatusBarBuffer1, "%s/%s %s", Number(NumSelected > 0 ? NumSelected : 0).text, Number(TotalNodes).text,
        LocaleText(MSG_SELECTED));
    CommonTail();
}

}  // namespace

void DetailsPane1() {
    if (strcasecmp(CurrentPath, "ENV:") == 0 || (EndsWithColon(CurrentPath) && FindMasterAssignsNode(CurrentPath))) {
        ShowThumbnail({"PROGDIR:Images/Img_Assigns.png"});
        DrawerTotals();
        CommonTail();
        return;
    }
    if (EndsWithColon(CurrentPath)) {
        DevicesNode = FindMasterDevicesNode(CurrentPath);
        if (!DevicesNode) {
            Vek_EasyRequest(MainWindow, OpenWindow(), RequesterTitle, 1, 0, "%s", LocaleText(MSG_CONTINUE),
                            LocaleText(MSG_NO_DEVICE));
            StatesRefreshed();
            return;
        }
        DeviceTexts(DevicesNode);
        return;
    }
    CheckLastCharPath();
    ShowThumbnail({(std::string(CurrentPath) + ".info").c_str(), "ENVARC:Sys/def_drawer.info"});
    char drawer[1024], name[128];
    Vek_SplitFilename(CurrentPath, drawer, name);
    DrawerTotals();
    Put(Details1Buffer, "%s", name);
    Put(Details4Buffer, "%s", LocaleText(MSG_DRAWER));
    CommonTail();
}

void DetailsPane2() {
    if (ShowsRecordList()) return RecordListTexts();
    ShowCurrentDrawerThumbnail();
    DrawerTotals();
    CommonTail();
}

void DetailsPane3() {
    ReattachRows();
    ReadCounts();
    ShowThumbnailBySelection();
    SelectionTexts();
    if (NumSelected <= 0) StatusNoneSelected();
    else StatusSelection();
    CommonTail();
}

void DetailsPane4() {
    ReadCounts();
    ShowThumbnailBySelection();
    SetMenuState();
    SetToolbarState();
}

void DetailsPane5() {
    ReattachRows();
    ReadCounts();
    ShowThumbnailBySelection();
    SelectionTexts();
    if (NumSelected <= 0) Put(StatusBarBuffer1, "0/%s %s", Number(TotalNodes).text, LocaleText(MSG_SELECTED));
    else Put(StatusBarBuffer1, "%s/%s %s", Number(NumSelected).text, Number(TotalNodes).text, LocaleText(MSG_SELECTED));
    CommonTail();
}

void DetailsPaneArchive() {
    ShowThumbnail({"PROGDIR:Images/Req_Archive.png"}, FALSE);
    RefreshBytes();
    DrawerTotals();
    CommonTail();
}

void DetailsPaneArchive2() {
    ShowThumbnail({"ENVARC:Sys/def_drawer.info"}, FALSE);
    RefreshBytes();
    DrawerTotals();
    StatusSelection();
    CommonTail();
}

void DetailsPaneSearch() {
    ShowThumbnail({"PROGDIR:Images/Img_Search.png"}, FALSE);
    ResultTexts(MSG_SEARCH_RESULTS, SearchBuffer);
}

void DetailsPaneDuplicateFile() {
    ShowThumbnail({"PROGDIR:Images/Img_DuplicateFileFinder.png"}, FALSE);
    ResultTexts(MSG_DUPLICATE_RESULTS, "");
}

void DetailsPaneBrowsers() {
    if (LBLocation == LBL_OS4DEPOT && OS4DepotLevel == 0) ShowThumbnail({"PROGDIR:Images/Img_OS4Depot.png"});
    else if (LBLocation == LBL_AMINET && AminetLevel == 0) ShowThumbnail({"PROGDIR:Images/Img_Aminet.png"});
    else if (LBLocation != LBL_OS4DEPOT && LBLocation != LBL_AMINET && ArchiveLevel == 0)
        ShowThumbnail({"PROGDIR:Images/Req_Archive.png"});
    else ShowThumbnail({"ENVARC:Sys/def_drawer.info"});
    DrawerTotals();
    CommonTail();
}

void DetailsPaneSwitchedTabs() {
    ReadCounts();
    const std::string saved = ThumbnailImageBuffer;
    ShowThumbnail({saved.c_str()});
    SetDetailsGadBufferAll();
    // The texts take the gauge's line too: the Computer list's gauge goes back over them.
    SetFuelGaugeImage(FuelGaugeLevel);
    SetStatusBar(StatusBarBuffer1, StatusBarBuffer2);
    StatesRefreshed();
}
