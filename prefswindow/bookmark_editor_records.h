// The records behind the Bookmarks and Favorites pages: what each row of
// their Add menus adds, the name a chosen drawer proposes, new records with
// their keys, moves and which buttons a selection allows. The pages change
// the master lists in place; Cancel reads the preferences file again.
#pragma once

#include <cstddef>

#include "browse/bookmark_records.h"
#include "platform/exec/types.h"
#include "support/generic_list.h"

// A row of an Add menu other than "Custom..." and the separator: the text
// proposed as the name and the list kind of the new record.
struct LocationAddEntry {
    LONG message;
    ULONG kind;
};
// The entry of Add menu row (2 to 10) on the Favorites page (favorites) or
// the Bookmarks page; false for "Custom...", the separator and rows past the
// end.
bool LocationAddEntryFor(bool favorites, LONG row, LocationAddEntry* entry);
// The Add menu's texts in row order, -1 for the separator.
constexpr size_t kLocationAddRows = 11;
void LocationAddMessages(bool favorites, LONG (&messages)[kLocationAddRows]);

// The name a chosen drawer proposes: its last component, or the whole
// drawer (a volume or assign root) cut to 127 bytes.
void ProposedDrawerName(CONST_STRPTR drawer, char (&name)[128]);

// A record appended to the list; name and path cut to their fields and the
// key written ("[Bkm]" and the name; "[Fav]" and the path). nullptr when it
// cannot be made.
BookmarksNode* AddBookmarkRecord(GenericList* list, ULONG kind, CONST_STRPTR name, CONST_STRPTR path);
FavoritesNode* AddFavoriteRecord(GenericList* list, ULONG kind, CONST_STRPTR name, CONST_STRPTR path);

// Every field of record row and of its neighbour row + step (-1 or 1)
// exchanged, the list links kept; false (nothing changed) when either is
// missing. recordSize is the size of the list's records.
bool SwapRecordWithNeighbour(GenericList* list, LONG row, LONG step, size_t recordSize);

// Which of Up, Down, Edit and Delete a selected row allows (-1: none).
struct LocationEditorButtons {
    bool up, down, edit, remove;
};
LocationEditorButtons LocationEditorButtonsFor(LONG selected, LONG count);
