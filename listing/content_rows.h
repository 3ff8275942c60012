// The rows of drawer contents in the content listbrowser, in the view
// style in force, and the filmstrip's picture list.
//
// Every row carries its record (a ContentNode of ContentList) as user data,
// so a row always stands for exactly its own entry.
#pragma once

#include <unordered_set>

#include "platform/exec/types.h"

namespace gadgets {
struct ListBrowserFoundRows;
}

extern LONG DetailsNameColumnNum;  // listbrowser column of the Name cell

// Builds and attaches the rows of ContentList; the caller has released the
// previous rows (FreeContentList).
void BuildContentList();

// The same rows made a part at a time, for a drawer read in steps: begun on
// ContentList into lblist2 (both may be lists of the read's own), then shown
// once they are the lists on show. BuildContentList runs these steps at once.
struct ContentRowSteps;
// TRUE when the style in force shows types in the rows' pictures: the types
// are filled before the rows are made.
BOOL ContentRowsNeedTypesFirst();
void BeginContentRows(ContentRowSteps& rows);
// Up to count more records handled: all are looked at for icon files
// first, then made rows of; TRUE when every record has its row.
BOOL BuildSomeContentRows(ContentRowSteps& rows, ULONG count);
// The view style the rows are being made in.
LONG ContentRowsStyle(const ContentRowSteps& rows);
void ShowContentRows(ContentRowSteps& rows);

// ---- shared with the tab re-show ---------------------------------------------
struct ThumbnailBox {
    ULONG width;
    ULONG height;
};
// The picture box of ThumbnailSize; a value outside 0..7 is set to 1 first.
ThumbnailBox ThumbnailSizeBox();
// The column set, its record list and the sort column of a drawer view style.
void SelectContentColumnSet(LONG viewStyle);
// The width of the Details set's icon column for Details (26) and
// Thumbnail + Details (the thumbnail width + 10).
void SetDetailsIconColumnWidth(LONG viewStyle);
// Hands the filmstrip's picture list to the picture-flow gadget and its scroller.
void ShowFilmstrip();
// Hands WhichCI, the separators, AutoFitColumns and lblist2 to the content
// listbrowser, then its top row LBTop; with the rows found as they were made,
// when they are all of lblist2.
void AttachContentRows(gadgets::ListBrowserFoundRows* found = nullptr);
// Rows made before their records had sound facts show them from now on.
void ShowSoundFactsOf(const std::unordered_set<const struct ContentNode*>& records);

// The content listbrowser's row count (the rows of lblist2 without a gadget).
LONG ContentRowCount();
