// InfoData's instance data and the parts of its dispatcher, shared by the
// files of the class (attributes, measuring and layout, drawing).
#pragma once

#include "platform/exec/lists.h"
#include "platform/graphics/rastport.h"
#include "platform/intuition/gadgetclass.h"
#include "support/generic_list.h"
#include "support/infodata_class.h"

namespace infodata {

using intuition::Class;
using intuition::Object;

constexpr LONG kNoPen = -1;
constexpr LONG kPenFromColour = -2;  // the background pen is obtained at the next layout
constexpr LONG kNoMaximum = 32767;
constexpr ULONG kColourChars = 9;    // a colour text keeps at most this many characters

// One line: a node of the lines list with an empty name.
struct Line : GenericNode {
    WORD labelChanged;
    LONG labelWidth;
    STRPTR label;
    LONG labelPen;
    char labelColour[10];
    LONG labelStyle;
    LONG labelAlign;
    WORD valueChanged;
    LONG valueWidth;      // -1: not measured yet
    STRPTR value;
    LONG valuePen;
    char valueColour[10];
    LONG valueStyle;
    LONG valueAlign;
    WORD separator;
    Object* separatorImage;
    Object* image;        // the caller's
    LONG imageAlign;
    // Whether the pen numbers above were obtained for the colour texts.
    WORD labelPenHeld;
    WORD valuePenHeld;
};

struct Data {
    LONG gadgetId;
    LONG boxLeft, boxTop, boxWidth;
    LONG neededHeight;
    LONG valueLeft, valueTop, valueWidth, valueHeight;
    LONG frameThickness;
    Object* frameImage;
    LONG minWidth, maxWidth;
    utility::Hook* backFill;
    LONG screenBackgroundPen, screenTextPen;
    intuition::Screen* screen;
    WORD linePensResolved;
    LONG backgroundPen;
    char backgroundColour[10];
    WORD transparent;
    graphics::TextAttr* fontAttr;
    graphics::TextFont* font;
    LONG charWidth, lineHeight, baseline;
    WORD widthsMeasured;
    LONG widestLabel;
    STRPTR hint;
    WORD frameOn;
    LONG frameStyle;
    LONG gap, margin, lineSpacing;
    WORD cutText;
    LONG minChars, maxChars;
    LONG lineCount;
    LONG pickedLine;
    WORD laidOut;
    GenericList* lines;
    Line* current;
};

inline Data* DataOf(Class* cl, Object* o) { return static_cast<Data*>(intuition::INST_DATA(cl, o)); }

// Attributes (OM_SET, OM_UPDATE, and OM_NEW with creating set): FALSE when
// a failure stopped the list, else whether anything was taken.
IPTR SetAttributes(Class* cl, Object* o, intuition::opSet* msg, bool creating);
// Frees what a line owns (texts, pens, separator image); not the node.
void FreeLineContents(Data* d, Line* line);
void ReleaseColourPen(Data* d, LONG pen);

IPTR Domain(Class* cl, Object* o, intuition::gpDomain* msg);
IPTR Layout(Class* cl, Object* o, intuition::gpLayout* msg);
IPTR Render(Class* cl, Object* o, intuition::gpRender* msg);
IPTR Extent(Class* cl, Object* o, intuition::gpExtent* msg);
IPTR Query(Class* cl, Object* o, intuition::gpQuery* msg);

// Draws what changed through the GadgetInfo's RastPort (or one obtained for it).
void RedrawThrough(Object* o, intuition::GadgetInfo* gi);
// A RastPort to measure or draw with outside GM_RENDER; give it back with
// PutRastPort(gi, rp). nullptr when the gadget is not shown.
graphics::RastPort* TakeRastPort(intuition::GadgetInfo* gi);
void PutRastPort(intuition::GadgetInfo* gi, graphics::RastPort* rp);

// The pen the value column is filled with: -1 when transparent.
LONG FillPen(const Data* d);
// The value's pixel width in the gadget's font (the RastPort's font is put back).
LONG MeasureWithFont(Data* d, graphics::RastPort* rp, CONST_STRPTR text);
// Walks the lines in order without touching the list's shared cursor.
inline Line* FirstLine(Data* d) {
    return d->lines ? reinterpret_cast<Line*>(exec::GetHead(&d->lines->gl_List)) : nullptr;
}
inline Line* NextLine(Line* l) { return reinterpret_cast<Line*>(exec::GetSucc(reinterpret_cast<exec::MinNode*>(l))); }

}  // namespace infodata
