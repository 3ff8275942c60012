// The pieces of the Preferences pages (page_parts.h).
#include "prefswindow/page_parts.h"

#include "platform/gadgets/bevel.h"
#include "platform/gadgets/button.h"
#include "platform/gadgets/checkbox.h"
#include "platform/gadgets/chooser.h"
#include "platform/gadgets/integer.h"
#include "platform/gadgets/layout.h"
#include "platform/gadgets/radiobutton.h"
#include "platform/gadgets/slider.h"
#include "platform/gadgets/space.h"
#include "platform/gadgets/string.h"
#include "platform/intuition/gadgetclass.h"
#include "prefswindow/prefs_window_state.h"
#include "support/catalog.h"
#include "support/strings.h"
#include "window/window_services.h"

using namespace gadgets;
using intuition::GA_ID;
using intuition::GA_ReadOnly;
using intuition::GA_RelVerify;
using intuition::GA_Selected;
using intuition::GA_TabCycle;
using intuition::GA_Text;
using utility::TAG_END;
using utility::TAG_IGNORE;

namespace {

// Wraps the making of gadgets and layouts so that a page can be written as one nested expression.
// A page calls BeginPage first; each control then passes through Registered, which files it under
// its id together with the page current at that moment. A part that cannot be made sets one shared
// mark and travels on as nullptr. Containers skip null children and own the others, disposing of
// those they cannot take, so ownership moves up with each nesting.
LONG buildingPage = 0;
// Sticky: only StartPageParts sets it back to false, so a single failure among many parts is still
// seen after the last page is built.
bool failed = false;

// The id indexes both tables directly, so it must be below their size. A second control with the
// same id replaces the first in both. A null object leaves the tables as they were and only sets
// the mark.
Object* Registered(UWORD id, Object* o) {
    if (!o) {
        failed = true;
        return nullptr;
    }
    PrefsParts.gadgets[id] = o;
    PrefsParts.pageOf[id] = buildingPage;
    return o;
}

// The counterpart of Registered for parts without an id, such as layouts, labels and spacers: a
// failure is marked, but the part cannot be looked up later.
Object* Made(Object* o) {
    if (!o) failed = true;
    return o;
}

// Takes ownership of every child passed in, whether or not the layout itself can be made. The zero
// weights keep each child at its natural size when the layout has room to spare.
Object* LayoutOf(LONG orientation, std::initializer_list<Object*> children, LONG spacing = 0) {
    Object* layout = Made(intuition::NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, orientation,
                                               LAYOUT_InnerSpacing, spacing, TAG_END));
    for (Object* child : children) {
        // Skipping a gap does not set the mark here; that is left to Registered and Made, where
        // the object was created.
        if (!child) continue;
        // A child that found no layout has no parent to dispose of it later, so it is disposed of
        // in the other branch.
        if (layout) intuition::SetAttrs(layout, LAYOUT_AddChild, child, CHILD_WeightedWidth, 0, CHILD_WeightedHeight,
                                        0, TAG_END);
        else intuition::DisposeObject(child);
    }
    return layout;
}

}  // namespace

void StartPageParts() { failed = false; }

void BeginPage(LONG page) { buildingPage = page; }

// After a true answer the gadget table may still hold controls that went down with their
// container, so it should not be used then.
bool PagePartsFailed() { return failed; }

// GA_RelVerify makes the gadget report its release, which is what the page handlers, listed by
// gadget id, depend on.
Object* CheckBox(UWORD id, LONG message, bool on) {
    return Registered(id, intuition::NewObject(CheckBoxClass(), nullptr, GA_ID, id, GA_RelVerify, TRUE, GA_Text,
                                               Vek_LocaleString(message), GA_Selected, on, TAG_END));
}

Object* Chooser(UWORD id, exec::List* labels, LONG selected, LONG width) {
    return Registered(id, intuition::NewObject(ChooserClass(), nullptr, GA_ID, id, GA_RelVerify, TRUE, CHOOSER_PopUp,
                                               TRUE, CHOOSER_Labels, labels, CHOOSER_Selected, selected,
                                               CHOOSER_Width, width, TAG_END));
}

Object* Radio(UWORD id, exec::List* labels, LONG selected) {
    return Registered(id, intuition::NewObject(RadioButtonClass(), nullptr, GA_ID, id, GA_RelVerify, TRUE,
                                               RADIOBUTTON_Labels, labels, RADIOBUTTON_Selected, selected,
                                               RADIOBUTTON_Spacing, 2, TAG_END));
}

Object* IntegerField(UWORD id, LONG value, LONG minimum, LONG maximum) {
    return Registered(id, intuition::NewObject(IntegerClass(), nullptr, GA_ID, id, GA_RelVerify, TRUE, GA_TabCycle,
                                               TRUE, INTEGER_Number, value, INTEGER_Minimum, minimum,
                                               INTEGER_Maximum, maximum, INTEGER_MaxChars, 4, INTEGER_Arrows, TRUE,
                                               INTEGER_SkipVal, 1, INTEGER_MinVisible, 6, TAG_END));
}

// Levels run from 0, with one tick for each: a maximum of 3 gives 4 ticks. The format is "%s"
// because the hook supplies a text for the level instead of a number.
Object* Slider(UWORD id, LONG maximum, LONG level, utility::Hook* levelText) {
    return Registered(id, intuition::NewObject(SliderClass(), nullptr, GA_ID, id, GA_RelVerify, TRUE, SLIDER_Min, 0,
                                               SLIDER_Max, maximum, SLIDER_Level, level, SLIDER_Ticks, maximum + 1,
                                               SLIDER_Orientation, SLIDER_HORIZONTAL, SLIDER_LevelFormat, "%s",
                                               SLIDER_LevelHook, levelText, SLIDER_LevelMaxLen, 14, TAG_END));
}

// The ticks are given apart from the range, so they can be coarser than the levels: 9 ticks over 0
// to 64 leave eight steps of 8.
Object* NumberSlider(UWORD id, LONG minimum, LONG maximum, LONG level, LONG ticks) {
    return Registered(id, intuition::NewObject(SliderClass(), nullptr, GA_ID, id, GA_RelVerify, TRUE, SLIDER_Min,
                                               minimum, SLIDER_Max, maximum, SLIDER_Level, level, SLIDER_Ticks, ticks,
                                               SLIDER_Orientation, SLIDER_HORIZONTAL, SLIDER_LevelFormat, "%ld",
                                               SLIDER_LevelMaxLen, 3, TAG_END));
}

// A null control sets the failure mark, so a caller can hand over the result of NewObject
// untested.
Object* PageControl(UWORD id, Object* control) { return Registered(id, control); }

// The gadget edits in the caller's buffer, which must have room for maxChars and outlive the
// gadget.
Object* TextField(UWORD id, STRPTR buffer, LONG maxChars, LONG minVisible) {
    return Registered(id, intuition::NewObject(StringClass(), nullptr, GA_ID, id, GA_RelVerify, TRUE, GA_TabCycle,
                                               TRUE, STRINGA_MaxChars, maxChars, STRINGA_Buffer, buffer,
                                               STRINGA_MinVisible, minVisible, TAG_END));
}

Object* ReadOnlyField(UWORD id, CONST_STRPTR text, LONG maxChars, LONG minVisible) {
    return Registered(id, intuition::NewObject(StringClass(), nullptr, GA_ID, id, GA_ReadOnly, TRUE, STRINGA_MaxChars,
                                               maxChars, STRINGA_TextVal, text, STRINGA_Justification,
                                               GACT_STRINGCENTER, STRINGA_MinVisible, minVisible, TAG_END));
}

Object* ImageButton(UWORD id, LONG imageSlot, bool push) {
    return Registered(id, intuition::NewObject(ButtonClass(), nullptr, GA_ID, id, GA_RelVerify, TRUE,
                                               BUTTON_PushButton, push, BUTTON_RenderImage, ImgObjects[imageSlot],
                                               TAG_END));
}

Object* PagePart(UWORD id, Object* control) { return Registered(id, control); }

Object* Note(UWORD id, CONST_STRPTR text) {
    return Registered(id, intuition::NewObject(ButtonClass(), nullptr, GA_ID, id, GA_ReadOnly, TRUE, GA_Text, text,
                                               BUTTON_BevelStyle, BVS_NONE, BUTTON_Transparent, TRUE,
                                               BUTTON_Justification, BCJ_LEFT, TAG_END));
}

// The label gets a holder of its own because its width limits are child attributes, kept by the
// layout it is added to. Equal minimum and maximum fix the width, whatever row the holder later
// joins.
Object* Label(LONG message, LONG width) {
    Object* label = Made(intuition::NewObject(ButtonClass(), nullptr, GA_ReadOnly, TRUE, GA_Text,
                                              Vek_LocaleString(message), BUTTON_BevelStyle, BVS_NONE,
                                              BUTTON_Transparent, TRUE, BUTTON_Justification, BCJ_RIGHT, TAG_END));
    if (!label) return nullptr;
    Object* holder = LayoutOf(LAYOUT_ORIENT_HORIZ, {});
    if (!holder) {
        // The holder would have owned the label; without it nothing else would free it.
        intuition::DisposeObject(label);
        return nullptr;
    }
    intuition::SetAttrs(holder, LAYOUT_AddChild, label, CHILD_MinWidth, width, CHILD_MaxWidth, width, TAG_END);
    return holder;
}

Object* Spacer(LONG size) {
    return Made(intuition::NewObject(SpaceClass(), nullptr, SPACE_MinWidth, size, SPACE_MinHeight, size,
                                     SPACE_Transparent, TRUE, TAG_END));
}

// A size of 0 turns both of its tags into TAG_IGNORE, so that pair is passed over. With 150 and 0
// the width is held at 150 while the height stays free.
Object* FixedSize(Object* child, LONG width, LONG height) {
    if (!child) return nullptr;
    Object* holder = LayoutOf(LAYOUT_ORIENT_HORIZ, {});
    if (!holder) {
        intuition::DisposeObject(child);
        return nullptr;
    }
    // Child attributes apply to the child added in the same call.
    const Tag widthTag = width ? CHILD_MinWidth : TAG_IGNORE, widthMax = width ? CHILD_MaxWidth : TAG_IGNORE;
    const Tag heightTag = height ? CHILD_MinHeight : TAG_IGNORE, heightMax = height ? CHILD_MaxHeight : TAG_IGNORE;
    intuition::SetAttrs(holder, LAYOUT_AddChild, child, widthTag, width, widthMax, width, heightTag, height, heightMax,
                        height, TAG_END);
    return holder;
}

Object* Row(std::initializer_list<Object*> children) { return LayoutOf(LAYOUT_ORIENT_HORIZ, children, 8); }
Object* Column(std::initializer_list<Object*> children) { return LayoutOf(LAYOUT_ORIENT_VERT, children, 2); }

// The row has no inner spacing, unlike Row with its 8 pixels, so the spacer alone makes the gap of
// 4.
Object* LabelledRow(LONG message, LONG width, Object* control) {
    Object* row = LayoutOf(LAYOUT_ORIENT_HORIZ, {Label(message, width), Spacer(4), control});
    // The label is lower than most controls: level with them, not at the top.
    if (row) intuition::SetAttrs(row, LAYOUT_VertAlignment, LALIGN_CENTER, TAG_END);
    return row;
}

Object* Group(LONG title, std::initializer_list<Object*> children) {
    Object* group = LayoutOf(LAYOUT_ORIENT_VERT, children, 2);
    if (group)
        intuition::SetAttrs(group, LAYOUT_BevelStyle, BVS_GROUP, LAYOUT_Label, Vek_LocaleString(title),
                            LAYOUT_SpaceOuter, TRUE, TAG_END);
    return group;
}

// The group starts empty and is filled in a loop, since a span cannot be passed on as an
// initializer list. A box made after the group failed is disposed of at once.
Object* CheckBoxGroup(LONG title, std::span<const CheckRow> rows) {
    Object* group = Group(title, {});
    for (const CheckRow& row : rows) {
        Object* box = CheckBox(row.id, row.message, Prefs->*row.key);
        if (box && group) intuition::SetAttrs(group, LAYOUT_AddChild, box, TAG_END);
        else if (box) intuition::DisposeObject(box);
    }
    return group;
}

// The layout sets no inner spacing; the gaps are spacers of their own. Three groups give group, 8,
// group, 8, group and a last spacer without a zero weight, which takes up the spare height.
Object* PageColumn(std::initializer_list<Object*> groups) {
    Object* page = Made(intuition::NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_VERT, TAG_END));
    bool first = true;
    for (Object* group : groups) {
        if (!group) continue;
        if (!page) {
            intuition::DisposeObject(group);
            continue;
        }
        if (!first) intuition::SetAttrs(page, LAYOUT_AddChild, Spacer(8), CHILD_WeightedHeight, 0, TAG_END);
        intuition::SetAttrs(page, LAYOUT_AddChild, group, CHILD_WeightedHeight, 0, CHILD_WeightedWidth, 0, TAG_END);
        // Cleared only once a group is really in, so a null first group leaves no gap at the top.
        first = false;
    }
    // What is left below the groups stays empty: a page keeps its natural size.
    if (page) intuition::SetAttrs(page, LAYOUT_AddChild, Spacer(1), TAG_END);
    return page;
}

LONG LabelWidth(LONG message) { return Vek_StrLenPixels(Vek_LocaleString(message)) + 4; }
