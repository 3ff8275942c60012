// What the row builders of the content list share: the stripe and text pen
// of the row being built, the soft styles of the entry classes, and what the
// last build left for the handlers (row count, placeholder row, separators).
// AtFTPMount, AtWHDLoadGamesRootDrawer and LBTop belong to the drawer reading.
#pragma once

#include "platform/exec/types.h"

extern UWORD StripingRow;               // flips before each row: FALSE Background1Pen, TRUE Background2Pen
extern LONG FGColor;                    // text pen of the row being built
extern LONG NumSelected;                // rows selected in the shown list
extern UWORD ActuallyZero;              // only the placeholder row of an empty list is shown
extern LONG TotalNodes;                 // rows of the content listbrowser; 0 for the placeholder
extern UWORD ShowVertSeparators;        // column separators of the attached view style

// The background pen that StripingRow selects now.
LONG StripePen();

// A soft-style mask: underline 1, bold 2, italic 4.
ULONG SoftStyleOf(BOOL bold, BOOL italic, BOOL underline);

// The text pen and soft style of an entry class, from the preferences.
struct EntryStyle {
    LONG pen;
    ULONG softStyle;
};
EntryStyle DrawersEntryStyle();
EntryStyle FilesEntryStyle();
EntryStyle LinksEntryStyle();
EntryStyle DevicesEntryStyle();
EntryStyle AssignsEntryStyle();
// By EntryType: a drawer (0) takes the drawers' style, a file (1) the files',
// a link (2 to 5) the links'.
EntryStyle EntryStyleOf(ULONG entryType);
