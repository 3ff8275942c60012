/*
 * Draws a progress bar as a BOOPSI image: a bevelled frame, a filled part in proportion to the
 * percentage and, if asked for, the percentage as text. ProgressBarDispatcher stores attributes,
 * box and pens in the instance data when an object is made or set, and the drawing methods work
 * from that data. Drawing runs in a fixed order, because the frame yields the inner box that the
 * bar and the text are placed in. Setting an attribute draws nothing, so the caller has to draw
 * the image again to show a new value. Vek_ProgressBar_Init must have succeeded before objects are
 * made from the class.
 */
#include "support/progress_bar_class.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/gadgets/bevel.h"
#include "platform/graphics/rastport.h"
#include "platform/intuition/gadgetclass.h"
#include "platform/intuition/screen.h"

using namespace intuition;

intuition::Class* Vek_ProgressBarClass = nullptr;

namespace {

struct ProgressBarData {
    LONG left, top, width, height;
    // Filled in by DrawFrame; DrawBar and DrawPercentText depend on it.
    LONG innerLeft, innerTop, innerWidth, innerHeight;
    Screen* screen;
    graphics::TextFont* font;
    LONG backgroundPen, shinePen, fillPen, shadowPen, textPen, selectedTextPen;
    // Kept as given, even below 0 or above 100; the drawing methods do the limiting.
    LONG percent;
    WORD showText;
};

ProgressBarData* Data(Class* cl, Object* o) { return static_cast<ProgressBarData*>(INST_DATA(cl, o)); }

// Answers how many of the class's own attributes were taken.
IPTR TakeAttrs(ProgressBarData* d, const TagItem* tags) {
    IPTR taken = 0;
    const TagItem* state = tags;
    while (const TagItem* t = utility::NextTagItem(&state)) {
        switch (t->ti_Tag) {
        case PROGRESSBAR_Screen: d->screen = reinterpret_cast<Screen*>(t->ti_Data); break;
        case PROGRESSBAR_Percent: d->percent = static_cast<LONG>(t->ti_Data); break;
        // Only the low 16 bits count, so 0x10000 is taken as FALSE.
        case PROGRESSBAR_ShowText: d->showText = static_cast<WORD>(t->ti_Data & 0xFFFF) != 0; break;
        default: continue;
        }
        ++taken;
    }
    return taken;
}

// The image record's box, which imageclass keeps from IA_Left .. IA_Height.
void TakeBox(ProgressBarData* d, Object* o) {
    const Image* im = reinterpret_cast<const Image*>(o);
    d->left = im->LeftEdge;
    d->top = im->TopEdge;
    d->width = im->Width;
    d->height = im->Height;
}

LONG DrawInfoPen(const DrawInfo* dri, UWORD which) {
    // A pen beyond the end of the screen's table becomes pen 0 instead of being read from outside
    // it.
    return dri->dri_Pens && which < dri->dri_NumPens ? dri->dri_Pens[which] : 0;
}

// Copies the pen numbers, so the DrawInfo can be given back at once. Without a screen the pens
// stay as they were.
void TakePens(ProgressBarData* d) {
    DrawInfo* dri = d->screen ? GetScreenDrawInfo(d->screen) : nullptr;
    if (!dri) return;
    d->backgroundPen = DrawInfoPen(dri, BACKGROUNDPEN);
    d->shinePen = DrawInfoPen(dri, FILLSHINEPEN);
    d->fillPen = DrawInfoPen(dri, FILLPEN);
    d->shadowPen = DrawInfoPen(dri, FILLSHADOWPEN);
    d->textPen = DrawInfoPen(dri, TEXTPEN);
    d->selectedTextPen = DrawInfoPen(dri, SELECTTEXTPEN);
    FreeScreenDrawInfo(d->screen, dri);
}

// The frame, drawn by a bevel made for the occasion; it also gives the inner box.
void DrawFrame(ProgressBarData* d, graphics::RastPort* rp) {
    DrawInfo* dri = d->screen ? GetScreenDrawInfo(d->screen) : nullptr;
    if (!dri) return;
    // The bevel carries its position in its own attributes, which is why it is drawn at offset 0,
    // 0. If it cannot be made, the inner box of the last drawing stays in force.
    Object* bevel = NewObject(gadgets::BevelClass(), nullptr, IA_Left, d->left, IA_Top, d->top, IA_Width, d->width,
                              IA_Height, d->height, gadgets::BEVEL_FillPen, d->backgroundPen,
                              gadgets::BEVEL_Style, gadgets::BVS_DISPLAY, utility::TAG_END);
    if (bevel) {
        DrawImageState(rp, reinterpret_cast<Image*>(bevel), 0, 0, IDS_NORMAL, dri);
        IPTR l = 0, t = 0, w = 0, h = 0;
        GetAttr(gadgets::BEVEL_InnerLeft, bevel, &l);
        GetAttr(gadgets::BEVEL_InnerTop, bevel, &t);
        GetAttr(gadgets::BEVEL_InnerWidth, bevel, &w);
        GetAttr(gadgets::BEVEL_InnerHeight, bevel, &h);
        // The bevel answers its inner edges relative to its own box.
        d->innerLeft = d->left + static_cast<LONG>(l);
        d->innerTop = d->top + static_cast<LONG>(t);
        d->innerWidth = static_cast<LONG>(w);
        d->innerHeight = static_cast<LONG>(h);
        DisposeObject(bevel);
    }
    FreeScreenDrawInfo(d->screen, dri);
}

LONG FilledWidth(const ProgressBarData* d) {
    if (d->percent <= 0 || d->innerWidth <= 0) return 0;
    // With an inner width of 200, 33 percent fills 66 pixels, and 150 percent gives 300, which is
    // cut to 200. The division rounds down, so 1 percent of 50 pixels fills nothing. The product
    // is taken in 64 bits, so a huge percentage cannot overflow before the cut.
    long long filled = static_cast<long long>(d->percent) * d->innerWidth / 100;
    return filled > d->innerWidth ? d->innerWidth : static_cast<LONG>(filled);
}

void DrawBar(const ProgressBarData* d, graphics::RastPort* rp) {
    LONG filled = FilledWidth(d);
    if (filled <= 0 || d->innerHeight <= 0) return;
    LONG x0 = d->innerLeft, y0 = d->innerTop;
    // Both corners belong to the rectangle: 66 pixels from 10 end at 75.
    LONG x1 = x0 + filled - 1, y1 = y0 + d->innerHeight - 1;
    graphics::SetAPen(rp, static_cast<ULONG>(d->fillPen));
    graphics::RectFill(rp, x0, y0, x1, y1);
    graphics::SetAPen(rp, static_cast<ULONG>(d->shinePen));
    graphics::Move(rp, x0, y1);
    graphics::Draw(rp, x0, y0);
    graphics::Draw(rp, x1, y0);
    // The shadow comes after the shine and so takes the two corners they share. A bar one pixel
    // wide ends up wholly in the shadow pen.
    graphics::SetAPen(rp, static_cast<ULONG>(d->shadowPen));
    graphics::Move(rp, x1, y0);
    graphics::Draw(rp, x1, y1);
    graphics::Draw(rp, x0, y1);
}

void DrawPercentText(const ProgressBarData* d, graphics::RastPort* rp, IPTR state) {
    // OpenFont finds only fonts already in memory. If it finds none, the text is drawn in the font
    // the RastPort has.
    graphics::TextFont* font = d->screen && d->screen->Font ? graphics::OpenFont(d->screen->Font) : nullptr;
    graphics::TextFont* oldFont = rp->Font;
    if (font) graphics::SetFont(rp, font);
    graphics::SetAPen(rp, static_cast<ULONG>(state == IDS_SELECTED ? d->selectedTextPen : d->textPen));
    graphics::SetDrMd(rp, graphics::JAM1);
    // A negative percent would print as a huge unsigned number; it shows as none.
    unsigned long shown = d->percent < 0 ? 0ul : static_cast<unsigned long>(d->percent);
    // The text holds at most four characters: 1000 percent and more are cut.
    char full[24];
    std::snprintf(full, sizeof full, "%lu%%", shown);
    char text[5] = {};
    std::memcpy(text, full, std::min<size_t>(std::strlen(full), sizeof text - 1));
    // Read after SetFont, so that they measure the font really used.
    LONG fontHeight = rp->TxHeight, baseline = rp->TxBaseline;
    struct graphics::TextExtent fit;
    // Answers how many characters fit the inner width; the height given is the font's own, so only
    // the width limits. With no inner width the count is 0 and nothing is drawn.
    ULONG count = graphics::TextFit(rp, text, static_cast<ULONG>(std::strlen(text)), &fit,
                                    nullptr, 1, static_cast<ULONG>(d->innerWidth > 0 ? d->innerWidth : 0),
                                    static_cast<ULONG>(fontHeight));
    if (count > 0) {
        // Text is placed by its baseline. With a font 8 high, baseline 6 and an inner height of
        // 20, it lies 6 + 6 = 12 below the inner top.
        graphics::Move(rp, d->innerLeft + (d->innerWidth - fit.te_Width) / 2,
                       d->innerTop + baseline + (d->innerHeight - fontHeight) / 2);
        graphics::Text(rp, text, count);
    }
    // The RastPort must not keep a font that is closed here.
    if (font) {
        if (oldFont) graphics::SetFont(rp, oldFont);
        else rp->Font = nullptr;
        graphics::CloseFont(font);
    }
}

IPTR Draw(Class* cl, Object* o, impDraw* m) {
    ProgressBarData* d = Data(cl, o);
    graphics::RastPort* rp = m->imp_RPort;
    if (!rp) return 0;
    // The offset replaces the stored position, so the frame and all that follows from it land
    // where the caller draws the image.
    d->left = m->imp_Offset.X;
    d->top = m->imp_Offset.Y;
    // Goes first: it sets the inner box and fills the background, which wipes a longer bar or
    // older text.
    DrawFrame(d, rp);
    DrawBar(d, rp);
    if (d->showText) DrawPercentText(d, rp, m->imp_State);
    return 0;
}

IPTR ProgressBarDispatcher(Class* cl, Object* o, Msg msg) {
    switch (msg->MethodID) {
    case OM_NEW: {
        Object* obj = reinterpret_cast<Object*>(DoSuperMethodA(cl, o, msg));
        if (!obj) return 0;
        ProgressBarData* d = Data(cl, obj);
        // The attributes come before TakePens, which needs the screen they bring.
        TakeAttrs(d, reinterpret_cast<opSet*>(msg)->ops_AttrList);
        TakeBox(d, obj);
        TakePens(d);
        return reinterpret_cast<IPTR>(obj);
    }
    case OM_SET: {
        ProgressBarData* d = Data(cl, o);
        IPTR taken = TakeAttrs(d, reinterpret_cast<opSet*>(msg)->ops_AttrList);
        // The superclass has to store new sizes in the image record before TakeBox copies them.
        taken += DoSuperMethodA(cl, o, msg);
        // A new IA_Width or IA_Height must size the next drawing too.
        TakeBox(d, o);
        return taken ? TRUE : FALSE;
    }
    case IM_DRAW:
    case IM_DRAWFRAME:
        return Draw(cl, o, reinterpret_cast<impDraw*>(msg));
    case IM_EXTENT:
    case IM_EXTENTFRAME:
        return GMR_EXTENT_DONE;
    default:
        return DoSuperMethodA(cl, o, msg);
    }
}

}  // namespace

BOOL Vek_ProgressBar_Init() {
    if (Vek_ProgressBarClass) return TRUE;
    Vek_ProgressBarClass = MakeClass(nullptr, "imageclass", nullptr, sizeof(ProgressBarData), 0);
    if (!Vek_ProgressBarClass) return FALSE;
    SetDispatcher(Vek_ProgressBarClass, &ProgressBarDispatcher);
    return TRUE;
}

// FreeClass refuses while objects are left; keeping the pointer then lets a later call try again.
void Vek_ProgressBar_ShutDown() {
    if (Vek_ProgressBarClass && FreeClass(Vek_ProgressBarClass)) Vek_ProgressBarClass = nullptr;
}
