// InfoData's attributes: OM_SET and OM_UPDATE, and the list given to OM_NEW.
#include <cstdio>
#include <cstring>
#include <new>

#include "platform/graphics/colormap.h"
#include "support/infodata_class_internal.h"

using namespace intuition;

namespace infodata {

namespace {

// A copy of text (nullptr stays nullptr); FALSE only when memory ran out.
bool CopyText(CONST_STRPTR text, STRPTR* out) {
    *out = nullptr;
    if (!text) return true;
    size_t n = std::strlen(text);
    // The extra byte takes the terminator, which the copy below brings along.
    auto* copy = new (std::nothrow) char[n + 1];
    if (!copy) return false;
    std::memcpy(copy, text, n + 1);
    *out = copy;
    return true;
}

void FreeText(STRPTR* text) {
    delete[] *text;
    *text = nullptr;
}

// At most nine characters and the terminator fill the ten bytes of the colour fields. Keeping more
// than six matters: an eight-digit text stays eight long and is refused by Class_ObtainPenFromHex,
// where a cut to six would turn it into a valid colour.
void CopyColour(char* dest, CONST_STRPTR text) {
    // strncat appends, so the field must be an empty string first; a nullptr text leaves it empty,
    // which means no colour.
    dest[0] = '\0';
    if (text) std::strncat(dest, text, kColourChars);
}

// The colour text tells an obtained pen from one the caller gave by number. The pen number itself
// is left as it was, so the callers set backgroundPen right afterwards.
void ReleaseBackgroundColour(Data* d) {
    if (d->backgroundColour[0] && d->backgroundPen >= 0) ReleaseColourPen(d, d->backgroundPen);
    d->backgroundColour[0] = '\0';
}

// Forgets a pen obtained for a line's colour text; the line falls back to
// the screen's text pen until the next layout obtains a new one.
void ReleaseLinePen(Data* d, WORD* held, LONG* pen) {
    if (*held) {
        ReleaseColourPen(d, *pen);
        *pen = kNoPen;
        *held = FALSE;
    }
}

// A line shows one kind of value, so each kind clears the others before it is set. The separator
// image was made by this class and is disposed of; the caller's image is only forgotten.
void ClearValue(Line* line) {
    if (line->separatorImage) DisposeObject(line->separatorImage);
    line->separatorImage = nullptr;
    line->separator = 0;
    line->image = nullptr;
    FreeText(&line->value);
    line->valueWidth = 0;
}

// Counts from 0 and gives nullptr past the end of the list.
Line* LineAt(Data* d, LONG index) {
    Line* l = FirstLine(d);
    for (LONG i = 0; l && i < index; ++i) l = NextLine(l);
    return l;
}

// The last line made becomes the current one: three lines added to an empty gadget leave lineCount
// at 3 and pickedLine at 2. When a node cannot be had, the lines made so far stay in the list and
// are counted.
bool AppendLines(Data* d, LONG n) {
    for (LONG i = 0; i < n; ++i) {
        auto* line = reinterpret_cast<Line*>(Vek_CreateGenericListNode(sizeof(Line), ""));
        if (!line) return false;
        line->labelChanged = TRUE;
        line->labelPen = kNoPen;
        // Labels start out aligned to the right, against the value column.
        line->labelAlign = 2;
        line->valueChanged = TRUE;
        line->valuePen = kNoPen;
        Vek_AddGenericListNode(d->lines, line, GL_ADD_TAIL);
        d->current = line;
        d->pickedLine = d->lineCount++;
    }
    return true;
}

void OpenGadgetFont(Data* d, graphics::TextAttr* attr) {
    // The pointer itself is kept and handed out again by OM_GET, so the caller's TextAttr has to
    // outlive the gadget.
    d->fontAttr = attr;
    if (!attr) return;
    d->font = graphics::OpenDiskFont(attr);
    // Without a font from disk one already in memory is tried; if that fails too, font stays
    // nullptr and the RastPort's own font is used for measuring and drawing.
    if (!d->font) d->font = graphics::OpenFont(attr);
}

// Label widths are measured again at once, through GM_DOMAIN.
void MeasureAgain(Object* o, GadgetInfo* gi) {
    graphics::RastPort* rp = TakeRastPort(gi);
    // Without a RastPort widthsMeasured stays FALSE, and the next GM_DOMAIN that brings one does
    // the measuring.
    if (!rp) return;
    gpDomain m{GM_DOMAIN, gi, rp, static_cast<SIPTR>(GDOMAIN_NOMINAL), IBox{}, nullptr};
    DoMethodA(o, reinterpret_cast<Msg>(&m));
    PutRastPort(gi, rp);
}

void MeasureValue(Data* d, Line* line, GadgetInfo* gi) {
    line->valueWidth = -1;  // measured at the next drawing when no RastPort can be had now
    graphics::RastPort* rp = TakeRastPort(gi);
    if (!rp) return;
    // A nullptr value measures as 0.
    line->valueWidth = MeasureWithFont(d, rp, line->value);
    PutRastPort(gi, rp);
}

void LayOutAgain(Object* o, GadgetInfo* gi) {
    // GM_LAYOUT obtains the pens for new colour texts and makes the next drawing a full one.
    // Without a GadgetInfo this waits for the next layout.
    if (gi) DoMethod(o, GM_LAYOUT, gi, FALSE);
}

enum class Outcome { Taken, Ignored, Failed };

// The attributes of the current line.
Outcome TakeLineAttr(Data* d, Object* o, const TagItem* t, GadgetInfo* gi, bool creating) {
    Line* line = d->current;
    // No line exists until INFODATA_Lines has been taken, so in a creation list that tag has to
    // come before the attributes of the lines.
    if (!line) return Outcome::Ignored;
    const auto v = static_cast<LONG>(t->ti_Data);
    const auto text = reinterpret_cast<CONST_STRPTR>(t->ti_Data);
    switch (t->ti_Tag) {
    case INFODATA_Label:
        FreeText(&line->label);
        if (!CopyText(text, &line->label)) return Outcome::Failed;
        // The new label takes the style of the gadget's font, so INFODATA_LabelStyle has to follow
        // INFODATA_Label in a list to have effect. INFODATA_Value and INFODATA_Number treat the
        // value's style the same way.
        if (d->font) line->labelStyle = d->font->tf_Style;
        line->labelChanged = TRUE;
        if (!creating) {
            // One label can change the widest label and with it the place of the value column, so
            // all texts are measured again.
            d->widthsMeasured = FALSE;
            MeasureAgain(o, gi);
        }
        return Outcome::Taken;
    case INFODATA_Value:
    case INFODATA_Number: {
        ClearValue(line);
        // The longest 32-bit number, -2147483648, needs 11 characters and the terminator.
        char number[15];
        if (t->ti_Tag == INFODATA_Number) std::snprintf(number, sizeof number, "%ld", static_cast<long>(v));
        if (!CopyText(t->ti_Tag == INFODATA_Number ? number : text, &line->value)) return Outcome::Failed;
        if (d->font) line->valueStyle = d->font->tf_Style;
        line->valueChanged = TRUE;
        // There is no GadgetInfo at creation, hence no RastPort to measure with; -1 leaves it to
        // the measuring or drawing code.
        if (creating) line->valueWidth = -1;
        else MeasureValue(d, line, gi);
        return Outcome::Taken;
    }
    case INFODATA_Separator:
        ClearValue(line);
        // Only the low 16 bits are kept; any value other than 0 makes DrawValues draw a bar.
        line->separator = static_cast<WORD>(t->ti_Data & 0xFFFF);
        line->valueChanged = TRUE;
        return Outcome::Taken;
    case INFODATA_Image:
        ClearValue(line);
        line->image = reinterpret_cast<Object*>(t->ti_Data);
        line->valueChanged = TRUE;
        return Outcome::Taken;
    case INFODATA_LabelPen:
        // The pen number is the only record of an obtained pen, so it is released before being
        // overwritten.
        ReleaseLinePen(d, &line->labelPenHeld, &line->labelPen);
        // Without its colour text the line is passed over by ResolveLinePens, which would
        // otherwise replace the pen set here.
        line->labelColour[0] = '\0';
        line->labelPen = v;
        line->labelChanged = TRUE;
        return Outcome::Taken;
    case INFODATA_ValuePen:
        ReleaseLinePen(d, &line->valuePenHeld, &line->valuePen);
        line->valueColour[0] = '\0';
        line->valuePen = v;
        line->valueChanged = TRUE;
        return Outcome::Taken;
    case INFODATA_LabelColor:
    case INFODATA_ValueColor: {
        bool label = t->ti_Tag == INFODATA_LabelColor;
        if (label) ReleaseLinePen(d, &line->labelPenHeld, &line->labelPen);
        else ReleaseLinePen(d, &line->valuePenHeld, &line->valuePen);
        CopyColour(label ? line->labelColour : line->valueColour, text);
        // Has the next GM_LAYOUT look for a pen; at creation that is the first layout.
        d->linePensResolved = FALSE;
        (label ? line->labelChanged : line->valueChanged) = TRUE;
        if (!creating) LayOutAgain(o, gi);
        return Outcome::Taken;
    }
    case INFODATA_LabelStyle: line->labelStyle = v; line->labelChanged = TRUE; return Outcome::Taken;
    case INFODATA_LabelAlign: line->labelAlign = v; line->labelChanged = TRUE; return Outcome::Taken;
    case INFODATA_ValueStyle: line->valueStyle = v; line->valueChanged = TRUE; return Outcome::Taken;
    case INFODATA_ValueAlign: line->valueAlign = v; line->valueChanged = TRUE; return Outcome::Taken;
    case INFODATA_ImageAlign: line->imageAlign = v; line->valueChanged = TRUE; return Outcome::Taken;
    default: return Outcome::Ignored;
    }
}

// Attributes that are taken at creation only.
Outcome TakeCreationAttr(Data* d, const TagItem* t) {
    const auto v = static_cast<LONG>(t->ti_Data);
    switch (t->ti_Tag) {
    case INFODATA_Frame: d->frameOn = t->ti_Data != 0; break;
    case INFODATA_Gap: d->gap = v; break;
    case INFODATA_Margin: d->margin = v; break;
    case INFODATA_LineSpacing: d->lineSpacing = v; break;
    case INFODATA_MinChars: d->minChars = v; break;
    case INFODATA_MaxChars: d->maxChars = v; break;
    case INFODATA_FrameStyle: d->frameStyle = v; break;
    case GA_TextAttr: OpenGadgetFont(d, reinterpret_cast<graphics::TextAttr*>(t->ti_Data)); break;
    default: return Outcome::Ignored;
    }
    return Outcome::Taken;
}

Outcome TakeGadgetAttr(Data* d, Object* o, const TagItem* t, GadgetInfo* gi, bool creating) {
    const auto v = static_cast<LONG>(t->ti_Data);
    switch (t->ti_Tag) {
    case INFODATA_BackgroundPen:
        // Must come first, as it gives back the pen by the number that the next line replaces.
        ReleaseBackgroundColour(d);
        d->backgroundPen = v;
        break;
    case INFODATA_BackgroundColor:
        ReleaseBackgroundColour(d);
        CopyColour(d->backgroundColour, reinterpret_cast<CONST_STRPTR>(t->ti_Data));
        // Marks the pen as still to be obtained, because only GM_LAYOUT knows the screen.
        d->backgroundPen = kPenFromColour;
        break;
    case INFODATA_Transparent:
        d->transparent = t->ti_Data != 0;
        // The colour's pen would be lost with its number: give it back.
        if (d->transparent) {
            ReleaseBackgroundColour(d);
            // Once transparency is switched off again, the column is filled in the screen's
            // background pen.
            d->backgroundPen = kNoPen;
        }
        break;
    case INFODATA_CutText: d->cutText = t->ti_Data != 0; return Outcome::Taken;
    case GA_ID: d->gadgetId = v; return Outcome::Taken;
    case GA_BackFill:
    case INFODATA_BackFill: d->backFill = reinterpret_cast<utility::Hook*>(t->ti_Data); return Outcome::Taken;
    case GA_HintInfo:
        // The hint is a private copy, so the caller may drop its text once the attribute is set.
        FreeText(&d->hint);
        return CopyText(reinterpret_cast<CONST_STRPTR>(t->ti_Data), &d->hint) ? Outcome::Taken : Outcome::Failed;
    default: return Outcome::Ignored;
    }
    // Reached by the background attributes alone: they alter the whole column, which needs a full
    // drawing and perhaps a new pen. The other cases have returned already.
    if (!creating) LayOutAgain(o, gi);
    return Outcome::Taken;
}

}  // namespace

void ReleaseColourPen(Data* d, LONG pen) {
    // Pens are obtained from the colour map of the screen that Layout recorded, and they go back
    // to the same one.
    if (pen >= 0 && d->screen && d->screen->ViewPort.ColorMap) graphics::ReleasePen(d->screen->ViewPort.ColorMap, pen);
}

void FreeLineContents(Data* d, Line* line) {
    ReleaseLinePen(d, &line->labelPenHeld, &line->labelPen);
    ReleaseLinePen(d, &line->valuePenHeld, &line->valuePen);
    FreeText(&line->label);
    ClearValue(line);
}

IPTR SetAttributes(Class* cl, Object* o, opSet* msg, bool creating) {
    Data* d = DataOf(cl, o);
    GadgetInfo* gi = creating ? nullptr : msg->ops_GInfo;
    // OM_SET and OM_UPDATE go to the superclass first, for its own attributes. At creation New has
    // already passed it the list.
    bool taken = !creating && DoSuperMethodA(cl, o, reinterpret_cast<Msg>(msg)) != 0;
    const TagItem* state = msg->ops_AttrList;
    while (const TagItem* t = utility::NextTagItem(&state)) {
        Outcome r = Outcome::Ignored;
        if (t->ti_Tag == INFODATA_Lines) {
            // The number of lines is fixed at creation; later the tag is passed over.
            if (!creating) continue;
            if (static_cast<LONG>(t->ti_Data) <= 0) break;
            if (!AppendLines(d, static_cast<LONG>(t->ti_Data))) return FALSE;
            r = Outcome::Taken;
        } else if (t->ti_Tag == INFODATA_PickLine) {
            auto n = static_cast<LONG>(t->ti_Data);
            if (n < 0 || n >= d->lineCount) return FALSE;
            d->pickedLine = n;
            d->current = LineAt(d, n);
            r = Outcome::Taken;
        } else {
            r = TakeGadgetAttr(d, o, t, gi, creating);
            // Each tag is offered to the next group only if the one before did not know it.
            if (r == Outcome::Ignored) r = TakeLineAttr(d, o, t, gi, creating);
            if (r == Outcome::Ignored && creating) r = TakeCreationAttr(d, t);
        }
        // What was taken before the failure stays set, with its change marks.
        if (r == Outcome::Failed) return FALSE;
        if (r == Outcome::Taken) taken = true;
    }
    // One drawing after the whole list shows all changes together. Without a GadgetInfo the marks
    // in the lines wait for the next GM_RENDER.
    if (taken && gi) RedrawThrough(o, gi);
    return taken ? TRUE : FALSE;
}

}  // namespace infodata
