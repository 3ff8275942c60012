// Workbench items: the desktop's objects as records, completed with names,
// sizes, dates and type texts.
#include "listing/workbench_items.h"

#include <cstring>
#include <string>

#include "app/app_services.h"
#include "listing/bounded_format.h"
#include "listing/byte_units.h"
#include "listing/column_sets.h"
#include "listing/current_records.h"
#include "listing/drawer_reading.h"
#include "listing/file_types.h"
#include "platform/dos/diskinfo.h"
#include "platform/dos/doslist.h"
#include "platform/workbench/control.h"
#include "prefs/prefs_record.h"
#include "preview/preview_services.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/datatype_services.h"
#include "support/file_facts.h"
#include "support/paths.h"
#include "support/requesters.h"
#include "window/window_services.h"

namespace {

// Turns the desktop's objects into full ContentNode records in two passes over the shared
// ContentList. During the enumeration GetWBItemsHookFunc appends a record holding little more than
// path and item type. HandleWorkbenchList must run afterwards; it picks CompleteDisk or
// CompleteObject by that type and builds the key from the finished name. Several helpers leave
// their result in a global buffer or node, which is copied into the record straight away.
constexpr LONG MSG_NO_EXEC_NODE = 43, MSG_CONTINUE = 32, MSG_DISK = 641, MSG_DRAWER = 642, MSG_TOOL = 643,
               MSG_UNKNOWN = 649;

void CompleteDisk(struct ContentNode* r) {
    // "Work" becomes "Work:". The colon is added without a test, so a record must be completed
    // just once; a second pass would make "Work::".
    const std::string disk = std::string(ContentPath(r)) + ":";
    // The size must stay below the width to leave room for the null byte. A longer name keeps its
    // path without the colon.
    if (disk.size() < kContentPathWidth) SetContentPath(r, disk.c_str());
    SetContentName(r, ContentPath(r));
    r->cn_NameKeyPrefix = '\0';  // the key is the name alone
    // Asks by the record's path, so it has to follow the step that adds the colon.
    WorkbenchGetDeviceUsage(r);
    BoundedCopy(r->cn_TypeText, Vek_LocaleString(MSG_DISK), sizeof r->cn_TypeText);
}

// Dimensions and audio tags, as a drawer read collects them.
void CollectFacts(struct ContentNode* r) {
    PictureSize size;
    // The cheap tests stand first, so the picture's header is read just when the dimensions are
    // wanted. A picture of 640 by 480 with depth 24 gives "640x480x24".
    if ((r->cn_DTGroup == DTG_PICTURE || r->cn_DTGroup == DTG_ANIMATION) && !Vek_IsInfoFile(ContentPath(r)) &&
        ColInfo_GetDimensions && Vek_PictureHeaderOf(ContentPath(r), &size, nullptr))
        BoundedFormat(r->cn_Dimensions, sizeof r->cn_Dimensions, "%lux%lux%lu", (unsigned long)size.width,
                      (unsigned long)size.height, (unsigned long)size.depth);
    if (r->cn_DTGroup == DTG_SOUND && ColInfo_GetMP3) {
        // The type text decides which tags are read, so it must be filled in before this function
        // is called.
        if (std::strstr(r->cn_TypeText, "MP3"))
            GetMP3Tags(r);
        else if (std::strstr(r->cn_TypeText, "FLAC"))
            GetFLACTags(r);
    }
}

void CompleteObject(struct ContentNode* r) {
    char drawer[VEK_PATH_SIZE], file[VEK_NAME_SIZE];
    Vek_SplitFilename(ContentPath(r), drawer, file);
    SetContentName(r, file);
    r->cn_NameKeyPrefix = '\0';
    const bool tool = r->cn_EntryType == WBI_TOOL || r->cn_EntryType == WBI_PROJECT;
    // ExamineSingleNode is a shared result, so its fields are copied at once. If the examination
    // fails, protection and size keep their defaults.
    if (ExamineSingleFull(ContentPath(r), FALSE) && ExamineSingleNode) {
        r->cn_Protection = ExamineSingleNode->cn_Protection;
        BoundedCopy(r->cn_ProtectionText, ExamineSingleNode->cn_ProtectionText, sizeof r->cn_ProtectionText);
        // A drawer takes over the protection but no size.
        if (tool) {
            r->cn_Size = ExamineSingleNode->cn_Size;
            BoundedCopy(r->cn_SizeText, ExamineSingleNode->cn_SizeText, sizeof r->cn_SizeText);
        }
    }
    r->cn_Date = Vek_GetFileDate(ContentPath(r), Prefs->ActiveDateFormat);
    // Vek_GetFileDate leaves the text in this global buffer. With a date of 0 the text is not
    // touched.
    if (r->cn_Date) BoundedCopy(r->cn_DateText, Vek_GetFileDateBuffer, sizeof r->cn_DateText);
    // The general text comes first, so the record has one even when the file type is not
    // determined below.
    BoundedCopy(r->cn_TypeText, Vek_LocaleString(tool ? MSG_TOOL : MSG_DRAWER), sizeof r->cn_TypeText);
    if (!tool) return;
    // For this preference and the next, 0 means that the work is done.
    if (Prefs->DetermineDatatype == 0) GetFileType(r);
    if (Prefs->WhenScanningADrawer == 0) CollectFacts(r);
}

}  // namespace

IPTR GetWBItemsHookFunc(utility::Hook*, APTR, APTR message) {
    auto* item = static_cast<workbench::WBItemMessage*>(message);
    // Higher types are skipped without ending the enumeration. Type 0 is accepted and later gets
    // the text for unknown objects.
    if (!item || item->wbim_Type > WBI_PROJECT) return workbench::WBITEM_CONTINUE;
    auto* r = NewContentNode("");
    if (!r) {
        Vek_EasyRequest(Objects[OID_WINDOW], nullptr, RequesterTitle, 3, 0, "%s", Vek_LocaleString(MSG_CONTINUE),
                        Vek_LocaleString(MSG_NO_EXEC_NODE));
        // Ends the enumeration; the records appended so far stay in ContentList.
        return workbench::WBITEM_STOP;
    }
    DefaultContentNode(r);
    SetContentPath(r, item->wbim_Name ? item->wbim_Name : "");
    r->cn_EntryType = item->wbim_Type;
    Vek_AddGenericListNode(ContentList, r, GL_ADD_TAIL);
    return workbench::WBITEM_CONTINUE;
}

void HandleWorkbenchList() {
    for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ) {
        auto* r = reinterpret_cast<struct ContentNode*>(n);
        switch (r->cn_EntryType) {
        case WBI_DISK: CompleteDisk(r); break;
        case WBI_DRAWER:
        case WBI_TOOL:
        case WBI_PROJECT: CompleteObject(r); break;
        default: BoundedCopy(r->cn_TypeText, Vek_LocaleString(MSG_UNKNOWN), sizeof r->cn_TypeText); break;
        }
        // Must follow the switch, which sets the name. A record of another type has no name yet,
        // so its key is the prefix alone.
        SetContentKey(r, (std::string(KEY_WORKBENCH) + r->cn_Name).c_str(), 128);
    }
}

// TRUE says that the path names a file system, not that a size was found: when the disk
// information cannot be read, the size fields stay as they were.
BOOL WorkbenchGetDeviceUsage(struct ContentNode* r) {
    if (!dos::IsFileSystem(ContentPath(r))) return FALSE;
    dos::InfoData info;
    if (!dos::GetDiskInfoTags({{dos::GDI_StringNameInput, ContentPath(r)}, {dos::GDI_InfoData, &info}})) return TRUE;
    // Widened to 64 bits before multiplying: 4194304 blocks of 1024 bytes are 4294967296 bytes,
    // which 32 bits would turn into 0.
    r->cn_Size = info.id_NumBlocks * UQUAD(info.id_BytesPerBlock);
    BytesToUnit(r->cn_Size);
    BoundedCopy(r->cn_SizeText, BTUBuffer, sizeof r->cn_SizeText);
    return TRUE;
}
