// One drawer level of the browsed archive as the shown list.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "app/app_services.h"
#include "fileops/selection_walk.h"
#include "listing/current_records.h"
#include "listing/drawer_reading.h"
#include "listing/list_release.h"
#include "listing/records.h"
#include "listing/sorting.h"
#include "listing/special_rows.h"
#include "online/archive_listing.h"
#include "online/archive_messages.h"
#include "online/online_services.h"
#include "platform/dos/namespace.h"
#include "platform/locale/locale.h"
#include "prefs/prefs_record.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/file_facts.h"
#include "support/requesters.h"
#include "tools/tools_services.h"
#include "window/window_services.h"

namespace {

constexpr LONG kAddAtTail = 3;

void copyText(char* destination, size_t size, const std::string& text) {
    BoundedCopyN(destination, size, text.data(), text.size());
}

void numberText(char* destination, size_t size, uint64_t value) {
    char number[VEK_NUMBER_BUFFER_SIZE];
    Vek_LocalizeNumber(number, QUAD(value));
    BoundedCopy(destination, number, size);
}

void dateText(struct ArchiveNode* record, const std::string& column) {
    const std::optional<uint32_t> seconds = ArchiveDateSeconds(column);
    if (!seconds) return;
    record->ar_Date = *seconds;
    struct dos::DateStamp stamp;
    dos::SecondsToDateStamp(*seconds, &stamp);
    LocaleFormatBufferPos = 0;
    LocaleFormatBuffer[0] = '\0';
    locale::FormatDate(Locale, Prefs->ActiveDateFormat, &stamp, &putCharHook);
    BoundedCopy(record->ar_DateText, LocaleFormatBuffer, sizeof record->ar_DateText);
}

void sizes(struct ArchiveNode* record, const ArchiveMemberLine& line) {
    if (line.unpacked.find("<unknown>") != std::string::npos) {
        copyText(record->ar_UnpackedSizeText, sizeof record->ar_UnpackedSizeText, "<unknown>");
    } else {
        record->ar_UnpackedSize = ArchiveSizeValue(line.unpacked).value_or(0);
        numberText(record->ar_UnpackedSizeText, sizeof record->ar_UnpackedSizeText, record->ar_UnpackedSize);
    }
    if (line.packed.find("<merged>") != std::string::npos) {
        record->ar_PackedSize = record->ar_UnpackedSize;
        copyText(record->ar_PackedSizeText, sizeof record->ar_PackedSizeText, "<merged>");
    } else {
        record->ar_PackedSize = ArchiveSizeValue(line.packed).value_or(0);
        numberText(record->ar_PackedSizeText, sizeof record->ar_PackedSizeText, record->ar_PackedSize);
    }
}

void fill(struct ArchiveNode* record, const ArchiveLevelEntry& entry) {
    DefaultArchiveNode(record);
    record->ar_Selected = 0;
    record->ar_EntryType = entry.drawer ? ET_DRAWER : ET_FILE;
    copyText(record->ar_Name, sizeof record->ar_Name, entry.name);
    copyText(record->ar_Path, sizeof record->ar_Path, entry.memberPath);
    copyText(record->ar_Key, sizeof record->ar_Key, KEY_ARCHIVE + entry.memberPath);
    MakeNameKey(record->ar_NameKey, record->ar_Name, Prefs->DrawersOrder, 0, record->ar_EntryType);
    if (entry.drawer) return;
    sizes(record, entry.line);
    copyText(record->ar_RatioText, sizeof record->ar_RatioText, entry.line.ratio);
    dateText(record, entry.line.date);
    copyText(record->ar_ProtectionText, sizeof record->ar_ProtectionText, entry.line.protection);
    copyText(record->ar_Filenote, sizeof record->ar_Filenote, entry.filenote);
}

// The records of the level; FALSE when one could not be made.
bool addRecords(const ArchiveLevelListing& level) {
    for (const ArchiveLevelEntry& entry : level.entries) {
        auto* record = reinterpret_cast<struct ArchiveNode*>(Vek_CreateGenericListNode(sizeof(struct ArchiveNode), ""));
        if (!record) {
            TellUser(AR_IMAGE_ERROR, Vek_LocaleString(MSG_AR_NO_LIST_NODE));
            return false;
        }
        fill(record, entry);
        Vek_AddGenericListNode(ContentList, record, kAddAtTail);
    }
    return true;
}

ArchiveLevelListing readLevel(CONST_STRPTR browsePath) {
    std::string host;
    std::ifstream in;
    if (dos::AmigaToHostPath(OV_ArchiveName, host)) in.open(host, std::ios::binary);
    if (!in) return {};
    return ReadArchiveLevel(in, browsePath, ArchiveLevel);
}

}  // namespace

void ArchiveBrowser(STRPTR browsePath) {
    Vek_BlockWindow(Objects[OID_WINDOW], 1);
    if (!Vek_FileExists(OV_ArchiveName)) {
        TellUser(AR_IMAGE_ERROR, Vek_LocaleString(MSG_AR_CANNOT_READ));
        Vek_BlockWindow(Objects[OID_WINDOW], 0);
        return;
    }
    FreeContentList(TRUE);
    ArchiveNode = nullptr;
    ArchiveLevel = LONG(std::count(browsePath, browsePath + std::strlen(browsePath), '/'));
    CheckLastCharPathOther(browsePath);
    const ArchiveLevelListing level = readLevel(browsePath);
    addRecords(level);
    if (!level.levelFound && level.entries.empty())
        TellUser(AR_IMAGE_WARNING, Vek_LocaleString(MSG_AR_DRAWER_MISSING));
    LBLocation = LBL_ARCHIVE;
    SortArchiveList(Prefs->ArchiveSortDirection);
    BuildArchiveList();
    RefreshBytes();
    DetailsPane5();
    Vek_BlockWindow(Objects[OID_WINDOW], 0);
}
