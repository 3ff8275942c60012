// The drawer-size counting of a whole tree.
#pragma once

#include "platform/exec/types.h"

// What one walk counted; the walk only adds, so a caller can sum trees.
struct DrawerQuantities {
    UQUAD bytes = 0;           // sizes of the plain files
    ULONG drawers = 0;         // subdrawers, the top drawer not counted
    ULONG files = 0;
    ULONG softLinks = 0;
    ULONG hardLinksToFiles = 0;
    ULONG hardLinksToDrawers = 0;
};

// Walks the tree under the drawer (links are counted, never followed or
// sized; file systems mounted below count, each drawer once, as du counts
// them). TRUE when the whole tree was read to
// its end; the counters keep what was counted in either case.
BOOL GDS_Quantities(CONST_STRPTR path, UQUAD* bytes, ULONG* drawers, ULONG* files, ULONG* softLinks,
                    ULONG* hardLinksToFiles, ULONG* hardLinksToDrawers);
BOOL GDS_Quantities(CONST_STRPTR path, DrawerQuantities& counted);
