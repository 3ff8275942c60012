// Pixel blending on straight (not premultiplied) ARGB words.
#pragma once

#include "platform/exec/types.h"

namespace graphics::detail {

// `src` laid over `dst` by the source's alpha, scaled by `opacity` (0..256).
inline ULONG BlendOver(ULONG src, ULONG dst, ULONG opacity = 256) {
    ULONG sa = ((src >> 24) * opacity + 128) >> 8;
    if (sa == 0) return dst;
    if (sa >= 255) return src | 0xFF000000u;
    ULONG da = dst >> 24;
    ULONG dw = da * (255 - sa);                   // destination weight ×255
    ULONG outA255 = sa * 255 + dw;                // out alpha ×255
    ULONG outA = (outA255 + 127) / 255;
    auto channel = [&](int shift) {
        ULONG sc = (src >> shift) & 0xFF;
        ULONG dc = (dst >> shift) & 0xFF;
        return (sc * sa * 255 + dc * dw + outA255 / 2) / outA255;
    };
    return (outA << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
}

}  // namespace graphics::detail
