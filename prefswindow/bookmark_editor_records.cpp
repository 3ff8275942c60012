// The records of the Bookmarks and Favorites pages (bookmark_editor_records.h).
#include "prefswindow/bookmark_editor_records.h"

#include <algorithm>
#include <array>
#include <string>

#include "listing/records.h"
#include "prefs/kept_entries.h"
#include "support/bounded_copy.h"
#include "support/paths.h"

namespace {

constexpr LONG kSeparator = -1, MSG_CUSTOM = 813, MSG_BOOKMARKS = 235, MSG_FAVORITES = 236;

// Rows 2 to 10; row 2 names the other page's list.
constexpr std::array<LocationAddEntry, 9> kBookmarkEntries = {{{MSG_FAVORITES, LBL_FAVORITES},
                                                               {237, LBL_WORKBENCH},
                                                               {238, LBL_COMPUTER},
                                                               {239, LBL_ASSIGNS},
                                                               {241, LBL_FTPSITES},
                                                               {680, LBL_OS4DEPOT},
                                                               {681, LBL_OS4DEPOT},
                                                               {691, LBL_AMINET},
                                                               {692, LBL_AMINET}}};
// Rows 0 and 1 hold "Custom..." and the separator, so a row's place in the table is its number
// minus 2.
constexpr LONG kFirstEntryRow = 2;

// Allocates the node at the size of the whole record, list node and fields in one block. The list
// is tested for nullptr but not touched; the caller links the record once its fields are filled.
template <typename Record>
Record* NewRecord(GenericList* list) {
    return list ? static_cast<Record*>(Vek_CreateGenericListNode(sizeof(Record), "")) : nullptr;
}

// A key that outgrows its field is cut at size; "[Bkm]" and "Work" give "[Bkm]Work".
void WriteKey(char* key, size_t size, CONST_STRPTR prefix, CONST_STRPTR text) {
    BoundedCopy(key, prefix, size);
    BoundedAppend(key, text, size);
}

}  // namespace

// Row 4 gives index 2 and so {238, LBL_COMPUTER}. When the answer is false, entry keeps what the
// caller had in it.
bool LocationAddEntryFor(bool favorites, LONG row, LocationAddEntry* entry) {
    const LONG index = row - kFirstEntryRow;
    if (index < 0 || index >= static_cast<LONG>(kBookmarkEntries.size())) return false;
    *entry = kBookmarkEntries[static_cast<size_t>(index)];
    // Both pages share the table except for its first entry: on the Favorites page row 2 offers
    // Bookmarks, since a page does not offer its own list.
    if (favorites && index == 0) *entry = {MSG_BOOKMARKS, LBL_BOOKMARKS};
    return true;
}

void LocationAddMessages(bool favorites, LONG (&messages)[kLocationAddRows]) {
    messages[0] = MSG_CUSTOM;
    messages[1] = kSeparator;
    // Rows 2 to 10 match the nine table entries. kLocationAddRows must grow with the table: a row
    // without an entry would keep the message 0 from the empty initialiser.
    for (LONG row = kFirstEntryRow; row < static_cast<LONG>(kLocationAddRows); ++row) {
        LocationAddEntry entry{};
        LocationAddEntryFor(favorites, row, &entry);
        messages[row] = entry.message;
    }
}

// A path ending in "Pictures/Holiday" proposes "Holiday"; a bare "Work:" has no last component, so
// the whole text is proposed.
void ProposedDrawerName(CONST_STRPTR drawer, char (&name)[128]) {
    char parent[1024], last[128];
    Vek_SplitFilename(drawer, parent, last);
    BoundedCopy(name, last[0] ? last : drawer, sizeof name);
}

BookmarksNode* AddBookmarkRecord(GenericList* list, ULONG kind, CONST_STRPTR name, CONST_STRPTR path) {
    auto* record = NewRecord<BookmarksNode>(list);
    if (!record) return nullptr;
    record->bn_Kind = kind;
    BoundedCopy(record->bn_Name, name ? name : "", sizeof record->bn_Name);
    BoundedCopy(record->bn_Path, path ? path : "", sizeof record->bn_Path);
    // The key is built from the name as stored, after any cut, so it agrees with the field and not
    // with the longer argument. A nullptr name gives the bare "[Bkm]".
    WriteKey(record->bn_Key, sizeof record->bn_Key, "[Bkm]", record->bn_Name);
    Vek_AddGenericListNode(list, record, GL_ADD_TAIL);
    return record;
}

FavoritesNode* AddFavoriteRecord(GenericList* list, ULONG kind, CONST_STRPTR name, CONST_STRPTR path) {
    auto* record = NewRecord<FavoritesNode>(list);
    if (!record) return nullptr;
    record->fn_Kind = kind;
    BoundedCopy(record->fn_Name, name ? name : "", sizeof record->fn_Name);
    BoundedCopy(record->fn_Path, path ? path : "", sizeof record->fn_Path);
    // Favorites are keyed by path where bookmarks are keyed by name: two favorites of one path get
    // the same key even when their names differ.
    WriteKey(record->fn_Key, sizeof record->fn_Key, "[Fav]", record->fn_Path);
    Vek_AddGenericListNode(list, record, GL_ADD_TAIL);
    return record;
}

bool SwapRecordWithNeighbour(GenericList* list, LONG row, LONG step, size_t recordSize) {
    // A target row below 0 is refused before the lookup; a row past the end shows up as a nullptr
    // node. The size test keeps the byte count of the swap below from going negative.
    if (!list || row < 0 || row + step < 0 || recordSize < sizeof(GenericNode)) return false;
    GenericNode* a = Vek_GetGenericListNode(list, row);
    GenericNode* b = a ? Vek_GetGenericListNode(list, row + step) : nullptr;
    if (!a || !b || a == b) return false;
    // Everything behind the list node: each node keeps its place and links.
    auto* fieldsA = reinterpret_cast<char*>(a + 1);
    auto* fieldsB = reinterpret_cast<char*>(b + 1);
    // Exchanges recordSize - sizeof(GenericNode) bytes, so recordSize must be the true size of
    // both records; a larger value would run into memory behind them.
    std::swap_ranges(fieldsA, reinterpret_cast<char*>(a) + recordSize, fieldsB);
    SwapLaterElements(a, b);
    return true;
}

// With three rows, row 0 allows Down but not Up and row 2 the reverse. A single row allows neither
// move, yet can still be edited and deleted. An empty list refuses whatever selected holds.
LocationEditorButtons LocationEditorButtonsFor(LONG selected, LONG count) {
    if (selected < 0 || selected >= count) return {false, false, false, false};
    return {selected > 0, selected < count - 1, true, true};
}
