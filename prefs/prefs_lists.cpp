/*
 * Turns the list-valued settings into arrays of the dictionary and back, driven by one table. A
 * row names a key, its global list, the field at each position of an entry, and optional hooks
 * that complete or correct what was read. Loading makes records from the entries and stores their
 * elements in order; saving walks the same element table, so both directions agree on positions.
 * Entries the lists cannot take, such as those with an overlong text, go to the kept-entries store
 * and are appended again on save.
 */
#include "prefs/prefs_lists.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>

#include "browse/bookmark_records.h"
#include "browse/tabs_node.h"
#include "listing/column_info_record.h"
#include "listing/column_sets.h"
#include "listing/global_lists.h"
#include "online/ftp_sites_node.h"
#include "prefs/kept_entries.h"
#include "prefs/prefs_requesters.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "window/window_services.h"

using namespace application;

namespace {

template <typename>
struct MemberTraits;
// Splits a pointer-to-member type into its record and its field type, so that Element needs only
// the member itself to work out both the cast and the size.
template <typename R, typename T>
struct MemberTraits<T R::*> {
    using Record = R;
    using Type = T;
};

template <auto Member>
constexpr ListElement Element(ListElementKind kind) {
    using Traits = MemberTraits<decltype(Member)>;
    // The lambda captures nothing, as Member is a template argument, and so converts to the plain
    // function pointer in ListElement. For a text field the size is that of the whole char array,
    // final zero included.
    return {kind,
            [](GenericNode* n) -> void* { return &(static_cast<typename Traits::Record*>(n)->*Member); },
            sizeof(typename Traits::Type)};
}

using K = ListElementKind;

// In this and the following tables the order is the file format: an element's index is its
// position in the stored entry. Moving one would read existing files into the wrong fields, and
// would also break the hooks below, which test positions by number.
constexpr ListElement kLocations[] = {
    Element<&LocationsNode::ln_Path>(K::Text),
    Element<&LocationsNode::ln_ViewStyle>(K::Long32),
};
constexpr ListElement kStartupTabs[] = {
    Element<&TabsNode::LBLocation>(K::Long32),
    Element<&TabsNode::CurrentPath>(K::Text),
};
constexpr ListElement kBookmarks[] = {
    Element<&BookmarksNode::bn_Kind>(K::Long32),
    Element<&BookmarksNode::bn_Name>(K::Text),
    Element<&BookmarksNode::bn_Path>(K::Text),
};
constexpr ListElement kFavorites[] = {
    Element<&FavoritesNode::fn_Kind>(K::Long32),
    Element<&FavoritesNode::fn_Name>(K::Text),
    Element<&FavoritesNode::fn_Path>(K::Text),
};
constexpr ListElement kUserButtons[] = {
    Element<&UserButtonsNode::ub_ID>(K::UWord),
    Element<&UserButtonsNode::ub_Label>(K::Text),
    Element<&UserButtonsNode::ub_Command>(K::Text),
    Element<&UserButtonsNode::ub_Hint>(K::Text),
    Element<&UserButtonsNode::ub_ImagePath>(K::Text),
    Element<&UserButtonsNode::ub_AllSelected>(K::Flag16),
    Element<&UserButtonsNode::ub_Asynchronous>(K::Flag16),
    Element<&UserButtonsNode::ub_SetHome>(K::Flag16),
    Element<&UserButtonsNode::ub_Quotes>(K::Flag16),
    Element<&UserButtonsNode::ub_ShowOutput>(K::Flag16),
    Element<&UserButtonsNode::ub_Reload>(K::Flag16),
};
constexpr ListElement kColumns[] = {
    Element<&ColumnInfoNode::ci_ID>(K::Long32),
    Element<&ColumnInfoNode::ci_Shown>(K::Long32),
    Element<&ColumnInfoNode::ci_Width>(K::Long32),
};
constexpr ListElement kFTPSites[] = {
    Element<&FTPSitesNode::fs_Name>(K::Text),
    Element<&FTPSitesNode::fs_Host>(K::Text),
    Element<&FTPSitesNode::fs_User>(K::Text),
    Element<&FTPSitesNode::fs_Port>(K::Long32),
    Element<&FTPSitesNode::fs_Timeout>(K::Long32),
    Element<&FTPSitesNode::fs_Anonymous>(K::Flag16),
    Element<&FTPSitesNode::fs_Password>(K::Secret),
    Element<&FTPSitesNode::fs_RemoteDrawer>(K::Text),
};

// ---- key texts and fix-ups -------------------------------------------------

void MakeKey(char* key, size_t size, const char* prefix, const char* text) {
    // snprintf cuts prefix and text to 1199 characters here; the second copy then applies the key
    // field's own size.
    char buffer[1200];
    std::snprintf(buffer, sizeof buffer, "%s%s", prefix, text);
    BoundedCopy(key, buffer, size);
}

// Keys are not stored in the file, so they are rebuilt while loading. Position 1 is bn_Name: the
// name Work gives the key [Bkm]Work.
void BookmarkElement(GenericNode* n, LONG position) {
    auto* b = static_cast<BookmarksNode*>(n);
    if (position == 1) MakeKey(b->bn_Key, sizeof b->bn_Key, "[Bkm]", b->bn_Name);
}

bool IsWorkbenchFavorite(const FavoritesNode* f) {
    return f->fn_Kind == 4 && strcasecmp(f->fn_Name, "Workbench") == 0;
}

// Runs after the name (position 1) and again after the path (position 2). The Workbench entry gets
// its path and key at the name already, so they hold even when the entry has no path element. A
// string at position 2 then replaces the path, but the key stays Workbench. Any other favorite is
// keyed by path: Work:Docs gives [Fav]Work:Docs.
void FavoriteElement(GenericNode* n, LONG position) {
    auto* f = static_cast<FavoritesNode*>(n);
    if (position == 1 && IsWorkbenchFavorite(f)) {
        BoundedCopy(f->fn_Path, "Workbench", sizeof f->fn_Path);
        BoundedCopy(f->fn_Key, "Workbench", sizeof f->fn_Key);
    } else if (position == 2) {
        if (IsWorkbenchFavorite(f)) BoundedCopy(f->fn_Key, "Workbench", sizeof f->fn_Key);
        else MakeKey(f->fn_Key, sizeof f->fn_Key, "[Fav]", f->fn_Path);
    }
}

// ub_Image is not among the stored elements, so nothing read from the entry sets it.
void UserButtonPrepare(GenericNode* n) { static_cast<UserButtonsNode*>(n)->ub_Image = nullptr; }

// Overrides what the file said, just after it was stored; ci_ID at position 0 is known by then.
// Columns 0 and 1 cannot be hidden, and column 0 has a fixed width: the entry 0, 0, 80 becomes 0,
// 1, 26, while 1, 0, 200 becomes 1, 1, 200.
void ColumnElement(GenericNode* n, LONG position) {
    auto* c = static_cast<ColumnInfoNode*>(n);
    if (position == 1 && c->ci_ID <= 1) c->ci_Shown = 1;
    if (position == 2 && c->ci_ID == 0) c->ci_Width = 26;
}

// These values remain when an entry is too short to hold a port or timeout, or holds something
// other than a number there.
void FTPSitePrepare(GenericNode* n) {
    auto* s = static_cast<FTPSitesNode*>(n);
    s->fs_Port = 21;
    s->fs_Timeout = 120;
}

void FTPSiteElement(GenericNode* n, LONG position) {
    auto* s = static_cast<FTPSitesNode*>(n);
    if (position == 0) MakeKey(s->fs_Key, sizeof s->fs_Key, "[FTP]", s->fs_Name);
}

// Has to wait for the whole entry: the anonymous flag is at position 5 and the password at 6, so a
// clearing done at the flag would be undone by the next element.
void FTPSiteEntry(GenericNode* n) {
    auto* s = static_cast<FTPSitesNode*>(n);
    if (s->fs_Anonymous) {
        std::memset(s->fs_User, 0, sizeof s->fs_User);
        std::memset(s->fs_Password, 0, sizeof s->fs_Password);
    }
}

bool HasColumn(GenericList* list, ULONG id) {
    // The walk ends at the list's tail marker, the node without a successor. In an empty list the
    // head is that marker, so the body does not run.
    for (auto* n = reinterpret_cast<GenericNode*>(list->gl_List.mlh_Head); n->ln_Succ;
         n = static_cast<GenericNode*>(n->ln_Succ))
        if (static_cast<ColumnInfoNode*>(n)->ci_ID == id) return true;
    return false;
}

BOOL AppendColumn(GenericList* list, ULONG id, ULONG width) {
    auto* c = static_cast<ColumnInfoNode*>(Vek_CreateGenericListNode(sizeof(ColumnInfoNode), ""));
    if (!c) return FALSE;
    c->ci_ID = id;
    c->ci_Shown = 1;
    c->ci_Width = width;
    Vek_AddGenericListNode(list, c, GL_ADD_TAIL);
    return TRUE;
}

// Sets stored before the Usage column existed lack it. A full set without
// it holds a column twice: a record past the cap would be written after the
// set, kept by the next load and added anew, one more with every save.
BOOL ComputerColumnsAfter(GenericList* list, LONG) {
    // The list can hold more than COLUMN_COMPUTER_LAST records only when it has reached the cap of
    // COLUMN_COMPUTER_LAST + 1 set in kKeys; the two must change together.
    if (HasColumn(list, 5) || Vek_GenericListCount(list) > LONG(COLUMN_COMPUTER_LAST)) return TRUE;
    return AppendColumn(list, 5, 150);
}

// Sets stored before the Version column existed have 24 entries. A set of
// 24 that already has it lacks some other column; a second Version column
// would only repeat it.
BOOL DetailsColumnsAfter(GenericList* list, LONG entries) {
    // entries is the length of the array in the file, not the number of records made from it. With
    // 24 entries and no column 24, one of width 100 is added; with 25 the set is left as read.
    if (entries != 24 || HasColumn(list, 24)) return TRUE;
    return AppendColumn(list, 24, 100);
}

// Each row holds the address of the list pointer, not the list, so the table can be built before
// the lists exist. The four function slots are prepare, afterElement, afterEntry and afterList.
// Empty elements select the toolbar's form of one number per record. Rows without a last value
// take the default cap of 10000.
const PrefsListKey kKeys[] = {
    {"Locations", &LocationsList, sizeof(LocationsNode), kLocations, nullptr, nullptr, nullptr, nullptr},
    {"StartupTabs", &StartupTabsList, sizeof(TabsNode), kStartupTabs, nullptr, nullptr, nullptr, nullptr},
    {"Bookmarks", &MasterBookmarksList, sizeof(BookmarksNode), kBookmarks, nullptr, BookmarkElement, nullptr,
     nullptr},
    {"Favorites", &MasterFavoritesList, sizeof(FavoritesNode), kFavorites, nullptr, FavoriteElement, nullptr,
     nullptr},
    {"ToolbarList", &ToolbarList, sizeof(ToolbarNode), {}, nullptr, nullptr, nullptr, nullptr},
    {"UserButtons", &UserButtonsList, sizeof(UserButtonsNode), kUserButtons, UserButtonPrepare, nullptr, nullptr,
     nullptr},
    {"ShowComputerColumns", &ShowComputerColumnsList, sizeof(ColumnInfoNode), kColumns, nullptr, ColumnElement,
     nullptr, ComputerColumnsAfter, COLUMN_COMPUTER_LAST + 1},
    {"ShowArchiveColumns", &ShowArchiveColumnsList, sizeof(ColumnInfoNode), kColumns, nullptr, ColumnElement,
     nullptr, nullptr, COLUMN_ARCHIVE_LAST + 1},
    {"ShowDetailsColumns", &ShowDetailsColumnsList, sizeof(ColumnInfoNode), kColumns, nullptr, ColumnElement,
     nullptr, DetailsColumnsAfter, COLUMN_DETAILS_LAST + 1},
    {"FTPSites", &FTPSitesList, sizeof(FTPSitesNode), kFTPSites, FTPSitePrepare, FTPSiteElement, FTPSiteEntry,
     nullptr},
};

// ---- reading ---------------------------------------------------------------

// A number element; false when the object holds none.
bool NumberOf(const PrefsObject* obj, LONG* value) {
    // The caller's value is written only on success, so a field is never overwritten with the
    // result of a failed read.
    LONG err = ALPOERR_NONE;
    LONG v = PrefsNumberValue(obj, &err);
    if (err != ALPOERR_NONE) return false;
    *value = v;
    return true;
}

// An element of the wrong kind leaves its field as it is. FALSE for a text
// longer than its field: cut, it could lose what the entry needs (a user
// button's {o}), so the whole entry is refused.
bool StoreElement(const ListElement& e, GenericNode* record, const PrefsObject* obj) {
    void* field = e.field(record);
    LONG value = 0;
    switch (e.kind) {
        case K::Text:
        case K::Secret:
            if (PrefsKindOf(obj) == PREFS_STRING) {
                LONG err = ALPOERR_NONE;
                const char* text = PrefsStringText(obj, &err);
                // The final zero needs a byte too: a 64-byte field takes 63 characters and refuses
                // 64.
                if (std::strlen(text) >= e.size) return false;
                BoundedCopy(static_cast<char*>(field), text, e.size);
            }
            break;
        case K::Long32:
            // Copied as bytes because the field's own type may differ from LONG, as long as it is
            // 32 bits wide.
            if (NumberOf(obj, &value)) std::memcpy(field, &value, sizeof value);
            break;
        case K::UWord:
            if (NumberOf(obj, &value)) *static_cast<UWORD*>(field) = UWORD(value);
            break;
        case K::Flag16:
            // Compared with zero rather than cast: 65536 cast to 16 bits would become 0 and read
            // as off.
            if (NumberOf(obj, &value)) *static_cast<BOOL*>(field) = value ? TRUE : FALSE;
            break;
    }
    return true;
}

// The new record belongs to no list yet; the caller must add it. On failure the user is told here,
// so callers just return FALSE.
GenericNode* NewRecord(const PrefsListKey& key) {
    GenericNode* record = Vek_CreateGenericListNode(key.recordSize, "");
    if (!record) ProgramRequest(Vek_LocaleString(43), Vek_LocaleString(32));
    return record;
}

// Entries past the cap stay in the file: the save writes them back.
void KeepEntriesFrom(const PrefsListKey& key, const PrefsObject* array, LONG cursor) {
    while (PrefsObject* entry = ArrayNextObject(array, &cursor)) KeepEntry(key.key, entry);
}

BOOL LoadToolbar(const PrefsListKey& key, const PrefsObject* array) {
    LONG cursor = 0;
    // The cap is tested against the cursor in the file's array, not against the records made, so
    // skipped entries count as well. The same cursor is then handed to KeepEntriesFrom, which goes
    // on exactly where this loop stopped.
    while (cursor < key.maxEntries) {
        PrefsObject* obj = ArrayNextObject(array, &cursor);
        if (!obj) break;
        LONG id = 0;
        if (!NumberOf(obj, &id)) {
            KeepEntry(key.key, obj);  // only numbers name buttons
            continue;
        }
        GenericNode* record = NewRecord(key);
        if (!record) return FALSE;
        static_cast<ToolbarNode*>(record)->tn_ID = UWORD(id);
        Vek_AddGenericListNode(*key.list, record, GL_ADD_TAIL);
    }
    KeepEntriesFrom(key, array, cursor);
    return TRUE;
}

// Stores the entry's elements; false when one is refused.
bool StoreEntry(const PrefsListKey& key, GenericNode* record, const PrefsObject* entry, LONG count) {
    LONG last = LONG(key.elements.size()) - 1;
    // Bounded by both the entry and the table. With the three column elements, an entry of two
    // fills positions 0 and 1 and leaves the width as it was; an entry of five stops after
    // position 2, and LoadEntries passes the rest to KeepLaterElements.
    for (LONG position = 0; position < count && position <= last; ++position) {
        const PrefsObject* obj = ArrayObjectAt(entry, position);
        if (!obj) continue;
        if (!StoreElement(key.elements[size_t(position)], record, obj)) return false;
        // Also runs when the element was of the wrong kind and its field left alone, but not for a
        // missing element. Hooks must therefore cope with a field that still has its initial
        // value.
        if (key.afterElement) key.afterElement(record, position);
    }
    if (key.afterEntry) key.afterEntry(record);
    return true;
}

BOOL LoadEntries(const PrefsListKey& key, const PrefsObject* array, bool* leftOut) {
    LONG cursor = 0;
    while (cursor < key.maxEntries) {
        PrefsObject* entry = ArrayNextObject(array, &cursor);
        if (!entry) break;
        LONG count = ArrayCount(entry);
        if (count <= 0) {
            KeepEntry(key.key, entry);  // nothing to show, but the file's
            continue;
        }
        GenericNode* record = NewRecord(key);
        if (!record) return FALSE;
        if (key.prepare) key.prepare(record);
        // The record joins the list before it is filled, so a refused entry has to be taken out
        // again below. The entry is then kept whole, which is why its later elements are not kept
        // separately.
        Vek_AddGenericListNode(*key.list, record, GL_ADD_TAIL);
        if (!StoreEntry(key, record, entry, count)) {
            Vek_DeleteGenericListNode(*key.list, record);
            KeepEntry(key.key, entry);
            *leftOut = true;
            continue;
        }
        KeepLaterElements(record, entry, LONG(key.elements.size()));
    }
    KeepEntriesFrom(key, array, cursor);
    return TRUE;
}

// ---- writing ---------------------------------------------------------------

PrefsObject* ElementObject(const ListElement& e, GenericNode* record) {
    const void* field = e.field(record);
    switch (e.kind) {
        case K::Text: {
            const char* text = static_cast<const char*>(field);
            // strnlen stops at the field's size, so a text that fills its array without a final
            // zero is not read past the end.
            std::string value(text, strnlen(text, e.size));
            return PrefsString(value.c_str());
        }
        // The field's content is not used, but the position must still be filled: without it
        // fs_RemoteDrawer would move from position 7 to 6.
        case K::Secret: return PrefsString("");
        case K::Long32: {
            LONG value;
            std::memcpy(&value, field, sizeof value);
            return PrefsNumber(value);
        }
        case K::UWord: return PrefsNumber(*static_cast<const UWORD*>(field));
        case K::Flag16: return PrefsNumber(*static_cast<const BOOL*>(field));
    }
    return nullptr;
}

// Adds obj to array and drops the maker's reference.
void Append(PrefsObject* array, PrefsObject* obj) {
    // Accepts null so that a maker's result can be passed in directly, without a test at each
    // call.
    if (!obj) return;
    ArrayAppendObject(array, obj);
    PrefsRelease(obj);
}

PrefsObject* EntryArray(const PrefsListKey& key, GenericNode* record) {
    PrefsObject* entry = PrefsArray();
    if (!entry) return nullptr;
    for (const ListElement& e : key.elements) Append(entry, ElementObject(e, record));
    // Must follow the table's elements, so that the extra ones return to the positions after them.
    // The caller owns the returned array.
    AppendLaterElements(record, entry);
    return entry;
}

}  // namespace

std::span<const PrefsListKey> PrefsListKeys() { return kKeys; }

BOOL LoadPrefsList(const PrefsListKey& key, const PrefsObject* dict, bool* leftOut) {
    *leftOut = false;
    // A list that has not been created is skipped and counts as success.
    if (!*key.list) return TRUE;
    // A file written before a list was stored, or by hand, lacks its key;
    // emptied, the toolbar and every column but the icons would be gone.
    const PrefsObject* array = DictGetObjectForKey(dict, key.key);
    if (PrefsKindOf(array) != PREFS_ARRAY) return TRUE;
    Vek_ClearGenericList(*key.list);
    // Loading keeps the left-out entries afresh. Without this, a second load would hold them twice
    // and the next save would write both.
    ForgetKeptEntries(key.key);
    BOOL ok = key.elements.empty() ? LoadToolbar(key, array) : LoadEntries(key, array, leftOut);
    // Covers the entries past the cap, which the loaders keep without reporting. Empty entries,
    // and toolbar entries that are not numbers, are kept too but do not set leftOut.
    if (ArrayCount(array) > key.maxEntries) *leftOut = true;
    if (ok && key.afterList) ok = key.afterList(*key.list, ArrayCount(array));
    return ok;
}

PrefsObject* MakePrefsListArray(const PrefsListKey& key) {
    PrefsObject* array = PrefsArray();
    if (!array || !*key.list) return array;
    for (auto* n = reinterpret_cast<GenericNode*>((*key.list)->gl_List.mlh_Head); n->ln_Succ;
         n = static_cast<GenericNode*>(n->ln_Succ)) {
        if (key.elements.empty()) {
            Append(array, PrefsNumber(static_cast<ToolbarNode*>(n)->tn_ID));
        } else {
            Append(array, EntryArray(key, n));  // an entry that cannot be made is left out
        }
    }
    // Kept entries go to the end, so a refused one loses its place: A, B, C with B refused is
    // saved as A, C, B.
    AppendKeptEntries(key.key, array);
    return array;
}
