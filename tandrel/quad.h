// The two textured triangles of one picture quad of the 3D style.
#pragma once

#include "platform/exec/types.h"

namespace tandrel {

enum : LONG { QUAD_FLAT = 0, QUAD_REFLECTION = 1, QUAD_BEFORE = 2, QUAD_AFTER = 3 };

// Six vertices {x, y, s, t, w}: (top-left, top-right, bottom-left) and
// (top-right, bottom-right, bottom-left). Flat and reflection quads are
// rectangles; the others move one corner of the edge that faces the current
// picture by `skew`. Any other kind leaves the array as it is.
inline void MakeQuadVertices(float* v, LONG kind, LONG skew, LONG x, LONG y, ULONG width, ULONG height, ULONG srcWidth,
                             ULONG srcHeight, bool vertical) {
    if (kind < QUAD_FLAT || kind > QUAD_AFTER) return;
    const float x0 = static_cast<float>(x), y0 = static_cast<float>(y);
    const float x1 = static_cast<float>(static_cast<ULONG>(x) + width);
    const float y1 = static_cast<float>(static_cast<ULONG>(y) + height);
    const float sw = static_cast<float>(srcWidth), sh = static_cast<float>(srcHeight);
    struct V {
        float x, y, s, t;
    } tl{x0, y0, 0, 0}, tr{x1, y0, sw, 0}, bl{x0, y1, 0, sh}, br{x1, y1, sw, sh};
    if (kind == QUAD_REFLECTION && !vertical) {
        tl.t = tr.t = sh;
        bl.t = br.t = 0;
    } else if (kind == QUAD_REFLECTION) {
        tl.s = bl.s = sw;
        tr.s = br.s = 0;
    } else if (kind == QUAD_BEFORE && !vertical) {
        tr.y = static_cast<float>(y + skew);
    } else if (kind == QUAD_BEFORE) {
        bl.x = static_cast<float>(x + skew);
    } else if (kind == QUAD_AFTER && !vertical) {
        tl.y = static_cast<float>(y + skew);
    } else if (kind == QUAD_AFTER) {
        tl.x = static_cast<float>(x + skew);
    }
    const V order[6] = {tl, tr, bl, tr, br, bl};
    for (int i = 0; i < 6; ++i) {
        v[5 * i + 0] = order[i].x;
        v[5 * i + 1] = order[i].y;
        v[5 * i + 2] = order[i].s;
        v[5 * i + 3] = order[i].t;
        v[5 * i + 4] = 1.0f;
    }
}

}  // namespace tandrel
