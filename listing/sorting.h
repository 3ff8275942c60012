// Sorting the lists of every kind, the name-key prefix rewrite and the
// sort marker on the content list's column titles.
//
// A sort reorders the records of the list in place; the row objects of
// the records are released, so callers release the rows first
// (FreeContentList with FALSE) and build them again afterwards.
#pragma once

#include <memory>

#include "listing/sort_engine.h"
#include "platform/exec/types.h"
#include "platform/gadgets/listbrowser.h"
#include "support/generic_list.h"

// Direction 0 ascending, any other value descending.
void SortContentList(WORD direction);
// The same sort of ContentList in parts, when its column is one of texts the
// read gives: the records by TakeContentTextOrderRecords, a bounded count at
// a time (TRUE once all are taken; how many, in looked), their keys and
// order by ContentTextOrder::Order (on any thread), then
// RelinkContentTextOrder relinks ContentList as many at a time (until it
// answers TRUE the list holds only those relinked so far). nullptr for the
// other columns, which SortContentList sorts.
using ContentTextOrder = sorting::TextOrder<struct ContentNode>;
std::unique_ptr<ContentTextOrder> BeginContentTextOrder(WORD direction);
BOOL TakeContentTextOrderRecords(ContentTextOrder& order, ULONG most, ULONG* looked);
BOOL RelinkContentTextOrder(ContentTextOrder& order, ULONG most, ULONG* moved);
// TRUE when SortContentList sorts by a column the content fill gives (it
// waits for every type first).
BOOL ContentSortWaitsForFill();
void SortWorkbenchList(WORD direction);
void SortSearchList(WORD direction);
void SortAssignsList(WORD direction);
void SortDevicesList(WORD direction);
void SortArchiveList(WORD direction);
void SortAminetList(WORD direction);
void SortOS4DepotList(WORD direction);
void SortDiscDupeFileList(WORD direction);
void SortAminetRecentList();   // newest first
void SortOS4DepotRecentList();
// The details column that shows a repository index's order, with
// SortDirection set to it: a recent index is newest first by date whatever
// was asked, a full one as its settings say.
LONG RepositoryOrderColumn(bool recent);
void SortMasterAssignsList();  // ascending
void SortMasterDevicesList();
void SortARexxList();          // by script name, ascending

void ReverseContentSortNameType();
void ReverseArchiveSortNameType();

// Marks column (a ColumnId) as the sort column of the content listbrowser.
void SetSortColumnArrow(LONG column);

extern LONG SortDirection;                // of the most recent sort request
extern LONG SortColumn;                   // set by the row builders
extern gadgets::ColumnInfo* WhichCI;      // the column set attached now
extern GenericList* WhichCIList;          // its ColumnInfoNode records; nullptr for fixed sets
