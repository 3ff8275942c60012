// The click code of the lists whose records are files and drawers: Workbench
// items, search results, duplicate files and a drawer's entries (the file
// entry procedure), and the entries of a browsed archive.
#include <strings.h>

#include <cstring>

#include "app/app_services.h"
#include "listing/content_fill.h"
#include "browse/browse_services.h"
#include "browse/click_texts.h"
#include "browse/content_events.h"
#include "browse/cursors.h"
#include "browse/tabs.h"
#include "listing/assigns.h"
#include "listing/bounded_format.h"
#include "listing/column_info_record.h"
#include "listing/content_gadget.h"
#include "listing/current_records.h"
#include "listing/device_kinds.h"
#include "listing/drawer_reading.h"
#include "listing/entry_names.h"
#include "listing/file_types.h"
#include "listing/global_lists.h"
#include "listing/lookup.h"
#include "listing/records.h"
#include "listing/row_state.h"
#include "online/online_services.h"
#include "platform/gadgets/layout.h"
#include "platform/gadgets/listbrowser.h"
#include "prefs/prefs_record.h"
#include "preview/preview_services.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/datatype_services.h"
#include "support/file_facts.h"
#include "support/label_lists.h"
#include "support/paths.h"
#include "support/preview_image_class.h"
#include "tools/tools_services.h"
#include "window/window_services.h"

// SoundStep sets this to the result of the cover search, and the same value then picks between
// OV_MP3Pic and the no-photo image.
UWORD PreviewSuccess = FALSE;

namespace {

constexpr LONG MSG_BYTES = 277, MSG_ITEMS = 282, MSG_ITEMS_SELECTED = 284, MSG_SELECTED = 285, MSG_DRAWER = 377,
               MSG_FILE = 378, MSG_LINES = 585, MSG_DISK = 641, MSG_TOOL = 643;
// These are compared with cn_DTGroup. Groups 2, 4 and 5 have no name here and stand as bare
// numbers in PreviewByGroup.
constexpr ULONG DTG_SYSTEM = 0, DTG_TEXT = 1, DTG_SOUND = 3, DTG_PICTURE = 6, DTG_ANIMATION = 7, DTG_MOVIE = 8;
constexpr LONG COLUMN_TYPE = 4, OID_SOUNDPAGE = 74, OID_COVER = 83;
constexpr CONST_STRPTR kWHDLoadPicture = "T:OVx_WHDLoad";

// What differs between the lists that run the file entry procedure.
struct FileList {
    // Selects the numbering used to read cn_EntryType, and the global pointer that
    // SetCurrentRecord updates beside ContentNode.
    LONG kind;
    // It also decides whether an empty selection gets the location summary of NoSelectionDisplay
    // or the texts for several entries.
    bool identifyAtClick;  // the datatype is determined at the click (Workbench, drawers)
    bool readsMissingTags; // tags and dimensions are read when a text needs them (search, duplicates)
};

bool EndsWithInfo(CONST_STRPTR path) { return Vek_IsInfoFile(path); }

// These numbers hold for Workbench records only, where 1 is a disk and 2 a drawer. Records of the
// other lists have to be tested with IsFileLike or IsDrawerLike.
bool IsWorkbenchItemFile(ULONG type) { return type == 3 || type == 4; }

// Duplicates count as files without a look at their type. Workbench records must not reach
// IsFileLike, because their type numbers are tested separately.
bool IsFile(const FileList& list, const struct ContentNode* r) {
    switch (list.kind) {
        case LBL_WORKBENCH: return IsWorkbenchItemFile(r->cn_EntryType);
        case LBL_DUPLICATES: return true;
        default: return IsFileLike(r->cn_EntryType);
    }
}

bool IsSlaveInGamesDrawer(const FileList& list, const struct ContentNode* r) {
    if (list.kind != LBL_CONTENT || !AtWHDLoadGamesRootDrawer) return false;
    // Only the last suffix counts, in either case: "Game.Slave" matches, "Game.slave.info" does
    // not, and a name without a dot gives a null pointer and so false.
    CONST_STRPTR dot = strrchr(EntryName(r), '.');
    return dot && strcasecmp(dot, ".slave") == 0;
}

bool HasText(CONST_STRPTR typeText, CONST_STRPTR part) { return strstr(typeText, part) != nullptr; }

// The first format found in the type text wins, so one reader runs at most. A type text with none
// of the four leaves the record as it is.
void ReadTagsByType(struct ContentNode* r) {
    if (HasText(r->cn_TypeText, "MP3")) GetMP3Tags(r);
    else if (HasText(r->cn_TypeText, "FLAC")) GetFLACTags(r);
    else if (HasText(r->cn_TypeText, "WAV")) GetWAVTags(r);
    else if (HasText(r->cn_TypeText, "AIFF")) GetAIFFTags(r);
}

// One empty text is enough to read the file again. A record whose title is still empty after a
// read is therefore read again at the next call.
void ReadMissingTags(struct ContentNode* r) {
    const ContentAudio& audio = AudioOf(r);
    if (!audio.cn_DurationText[0] || !audio.cn_Title[0]) ReadTagsByType(r);
}

// The size comes back in the Vek_DPS_ globals, so it has to be formatted before another picture is
// measured. A picture of 320 by 256 with depth 8 gives "320x256x8".
void MeasurePicture(struct ContentNode* r) {
    Vek_DatatypesPictureSize(ContentPath(r));
    BoundedFormat(r->cn_Dimensions, sizeof r->cn_Dimensions, "%lux%lux%lu", static_cast<unsigned long>(Vek_DPS_Width),
                  static_cast<unsigned long>(Vek_DPS_Height), static_cast<unsigned long>(Vek_DPS_Depth));
}

// The Type cell of the record's row shows the type text found at the click.
void ShowTypeInRow(struct ContentNode* r) {
    // The record may have no row in lblist2, and the column list may not exist. Either way there
    // is no cell to change.
    exec::Node* row = FindListNodeByRecord(r, lblist2);
    if (!row || !ShowDetailsColumnsList) return;
    // The list browser numbers only the columns it shows, so hidden ones must not be counted. With
    // two shown columns and one hidden one ahead of Type, its cell number is 2, not 3.
    LONG shownBefore = 0;
    for (LONG i = 0; i < Vek_GenericListCount(ShowDetailsColumnsList); ++i) {
        auto* column = static_cast<struct ColumnInfoNode*>(Vek_GetGenericListNode(ShowDetailsColumnsList, i));
        if (!column->ci_Shown) continue;
        if (column->ci_ID == COLUMN_TYPE) {
            // CopyText makes the row keep its own copy, so the cell does not depend on the
            // record's text buffer staying unchanged.
            gadgets::SetListBrowserNodeAttrs(row, gadgets::LBNA_Column, shownBefore, gadgets::LBNCA_CopyText, TRUE,
                                             gadgets::LBNCA_Text, r->cn_TypeText, utility::TAG_END);
            return;
        }
        ++shownBefore;
    }
}

// Works only on a record that still carries the general type text, "tool" for Workbench items and
// "file" for drawer entries, in the user's language. Once that text has been replaced, later
// clicks skip the costly look into the file.
void IdentifyAtClick(const FileList& list, struct ContentNode* r) {
    bool candidate = list.kind == LBL_WORKBENCH
                         ? IsWorkbenchItemFile(r->cn_EntryType) && strcasecmp(r->cn_TypeText, Vek_LocaleString(MSG_TOOL)) == 0
                         : IsFileLike(r->cn_EntryType) && strcasecmp(r->cn_TypeText, Vek_LocaleString(MSG_FILE)) == 0;
    // The result serves the display of one entry, so nothing is read while several are selected.
    // Icon files are left out, and the user's preference has to allow the check.
    if (NumSelected != 1 || !candidate || EndsWithInfo(ContentPath(r)) || Prefs->DetermineDatatype != 1) return;
    GetFileType(r);
    // GetFileType must have run by now, as the group and the type text tested from here on are its
    // results.
    if (r->cn_DTGroup == DTG_PICTURE || r->cn_DTGroup == DTG_ANIMATION) {
        MeasurePicture(r);
        ShowTypeInRow(r);
    }
    // Unlike ReadMissingTags, this reads the tags without first checking which texts the record
    // already has.
    if (r->cn_DTGroup == DTG_SOUND) {
        if (HasText(r->cn_TypeText, "MP3")) GetMP3Tags(r);
        if (HasText(r->cn_TypeText, "FLAC")) GetFLACTags(r);
        if (HasText(r->cn_TypeText, "WAV")) GetWAVTags(r);
        if (HasText(r->cn_TypeText, "AIFF")) GetAIFFTags(r);
    }
    if (Objects[OID_CONTENT])
        gadgets::RethinkLayout(reinterpret_cast<intuition::Gadget*>(Objects[OID_CONTENT]), MainWindowWindow(), nullptr,
                               TRUE);
}

// Relies on cn_DTGroup being settled, which is why ClickFileEntry runs IdentifyAtClick before the
// preview.
void PreviewByGroup(const FileList& list, struct ContentNode* r) {
    switch (r->cn_DTGroup) {
        case DTG_SYSTEM:
            // The archive's file list has to be made before PreviewText shows it from
            // OV_ArchivePreview. Other files of this group empty the pane.
            if (CheckIfKnownArchive(ContentPath(r))) {
                ArchiveListFilesPreview(ContentPath(r));
                PreviewText(OV_ArchivePreview, TRUE);
            } else {
                SetPreviewPaneNone();
            }
            break;
        case DTG_TEXT:
            // Only this one type text is shown as text. Other members of the text group, whatever
            // their format, empty the pane.
            if (strcasecmp(r->cn_TypeText, "ASCII Text") == 0)
                PreviewText(ContentPath(r), FALSE);
            else
                SetPreviewPaneNone();
            break;
        case DTG_SOUND:
            // Search results and duplicates were not identified at the click, so their tags are
            // completed here, before they are shown and the sound is started.
            if (list.readsMissingTags) {
                ReadMissingTags(r);
                PreviewSoundShowTags(r);
            }
            PreviewSound(r);
            break;
        case DTG_PICTURE: SetPreviewImage(ContentPath(r)); break;
        case DTG_ANIMATION: SetPreviewAnim(ContentPath(r)); break;
        // These groups leave the pane untouched, whereas an unlisted group empties it.
        case 2: case 4: case 5: case DTG_MOVIE: break;
        default: SetPreviewPaneNone(); break;
    }
}

// Decides whether there is anything to preview before PreviewByGroup chooses how. A deselection
// empties the pane before the preference is looked at.
void PreviewStep(const FileList& list, struct ContentNode* r, bool deselected) {
    if (deselected) {
        SetPreviewPaneNone();
        return;
    }
    if (!Prefs->PreviewPane) return;
    // A preview needs exactly one selected file that still exists. The record may outlast its
    // file, so the disk is asked again at each click.
    if (NumSelected != 1 || !IsFile(list, r) || EndsWithInfo(ContentPath(r)) || !Vek_FileExists(ContentPath(r))) {
        SetPreviewPaneNone();
        return;
    }
    // This has to come before the choice by group, because a slave shows the prepared picture
    // whatever its datatype is.
    if (IsSlaveInGamesDrawer(list, r)) {
        SetPreviewImage(kWHDLoadPicture);
        return;
    }
    PreviewByGroup(list, r);
}

void IconThumbnail(const FileList& list, struct ContentNode* r) {
    if (IsSlaveInGamesDrawer(list, r)) {
        ThumbnailChain({kWHDLoadPicture});
        return;
    }
    // An icon file is its own picture; for other entries the path of the icon belonging to them is
    // built.
    CONST_STRPTR icon = EndsWithInfo(ContentPath(r)) ? ContentPath(r) : IconOfPath(ContentPath(r));
    // This compares addresses, not text, and so detects the first case above. The chain below
    // starts from ThumbnailImageBuffer, so the path must be copied there; in the other case the
    // code relies on IconOfPath having filled that buffer.
    if (icon == ContentPath(r)) BoundedCopy(ThumbnailImageBuffer, ContentPath(r), sizeof ThumbnailImageBuffer);
    char defaultIcon[80];
    // An icon name "def_tool.info" gives "ENVARC:Sys/def_tool.info". The prefix takes 11 of the 80
    // bytes, which leaves room for a name of 68 characters and the end mark.
    BoundedFormat(defaultIcon, sizeof defaultIcon, "ENVARC:Sys/%s", r->cn_IconName.c_str());
    ThumbnailChain({ThumbnailImageBuffer, defaultIcon});
}

// Shows the content of the file itself where it has a picture to offer, and otherwise falls back
// to the icon. FileDisplay calls it only while the preview pane is off.
void MediaThumbnail(const FileList& list, struct ContentNode* r) {
    if (IsSlaveInGamesDrawer(list, r)) {
        ThumbnailChain({kWHDLoadPicture});
        return;
    }
    if (EndsWithInfo(ContentPath(r)) || !Vek_FileExists(ContentPath(r)) || r->cn_DTGroup == DTG_TEXT) {
        IconThumbnail(list, r);
        return;
    }
    switch (r->cn_DTGroup) {
        case DTG_SOUND: {
            if (list.readsMissingTags) ReadMissingTags(r);
            // Covers are looked for in MP3 and FLAC files only. WAV, AIFF and other sounds give
            // FALSE and end up with their icon.
            BOOL cover = HasText(r->cn_TypeText, "MP3")    ? GetTagsID3_APIC(r)
                         : HasText(r->cn_TypeText, "FLAC") ? GetTagsFLAC_Picture(r)
                                                           : FALSE;
            if (cover)
                SetThumbnailImage(OV_MP3Pic);
            else
                IconThumbnail(list, r);
            break;
        }
        case DTG_PICTURE:
        case DTG_ANIMATION: SetThumbnailImage(ContentPath(r)); break;
        // A movie leaves the present thumbnail in place and does not fall back to the icon.
        case DTG_MOVIE: break;
        default: IconThumbnail(list, r); break;
    }
}

void SoundStep(const FileList& list, struct ContentNode* r) {
    PreviewSuccess = HasText(r->cn_TypeText, "MP3")    ? GetTagsID3_APIC(r)
                     : HasText(r->cn_TypeText, "FLAC") ? GetTagsFLAC_Picture(r)
                                                       : FALSE;
    // The cover gadget may not exist, but PreviewSuccess has been set by then in any case.
    if (Objects[OID_COVER])
        Vek_RefreshSetPageGadgetAttrs(reinterpret_cast<intuition::Gadget*>(Objects[OID_COVER]), Objects[OID_SOUNDPAGE],
                                      MainWindowWindow(), nullptr, PREVIEWIMAGE_Screen, ActiveScreen,
                                      PREVIEWIMAGE_File,
                                      PreviewSuccess ? OV_MP3Pic : "PROGDIR:Images/Img_NoPhoto.png",
                                      utility::TAG_END);
    // Missing tags must be read first, since the next call shows what the record holds.
    if (list.readsMissingTags) ReadMissingTags(r);
    PreviewSoundShowTags(r);
}

void FileDisplay(const FileList& list, struct ContentNode* r) {
    // With the preview pane on, the content is already visible there, so the thumbnail shows the
    // icon. The icon is also used when both preferences are off.
    if (!Prefs->PreviewPane && Prefs->ShowThumbnail)
        MediaThumbnail(list, r);
    else
        IconThumbnail(list, r);
    // The branches below fill different buffers, so texts of the entry clicked before would stay
    // if they were not cleared here.
    ClearDetailsTexts();
    bool picture = r->cn_DTGroup == DTG_PICTURE || r->cn_DTGroup == DTG_ANIMATION;
    // The line count belongs to the text loaded by PreviewStep, so it is shown only with the pane
    // on and for the same type text that PreviewByGroup accepts.
    if (Prefs->PreviewPane && r->cn_DTGroup == DTG_TEXT && strcasecmp(r->cn_TypeText, "ASCII Text") == 0) {
        CountText(Details5Buffer, PreviewTextLines(), MSG_LINES);
    } else if (r->cn_DTGroup == DTG_SOUND) {
        SoundStep(list, r);
        const ContentAudio& audio = AudioOf(r);
        BoundedCopy(Details5Buffer, audio.cn_Title, 128);
        // A duration of "3:45" and a track of "7" give "3:45   7".
        BoundedFormat(Details6Buffer, 128, "%s   %s", audio.cn_DurationText, audio.cn_Track);
    } else if (picture && !EndsWithInfo(ContentPath(r))) {
        // The dimensions are stored in the record, so a search result or duplicate is measured
        // once and later clicks reuse the text.
        if (list.readsMissingTags && !r->cn_Dimensions[0]) MeasurePicture(r);
        BoundedCopy(Details5Buffer, r->cn_Dimensions, 128);
    }
    BoundedCopy(Details1Buffer, r->cn_Name, 128);
    BoundedCopy(Details2Buffer, r->cn_DateText, 128);
    BoundedCopy(Details3Buffer, r->cn_ProtectionText, 128);
    BoundedCopy(Details4Buffer, r->cn_TypeText, 128);
    BoundedCopy(Details7Buffer, r->cn_SizeText, 128);
    CONST_STRPTR album = AudioOf(r).cn_Album;
    // The album takes precedence over the file comment. The comment pointer can be null and is
    // then replaced by an empty text.
    BoundedCopy(Details8Buffer, album[0] ? album : (r->cn_Comment ? r->cn_Comment : ""), 128);
}

void OneEntryStatus(const struct ContentNode* r) {
    LeftStatus(true);
    char size[VEK_NUMBER_BUFFER_SIZE];
    Vek_LocalizeNumber(size, static_cast<QUAD>(r->cn_Size));
    CONST_STRPTR bytes = Vek_LocaleString(MSG_BYTES);
    bool picture = r->cn_DTGroup == DTG_PICTURE || r->cn_DTGroup == DTG_ANIMATION;
    CONST_STRPTR duration = AudioOf(r).cn_DurationText;
    // The leading part of the status text: the duration for a sound, the dimensions for a picture
    // or animation. When that text is empty, the null pointer selects the shorter format without
    // it.
    CONST_STRPTR first = (r->cn_DTGroup == DTG_SOUND && duration[0]) ? duration
                         : (picture && r->cn_Dimensions[0])     ? r->cn_Dimensions
                                                                 : nullptr;
    if (first)
        BoundedFormat(StatusBarBuffer2, 128, "%s | %s | %s %s | %s | %s", first, r->cn_TypeText, size, bytes,
                      r->cn_DateText, r->cn_ProtectionText);
    else
        BoundedFormat(StatusBarBuffer2, 128, "%s | %s %s | %s | %s", r->cn_TypeText, size, bytes, r->cn_DateText,
                      r->cn_ProtectionText);
    SetStatusBar(StatusBarBuffer1, StatusBarBuffer2);
    AskEnableStates();
}

void DrawerDisplay(const struct ContentNode* r) {
    ThumbnailChain({IconOfPath(ContentPath(r)), "ENVARC:Sys/def_drawer.info"});
    ClearDetailsTexts();
    BoundedCopy(Details1Buffer, r->cn_Name, 128);
    BoundedCopy(Details2Buffer, r->cn_DateText, 128);
    BoundedCopy(Details3Buffer, r->cn_ProtectionText, 128);
    BoundedCopy(Details4Buffer, Vek_LocaleString(MSG_DRAWER), 128);
}

// The display functions called here only fill the detail buffers and set the thumbnail.
// SetDetailsGadBufferAll must follow them to bring the texts to the gadgets.
void OneEntryDisplay(const FileList& list, struct ContentNode* r) {
    ULONG type = r->cn_EntryType;
    if (list.kind == LBL_WORKBENCH) {
        if (type == 1) {
            char diskIcon[1040];
            // No separator is added, so the path has to end in its colon: "DH0:" gives
            // "DH0:disk.info".
            BoundedFormat(diskIcon, sizeof diskIcon, "%sdisk.info", ContentPath(r));
            BoundedCopy(ThumbnailImageBuffer, diskIcon, sizeof ThumbnailImageBuffer);
            ThumbnailChain({ThumbnailImageBuffer, "ENVARC:Sys/def_disk.info"});
            ClearDetailsTexts();
            BoundedCopy(Details1Buffer, r->cn_Name, 128);
            BoundedCopy(Details4Buffer, Vek_LocaleString(MSG_DISK), 128);
        } else if (type == 2) {
            DrawerDisplay(r);
        } else if (IsWorkbenchItemFile(type)) {
            FileDisplay(list, r);
        }
    } else if (IsDrawerLike(type)) {
        DrawerDisplay(r);
    } else {
        FileDisplay(list, r);
    }
    SetDetailsGadBufferAll();
    OneEntryStatus(r);
}

// The current location's picture when nothing is selected.
void LocationThumbnail() {
    if (strcasecmp(CurrentPath, "ENV:") == 0) {
        ThumbnailChain({"PROGDIR:Images/Img_Assigns.png"});
        return;
    }
    if (Vek_IsDeviceRoot(CurrentPath)) {
        // An assign also looks like a device root, so it is sorted out before a disk icon is
        // looked for.
        if (FindMasterAssignsNode(CurrentPath)) {
            ThumbnailChain({"PROGDIR:Images/Img_Assigns.png"});
            return;
        }
        BoundedFormat(ThumbnailImageBuffer, sizeof ThumbnailImageBuffer, "%sDisk.info", CurrentPath);
        // A disk's own icon is tried first, then the picture for its device type, and a blank
        // image is the last resort.
        if (SetThumbnailImage(ThumbnailImageBuffer)) return;
        if (DevicesNode) {
            // Has to run before the next line, which takes the picture's path from ImageBuffer.
            GetDeviceType(DevicesNode);
            if (SetThumbnailImage(ImageBuffer)) return;
        }
        SetThumbnailImageBlank();
        return;
    }
    CheckLastCharPath();
    ThumbnailChain({IconOfPath(CurrentPath), "ENVARC:Sys/def_drawer.info"});
}

void NoSelectionDisplay() {
    // The list is detached from the gadget while its nodes are changed, and attached again
    // afterwards. Changing nodes of an attached list could upset the gadget.
    SetContentListAttrs(gadgets::LISTBROWSER_Labels, nullptr, utility::TAG_END);
    gadgets::ListBrowserClearAll(lblist2);
    SetContentListAttrs(gadgets::LISTBROWSER_AutoFit, Prefs->AutoFitColumns, gadgets::LISTBROWSER_Labels, lblist2,
                        utility::TAG_END);
    SetPreviewPaneNone();
    AskEnableStates();
    LocationThumbnail();
    ClearDetailsTexts();
    CountText(Details7Buffer, TotalNodes, MSG_ITEMS);
    BoundedCopy(Details8Buffer, TotalBytesBuffer, 128);
    SetDetailsGadBufferAll();
    char rows[VEK_NUMBER_BUFFER_SIZE];
    Vek_LocalizeNumber(rows, TotalNodes);
    // With 25 entries the English text reads like "0/25 selected | 0 bytes / " followed by the
    // total size.
    BoundedFormat(StatusBarBuffer1, 128, "0/%s %s | 0 %s / %s", rows, Vek_LocaleString(MSG_SELECTED),
                  Vek_LocaleString(MSG_BYTES), TotalBytesBuffer);
    StatusBarBuffer2[0] = '\0';
    SetStatusBar(StatusBarBuffer1, StatusBarBuffer2);
}

// ContentNode is set for every kind, and three kinds have a pointer of their own besides. Null is
// passed on too, which clears both.
void SetCurrentRecord(LONG kind, struct ContentNode* record) {
    switch (kind) {
        case LBL_WORKBENCH: WorkbenchNode = record; break;
        case LBL_SEARCH: SearchNode = record; break;
        case LBL_DUPLICATES: DuplicateFileNode = record; break;
        default: break;
    }
    ContentNode = record;
}

}  // namespace

// Runs the steps of a click in a fixed order: current record, missing fields, identification,
// preview, byte totals, then the display. Each step uses what the earlier ones left in the record
// or the globals.
void ClickFileEntry(LONG kind, const Click& click) {
    const FileList list{kind, kind == LBL_WORKBENCH || kind == LBL_CONTENT,
                        kind == LBL_SEARCH || kind == LBL_DUPLICATES};
    auto* r = static_cast<struct ContentNode*>(click.record);
    // Done before the null test, so that a click without a record does not leave the previous one
    // current.
    SetCurrentRecord(kind, r);
    if (!r) {
        ShowNotFound(kind);
        return;
    }
    // The steps below read the record's texts and type, so it has to be filled before them.
    FillEntryNow(r);
    bool deselected = DeselectSummaryHolds(click.rowSelected);
    // The commands of one entry take the entry still selected, not the one
    // the click has just taken out of the selection.
    if (deselected)
        if (auto* left = static_cast<struct ContentNode*>(FindFirstSelectedContentNode())) SetCurrentRecord(kind, left);
    if (list.identifyAtClick && !deselected) IdentifyAtClick(list, r);
    PreviewStep(list, r, deselected);
    RefreshBytes();
    // One selected entry can also be what is left of two after a deselection. The clicked record
    // is then not the selected one, so the summary is shown in place of its details.
    if (NumSelected == 1) {
        if (deselected)
            ShowDeselectSummary(true);
        else
            OneEntryDisplay(list, r);
        return;
    }
    if (NumSelected == 0 && list.identifyAtClick) {
        NoSelectionDisplay();
        return;
    }
    // Besides several selected entries, an empty selection in search results or duplicates also
    // arrives here.
    SeveralEntriesTexts("PROGDIR:Images/Img_MultiProject.png", true);
    SetDetailsGadBufferAll();
    LeftStatus(true);
    StatusBarBuffer2[0] = '\0';
    SetStatusBar(StatusBarBuffer1, StatusBarBuffer2);
    AskEnableStates();
}

void ClickArchiveEntry(const Click& click) {
    auto* entry = static_cast<struct ArchiveNode*>(click.record);
    // Stored before the null test, so a click without a record also clears the current archive
    // entry.
    ArchiveNode = entry;
    if (!entry) {
        ShowNotFound(LBL_ARCHIVE);
        return;
    }
    if (Prefs->PreviewPane) SetPreviewPaneNone();
    RefreshBytes();
    if (NumSelected == 1 && DeselectSummaryHolds(click.rowSelected)) {
        ShowDeselectSummary(true);
        return;
    }
    ClearDetailsTexts();
    if (NumSelected == 1) {
        BoundedCopy(Details1Buffer, entry->ar_Name, 128);
        BoundedCopy(Details2Buffer, entry->ar_DateText, 128);
        BoundedCopy(Details3Buffer, entry->ar_ProtectionText, 128);
        // Type 0 is a drawer, which has no sizes, ratio or file note shown. Every other type is
        // treated as a file here.
        if (entry->ar_EntryType == 0) {
            ThumbnailChain({"ENVARC:Sys/def_drawer.info"});
            BoundedCopy(Details4Buffer, Vek_LocaleString(MSG_DRAWER), 128);
        } else {
            BoundedCopy(ThumbnailImageBuffer, "ENVARC:Sys/def_project.info", sizeof ThumbnailImageBuffer);
            ThumbnailChain({ThumbnailImageBuffer});
            BoundedCopy(Details4Buffer, entry->ar_UnpackedSizeText, 128);
            BoundedCopy(Details5Buffer, entry->ar_PackedSizeText, 128);
            BoundedCopy(Details6Buffer, entry->ar_RatioText, 128);
            BoundedCopy(Details8Buffer, entry->ar_Filenote, 128);
        }
    } else {
        // Reached with several entries selected and also with none, in which case the count is 0.
        ThumbnailChain({"PROGDIR:Images/Img_MultiProject.png"});
        CountText(Details1Buffer, NumSelected, MSG_ITEMS_SELECTED);
        BoundedCopy(Details2Buffer, SelectedBytesBuffer, 128);
        CountText(Details7Buffer, TotalNodes, MSG_ITEMS);
        BoundedCopy(Details8Buffer, TotalBytesBuffer, 128);
    }
    SetDetailsGadBufferAll();
    LeftStatus(true);
    // Only type 1 gets a date and protection text. For drawers and other selections the second
    // buffer must be emptied, or the text of an earlier click would be shown again.
    if (NumSelected == 1 && entry->ar_EntryType == 1)
        BoundedFormat(StatusBarBuffer2, 128, "%s | %s", entry->ar_DateText, entry->ar_ProtectionText);
    else
        StatusBarBuffer2[0] = '\0';
    SetStatusBar(StatusBarBuffer1, StatusBarBuffer2);
    AskEnableStates();
}
