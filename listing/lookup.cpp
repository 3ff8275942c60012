// Record and row lookups of the content list and the global lists.
#include "listing/entry_names.h"
#include "listing/lookup.h"

#include <cstring>

#include "browse/bookmark_records.h"
#include "listing/current_records.h"
#include "listing/lists_setup.h"
#include "online/ftp_sites_node.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/utility/strings.h"
#include "window/window_services.h"

namespace {

// Ignores case. A null text counts as empty, so null and "" are the same here.
bool Same(CONST_STRPTR a, CONST_STRPTR b) { return utility::Stricmp(a ? a : "", b ? b : "") == 0; }

// The first record of list (as Record) for which match holds.
template <typename Record, typename Match>
Record* FindIn(GenericList* list, Match match) {
    if (!list) return nullptr;
    // The end of an exec list is a tail node without a successor, so the loop stops there without
    // testing it, and an empty list gives nullptr. The cast needs the list node to be the first
    // thing in each record.
    for (auto* n = list->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ) {
        auto* r = reinterpret_cast<Record*>(n);
        if (match(r)) return r;
    }
    return nullptr;
}

bool Exact(CONST_STRPTR a, CONST_STRPTR b) { return std::strcmp(a ? a : "", b ? b : "") == 0; }

// The record whose text(r) is key as spelt, else the first one differing only
// in case: a drawer may hold both "Readme" and "README".
template <typename Record, typename Text, typename Also>
Record* FindSpelling(GenericList* list, CONST_STRPTR key, Text text, Also also) {
    // Two full passes, so that an exact spelling late in the list wins over a case-only match
    // before it: with README, then Readme, the key "Readme" finds the second record. The extra
    // condition holds in both passes, so an exact name of the wrong type does not hide a usable
    // one.
    Record* exact = FindIn<Record>(list, [&](Record* r) { return Exact(text(r), key) && also(r); });
    return exact ? exact : FindIn<Record>(list, [&](Record* r) { return Same(text(r), key) && also(r); });
}

// 99 accepts any type, 0, 2 and 4 accept drawer-like entries, 1, 3 and 5 file-like ones. Any other
// class matches nothing.
bool InClass(ULONG entryType, LONG entryClass) {
    if (entryClass == 99) return true;
    if (entryClass == 0 || entryClass == 2 || entryClass == 4) return IsDrawerLike(entryType);
    if (entryClass == 1 || entryClass == 3 || entryClass == 5) return IsFileLike(entryType);
    return false;
}

}  // namespace

// ---- rows and records ----------------------------------------------------------------

GenericNode* RowRecord(exec::Node* row) {
    if (!row) return nullptr;
    // Starts at 0, so a row without user data gives nullptr.
    IPTR data = 0;
    gadgets::GetListBrowserNodeAttrs(row, gadgets::LBNA_UserData, &data, utility::TAG_END);
    return reinterpret_cast<GenericNode*>(data);
}

// Rows that carry no record are not counted, so the result can be lower than the number of nodes
// in the list.
LONG EntryRowCount(exec::List* rows) {
    LONG count = 0;
    if (!rows) return 0;
    for (exec::Node* row = rows->lh_Head; row->ln_Succ; row = row->ln_Succ)
        if (RowRecord(row)) ++count;
    return count;
}

// listKind alone chooses the cast and nothing checks it against the record: a wrong kind reads the
// memory through the wrong structure. A null record or an unknown kind gives an empty text, not
// null.
CONST_STRPTR RecordRowKey(GenericNode* record, LONG listKind) {
    if (!record) return "";
    switch (listKind) {
    case LBL_BOOKMARKS: return static_cast<struct BookmarksNode*>(record)->bn_Key;
    case LBL_FAVORITES: return static_cast<struct FavoritesNode*>(record)->fn_Key;
    case LBL_COMPUTER: return static_cast<struct DevicesNode*>(record)->dn_Key;
    case LBL_ASSIGNS: return static_cast<struct AssignsNode*>(record)->an_Key;
    case LBL_FTPSITES: return static_cast<struct FTPSitesNode*>(record)->fs_Key;
    case LBL_OS4DEPOT: return static_cast<struct OS4DepotNode*>(record)->rn_Key;
    case LBL_AMINET: return static_cast<struct AminetNode*>(record)->rn_Key;
    case LBL_ARCHIVE: return static_cast<struct ArchiveNode*>(record)->ar_Key;
    case LBL_WORKBENCH:
    case LBL_SEARCH:
    case LBL_DUPLICATES:
    case LBL_CONTENT: return ContentKey(static_cast<struct ContentNode*>(record));
    default: return "";
    }
}

// Returns the address of the flag inside the record, so the caller can change it as well as read
// it; it is valid as long as the record is. The kind must fit the record, as in RecordRowKey.
// Unlike there, an unknown kind gives nullptr, which callers must test.
UWORD* RecordSelectedFlag(GenericNode* record, LONG listKind) {
    if (!record) return nullptr;
    switch (listKind) {
    case LBL_BOOKMARKS: return &static_cast<struct BookmarksNode*>(record)->bn_Selected;
    case LBL_FAVORITES: return &static_cast<struct FavoritesNode*>(record)->fn_Selected;
    case LBL_COMPUTER: return &static_cast<struct DevicesNode*>(record)->dn_Selected;
    case LBL_ASSIGNS: return &static_cast<struct AssignsNode*>(record)->an_Selected;
    case LBL_FTPSITES: return &static_cast<struct FTPSitesNode*>(record)->fs_Selected;
    case LBL_OS4DEPOT: return &static_cast<struct OS4DepotNode*>(record)->rn_Selected;
    case LBL_AMINET: return &static_cast<struct AminetNode*>(record)->rn_Selected;
    case LBL_ARCHIVE: return &static_cast<struct ArchiveNode*>(record)->ar_Selected;
    case LBL_WORKBENCH:
    case LBL_SEARCH:
    case LBL_DUPLICATES:
    case LBL_CONTENT: return &static_cast<struct ContentNode*>(record)->cn_Selected;
    default: return nullptr;
    }
}

// Where the type counts, drawer-like entries get 0 and others 1. Duplicates get 1 without a look
// at their type, and the remaining kinds get 0, as does a null record.
LONG RecordRowPriority(GenericNode* record, LONG listKind) {
    if (!record) return 0;
    switch (listKind) {
    case LBL_DUPLICATES: return 1;
    case LBL_SEARCH:
    case LBL_CONTENT: return IsDrawerLike(static_cast<struct ContentNode*>(record)->cn_EntryType) ? 0 : 1;
    case LBL_ARCHIVE: return IsDrawerLike(static_cast<struct ArchiveNode*>(record)->ar_EntryType) ? 0 : 1;
    case LBL_OS4DEPOT: return IsDrawerLike(static_cast<struct OS4DepotNode*>(record)->rn_EntryType) ? 0 : 1;
    case LBL_AMINET: return IsDrawerLike(static_cast<struct AminetNode*>(record)->rn_EntryType) ? 0 : 1;
    default: return 0;
    }
}

// One pass does the work of FindSpelling: an exact key returns at once, while the first case-only
// match is kept until the end. Content rows are read as records of the kind in LBLocation, so that
// must still be the kind the rows were built for.
exec::Node* FindListNode(CONST_STRPTR key, LONG priority, exec::List* rows) {
    if (!rows) return nullptr;
    // Navigation rows carry their key text itself; content rows their record.
    const bool keyText = rows == lblist1;
    exec::Node* otherCase = nullptr;
    for (exec::Node* row = rows->lh_Head; row->ln_Succ; row = row->ln_Succ) {
        // Rows of another priority are passed over before their key is read, so a drawer and a
        // file with equal keys can be told apart.
        if (row->ln_Pri != priority) continue;
        IPTR data = 0;
        gadgets::GetListBrowserNodeAttrs(row, gadgets::LBNA_UserData, &data, utility::TAG_END);
        CONST_STRPTR text = keyText ? reinterpret_cast<CONST_STRPTR>(data)
                                    : RecordRowKey(reinterpret_cast<GenericNode*>(data), LBLocation);
        if (Exact(text, key)) return row;
        if (!otherCase && Same(text, key)) otherCase = row;
    }
    return otherCase;
}

exec::Node* FindListNodeByRecord(GenericNode* record, exec::List* rows) {
    // A null record is refused here, as it would otherwise equal the first row that has no record.
    if (!rows || !record) return nullptr;
    for (exec::Node* row = rows->lh_Head; row->ln_Succ; row = row->ln_Succ)
        if (RowRecord(row) == record) return row;
    return nullptr;
}

// ---- ContentList -------------------------------------------------------------------------

struct ContentNode* FindContentNode(CONST_STRPTR name, LONG entryClass) {
    // The result also becomes the current record, so a miss sets ContentNode to nullptr and the
    // former current record is lost.
    return ContentNode = FindSpelling<struct ContentNode>(
               ContentList, name, [](auto* r) { return EntryName(r); },
               [&](auto* r) { return InClass(r->cn_EntryType, entryClass); });
}

// entryType is one exact type here, not a class as in FindContentNode: looking for ET_DRAWER does
// not find an ET_SOFTLINK_DRAWER with the same path.
struct ContentNode* FindSearchNode(CONST_STRPTR path, LONG entryType) {
    return ContentNode = FindSpelling<struct ContentNode>(
               ContentList, path, [](auto* r) { return ContentPath(r); },
               [&](auto* r) { return LONG(r->cn_EntryType) == entryType; });
}

// A single pass without regard to case: of two paths differing only in case, the first in the list
// is found. ContentList is read as archive records unchecked, so it must hold that kind at the
// time.
struct ArchiveNode* FindArchiveNode(CONST_STRPTR path, LONG entryType) {
    return ArchiveNode = FindIn<struct ArchiveNode>(
               ContentList, [&](auto* r) { return Same(r->ar_Path, path) && LONG(r->ar_EntryType) == entryType; });
}

struct AminetNode* FindAminetNode(CONST_STRPTR path, LONG entryType) {
    return AminetNode = FindIn<struct AminetNode>(
               ContentList, [&](auto* r) { return Same(r->rn_Path, path) && LONG(r->rn_EntryType) == entryType; });
}

struct OS4DepotNode* FindOS4DepotNode(CONST_STRPTR path, LONG entryType) {
    return OS4DepotNode = FindIn<struct OS4DepotNode>(
               ContentList, [&](auto* r) { return Same(r->rn_Path, path) && LONG(r->rn_EntryType) == entryType; });
}

struct ContentNode* FindDuplicateFileNode(CONST_STRPTR path) {
    return ContentNode = FindSpelling<struct ContentNode>(
               ContentList, path, [](auto* r) { return ContentPath(r); }, [](auto*) { return true; });
}

struct ContentNode* FindWorkbenchNode(CONST_STRPTR name) {
    return ContentNode = FindSpelling<struct ContentNode>(
               ContentList, name, [](auto* r) { return r->cn_Name; }, [](auto*) { return true; });
}

struct AssignsNode* FindAssignsNode(CONST_STRPTR name) {
    return AssignsNode = FindIn<struct AssignsNode>(ContentList, [&](auto* r) { return Same(r->an_Name, name); });
}

// Returns the record without making it current, unlike FindAssignsNode above.
struct FTPSitesNode* FindFTPSitesNode(CONST_STRPTR name) {
    return FindIn<struct FTPSitesNode>(ContentList, [&](auto* r) { return Same(r->fs_Name, name); });
}

struct FavoritesNode* FindFavoritesNode(CONST_STRPTR path) {
    return FindIn<struct FavoritesNode>(ContentList, [&](auto* r) { return Same(r->fn_Path, path); });
}

struct BookmarksNode* FindBookmarksNode(CONST_STRPTR name) {
    return FindIn<struct BookmarksNode>(ContentList, [&](auto* r) { return Same(r->bn_Name, name); });
}

namespace {
// Device names are tried over the whole list before any volume name, so a device called "Work"
// wins over a volume "Work" that stands earlier.
struct DevicesNode* FindDeviceIn(GenericList* list, CONST_STRPTR name) {
    struct DevicesNode* d = FindIn<struct DevicesNode>(list, [&](auto* r) { return Same(r->dn_Device, name); });
    if (!d) d = FindIn<struct DevicesNode>(list, [&](auto* r) { return Same(r->dn_Volume, name); });
    return d;
}
}  // namespace

struct DevicesNode* FindDevicesNode(CONST_STRPTR name) { return DevicesNode = FindDeviceIn(ContentList, name); }

// ---- global lists ------------------------------------------------------------------------

struct AssignsNode* FindMasterAssignsNode(CONST_STRPTR name) {
    return AssignsNode = FindIn<struct AssignsNode>(MasterAssignsList, [&](auto* r) { return Same(r->an_Name, name); });
}

// Sets the same DevicesNode as FindDevicesNode, so a lookup in one list replaces the current
// record found in the other.
struct DevicesNode* FindMasterDevicesNode(CONST_STRPTR name) {
    return DevicesNode = FindDeviceIn(MasterDevicesList, name);
}

struct FavoritesNode* FindMasterFavoritesNode(CONST_STRPTR path) {
    return FindIn<struct FavoritesNode>(MasterFavoritesList, [&](auto* r) { return Same(r->fn_Path, path); });
}

struct FTPSitesNode* FindNavFTPSitesNode(CONST_STRPTR name) {
    return FindIn<struct FTPSitesNode>(FTPSitesList, [&](auto* r) { return Same(r->fs_Name, name); });
}

struct ToolbarNode* FindToolbarNodeByID(UWORD id) {
    return FindIn<struct ToolbarNode>(ToolbarList, [&](auto* r) { return r->tn_ID == id; });
}

// Several links of one type may share a target; the first in the list is returned.
struct LinksNode* FindLinksNode(LONG entryType, CONST_STRPTR target) {
    return LinksNode = FindIn<struct LinksNode>(
               LinksList, [&](auto* r) { return LONG(r->ln_EntryType) == entryType && Same(r->ln_Target, target); });
}

// ---- selection -------------------------------------------------------------------------

GenericNode* FindFirstSelectedContentNode() {
    // Each record is read as the kind in LBLocation, which therefore has to match what ContentList
    // holds.
    return FindIn<GenericNode>(ContentList, [](GenericNode* r) {
        const UWORD* flag = RecordSelectedFlag(r, LBLocation);
        // Unknown kinds: the flag is the first field of the drawer-style records.
        if (!flag) flag = &static_cast<struct ContentNode*>(r)->cn_Selected;
        return *flag != 0;
    });
}

// Reads the records as ContentNode whatever LBLocation says, so it suits lists of drawer-style
// records.
struct ContentNode* FindFirstSelectedFileContentNode() {
    return FindIn<struct ContentNode>(ContentList,
                                      [](auto* r) { return r->cn_Selected != 0 && IsFileLike(r->cn_EntryType); });
}

// Because the found row is unselected, repeated calls step through the selected rows in list order
// and end with nullptr. The flag in the row's record is not touched here.
exec::Node* FindFirstSelectedListNodeAndUnselect(exec::List* rows) {
    if (!rows) return nullptr;
    for (exec::Node* row = rows->lh_Head; row->ln_Succ; row = row->ln_Succ) {
        IPTR selected = 0;
        gadgets::GetListBrowserNodeAttrs(row, gadgets::LBNA_Selected, &selected, utility::TAG_END);
        if (!selected) continue;
        gadgets::SetListBrowserNodeAttrs(row, gadgets::LBNA_Selected, FALSE, utility::TAG_END);
        return row;
    }
    return nullptr;
}

// A null list counts as having no items.
BOOL ListHasItems(exec::List* list) { return list && !exec::IsListEmpty(list); }
