// Where the strip's cells lie: the along/across frame of a horizontal or
// vertical strip.
#pragma once

#include "platform/exec/types.h"

namespace tandrel {

struct Strip {
    LONG x, y, w, h;   // the box being drawn in
    bool vertical;
    LONG length;       // along the strip
    LONG cross;        // across it
    LONG margin;       // above/left of the cells
    LONG cell;         // cells are cell x cell

    // The top-left corner of the cell at along position a.
    LONG CellX(LONG a) const { return vertical ? x + margin : x + a; }
    LONG CellY(LONG a) const { return vertical ? y + a : y + margin; }
};

// Styles 1 and 2 leave room for the film's edges.
inline LONG StripMargin(LONG style) { return style == 1 || style == 2 ? 8 : 0; }

inline Strip MakeStrip(LONG x, LONG y, LONG w, LONG h, bool vertical, LONG style) {
    Strip s{x, y, w, h, vertical, vertical ? h : w, vertical ? w : h, StripMargin(style), 0};
    s.cell = s.cross - 2 * s.margin;
    return s;
}

}  // namespace tandrel
