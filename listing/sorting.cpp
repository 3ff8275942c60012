// The sort routine of each list kind: which key, which column, which direction.
#include "listing/sorting.h"

#include "app/arexx_node.h"
#include "listing/content_fill.h"
#include "listing/current_records.h"
#include "listing/list_release.h"
#include "listing/lists_setup.h"
#include "listing/sort_engine.h"
#include "platform/utility/strings.h"
#include "prefs/prefs_record.h"
#include "support/strings.h"
#include "tools/tools_services.h"
#include "window/window_services.h"

// The sort routines below take their direction as a parameter and do not read this; SortShownKind
// and RepositoryOrderColumn set it.
LONG SortDirection = 0;
LONG SortColumn = 0;
gadgets::ColumnInfo* WhichCI = nullptr;
GenericList* WhichCIList = nullptr;

namespace {

using sorting::SortList;
using sorting::SortListByText;

// A null text compares as an empty one, so it comes first in ascending order; case makes no
// difference.
int Text(CONST_STRPTR a, CONST_STRPTR b) { return utility::Stricmp(a ? a : "", b ? b : ""); }
int Number32(LONG a, LONG b) { return Vek_CompareValues32(a, b); }
int Number64(UQUAD a, UQUAD b) { return int(Vek_CompareValues64(QUAD(a), QUAD(b))); }
// Reduces the float result to its sign, because a direct conversion to int would turn a result
// such as 0.5 into 0 and make the two values equal.
int Float(float a, float b) {
    const float c = Vek_CompareValuesFloat(a, b);
    return c > 0 ? 1 : c < 0 ? -1 : 0;
}

// Takes the pointer by reference and clears it in the record, so a second release finds nothing
// left to dispose of.
void DisposeLabel(Object*& label) {
    if (label) intuition::DisposeObject(label);
    label = nullptr;
}
void DisposeRowImage(Object*& image) {
    DisposeImage(image);
    image = nullptr;
}

// ---- drawer contents and Workbench items ---------------------------------------
constexpr LONG kLastContentColumn = 24;

// The text a column of texts sorts by.
CONST_STRPTR ContentText(const struct ContentNode* r, LONG column) {
    switch (column) {
    // ContentNameKey is handed a buffer to work in, so the next call on the same thread may
    // overwrite the answer. A buffer for each thread matters because ContentTextOrder::Order may
    // run on any thread while another sort asks for keys.
    case 1: {
        thread_local char key[kNameKeyWidth];  // read before the next record's is asked for
        return ContentNameKey(r, key);
    }
    case 4: return r->cn_TypeText;
    case 5: return r->cn_ProtectionText;
    case 6: return r->cn_Comment ? r->cn_Comment : "";
    case 7: return r->cn_Dimensions;
    case 8: return AudioOf(r).cn_Title;
    case 10: return AudioOf(r).cn_Artist;
    case 11: return AudioOf(r).cn_AlbumArtist;
    case 12: return AudioOf(r).cn_Album;
    case 13: return AudioOf(r).cn_Track;
    case 14: return AudioOf(r).cn_Disc;
    case 15: return AudioOf(r).cn_Year;
    case 16: return AudioOf(r).cn_Genre;
    case 17: return AudioOf(r).cn_CommentTag;
    case 18: return AudioOf(r).cn_Composer;
    case 21: return AudioOf(r).cn_Encoder;
    case 22: return AudioOf(r).cn_Mode;
    case 23: return AudioOf(r).cn_Codec;
    // Number columns and unknown ones have no text here; callers test IsTextColumn before they use
    // this.
    default: return nullptr;
    }
}

// Has to name the same columns as the cases of CompareContentNumbers: one left out here would
// count as a text column, for which ContentText answers nullptr.
bool IsNumberColumn(LONG column) {
    return column == 2 || column == 3 || column == 9 || column == 19 || column == 20 || column == 24;
}

int CompareContentNumbers(const struct ContentNode* a, const struct ContentNode* b, LONG column) {
    switch (column) {
    case 2: return Number64(a->cn_Size, b->cn_Size);
    case 3: return Number32(LONG(a->cn_Date), LONG(b->cn_Date));
    case 9: return Number32(LONG(AudioOf(a).cn_Duration), LONG(AudioOf(b).cn_Duration));
    case 19: return Number32(LONG(AudioOf(a).cn_BitRate), LONG(AudioOf(b).cn_BitRate));
    case 20: return Number32(LONG(AudioOf(a).cn_SampleRate), LONG(AudioOf(b).cn_SampleRate));
    case 24: return Float(a->cn_Version, b->cn_Version);
    default: return 0;
    }
}

// The record stays in the list being sorted, so only the objects made for its row may go; FALSE
// asks for that.
void ReleaseContent(struct ContentNode* r) { FreeContentNode(r, FALSE); }

// Column 4 and columns 7 to 24 depend on the content fill; 1, 2, 3, 5 and 6 can be sorted without
// waiting for it.
bool IsFilledColumn(LONG column) { return column == 4 || (column >= 7 && column <= kLastContentColumn); }

bool ContentColumnApplies() {
    return Prefs->ContentViewStyle == VIEWSTYLE_DETAILS || Prefs->ContentViewStyle == VIEWSTYLE_THUMBNAIL_DETAILS;
}

// Drawer-style lists: the column counts only in the kind's column views.
bool IsTextColumn(LONG column) { return column >= 1 && column <= kLastContentColumn && !IsNumberColumn(column); }

// Captures the column by value, because a ContentTextOrder still uses this function after
// BeginContentTextOrder has returned.
auto ContentTextOf(LONG column) {
    return [column](struct ContentNode* r) { return ContentText(r, column); };
}

// Shared by drawer contents and Workbench. Where the view style shows no columns, the stored
// column is passed over and the name, column 1, decides. Text columns go through SortListByText,
// number columns through SortList. A column such as 0 or 25 also ends up at SortList, where each
// comparison answers 0, and the last argument tells SortList that the column is unknown.
void SortContentKind(WORD direction, bool columnApplies) {
    const LONG column = columnApplies ? Prefs->ContentDetailsCISortColumn : 1;
    const bool unknown = column < 1 || column > kLastContentColumn;
    // A sort by what the contents tell waits for all of it.
    if (IsFilledColumn(column)) FillContentsNow();
    if (IsTextColumn(column)) {
        SortListByText<struct ContentNode>(ContentList, direction != 0, ContentTextOf(column), ReleaseContent);
        return;
    }
    SortList<struct ContentNode>(
        ContentList, direction != 0, [column](auto* a, auto* b) { return CompareContentNumbers(a, b, column); },
        ReleaseContent, unknown);
}

// ---- devices ---------------------------------------------------------------
CONST_STRPTR DeviceName(const struct DevicesNode* d) {
    // SortDevices decides what counts as the name in column 1: the device name at 0, the volume
    // name at any other value.
    return Prefs->SortDevices == 0 ? d->dn_Device : d->dn_Volume;
}

int CompareDevices(const struct DevicesNode* a, const struct DevicesNode* b, LONG column) {
    switch (column) {
    case 1: return Text(DeviceName(a), DeviceName(b));
    case 2: return Number64(a->dn_FreeBytes, b->dn_FreeBytes);
    case 3: return Number64(a->dn_TotalBytes, b->dn_TotalBytes);
    case 4: return Text(a->dn_KindText, b->dn_KindText);
    // Widening through QUAD keeps the sign of a negative value, and Number64 converts back to
    // QUAD, so -1 is compared as -1 and not as a huge unsigned number.
    case 5: return Number64(UQUAD(QUAD(a->dn_PercentUsed)), UQUAD(QUAD(b->dn_PercentUsed)));
    default: return 0;
    }
}

// The loop goes by reference so that DisposeLabel clears the pointers in the record itself and not
// copies of them.
void ReleaseDevice(struct DevicesNode* d) {
    DisposeRowImage(d->dn_Image);
    DisposeRowImage(d->dn_Gauge);
    for (Object*& label : d->dn_Labels) DisposeLabel(label);
}

void SortDevices(GenericList* list, bool descending, LONG column) {
    SortList<struct DevicesNode>(
        list, descending, [column](auto* a, auto* b) { return CompareDevices(a, b, column); }, ReleaseDevice,
        column < 1 || column > 5);
}

// ---- archives and repository indexes -------------------------------------------
int CompareArchive(const struct ArchiveNode* a, const struct ArchiveNode* b, LONG column) {
    switch (column) {
    // The name key decides here, not the plain name. Its first character is the prefix that
    // ReverseArchiveSortNameType writes, so the prefix outranks the letters of the name.
    case 1: return Text(a->ar_NameKey, b->ar_NameKey);
    case 2: return Number64(a->ar_UnpackedSize, b->ar_UnpackedSize);
    case 3: return Number64(a->ar_PackedSize, b->ar_PackedSize);
    case 4: return Text(a->ar_RatioText, b->ar_RatioText);
    case 5: return Number32(LONG(a->ar_Date), LONG(b->ar_Date));
    case 6: return Text(a->ar_ProtectionText, b->ar_ProtectionText);
    case 7: return Text(a->ar_Filenote, b->ar_Filenote);
    default: return 0;
    }
}

template <typename Repository>
int CompareRepository(const Repository* a, const Repository* b, LONG column) {
    switch (column) {
    case 1: return Text(a->rn_Name, b->rn_Name);
    case 2: return Text(a->rn_VersionText, b->rn_VersionText);
    case 3: return Number64(a->rn_Size, b->rn_Size);
    case 4: return Number32(LONG(a->rn_Date), LONG(b->rn_Date));
    case 5: return Text(a->rn_Description, b->rn_Description);
    default: return 0;
    }
}

template <typename Record>
void ReleaseImageAndLabels(Record* r, Object*& image, Object*& label1, Object*& label2) {
    (void)r;
    DisposeRowImage(image);
    DisposeLabel(label1);
    DisposeLabel(label2);
}

template <typename Repository>
void SortRepository(WORD direction) {
    // The stored column counts in every view style; there is no fallback to the name as there is
    // for contents and devices.
    const LONG column = Prefs->FTPSitesDetailsCISortColumn;
    SortList<Repository>(
        ContentList, direction != 0, [column](auto* a, auto* b) { return CompareRepository(a, b, column); },
        [](Repository* r) { ReleaseImageAndLabels(r, r->rn_Image, r->rn_Label1, r->rn_Label2); },
        column < 1 || column > 5);
}

// Passes descending and compares only the dates, so neither the stored column nor the stored
// direction has a say.
template <typename Repository>
void SortRepositoryRecent() {
    SortList<Repository>(
        ContentList, true, [](auto* a, auto* b) { return Number32(LONG(a->rn_Date), LONG(b->rn_Date)); },
        [](Repository* r) { ReleaseImageAndLabels(r, r->rn_Image, r->rn_Label1, r->rn_Label2); });
}

void SortAssigns(GenericList* list, bool descending) {
    SortList<struct AssignsNode>(
        list, descending, [](auto* a, auto* b) { return Text(a->an_Name, b->an_Name); },
        [](struct AssignsNode* r) { DisposeRowImage(r->an_Image); });
}

}  // namespace

void SortContentList(WORD direction) { SortContentKind(direction, ContentColumnApplies()); }

// Only columns 1, 5 and 6 get an order: they are the texts that need no content fill. For other
// columns, or without a list, the answer is nullptr. The lock is held just while the order is set
// up, and each later step takes it again.
std::unique_ptr<ContentTextOrder> BeginContentTextOrder(WORD direction) {
    const LONG column = ContentColumnApplies() ? Prefs->ContentDetailsCISortColumn : 1;
    if (!IsTextColumn(column) || IsFilledColumn(column) || !ContentList) return nullptr;
    exec::ObtainSemaphore(&ContentList->gl_Lock);
    auto order = std::make_unique<ContentTextOrder>(ContentList, direction != 0, ContentTextOf(column), ReleaseContent);
    exec::ReleaseSemaphore(&ContentList->gl_Lock);
    return order;
}

namespace {

// One bounded step of the order under the list's lock; how many records it
// handled goes to `count`.
template <typename Step>
BOOL StepContentTextOrder(ULONG most, ULONG* count, Step step) {
    // Relies on ContentList being there, as it was when BeginContentTextOrder made the order. The
    // lock is let go between steps, so a long sort leaves gaps in which other users of the list
    // can take it. A null count is allowed.
    size_t handled = 0;
    exec::ObtainSemaphore(&ContentList->gl_Lock);
    const bool all = step(size_t(most), &handled);
    exec::ReleaseSemaphore(&ContentList->gl_Lock);
    if (count) *count = ULONG(handled);
    return all ? TRUE : FALSE;
}

}  // namespace

// First stage, to be repeated until it answers TRUE and before ContentTextOrder::Order runs, since
// the order covers only the records taken.
BOOL TakeContentTextOrderRecords(ContentTextOrder& order, ULONG most, ULONG* looked) {
    return StepContentTextOrder(most, looked, [&](size_t n, size_t* handled) { return order.TakeSome(n, handled); });
}

// Last stage, after Order has finished. Stopping before TRUE would leave ContentList without the
// records not yet relinked.
BOOL RelinkContentTextOrder(ContentTextOrder& order, ULONG most, ULONG* moved) {
    return StepContentTextOrder(most, moved, [&](size_t n, size_t* handled) { return order.RelinkSome(n, handled); });
}

// Tests the drawer view style only, so the answer holds for SortContentList and not for
// SortWorkbenchList, which goes by its own style.
BOOL ContentSortWaitsForFill() {
    return ContentColumnApplies() && IsFilledColumn(Prefs->ContentDetailsCISortColumn) ? TRUE : FALSE;
}

void SortWorkbenchList(WORD direction) { SortContentKind(direction, Prefs->WorkbenchViewStyle == VIEWSTYLE_DETAILS); }

// Compares the plain cn_Name and not the name key, so DrawersOrder plays no part in search
// results.
void SortSearchList(WORD direction) {
    SortList<struct ContentNode>(
        ContentList, direction != 0, [](auto* a, auto* b) { return Text(a->cn_Name, b->cn_Name); }, ReleaseContent);
}

void SortAssignsList(WORD direction) { SortAssigns(ContentList, direction != 0); }
void SortMasterAssignsList() { SortAssigns(MasterAssignsList, false); }

// Outside the details view the stored column is passed over and devices sort by column 1, their
// name.
void SortDevicesList(WORD direction) {
    SortDevices(ContentList, direction != 0,
                Prefs->ComputerViewStyle == VIEWSTYLE_DETAILS ? Prefs->ComputerDetailsCISortColumn : 1);
}
// The column and direction are fixed, yet DeviceName still follows the SortDevices setting.
void SortMasterDevicesList() { SortDevices(MasterDevicesList, false, 1); }

// For column 1 the prefixes in ar_NameKey must already match this direction; SortShownKind sees to
// that when it flips the direction.
void SortArchiveList(WORD direction) {
    const LONG column = Prefs->ArchiveDetailsCISortColumn;
    SortList<struct ArchiveNode>(
        ContentList, direction != 0, [column](auto* a, auto* b) { return CompareArchive(a, b, column); },
        [](struct ArchiveNode* r) { ReleaseImageAndLabels(r, r->ar_Image, r->ar_Label1, r->ar_Label2); },
        column < 1 || column > 7);
}

void SortAminetList(WORD direction) { SortRepository<struct AminetNode>(direction); }
void SortOS4DepotList(WORD direction) { SortRepository<struct OS4DepotNode>(direction); }
void SortAminetRecentList() { SortRepositoryRecent<struct AminetNode>(); }
void SortOS4DepotRecentList() { SortRepositoryRecent<struct OS4DepotNode>(); }

LONG RepositoryOrderColumn(bool recent) {
    // This counts the shown columns from 0 for the picture, so it differs from CompareRepository,
    // where the date is column 4.
    constexpr LONG kRecentDateColumn = 5;  // after the picture, name, drawer, version and size
    // Set on each call, also when the caller wants only the column; SortShownKind calls this for
    // the setting alone.
    SortDirection = recent ? 1 : Prefs->FTPSitesSortDirection;
    return recent ? kRecentDateColumn : Prefs->FTPSitesDetailsCISortColumn;
}

// Sorting brings candidates with equal text next to each other: equal hashes in mode 3, equal
// dc_Compare texts in the other modes. Nothing is released, as the empty last function shows.
void SortDiscDupeFileList(WORD direction) {
    const bool byHash = DuplicateFileComparisonMode == 3;
    SortList<DupeCandidateNode>(
        DiscDupeFileList, direction != 0,
        [byHash](auto* a, auto* b) { return byHash ? Text(a->dc_Hash, b->dc_Hash) : Text(a->dc_Compare, b->dc_Compare); },
        [](DupeCandidateNode*) {});
}

void SortARexxList() {
    SortList<ARexxNode>(
        ARexxList, false, [](auto* a, auto* b) { return Text(a->an_Name, b->an_Name); }, [](ARexxNode*) {});
}

// Moves no records: it only rewrites the name keys from DrawersOrder and the stored direction. The
// new direction must be in Prefs before the call, and a sort has to follow for the order to
// change.
void ReverseContentSortNameType() {
    if (!ContentList) return;
    // The node without a successor is the list's end marker and not a record, so the loop stops
    // there and an empty list is passed over at once.
    for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ) {
        auto* r = reinterpret_cast<struct ContentNode*>(n);
        // Records without a key prefix keep their key as it is.
        if (r->cn_NameKeyPrefix) SetContentNameKey(r, Prefs->DrawersOrder, Prefs->ContentSortDirection);
    }
}

void ReverseArchiveSortNameType() {
    if (!ContentList) return;
    for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ) {
        auto* r = reinterpret_cast<struct ArchiveNode*>(n);
        // Only the first character is replaced and the rest of the key stays, so each key must
        // keep that place for its prefix.
        r->ar_NameKey[0] = NameKeyPrefix(Prefs->DrawersOrder, Prefs->ArchiveSortDirection, r->ar_EntryType);
    }
}
