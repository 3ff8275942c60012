// The click code of the special lists whose records are not drawer entries:
// bookmarks, favorites, devices, assigns, FTP sites and the repository indexes.
#include "app/app_services.h"
#include "browse/bookmark_records.h"
#include "browse/click_texts.h"
#include "browse/content_events.h"
#include "browse/cursors.h"
#include "browse/tabs.h"
#include "browse/window_gadgets.h"
#include "listing/bounded_format.h"
#include "listing/current_records.h"
#include "listing/devices.h"
#include "listing/drawer_reading.h"
#include "listing/lookup.h"
#include "listing/records.h"
#include "listing/row_state.h"
#include "listing/selection.h"
#include "online/ftp_sites_node.h"
#include "online/online_services.h"
#include "prefs/prefs_record.h"
#include "preview/preview_services.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "tools/tools_services.h"
#include "window/window_services.h"

namespace {

constexpr LONG MSG_BYTES = 277, MSG_FREE = 273, MSG_TOTAL = 275, MSG_SELECTED = 285, MSG_NOT_BOOKMARK = 286,
               MSG_NOT_FAVORITE = 287, MSG_NOT_DEVICE = 288, MSG_NO_DEVICE_DETAILS = 289, MSG_NOT_ASSIGN = 290,
               MSG_NOT_FTP_SITE = 292, MSG_NOT_ENTRY = 295, MSG_WRITE_PROTECTED = 372, MSG_SHORTCUT = 375,
               MSG_ASSIGN = 376, MSG_DRAWER = 377, MSG_FILE = 378;

// The two repository indexes have no message of their own and share the default.
LONG NotFoundMessage(LONG kind) {
    switch (kind) {
        case LBL_BOOKMARKS: return MSG_NOT_BOOKMARK;
        case LBL_FAVORITES: return MSG_NOT_FAVORITE;
        case LBL_COMPUTER: return MSG_NOT_DEVICE;
        case LBL_ASSIGNS: return MSG_NOT_ASSIGN;
        case LBL_FTPSITES: return MSG_NOT_FTP_SITE;
        default: return MSG_NOT_ENTRY;
    }
}

CONST_STRPTR SeveralPicture(LONG kind) {
    switch (kind) {
        case LBL_BOOKMARKS: return "PROGDIR:Images/Img_MultiBookmarks.png";
        case LBL_FAVORITES: return "PROGDIR:Images/Img_MultiFavorites.png";
        case LBL_COMPUTER: return "PROGDIR:Images/Img_MultiDevices.png";
        case LBL_ASSIGNS: return "PROGDIR:Images/Img_MultiAssigns.png";
        case LBL_FTPSITES: return "PROGDIR:Images/Img_MultiFTPSites.png";
        case LBL_OS4DEPOT:
        case LBL_AMINET: return "PROGDIR:Images/Img_MultiArchive.png";
        default: return "PROGDIR:Images/Img_MultiProject.png";
    }
}

// Bookmarks, favorites, assigns and FTP sites: counts without byte totals.
void ShortcutKinds(LONG kind, GenericNode* record) {
    // Brings the records in line with the rows before NumSelected decides between one entry's
    // texts and the summary.
    SelectContentListItems(lblist2);
    // Of the four kinds handled here only assigns have a preview; for the others the pane is
    // emptied further down.
    if (kind == LBL_ASSIGNS && Prefs->PreviewPane) {
        if (NumSelected == 1)
            PreviewAssign(static_cast<struct AssignsNode*>(record));
        else
            SetPreviewPaneNone();
    }
    if (NumSelected == 1) {
        // Each kind fills only some of the lines, so the rest would keep the previous entry's
        // text.
        ClearDetailsTexts();
        switch (kind) {
            case LBL_BOOKMARKS: {
                auto* bookmark = static_cast<struct BookmarksNode*>(record);
                SetBookmarksImage(bookmark->bn_Path);
                BoundedCopy(Details1Buffer, bookmark->bn_Name, 128);
                BoundedCopy(Details2Buffer, bookmark->bn_Path, 128);
                BoundedCopy(Details4Buffer, Vek_LocaleString(MSG_SHORTCUT), 128);
                break;
            }
            case LBL_FAVORITES: {
                auto* favorite = static_cast<struct FavoritesNode*>(record);
                SetFavoritesImage(favorite->fn_Path);
                BoundedCopy(Details1Buffer, favorite->fn_Name, 128);
                BoundedCopy(Details2Buffer, favorite->fn_Path, 128);
                BoundedCopy(Details4Buffer, Vek_LocaleString(MSG_SHORTCUT), 128);
                break;
            }
            case LBL_ASSIGNS:
                SetAssignsImage();
                // An assign's name is taken from UserData and not from the record, so UserData
                // must already hold the clicked key.
                BoundedCopy(Details1Buffer, UserData, 128);
                BoundedCopy(Details4Buffer, Vek_LocaleString(MSG_ASSIGN), 128);
                break;
            // Catches FTP sites, but also any kind that ClickSpecialList has no case for. A new
            // list kind needs its own case there or here, or its record would be read as an
            // FTPSitesNode.
            default: {
                auto* site = static_cast<struct FTPSitesNode*>(record);
                SetFTPSitesImage();
                BoundedCopy(Details1Buffer, site->fs_Name, 128);
                BoundedCopy(Details2Buffer, site->fs_Host, 128);
                break;
            }
        }
    } else {
        // Reached for every count but one, zero included.
        SeveralEntriesTexts(SeveralPicture(kind), false);
    }
    SetDetailsGadBufferAll();
    LeftStatus(false);
    StatusBarBuffer2[0] = '\0';
    SetStatusBar(StatusBarBuffer1, StatusBarBuffer2);
    // Assigns are left out because their preview was settled at the top and would be wiped here.
    if (kind != LBL_ASSIGNS) SetPreviewPaneNone();
    AskEnableStates();
}

void DeviceTexts(struct DevicesNode* device) {
    SetDevicesImage(device->dn_Device, static_cast<LONG>(device->dn_DeviceKind));
    ClearDetailsTexts();
    // Without usage figures only the first line is filled. The second stays empty, which
    // ComputerClick uses to tell this case apart.
    if (!GetDeviceUsage(device)) {
        BoundedCopy(Details1Buffer, Vek_LocaleString(MSG_NO_DEVICE_DETAILS), 128);
        SetDetailsGadBufferAll();
        return;
    }
    // Kind 15 also names its share, so volume "Work" with share "Docs" reads "Work (Docs)"; other
    // kinds show the volume alone.
    if (device->dn_DeviceKind == 15)
        BoundedFormat(Details1Buffer, 128, "%s (%s)", device->dn_Volume, device->dn_Share);
    else
        BoundedCopy(Details1Buffer, device->dn_Volume, 128);
    BoundedFormat(Details2Buffer, 128, "%s %s", Vek_LocaleString(MSG_FREE), device->dn_FreeText);
    // Line three stays blank for a writable device, as the texts were cleared above.
    if (device->dn_WriteProtected) BoundedCopy(Details3Buffer, Vek_LocaleString(MSG_WRITE_PROTECTED), 128);
    BoundedCopy(Details4Buffer, device->dn_KindText, 128);
    BoundedFormat(Details5Buffer, 128, "%s %s", Vek_LocaleString(MSG_TOTAL), device->dn_TotalText);
    BoundedCopy(Details7Buffer, device->dn_FileSystem, 128);
    SetDetailsGadBufferAll();
    // Comes after the texts and only when the usage could be read, since the gauge needs the
    // percentage.
    SetFuelGaugeImage(device->dn_PercentUsed);
}

void ComputerClick(struct DevicesNode* device, const Click& click) {
    SelectContentListItems(lblist2);
    // A click that takes a row out of the selection shows the summary of what remains, not the
    // details of the row just left.
    if (DeselectSummaryHolds(click.rowSelected)) {
        ShowDeselectSummary(false);
        return;
    }
    if (Prefs->PreviewPane) {
        // A drive without a medium has nothing to preview, so the pane is emptied even when it is
        // the one selected.
        if (NumSelected == 1 && device->dn_HasMedia)
            PreviewDevice(device);
        else
            SetPreviewPaneNone();
    }
    char rows[VEK_NUMBER_BUFFER_SIZE];
    Vek_LocalizeNumber(rows, TotalNodes);
    if (NumSelected == 1) {
        DeviceTexts(device);
        // Tests what DeviceTexts has just written: a filled second line means that free and total
        // sizes are known. With 5 rows the status then starts "1/5" and goes on with both sizes;
        // otherwise "1/5" is followed by the message in line one.
        if (Details2Buffer[0])
            BoundedFormat(StatusBarBuffer1, 128, "1/%s %s | %s %s, %s %s", rows, Vek_LocaleString(MSG_SELECTED),
                          Vek_LocaleString(MSG_FREE), device->dn_FreeText, Vek_LocaleString(MSG_TOTAL),
                          device->dn_TotalText);
        else
            BoundedFormat(StatusBarBuffer1, 128, "1/%s | %s", rows, Details1Buffer);
    } else {
        SeveralEntriesTexts(SeveralPicture(LBL_COMPUTER), false);
        SetDetailsGadBufferAll();
        LeftStatus(false);
    }
    StatusBarBuffer2[0] = '\0';
    SetStatusBar(StatusBarBuffer1, StatusBarBuffer2);
    AskEnableStates();
}

// One body serves both indexes, as the two record types share the field names used here. They
// differ in their preview calls, picture and readme.
template <typename Record>
void RepositoryClick(LONG kind, Record* entry, const Click& click) {
    bool os4Depot = kind == LBL_OS4DEPOT;
    if (DeselectSummaryHolds(click.rowSelected)) {
        // The byte totals are renewed before the summary, which is asked for with TRUE here,
        // unlike in the Computer list.
        RefreshBytes();
        ShowDeselectSummary(true);
        return;
    }
    if (Prefs->PreviewPane) {
        // Type 1 entries are archives with a readme to show; a drawer, type 0, empties the pane.
        if (NumSelected == 1 && entry->rn_EntryType == 1) {
            if (os4Depot)
                OS4DepotListFilesPreview(entry->rn_Path);
            else
                AminetListFilesPreview(entry->rn_Path);
            PreviewText(os4Depot ? OV_OS4ReadMe : OV_AmiReadMe, FALSE);
        } else {
            SetPreviewPaneNone();
        }
    }
    RefreshBytes();
    if (NumSelected == 1) {
        ClearDetailsTexts();
        BoundedCopy(Details1Buffer, entry->rn_Name, 128);
        BoundedCopy(Details2Buffer, entry->rn_DateText, 128);
        if (entry->rn_EntryType == 0) {
            // The drawer's own icon stands first and the system's default drawer icon second.
            ThumbnailChain({IconOfPath(entry->rn_Path), "ENVARC:Sys/def_drawer.info"});
            BoundedCopy(Details4Buffer, Vek_LocaleString(MSG_DRAWER), 128);
        } else {
            BoundedCopy(ThumbnailImageBuffer, "ENVARC:Sys/def_lha.info", sizeof ThumbnailImageBuffer);
            ThumbnailChain({"ENVARC:Sys/def_lha.info"});
            BoundedCopy(Details4Buffer, entry->rn_Directory, 128);
            BoundedCopy(Details7Buffer, entry->rn_SizeText, 128);
            BoundedCopy(Details8Buffer, entry->rn_Description, 128);
        }
        char size[VEK_NUMBER_BUFFER_SIZE];
        // The record's size is widened to QUAD, the 64-bit type the number formatting is given
        // here.
        Vek_LocalizeNumber(size, static_cast<QUAD>(entry->rn_Size));
        BoundedFormat(StatusBarBuffer2, 128, "%s %s | %s | %s", size, Vek_LocaleString(MSG_BYTES),
                      Vek_LocaleString(entry->rn_EntryType == 0 ? MSG_DRAWER : MSG_FILE), entry->rn_DateText);
    } else {
        // True asks for byte totals too, which the repository lists have and the shortcut lists do
        // not.
        SeveralEntriesTexts(SeveralPicture(kind), true);
        StatusBarBuffer2[0] = '\0';
    }
    SetDetailsGadBufferAll();
    LeftStatus(true);
    SetStatusBar(StatusBarBuffer1, StatusBarBuffer2);
    AskEnableStates();
}

}  // namespace

void ShowNotFound(LONG kind) {
    // An empty list stays silent, since there was no row the click could have missed.
    if (Vek_GenericListCount(ContentList) > 0) ShowMessage(NotFoundMessage(kind), 1);
}

void ClickSpecialList(LONG kind, const Click& click) {
    // Called before the null test, so a click that found no record is passed on as well and does
    // not leave the earlier choice standing unnoticed.
    MakeRecordCurrent(kind, click.record);
    if (!click.record) {
        ShowNotFound(kind);
        return;
    }
    switch (kind) {
        case LBL_COMPUTER: ComputerClick(static_cast<struct DevicesNode*>(click.record), click); break;
        case LBL_OS4DEPOT: RepositoryClick(kind, static_cast<struct OS4DepotNode*>(click.record), click); break;
        case LBL_AMINET: RepositoryClick(kind, static_cast<struct AminetNode*>(click.record), click); break;
        // Bookmarks, favorites, assigns and FTP sites share one function, which sorts them out by
        // kind.
        default: ShortcutKinds(kind, click.record); break;
    }
    // The commands of one entry take the entry still selected, not the one
    // the click has just taken out of the selection.
    if (DeselectSummaryHolds(click.rowSelected))
        if (exec::Node* row = FirstSelectedRow(lblist2)) MakeRecordCurrent(kind, RowRecord(row));
}
