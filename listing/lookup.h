// Finding records and rows. A content row carries its record itself as
// user data (LBNA_UserData), so a row and its record stand for each other
// even when two entries share a name; the key texts stay in the records
// for everything that reads them. Text comparisons ignore case.
#pragma once

#include "listing/records.h"
#include "platform/exec/lists.h"

struct BookmarksNode;
struct FavoritesNode;
struct FTPSitesNode;
struct ToolbarNode;

// ---- rows and records ------------------------------------------------------------
// The record a content row stands for (its user data), or nullptr.
GenericNode* RowRecord(exec::Node* row);
// The rows that stand for an entry: the placeholder row of an empty list
// carries no record and is none.
LONG EntryRowCount(exec::List* rows);
// The row key text of a record of the given list kind ("" for none).
CONST_STRPTR RecordRowKey(GenericNode* record, LONG listKind);
// The selected flag of a record of the given list kind, or nullptr.
UWORD* RecordSelectedFlag(GenericNode* record, LONG listKind);
// The priority a record's row carries: 0 drawer-like, 1 file-like.
LONG RecordRowPriority(GenericNode* record, LONG listKind);

// The row whose priority is priority and whose key is key: for content rows
// the key of their record (of the shown kind), for the navigation rows
// (lblist1) the key text they carry.
exec::Node* FindListNode(CONST_STRPTR key, LONG priority, exec::List* rows);
// The row that stands for the record.
exec::Node* FindListNodeByRecord(GenericNode* record, exec::List* rows);

// ---- ContentList (each sets its kind's current-record global) -------------------------
// class 99 any entry; 0, 2, 4 drawer-like; 1, 3, 5 file-like; else none.
struct ContentNode* FindContentNode(CONST_STRPTR name, LONG entryClass);
struct ContentNode* FindSearchNode(CONST_STRPTR path, LONG entryType);
struct ArchiveNode* FindArchiveNode(CONST_STRPTR path, LONG entryType);
struct AminetNode* FindAminetNode(CONST_STRPTR path, LONG entryType);
struct OS4DepotNode* FindOS4DepotNode(CONST_STRPTR path, LONG entryType);
struct ContentNode* FindDuplicateFileNode(CONST_STRPTR path);
struct ContentNode* FindWorkbenchNode(CONST_STRPTR name);
struct AssignsNode* FindAssignsNode(CONST_STRPTR name);
struct FTPSitesNode* FindFTPSitesNode(CONST_STRPTR name);
struct FavoritesNode* FindFavoritesNode(CONST_STRPTR path);
struct BookmarksNode* FindBookmarksNode(CONST_STRPTR name);
// By device name, or failing that by volume name.
struct DevicesNode* FindDevicesNode(CONST_STRPTR name);

// ---- the global lists ------------------------------------------------------------------
struct AssignsNode* FindMasterAssignsNode(CONST_STRPTR name);
struct DevicesNode* FindMasterDevicesNode(CONST_STRPTR name);  // device, then volume name
struct FavoritesNode* FindMasterFavoritesNode(CONST_STRPTR path);
struct FTPSitesNode* FindNavFTPSitesNode(CONST_STRPTR name);
struct ToolbarNode* FindToolbarNodeByID(UWORD id);
struct LinksNode* FindLinksNode(LONG entryType, CONST_STRPTR target);

// ---- selection ----------------------------------------------------------------------------
GenericNode* FindFirstSelectedContentNode();
struct ContentNode* FindFirstSelectedFileContentNode();
// The first selected row, set to not selected.
exec::Node* FindFirstSelectedListNodeAndUnselect(exec::List* rows);
BOOL ListHasItems(exec::List* list);
