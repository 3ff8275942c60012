// Pictures at the cell size: loading by path, scaling ready bitmaps, and the
// item's cached copy.
#include "platform/graphics/bitmap.h"
#include "platform/graphics/blit.h"
#include "platform/intuition/intuitext.h"
#include "platform/intuition/screen.h"
#include "tandrel/instance.h"

namespace tandrel {

using namespace graphics;

namespace {

// Turns an item's source, a path or a ready bitmap, into a bitmap of its own that fits a square
// cell, and keeps it on the item until the box changes. PrepareItem is the entry for an item: it
// decides whether a copy is needed and has FromSource pick LoadPicture or ScaleBitMap by the
// gadget's node type. Both work out the size, allocate a cleared bitmap and fill it through
// CopyOrScale. The source is never altered or freed here, and whoever gets the returned bitmap
// owns it.
struct Size {
    ULONG w, h;
};

// The cell size, or the source's own when it may not be enlarged and is
// smaller in both dimensions.
Size TargetSize(ULONG srcW, ULONG srcH, ULONG w, ULONG h, WORD noUpscale) {
    // Both sides must be smaller for the source to keep its size. In a 100 by 100 cell, 40 by 30
    // stays as it is, but 40 by 120 becomes 100 by 100, so proportions are not kept.
    if (noUpscale && srcW < w && srcH < h) return {srcW, srcH};
    return {w, h};
}

// A scale factor as 16.16 fixed point, 65536 being 1:1. From 50 to 100 gives 131072, from 200 to
// 100 gives 32768. A from of 0 has no valid result.
ULONG Fixed(ULONG to, ULONG from) {
    return static_cast<ULONG>(static_cast<float>(to) / static_cast<float>(from) * 65536.0f);
}

// Copies (same size) or scales src into the new, cleared bitmap dst.
void CopyOrScale(BitMap* src, Size from, BitMap* dst, Size to, UWORD compositing, bool copyAlpha) {
    // copyAlpha counts only in the plain blit of this branch; the compositing and scaling calls do
    // not look at it.
    if (from.w == to.w && from.h == to.h) {
        BltBitMapTags(BLITA_Source, dst, BLITA_Dest, dst, BLITA_SrcType, BLITT_BITMAP, BLITA_DestType, BLITT_BITMAP,
                      BLITA_Width, to.w, BLITA_Height, to.h, BLITA_Minterm, 0x0A, utility::TAG_END);
        if (compositing) {
            CompositeTags(COMPOSITE_Src_Over_Dest, src, dst, COMPTAG_SrcWidth, from.w, COMPTAG_SrcHeight, from.h,
                          COMPTAG_DestWidth, from.w, COMPTAG_DestHeight, from.h, COMPTAG_Flags, COMPFLAG_SrcFilter,
                          utility::TAG_END);
        } else {
            BltBitMapTags(BLITA_Source, src, BLITA_Dest, dst, BLITA_SrcType, BLITT_BITMAP, BLITA_DestType,
                          BLITT_BITMAP, BLITA_Width, from.w, BLITA_Height, from.h, BLITA_UseSrcAlpha,
                          copyAlpha ? TRUE : FALSE, utility::TAG_END);
        }
        return;
    }
    if (compositing) {
        CompositeTags(COMPOSITE_Src_Over_Dest, src, dst, COMPTAG_SrcWidth, from.w, COMPTAG_SrcHeight, from.h,
                      COMPTAG_DestWidth, to.w, COMPTAG_DestHeight, to.h, COMPTAG_ScaleX, Fixed(to.w, from.w),
                      COMPTAG_ScaleY, Fixed(to.h, from.h), COMPTAG_Flags, COMPFLAG_SrcFilter, utility::TAG_END);
        return;
    }
    // Without compositing the size follows from the ratio of the factors: source width 200 with
    // factors 200 and 100 gives 100. The fields are 16 bits wide, so sizes must stay below 65536.
    BitScaleArgs args;
    args.bsa_SrcWidth = static_cast<UWORD>(from.w);
    args.bsa_SrcHeight = static_cast<UWORD>(from.h);
    args.bsa_XSrcFactor = static_cast<UWORD>(from.w);
    args.bsa_YSrcFactor = static_cast<UWORD>(from.h);
    args.bsa_XDestFactor = static_cast<UWORD>(to.w);
    args.bsa_YDestFactor = static_cast<UWORD>(to.h);
    args.bsa_DestWidth = static_cast<UWORD>(to.w);
    args.bsa_DestHeight = static_cast<UWORD>(to.h);
    args.bsa_SrcBitMap = src;
    args.bsa_DestBitMap = dst;
    BitMapScale(&args);
}

// The node type belongs to the gadget, so one list cannot mix kinds. A null result means there is
// no usable source or that making the copy failed.
BitMap* FromSource(TandrelItem* item, ULONG cell, intuition::Screen* screen, BitMap* friendBitMap,
                   UWORD compositing, WORD noUpscale, LONG nodeType) {
    switch (nodeType) {
    case TANDREL_NODE_PATH:
        return LoadPicture(item, item->ti_Path, cell, cell, screen, compositing, noUpscale);
    case TANDREL_NODE_BITMAP:
        // The zeros make ScaleBitMap ask the bitmap for its size, as this kind of node carries
        // none.
        return ScaleBitMap(item->ti_BitMap, 0, 0, cell, cell, friendBitMap, screen, compositing, noUpscale);
    case TANDREL_NODE_TANDREL:
        // A ready bitmap wins over a path; the path is loaded only when there is no bitmap.
        if (item->ti_BitMap) {
            return ScaleBitMap(item->ti_BitMap, static_cast<ULONG>(item->ti_Width),
                               static_cast<ULONG>(item->ti_Height), cell, cell, friendBitMap, screen, compositing,
                               noUpscale);
        }
        if (item->ti_Path) return LoadPicture(item, item->ti_Path, cell, cell, screen, compositing, noUpscale);
        return nullptr;
    default: return nullptr;
    }
}

}  // namespace

// A srcWidth or srcHeight of 0 is taken from the bitmap, each on its own. A given size limits the
// copy to that top-left part of src.
BitMap* ScaleBitMap(BitMap* src, ULONG srcWidth, ULONG srcHeight, ULONG width, ULONG height, BitMap* friendBitMap,
                    intuition::Screen* screen, UWORD compositing, WORD noUpscale) {
    if (!src || !screen) return nullptr;
    if (!srcWidth) srcWidth = GetBitMapAttr(src, BMA_WIDTH);
    if (!srcHeight) srcHeight = GetBitMapAttr(src, BMA_HEIGHT);
    const Size to = TargetSize(srcWidth, srcHeight, width, height, noUpscale);
    ULONG depth = GetBitMapAttr(src, BMA_DEPTH);
    // A 24-bit source gets a 32-bit copy; other depths carry over unchanged.
    if (depth == 24) depth = 32;
    BitMap* dst = AllocBitMap(to.w, to.h, depth, BMF_CLEAR | BMF_MINPLANES, friendBitMap);
    if (!dst) {
        DebugPrintF("tandrel.gadget: ALERT Can not get bitmap\n");
        return nullptr;
    }
    CopyOrScale(src, {srcWidth, srcHeight}, dst, to, compositing, false);
    return dst;
}

// Works without an item too; with one, it also records the source's size and the copy's size
// there. The copy takes the depth of the screen, not that of the file.
BitMap* LoadPicture(TandrelItem* item, CONST_STRPTR path, ULONG maxWidth, ULONG maxHeight,
                    intuition::Screen* screen, UWORD compositing, WORD noUpscale) {
    if (!path || !screen) return nullptr;
    ULONG depth = 0;
    intuition::GetScreenAttr(screen, intuition::SA_Depth, &depth, sizeof(depth));
    intuition::BitMapSource* source = intuition::ObtainBitMapSource(path, utility::TAG_END);
    intuition::BitMapInstance* instance = source ? intuition::ObtainBitMapInstance(source, screen, utility::TAG_END)
                                                 : nullptr;
    BitMap* picture = nullptr;
    ULONG w = 0, h = 0;
    if (instance) {
        intuition::BitMapInstanceControl(instance, intuition::BMICTRL_GetBitMap, &picture, intuition::BMICTRL_GetWidth,
                                         &w, intuition::BMICTRL_GetHeight, &h, utility::TAG_END);
    }
    // A size without a picture is worthless: zeroing it skips the allocation below and leaves 0 by
    // 0 on the item after a failed load.
    if (!picture) w = h = 0;
    if (item) {
        item->ti_Width = static_cast<LONG>(w);
        item->ti_Height = static_cast<LONG>(h);
    }
    BitMap* result = nullptr;
    if (picture && w && h) {
        const Size to = TargetSize(w, h, maxWidth, maxHeight, noUpscale);
        result = AllocBitMap(to.w, to.h, depth, BMF_CLEAR | BMF_MINPLANES, screen->RastPort.BitMap);
        if (result) {
            // Written only once the bitmap exists, so a failed allocation leaves the sizes of the
            // older cached copy standing.
            if (item) {
                item->ti_CachedWidth = to.w;
                item->ti_CachedHeight = to.h;
            }
            CopyOrScale(picture, {w, h}, result, to, compositing, true);
        }
    }
    // The picture was obtained through the instance, so both releases wait until the copy is done,
    // the instance going before its source. Failed loads come through here as well.
    intuition::ReleaseBitMapInstance(instance);
    intuition::ReleaseBitMapSource(source);
    return result;
}

// Without a cached copy one is made, with one it is remade only after a box change, and otherwise
// it is kept. False means there is nothing to draw; since ti_Cached is then still null, the next
// call tries again.
bool PrepareItem(TandrelData* d, TandrelItem* item, ULONG cell, intuition::Screen* screen, BitMap* friendBitMap,
                 UWORD compositing) {
    if (!item->ti_Cached) {
        item->ti_Cached = FromSource(item, cell, screen, friendBitMap, compositing, d->noUpscale, d->nodeType);
    } else if (d->boxChanged) {
        // Always from the original: a copy of a copy blurs, and one shrunk
        // under no-upscale would never grow back.
        BitMap* scaled = FromSource(item, cell, screen, friendBitMap, compositing, d->noUpscale, d->nodeType);
        // The old copy is freed only once its replacement exists. If the remake fails, the item
        // keeps its old picture at the old size and the call still returns true.
        if (scaled) {
            FreeBitMap(item->ti_Cached);
            item->ti_Cached = scaled;
        }
    }
    if (!item->ti_Cached) return false;
    // Read back from the bitmap itself, because ScaleBitMap does not know the item and records no
    // sizes.
    item->ti_CachedWidth = GetBitMapAttr(item->ti_Cached, BMA_WIDTH);
    item->ti_CachedHeight = GetBitMapAttr(item->ti_Cached, BMA_HEIGHT);
    return true;
}

}  // namespace tandrel
