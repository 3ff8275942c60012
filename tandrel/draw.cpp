// A whole render: background, film edges, the pictures and the name, drawn
// off-screen and shown in one blit.
#include <cstring>

#include "platform/dos/paths.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/blit.h"
#include "platform/graphics/rastport.h"
#include "platform/intuition/screen.h"
#include "tandrel/draw.h"

namespace tandrel {

using namespace graphics;

namespace {

// Renders the gadget's box in one pass. DrawGadget builds a DrawContext around a cleared
// off-screen bitmap or, when none can be allocated, around the window's own rastport. Background,
// holes, items and name are then painted in that order, so later layers lie over earlier ones.
// Off-screen drawing starts at 0,0 and window drawing at the box's corner; the strip carries that
// origin to the helpers. A finished off-screen bitmap is blitted to the window and freed.
constexpr LONG kBackgroundPen = 1;
constexpr LONG kFilmPen = 2;

// RectFill takes inclusive corners, hence the -1: a width of 5 at x = 10 fills columns 10 to 14.
void FillBox(RastPort* rp, LONG x, LONG y, LONG w, LONG h) { RectFill(rp, x, y, x + w - 1, y + h - 1); }

// Two rows of 5 x 5 holes along the film's edges.
void DrawSprocketHoles(RastPort* rp, const Strip& s) {
    SetAPen(rp, kFilmPen);
    // 24 * i + 14 is a hole's last pixel, which must stay short of the strip's last one. A length
    // of 100 gives holes at 10, 34, 58 and 82; the next would end at 110.
    for (LONG i = 0; 24 * i + 14 < s.length - 1; ++i) {
        const LONG a = 10 + 24 * i;
        for (LONG across : {LONG{2}, s.cross - 7}) {
            if (s.vertical) FillBox(rp, s.x + across, s.y + a, 5, 5);
            else FillBox(rp, s.x + a, s.y + across, 5, 5);
        }
    }
}

void DrawName(RastPort* rp, const TandrelData* d, const Strip& s) {
    // A current index of -1 or past the end yields no item, and so no name.
    auto* item = reinterpret_cast<TandrelItem*>(GetNthNode(d->items, d->current));
    if (!item || !item->ti_Path) return;
    CONST_STRPTR name = dos::FilePart(item->ti_Path);
    const ULONG length = static_cast<ULONG>(std::strlen(name));
    struct TextExtent extent;
    // A name too wide for the box is cut to the characters that fit; the measuring and drawing
    // below use that count, not the full length.
    const ULONG fits = TextFit(rp, name, length, &extent, nullptr, 1, static_cast<ULONG>(s.w), static_cast<ULONG>(s.h));
    const LONG tw = TextLength(rp, name, fits);
    const LONG th = rp->TxHeight, tb = rp->TxBaseline;
    const bool atStart = d->currentPosition == 0 || d->currentPosition == 2;
    LONG x, y;
    if (!s.vertical) {
        x = atStart ? s.x + 1 : s.x + s.w / 2 - tw / 2;
        y = s.y + s.h + tb - 2 - th;
    } else {
        x = fits < length ? s.x : s.x + (s.w - tw) / 2;
        if (atStart) y = d->style == 2 ? s.y + s.w + tb - th - th / 2 : s.y + s.w + tb - 2 * th;
        else y = d->style == 2 ? s.y + s.h / 2 + s.w / 2 + tb - th : s.y + s.h / 2 + s.w / 2 + tb - th - th / 2;
    }
    SetDrMd(rp, JAM1);
    SetAPen(rp, kFilmPen);
    SetBPen(rp, kBackgroundPen);
    Move(rp, x, y);
    Text(rp, name, fits);
}

}  // namespace

void DrawGadget(TandrelBase* base, TandrelData* d, RastPort* windowRp, intuition::GadgetInfo* gi,
                const intuition::IBox& box) {
    if (box.Width <= 0 || box.Height <= 0) return;
    intuition::Screen* screen = gi->gi_Screen;
    ULONG depth = 0;
    if (screen) intuition::GetScreenAttr(screen, intuition::SA_Depth, &depth, sizeof(depth));
    // On failure the drawing goes straight to the window; style 2 items are then left out, since
    // DrawOne needs the off-screen bitmap for them.
    BitMap* off = AllocBitMap(box.Width, box.Height, depth, BMF_CLEAR | BMF_MINPLANES, windowRp->BitMap);
    RastPort offRp;
    InitRastPort(&offRp);
    RastPort* rp = windowRp;
    LONG x = box.Left, y = box.Top;
    if (off) {
        offRp.BitMap = off;
        offRp.Font = windowRp->Font;
        offRp.TxHeight = windowRp->TxHeight;
        offRp.TxWidth = windowRp->TxWidth;
        offRp.TxBaseline = windowRp->TxBaseline;
        offRp.TxSpacing = windowRp->TxSpacing;
        offRp.colorMap = windowRp->colorMap;  // the same pens as the window's
        rp = &offRp;
        x = y = 0;
    }
    const DrawContext c{d, rp, off, screen, windowRp->BitMap, base->tb_Compositing,
                        MakeStrip(x, y, box.Width, box.Height, d->vertical != 0, d->style)};
    SetAPen(rp, kBackgroundPen);
    FillBox(rp, x, y, box.Width, box.Height);
    if (d->style == 1) DrawSprocketHoles(rp, c.strip);
    if (d->nodes) DrawItems(c);
    if (d->showName) DrawName(rp, d, c.strip);
    if (!off) return;
    const LONG rc = BltBitMapTags(BLITA_Source, &offRp, BLITA_SrcType, BLITT_RASTPORT, BLITA_Dest, windowRp,
                                  BLITA_DestType, BLITT_RASTPORT, BLITA_DestX, box.Left, BLITA_DestY, box.Top,
                                  BLITA_Width, box.Width, BLITA_Height, box.Height, utility::TAG_END);
    // A failed blit is only reported, so the bitmap is freed on this path too.
    if (rc != BLTERR_OK) DebugPrintF("tandrel.gadget: ALERT DrawGadget() Blitting error, code=%ld\n", static_cast<long>(rc));
    FreeBitMap(off);
}

}  // namespace tandrel
