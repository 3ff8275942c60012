/*
 * Keeps one current-record pointer per list kind and translates a kind into its pointer, for
 * writing in MakeRecordCurrent and for reading in CurrentRecordOf. The content events set the
 * pointer before the double-click code uses it, and a replay reads it back later. Both switches
 * have to name the same kinds. Nothing here owns or frees a record, so a pointer may outlast its
 * record and is checked against the list before a replay.
 */
#include "browse/cursors.h"

#include "browse/bookmark_records.h"
#include "listing/current_records.h"
#include "listing/records.h"
#include "online/ftp_sites_node.h"

struct BookmarksNode* BookmarksNode = nullptr;
struct FavoritesNode* FavoritesNode = nullptr;
struct FTPSitesNode* FTPSitesNode = nullptr;
struct ContentNode* WorkbenchNode = nullptr;
struct ContentNode* SearchNode = nullptr;
struct ContentNode* DuplicateFileNode = nullptr;

// The casts are unchecked: record must really be of the kind's type, or later field reads use the
// wrong layout. A null record clears the cursor.
void MakeRecordCurrent(LONG kind, GenericNode* record) {
    switch (kind) {
        case LBL_BOOKMARKS: BookmarksNode = static_cast<struct BookmarksNode*>(record); break;
        case LBL_FAVORITES: FavoritesNode = static_cast<struct FavoritesNode*>(record); break;
        case LBL_WORKBENCH: WorkbenchNode = static_cast<struct ContentNode*>(record); break;
        case LBL_COMPUTER: DevicesNode = static_cast<struct DevicesNode*>(record); break;
        case LBL_ASSIGNS: AssignsNode = static_cast<struct AssignsNode*>(record); break;
        case LBL_FTPSITES: FTPSitesNode = static_cast<struct FTPSitesNode*>(record); break;
        case LBL_OS4DEPOT: OS4DepotNode = static_cast<struct OS4DepotNode*>(record); break;
        case LBL_AMINET: AminetNode = static_cast<struct AminetNode*>(record); break;
        case LBL_SEARCH: SearchNode = static_cast<struct ContentNode*>(record); break;
        case LBL_DUPLICATES: DuplicateFileNode = static_cast<struct ContentNode*>(record); break;
        case LBL_ARCHIVE: ArchiveNode = static_cast<struct ArchiveNode*>(record); break;
        // LBL_CONTENT has no case of its own and arrives here, as does an unknown kind.
        default: ContentNode = static_cast<struct ContentNode*>(record); break;
    }
}

GenericNode* CurrentRecordOf(LONG kind) {
    switch (kind) {
        // This cast keeps the address as it is, so it relies on the GenericNode part standing
        // first in the record.
        case LBL_BOOKMARKS: return reinterpret_cast<GenericNode*>(BookmarksNode);
        case LBL_FAVORITES: return reinterpret_cast<GenericNode*>(FavoritesNode);
        case LBL_WORKBENCH: return WorkbenchNode;
        case LBL_COMPUTER: return DevicesNode;
        case LBL_ASSIGNS: return AssignsNode;
        case LBL_FTPSITES: return reinterpret_cast<GenericNode*>(FTPSitesNode);
        case LBL_OS4DEPOT: return OS4DepotNode;
        case LBL_AMINET: return AminetNode;
        case LBL_SEARCH: return SearchNode;
        case LBL_DUPLICATES: return DuplicateFileNode;
        case LBL_ARCHIVE: return ArchiveNode;
        default: return ContentNode;
    }
}
