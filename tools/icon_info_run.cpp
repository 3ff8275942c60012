// "Tool type editor...": the icon information window for every selected
// item of the shown list in turn (devices of the Computer list, drawer
// entries, search and duplicate results), each icon written on OK.
#include <cstring>
#include <string>

#include "app/app_services.h"
#include "app/ringhio_image.h"
#include "browse/browse_services.h"
#include "browse/current_tab.h"
#include "browse/tabs_node.h"
#include "fileops/progress_close.h"
#include "fileops/progress_window.h"
#include "listing/computer_rows.h"
#include "listing/content_gadget.h"
#include "listing/current_records.h"
#include "listing/drawer_reading.h"
#include "listing/file_types.h"
#include "listing/list_release.h"
#include "listing/records.h"
#include "listing/row_state.h"
#include "listing/selection.h"
#include "platform/gadgets/layout.h"
#include "platform/icon/icon.h"
#include "preview/preview_services.h"
#include "prefs/prefs_record.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/file_facts.h"
#include "support/images.h"
#include "support/requesters.h"
#include "tools/icon_info_state.h"
#include "tools/icon_info_window.h"
#include "tools/tool_type_list.h"
#include "tools/tools_services.h"
#include "window/window_services.h"

namespace {

// Steps through the selected rows of the shown list and opens the icon editor for each. Walk hands
// a row to EditDevice or EditEntry, which load its icon, or a default one, into the shared TTE_
// state and finish in ShowAndWrite. That state belongs to one item at a time, so Walk releases it
// before going on. ToolTypeEditor wraps the walk in a blocked window and a progress window, and
// rereads the list only if an icon was written.
constexpr LONG MSG_EDITING = 1393, MSG_EDITED = 1439;
constexpr LONG kSide = 64;
constexpr char kUnknownDevice[] = "PROGDIR:Images/Img_DeviceUnknown.png";
// NEXT goes on to the following row, also after an entry was passed over or not written. END stops
// the whole walk.
enum Outcome { NEXT, END };

// The default image of a device without an icon of its own, by DeviceKind.
struct DeviceImage {
    ULONG kind;
    CONST_STRPTR file;
};
// Searched by the kind field, not by position, so the order is free and two kinds may share an
// image, as 2 and 18 do. A kind without a row gets kUnknownDevice.
constexpr DeviceImage kDeviceImages[] = {
    {0, "ENVARC:Sys/def_ram.info"},         {1, "ENVARC:Sys/def_disk.info"},
    {2, "ENVARC:Sys/def_df0.info"},         {18, "ENVARC:Sys/def_df0.info"},
    {3, "ENVARC:Sys/def_cd0.info"},         {19, "ENVARC:Sys/def_cd0.info"},
    {4, "ENVARC:Sys/def_rad.info"},         {5, "ENVARC:Sys/def_zipdisk.info"},
    {6, "ENVARC:Sys/def_jazdisk.info"},     {7, "ENVARC:Sys/def_pc0.info"},
    {8, "ENVARC:Sys/def_crossdos.info"},    {9, "ENVARC:Sys/def_googledrive.info"},
    {10, "ENVARC:Sys/def_dropbox.info"},    {11, "ENVARC:Sys/def_onedrive.info"},
    {12, "ENVARC:Sys/def_amicloud.info"},   {13, "ENVARC:Sys/def_dvd.info"},
    {14, "ENVARC:Sys/def_bluray.info"},     {15, "PROGDIR:Images/Img_NetworkShare.png"},
    {16, "PROGDIR:Images/Img_USBDevice.png"}, {17, "ENVARC:Sys/def_ftp.info"},
};

// Carried by reference through the walk; its count decides at the end whether the user is told and
// the list is read again.
struct Run {
    LONG written = 0;
};

void DisposeImages() {
    if (TTE_Icon) DisposeImage(TTE_Icon);
    // LoadPicture puts one object into both slots, and it must be disposed of only once. Clearing
    // both pointers afterwards lets this run again with nothing to do.
    if (TTE_IconSelect && TTE_IconSelect != TTE_Icon) DisposeImage(TTE_IconSelect);
    TTE_Icon = TTE_IconSelect = nullptr;
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The normal and selected image of an icon file; FALSE when there are none.
bool LoadIconImages(const std::string& file) {
    // The old images go first, since their only pointers are overwritten below.
    DisposeImages();
    TTE_Icon = Vek_LoadImageIcon(file.c_str(), 1, kSide, kSide, FALSE, TRUE);
    TTE_IconSelect = Vek_LoadImageIcon(file.c_str(), 2, kSide, kSide, FALSE, TRUE);
    // Only the normal image decides the result; an icon without a selected image still counts as
    // loaded.
    return TTE_Icon != nullptr;
}

void LoadPicture(CONST_STRPTR file, BOOL ghost) {
    DisposeImages();
    // Both slots share the one picture, which DisposeImages allows for.
    TTE_Icon = TTE_IconSelect = Vek_LoadImage(file, kSide, kSide, FALSE, TRUE, ghost);
}

// Shows the window for the loaded item and writes on OK.
Outcome ShowAndWrite(Run& run, ULONG entryType, CONST_STRPTR path) {
    // The progress window stays awake: its Cancel or close gadget cancels the
    // editor and the run.
    const LONG answer = ToolTypeEditorReq(entryType, path);
    // Both answers end the run, not just this item. Of the others only 1 writes; the rest move on
    // with the icon left as it was.
    if (answer == 0 || answer == -1) return END;
    BOOL written = FALSE;
    // An icon counts only when the call succeeds and also reports that it wrote.
    if (answer == 1 && ToolTypeEditorPutDiskObject(TRUE, &written) && written) {
        ++run.written;
        Changes = TRUE;
    }
    return NEXT;
}

CONST_STRPTR DeviceDefaultImage(const struct DevicesNode& d) {
    // The system device has an image of its own if that file exists; otherwise it falls through to
    // the table like other devices of kind 1.
    if (d.dn_DeviceKind == 1 && strcasecmp(d.dn_Device, SYSDevice) == 0 && Vek_FileExists("ENVARC:Sys/def_sys.info"))
        return "ENVARC:Sys/def_sys.info";
    for (const DeviceImage& i : kDeviceImages)
        if (i.kind == d.dn_DeviceKind) return i.file;
    return kUnknownDevice;
}

Outcome EditDevice(Run& run, const struct DevicesNode& d) {
    // No separator is added, so the device name must bring its colon: "DH0:" gives "DH0:Disk", and
    // its images come from "DH0:Disk.info".
    const std::string iconName = std::string(d.dn_Device) + "Disk";
    BoundedCopy(TTE_IconName, iconName.c_str(), sizeof TTE_IconName);
    TTE_DO = icon::GetDiskObject(TTE_IconName);
    if (!TTE_DO) {
        TTE_DO = icon::GetDefDiskObject(icon::WBDISK);
        if (!TTE_DO) return END;
        TTE_ResetState(icon::WBDISK, d.dn_Label);
        TTE_DefaultToolPath[0] = '\0';
        const std::string image = DeviceDefaultImage(d);
        // The ending picks the loader: a .info file is read as an icon, anything else as a plain
        // picture. The comma expression runs LoadPicture and then tests TTE_Icon, so a failure of
        // either loader leads to the unknown device picture.
        if (EndsWith(image, ".info") ? !LoadIconImages(image) : (LoadPicture(image.c_str(), TRUE), !TTE_Icon))
            LoadPicture(kUnknownDevice, TRUE);
    } else {
        TTE_ResetState(icon::WBDISK, d.dn_Label);
        // In the editor's state -1 stands for an icon without a fixed position; each coordinate is
        // judged by itself.
        TTE_XCoord = TTE_DO->do_CurrentX == icon::NO_ICON_POSITION ? -1 : TTE_DO->do_CurrentX;
        TTE_YCoord = TTE_DO->do_CurrentY == icon::NO_ICON_POSITION ? -1 : TTE_DO->do_CurrentY;
        // An icon may come without drawer data; its flags and view mode are then not taken over.
        if (TTE_DO->do_DrawerData) {
            DrawerSettingsFromFlags(TTE_DO->do_DrawerData->dd_Flags);
            TTE_View = TTE_DO->do_DrawerData->dd_ViewModes;
        }
        if (!LoadIconImages(iconName + ".info")) LoadPicture(kUnknownDevice, FALSE);
    }
    return ShowAndWrite(run, 0, d.dn_Volume);
}

// The icon name of an entry; empty when the entry is passed over.
std::string IconNameOf(const struct ContentNode& r) {
    const std::string path = ContentPath(&r);
    const bool infoFile = EndsWith(path, ".info");
    // With ProcessInfoFiles set, .info rows yield an empty name and are passed over. Otherwise
    // such a row stands for its icon, and the five characters are cut off: "Work:Read.info"
    // becomes "Work:Read", the form GetDiskObject expects.
    if (Prefs->ProcessInfoFiles) return infoFile ? std::string() : path;
    return infoFile ? path.substr(0, path.size() - 5) : path;
}

// An entry whose type is found only at selection is identified before its
// default icon and default tool are taken; its row shows the type found.
void IdentifyFirst(struct ContentNode& r) {
    if (!Prefs->ProcessInfoFiles || Prefs->DetermineDatatype != 1) return;
    GetFileType(&r);
    if (Objects[OID_CONTENT])
        gadgets::RethinkLayout(reinterpret_cast<intuition::Gadget*>(Objects[OID_CONTENT]), MainWindowWindow(), nullptr,
                               TRUE);
}

Outcome EditEntry(Run& run, struct ContentNode& r) {
    const std::string iconName = IconNameOf(r);
    // NEXT rather than END, so a skipped row still counts towards the progress and the walk
    // continues.
    if (iconName.empty()) return NEXT;
    IdentifyFirst(r);
    BoundedCopy(TTE_IconName, iconName.c_str(), sizeof TTE_IconName);
    TTE_PresetDefaultTool(r.cn_TypeText);
    const std::string defaultIcon = std::string("ENVARC:Sys/") + r.cn_IconName.c_str();
    TTE_DO = icon::GetDiskObject(TTE_IconName);
    if (!TTE_DO) {
        // A drawer written as a project or tool would no longer open as a drawer.
        const LONG type = IsDrawerLike(r.cn_EntryType)              ? icon::WBDRAWER
                          : std::strstr(r.cn_TypeText, "BINARY") ? icon::WBTOOL
                                                                  : icon::WBPROJECT;
        TTE_DO = icon::GetDefDiskObject(type);
        if (!TTE_DO) return END;
        TTE_ResetState(type, r.cn_Name);
        // The result is not tested: without a default icon both images stay null and the editor is
        // opened all the same.
        LoadIconImages(defaultIcon);
    } else {
        std::string imageFile = EndsWith(iconName, ".info") ? iconName : iconName + ".info";
        // In this drawer a slave takes its picture from the icon beside it: "Game.Slave" uses
        // "Game.info", not "Game.Slave.info". TTE_IconName keeps the full name.
        if (AtWHDLoadGamesRootDrawer && EndsWith(iconName, ".Slave"))
            imageFile = iconName.substr(0, iconName.size() - 6) + ".info";
        if (!LoadIconImages(imageFile)) LoadIconImages(defaultIcon);
        if (!TTE_LoadIcon(r.cn_Name, r.cn_EntryType == 0)) return END;
    }
    return ShowAndWrite(run, r.cn_EntryType, TTE_IconName);
}

bool Editable() {
    // An FTP mount rules out editing whichever list is shown.
    if (AtFTPMount) return false;
    return LBLocation == LBL_COMPUTER || LBLocation == LBL_SEARCH || LBLocation == LBL_DUPLICATES ||
           LBLocation == LBL_CONTENT;
}

void Walk(Run& run) {
    LONG done = 0;
    for (exec::MinNode* n = exec::GetHead(&ContentList->gl_List); n; n = exec::GetSucc(n)) {
        Outcome outcome = NEXT;
        // The shown list decides which record type its nodes are cast to, so LBLocation must match
        // what ContentList holds.
        if (LBLocation == LBL_COMPUTER) {
            const auto& d = *reinterpret_cast<const struct DevicesNode*>(n);
            if (!d.dn_Selected) continue;
            outcome = EditDevice(run, d);
        } else {
            auto& r = *reinterpret_cast<struct ContentNode*>(n);
            if (!r.cn_Selected) continue;
            outcome = EditEntry(run, r);
        }
        // Released before the outcome is tested, so an item that ends the walk leaves nothing
        // behind either.
        TTE_ReleaseItem();
        DisposeImages();
        if (outcome == END) return;
        ++done;
        // Passed-over rows are counted in done. One of three selected rows gives 33; the test
        // avoids a division by zero.
        ProgressWindowLevel(1, NumConSel ? done * 100 / NumConSel : 100);
        // Cancelling takes effect between items, after the current one has been released.
        if (ProgDone) return;
    }
}

void Announce(LONG written) {
    char count[VEK_NUMBER_BUFFER_SIZE];
    Vek_LocalizeNumber(count, written);
    RinghioMessage("Orvane", Vek_LocaleString(MSG_EDITED), "FRONT", RinghioImageBuffer, "", count);
}

// Must run after Walk is through, because it frees the rows that Walk steps along.
void ShowChanges() {
    if (LBLocation == LBL_COMPUTER) {
        FreeContentList(FALSE);
        BuildComputerList();
        SetMenuState();
        SetToolbarState();
        return;
    }
    SetRescanAllTabsByPath(CurrentPath, TabsNode ? TabsNode->TabID : 0);
    FreeContentList(TRUE);
    ScanDrawer();
    DetailsPane2();
}

}  // namespace

void ToolTypeEditor() {
    if (!Editable() || !ContentList) return;
    SetPreviewPanePause();
    // Walk divides by NumConSel for its percentage, so it is set to the number of selected rows
    // first.
    NumConSel = NumSelected;
    Vek_BlockWindow(Objects[OID_WINDOW], 1);
    Changes = FALSE;
    CheckLastCharPath();
    // Cleared before the window opens; a value left from an earlier run would stop Walk after its
    // first item.
    ProgDone = 0;
    if (ProgressWindowReq("", "", "", "", FALSE, FALSE) != 1) {
        Vek_BlockWindow(Objects[OID_WINDOW], 0);
        return;
    }
    ProgressWindowText(1, Vek_LocaleString(MSG_EDITING));
    Run run;
    Walk(run);
    TTE_ReleaseItem();
    DisposeImages();
    ProgressWindowCloseWhenSeen();
    // Judged by what was written, not by how the walk ended: a run cancelled after two written
    // icons still announces two and rereads the list.
    if (run.written > 0) {
        Announce(run.written);
        ShowChanges();
    }
    Vek_BlockWindow(Objects[OID_WINDOW], 0);
}
