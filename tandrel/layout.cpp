// Placing the items along the strip: the start, centred and current-only
// layouts, and the flat drawing of styles 0 and 1.
#include <algorithm>

#include "platform/exec/lists.h"
#include "platform/graphics/blit.h"
#include "tandrel/draw.h"

namespace tandrel {

using namespace graphics;

namespace {

// Chooses which items show and where. DrawItems picks a layout from the cell size and the current
// position; the start and centred layouts find their first item and hand the rest to DrawRun,
// which steps one cell at a time until the strip is full. DrawOne prepares each item's cached
// picture and sends it to BlitAlong for styles 0 and 1 or to Draw3DItem for style 2. Positions are
// counted along the strip, and CellX and CellY turn them into pixels for either direction.
TandrelItem* Next(TandrelItem* item) {
    return item ? reinterpret_cast<TandrelItem*>(exec::GetSucc(reinterpret_cast<exec::Node*>(item))) : nullptr;
}

// Copies `length` pixels along the strip, from `srcOffset` of the picture,
// to along position a; never more than the picture has.
void BlitAlong(const DrawContext& c, TandrelItem* item, LONG srcOffset, LONG a, LONG length) {
    const Strip& s = c.strip;
    const LONG pictureAlong = static_cast<LONG>(s.vertical ? item->ti_CachedHeight : item->ti_CachedWidth);
    const LONG pictureCross = static_cast<LONG>(s.vertical ? item->ti_CachedWidth : item->ti_CachedHeight);
    // A cached picture may be smaller than its cell. With 60 pixels along the strip, an offset of
    // 40 and a length of 50, only 20 are copied; an offset past its end copies nothing.
    const LONG along = std::min(length, pictureAlong - srcOffset);
    const LONG across = std::min(s.cell, pictureCross);
    if (along <= 0 || across <= 0) return;
    BltBitMapTags(BLITA_Source, item->ti_Cached, BLITA_SrcType, BLITT_BITMAP, BLITA_Dest, c.rp, BLITA_DestType,
                  BLITT_RASTPORT, BLITA_SrcX, s.vertical ? 0 : srcOffset, BLITA_SrcY, s.vertical ? srcOffset : 0,
                  BLITA_DestX, s.CellX(a), BLITA_DestY, s.CellY(a), BLITA_Width, s.vertical ? across : along,
                  BLITA_Height, s.vertical ? along : across, BLITA_UseSrcAlpha, TRUE, utility::TAG_END);
}

bool Prepare(const DrawContext& c, TandrelItem* item) {
    // Preparing a picture needs a screen; without one no item is drawn. The call must come before
    // the cached bitmap or its size is used.
    return c.screen && PrepareItem(c.d, item, static_cast<ULONG>(c.strip.cell), c.screen, c.friendBitMap,
                                   c.compositing);
}

// Draws one item; an item without a picture leaves its cell empty.
void DrawOne(const DrawContext& c, TandrelItem* item, LONG index, LONG a, LONG visible, Cut cut) {
    const Strip& s = c.strip;
    if (!Prepare(c, item)) return;
    const LONG style = c.d->style;
    if (style == 0 || style == 1) {
        if (cut == Cut::Leading) {
            // Skips the part that lies before the strip: with a cell of 50 and 25 visible, the
            // copy starts at pixel 25 of the picture and lands at position 0.
            BlitAlong(c, item, s.cell - visible, 0, visible);
        } else if (cut == Cut::Trailing) {
            const LONG length = s.length - a;
            if (length <= 0 && !s.vertical) {
                DebugPrintF("tandrel.gadget: ALERT blitting width <= 0.\n");
                return;
            }
            BlitAlong(c, item, 0, a, length);
        } else {
            BlitAlong(c, item, 0, a, s.cell);
        }
    } else if (style == 2 && c.offscreen) {
        Draw3DItem(c, item, index, a, visible, cut);
    }
}

// Whole items from `a` on while their cell fits, then a trailing part.
void DrawRun(const DrawContext& c, TandrelItem* item, LONG index, LONG a) {
    const Strip& s = c.strip;
    // With length 120 and cell 50, whole items go at 0 and 50; the next, at 100, gets the
    // remaining 20 pixels as a trailing part.
    for (; item && a + s.cell <= s.length; item = Next(item), ++index, a += s.cell) {
        DrawOne(c, item, index, a, s.cell, Cut::Whole);
    }
    if (item && a < s.length) DrawOne(c, item, index, a, s.length - a, Cut::Trailing);
}

void StartLayout(const DrawContext& c) {
    auto* item = reinterpret_cast<TandrelItem*>(GetNthNode(c.d->items, c.d->current));
    if (item) DrawRun(c, item, c.d->current, 0);
}

void CentredLayout(const DrawContext& c) {
    const Strip& s = c.strip;
    // HitIndex computes the centre cell's start with the same formula; the two must stay in step,
    // or clicks would land on the wrong item.
    const LONG start = s.length / 2 - s.cell / 2;
    LONG first = c.d->current > 0 ? c.d->current : 0;
    LONG pos = start;
    if (c.d->current > 0 && start >= 0) {
        while (first > 0 && pos >= 0) --first, pos -= s.cell;
    }
    auto* item = reinterpret_cast<TandrelItem*>(GetNthNode(c.d->items, first));
    if (!item) return;
    LONG next = pos + s.cell;
    if (pos < 0) {
        const LONG visible = pos + s.cell;
        // When a cell begins exactly at 0 the loop still takes one more step, so pos is -cell and
        // nothing of that item shows; the run then starts at 0 with the next one.
        if (visible > 0) DrawOne(c, item, first, 0, visible, Cut::Leading);
        next = visible;
    } else {
        DrawOne(c, item, first, pos, s.cell, Cut::Whole);
    }
    DrawRun(c, Next(item), first + 1, next);
}

// The strip is shorter than one cell: the part of the current picture that fits.
void CurrentOnlyLayout(const DrawContext& c) {
    const Strip& s = c.strip;
    const LONG style = c.d->style;
    if (style == 2 && !s.vertical) return;
    if (style < 0 || style > 2) return;
    auto* item = reinterpret_cast<TandrelItem*>(GetNthNode(c.d->items, c.d->current));
    if (!item || !Prepare(c, item)) return;
    // Positions 0 and 2 show the picture from its start, others its middle: a cell of 80 in a
    // strip of 50 skips (80 - 50) / 2 = 15 pixels.
    const bool fromStart = c.d->currentPosition == 0 || c.d->currentPosition == 2;
    BlitAlong(c, item, fromStart ? 0 : (s.cell - s.length) / 2, 0, s.length);
}

}  // namespace

void DrawItems(const DrawContext& c) {
    const Strip& s = c.strip;
    if (s.cell <= 0) return;
    // This test comes first, so the layouts below can count on at least one whole cell fitting.
    // When it does, positions other than 0 and 1 draw no items.
    if (s.cell > s.length) return CurrentOnlyLayout(c);
    if (c.d->currentPosition == 0) StartLayout(c);
    else if (c.d->currentPosition == 1) CentredLayout(c);
}

}  // namespace tandrel
