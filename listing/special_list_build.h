// The build sequence the row builders of the special content lists share
// (archive, repository indexes, FTP sites, assigns, Workbench, bookmarks,
// favorites, search results, duplicates): the window's controls, DOS
// requesters off while rows are made, alternating row backgrounds, the
// placeholder row of an empty list, and attaching the rows with their
// column set.
#pragma once

#include "platform/exec/nodes.h"
#include "platform/exec/types.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/intuition/boopsi.h"
#include "support/generic_list.h"

// Which of the Parent, Reload, search-field and view-style controls are
// disabled; the search field is always emptied.
struct SpecialListControls {
    BOOL parentDisabled;
    BOOL reloadDisabled;
    BOOL searchDisabled;
    BOOL viewStyleDisabled;
};

// Sets the Parent and Reload menu items and buttons, the search field and
// the view-style button and submenu.
void SetSpecialListControls(const SpecialListControls& controls);

// Stops the drawer notification, sets the controls, shows pathText (when
// given) as the current path, switches DOS requesters off, clears
// AtFTPMount and selects the list kind in the navigation pane.
void BeginSpecialList(const SpecialListControls& controls, CONST_STRPTR pathText = nullptr);

// Clears the selection count and the WHDLoad mark, starts the stripes
// afresh and, in the thumbnail styles, puts a ThumbnailSize outside 0-7
// back to 1.
void StartSpecialRows(LONG viewStyle);

// Flips StripingRow for the next row and answers its background pen.
LONG NextStripe();

// A row of columns with custom pens, its priority and the record as user
// data, added at the tail of lblist2; every column gets the background
// pen. nullptr when it cannot be made.
exec::Node* AddSpecialRow(UWORD columns, LONG priority, GenericNode* record, LONG backgroundPen);

// The read-only placeholder row of an empty list: columns empty cells in
// the pen of the second stripe. Sets ActuallyZero.
void AddEmptyListRow(UWORD columns);

// A copy of the window's image in slot, or nullptr when the slot is empty.
intuition::Object* CopyTableImage(LONG slot);

// The column set a builder picked for a view style.
struct SpecialListColumns {
    gadgets::ColumnInfo* columnInfo;
    GenericList* columnRecords;  // the records of a configurable set, or nullptr
    LONG sortColumn;
};

// Step 10 for the styles 0 to 3 the list kinds show: takes the set of the
// style. Styles 4 to 6 keep the attached set and sort column; style 7 takes
// the icons set with sort column 0. WhichCIList is nullptr except for a
// configurable set. Then the sort arrow.
void SelectSpecialColumns(LONG viewStyle, const SpecialListColumns& columns);

// Switches DOS requesters on again, takes the column set, brings the view
// style controls in line (the list kind's stored style equals viewStyle, so
// nothing is rebuilt), then attaches the rows with the separators of the
// style.
void FinishSpecialList(LONG viewStyle, const SpecialListColumns& columns);

// Attaches lblist2 with WhichCI, ShowVertSeparators and the AutoFitColumns
// setting, restores the top row LBTop, clears Selected and reads the row
// count into TotalNodes (0 while only the placeholder row is shown).
void AttachSpecialRows();
