// InfoData's measuring (GM_DOMAIN) and layout (GM_LAYOUT): text widths, the
// sizes the layout group is told, screen pens and the pens of colour texts.
#include <algorithm>
#include <cstring>

#include "platform/gadgets/bevel.h"
#include "platform/graphics/colormap.h"
#include "support/infodata_class_internal.h"

using namespace intuition;

// Measures the texts, works out the gadget's sizes and obtains its pens. Domain measures all lines
// once, until widthsMeasured is cleared, and turns the widest label, the gap and the frame into
// minimum, nominal and maximum sizes. Layout records the screen, and only then can colour texts be
// matched to pens in its colour map. The results stay in Data, where Render reads the text
// metrics, widths and height, so both methods have to run before the first drawing. RastPorts and
// fonts are borrowed: what is taken or changed for measuring is put back.
LONG Class_ObtainPenFromHex(Screen* screen, CONST_STRPTR hex) {
    if (!screen || !hex || std::strlen(hex) != 6) return -1;
    ULONG rgb = 0;
    for (int i = 0; i < 6; ++i) {
        char c = hex[i];
        ULONG digit = c >= '0' && c <= '9'   ? ULONG(c - '0')
                      : c >= 'a' && c <= 'f' ? ULONG(c - 'a' + 10)
                      : c >= 'A' && c <= 'F' ? ULONG(c - 'A' + 10)
                                             : 16;
        // 16 marks a character that is no hexadecimal digit; one such character refuses the whole
        // text.
        if (digit > 15) return -1;
        // Each digit moves the earlier ones up four bits, so "FF8000" ends as 0xFF8000.
        rgb = rgb << 4 | digit;
    }
    graphics::ColorMap* cm = screen->ViewPort.ColorMap;
    if (!cm) return -1;
    // ObtainBestPen takes 32 bits for each colour part, so the byte is repeated four times: 0x80
    // becomes 0x80808080 and 0xFF the full 0xFFFFFFFF.
    auto spread = [](ULONG c) { return c * 0x01010101u; };
    // With OBP_FailIfBad off, the closest pen is accepted even when it is not exact. A pen that is
    // obtained has to be released later, which ReleaseColourPen does.
    return graphics::ObtainBestPen(cm, spread(rgb >> 16 & 0xFF), spread(rgb >> 8 & 0xFF), spread(rgb & 0xFF),
                                   graphics::OBP_Precision, graphics::PRECISION_EXACT, graphics::OBP_FailIfBad, FALSE,
                                   utility::TAG_END);
}

// Adds up pieces that each fit into 32767 pixels, so long texts are measured too. In a font 8
// pixels wide, 5000 characters take two rounds: 4095 with 32760 pixels and 905 with 7240, together
// 40000.
LONG Class_TextLength(graphics::RastPort* rp, CONST_STRPTR text) {
    if (!rp || !text) return 0;
    LONG width = 0;
    ULONG left = static_cast<ULONG>(std::strlen(text));
    while (left > 0) {
        struct graphics::TextExtent extent;
        ULONG fitted = graphics::TextFit(rp, text, left > 65535 ? 65535 : left, &extent, nullptr, 1, 32767, 32767);
        // When not even one character fits, the loop would never end without this.
        if (fitted == 0) break;
        width += extent.te_Width;
        text += fitted;
        left -= fitted;
    }
    return width;
}

namespace infodata {

graphics::RastPort* TakeRastPort(GadgetInfo* gi) {
    if (!gi) return nullptr;
    return gi->gi_RastPort ? gi->gi_RastPort : ObtainGIRPort(gi);
}

void PutRastPort(GadgetInfo* gi, graphics::RastPort* rp) {
    // Only a RastPort that came from ObtainGIRPort is released; the GadgetInfo's own one is
    // recognised by comparing the pointers.
    if (gi && rp && rp != gi->gi_RastPort) ReleaseGIRPort(rp);
}

LONG MeasureWithFont(Data* d, graphics::RastPort* rp, CONST_STRPTR text) {
    graphics::TextFont* old = rp->Font;
    if (d->font) graphics::SetFont(rp, d->font);
    LONG width = Class_TextLength(rp, text);
    if (d->font && old) graphics::SetFont(rp, old);
    return width;
}

LONG FillPen(const Data* d) {
    if (d->transparent) return kNoPen;
    // A colour text that gave no pen leaves -1 here as well and so ends in the screen's
    // background.
    return d->backgroundPen == kNoPen ? d->screenBackgroundPen : d->backgroundPen;
}

namespace {

void MeasureTexts(Data* d, graphics::RastPort* rp) {
    graphics::TextFont* old = rp->Font;
    if (d->font) graphics::SetFont(rp, d->font);
    // The metrics are read after SetFont, which updates them in the RastPort for the gadget's
    // font.
    d->charWidth = rp->TxWidth;
    d->lineHeight = rp->TxHeight;
    d->baseline = rp->TxBaseline;
    d->widestLabel = 0;
    for (Line* l = FirstLine(d); l; l = NextLine(l)) {
        l->labelWidth = Class_TextLength(rp, l->label);
        l->valueWidth = Class_TextLength(rp, l->value);
        if (l->labelWidth > d->widestLabel) d->widestLabel = l->labelWidth;
    }
    if (d->font && old) graphics::SetFont(rp, old);
    d->widthsMeasured = TRUE;
}

void ResolveLinePens(Data* d) {
    for (Line* l = FirstLine(d); l; l = NextLine(l)) {
        if (l->labelColour[0] && !l->labelPenHeld) {
            l->labelPen = Class_ObtainPenFromHex(d->screen, l->labelColour);
            // Only a pen really obtained counts as held and is released later; on failure the pen
            // is -1 and the line is drawn in the screen's text pen.
            l->labelPenHeld = l->labelPen >= 0;
        }
        if (l->valueColour[0] && !l->valuePenHeld) {
            l->valuePen = Class_ObtainPenFromHex(d->screen, l->valueColour);
            l->valuePenHeld = l->valuePen >= 0;
        }
    }
    d->linePensResolved = TRUE;
}

// The widest value text in pixels; values set while no RastPort could be had
// are measured now when one is given.
LONG WidestValue(Data* d, graphics::RastPort* rp) {
    LONG widest = 0;
    for (Line* l = FirstLine(d); l; l = NextLine(l)) {
        if (l->valueWidth < 0 && rp && l->value) l->valueWidth = MeasureWithFont(d, rp, l->value);
        if (l->valueWidth > widest) widest = l->valueWidth;
    }
    return widest;
}

// Until the gadget has been drawn it has no box to keep, so it asks for room
// to show its widest value whole (within its minimum and maximum); a value
// the layout could have made room for is not cut.
LONG NominalWidth(Data* d, graphics::RastPort* rp, LONG labelPart) {
    if (d->boxWidth > 0) return d->boxWidth;
    LONG widest = WidestValue(d, rp);
    if (widest <= 0) return 0;
    // With a label part of 52 and a widest value of 100 the gadget asks for 152, or for 132 if
    // that is its maximum. The inner max keeps the upper limit from falling below the lower one,
    // which std::clamp does not allow.
    return std::clamp(labelPart + widest, d->minWidth, std::max(d->minWidth, d->maxWidth));
}

}  // namespace

IPTR Domain(Class* cl, Object* o, gpDomain* msg) {
    Data* d = DataOf(cl, o);
    if (msg->gpd_RPort && !d->widthsMeasured) MeasureTexts(d, msg->gpd_RPort);
    // Margin and frame count on both sides: a margin of 2 and a frame of 2 add 8.
    LONG frameTotal = 2 * (d->margin + (d->frameOn ? d->frameThickness : 0));
    LONG labelPart = d->widestLabel + frameTotal + d->gap;
    // A widest label of 40, a frame total of 8 and a gap of 4 make a label part of 52; one
    // character of 8 pixels gives a minimum of 60, and ten as the maximum give 132.
    d->minWidth = labelPart + d->charWidth * d->minChars;
    d->maxWidth = d->maxChars == kNoMaximum ? kNoMaximum : labelPart + d->charWidth * d->maxChars;
    // Spacing lies between lines only: three lines have two gaps, one line or none has none.
    LONG gaps = d->lineCount > 1 ? d->lineCount - 1 : 0;
    d->neededHeight = frameTotal + d->lineCount * d->lineHeight + gaps * d->lineSpacing;
    LONG width;
    switch (msg->gpd_Which) {
    case GDOMAIN_MINIMUM: width = d->minWidth; break;
    case GDOMAIN_NOMINAL: width = NominalWidth(d, msg->gpd_RPort, labelPart); break;
    case GDOMAIN_MAXIMUM: width = d->maxWidth; break;
    default: return FALSE;
    }
    msg->gpd_Domain = IBox{0, 0, static_cast<WORD>(width), static_cast<WORD>(d->neededHeight)};
    return TRUE;
}

IPTR Layout(Class* cl, Object* o, gpLayout* msg) {
    Data* d = DataOf(cl, o);
    GadgetInfo* gi = msg->gpl_GInfo;
    if (gi) {
        d->screen = gi->gi_Screen;
        // The DrawInfo of the GadgetInfo is preferred. One fetched from the screen is freed again
        // below, after the pen numbers have been copied out.
        DrawInfo* dri = gi->gi_DrInfo ? gi->gi_DrInfo : (d->screen ? GetScreenDrawInfo(d->screen) : nullptr);
        if (dri && dri->dri_Pens) {
            d->screenTextPen = dri->dri_Pens[TEXTPEN];
            d->screenBackgroundPen = dri->dri_Pens[BACKGROUNDPEN];
        }
        if (dri && dri != gi->gi_DrInfo) FreeScreenDrawInfo(d->screen, dri);
    }
    // Needs the screen recorded above. The result replaces the mark, so later layouts do not
    // obtain the pen a second time.
    if (d->backgroundPen == kPenFromColour) d->backgroundPen = Class_ObtainPenFromHex(d->screen, d->backgroundColour);
    if (!d->linePensResolved) ResolveLinePens(d);
    // Made once and kept until Dispose; the size given here is provisional, since DrawFrame sets
    // the real one before drawing.
    if (!d->frameImage) {
        d->frameImage = NewObject(gadgets::BevelClass(), nullptr, IA_Left, 0, IA_Top, 0, IA_Width, 10, IA_Height, 10,
                                  gadgets::BEVEL_Style, d->frameOn ? d->frameStyle : LONG(gadgets::BVS_NONE),
                                  gadgets::BEVEL_FillPen, FillPen(d), utility::TAG_END);
    }
    // Tells Render that the box may have changed and everything must be drawn.
    d->laidOut = TRUE;
    return 0;
}

}  // namespace infodata
