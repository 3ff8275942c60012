// layout.gadget: a row or column of child gadgets and images with labels,
// weights, size limits, spacing, an optional frame and draggable weight bars.
// Children and their settings live in the object; the view is rebuilt from
// them whenever the program changes the children.
#pragma once

#include "platform/gadgets/reaction.h"

namespace gadgets {

constexpr Tag LAYOUT_Dummy = REACTION_Dummy + 0x7000;
constexpr Tag LAYOUT_Orientation = LAYOUT_Dummy + 1;     // LAYOUT_ORIENT_
constexpr Tag LAYOUT_FixedHoriz = LAYOUT_Dummy + 2;
constexpr Tag LAYOUT_FixedVert = LAYOUT_Dummy + 3;
constexpr Tag LAYOUT_HorizAlignment = LAYOUT_Dummy + 4;  // LALIGN_
constexpr Tag LAYOUT_VertAlignment = LAYOUT_Dummy + 5;
constexpr Tag LAYOUT_ShrinkWrap = LAYOUT_Dummy + 6;
constexpr Tag LAYOUT_EvenSize = LAYOUT_Dummy + 7;        // children share one size
constexpr Tag LAYOUT_InnerSpacing = LAYOUT_Dummy + 8;    // between children
constexpr Tag LAYOUT_TopSpacing = LAYOUT_Dummy + 9;
constexpr Tag LAYOUT_BottomSpacing = LAYOUT_Dummy + 10;
constexpr Tag LAYOUT_LeftSpacing = LAYOUT_Dummy + 11;
constexpr Tag LAYOUT_RightSpacing = LAYOUT_Dummy + 12;
constexpr Tag LAYOUT_BevelState = LAYOUT_Dummy + 13;
constexpr Tag LAYOUT_BevelStyle = LAYOUT_Dummy + 14;     // BVS_ of bevel.h
constexpr Tag LAYOUT_Label = LAYOUT_Dummy + 15;          // the frame's title
constexpr Tag LAYOUT_LabelImage = LAYOUT_Dummy + 16;
constexpr Tag LAYOUT_LabelPlace = LAYOUT_Dummy + 17;
constexpr Tag LAYOUT_RemoveChild = LAYOUT_Dummy + 18;    // removes and disposes
constexpr Tag LAYOUT_AddChild = LAYOUT_Dummy + 19;
constexpr Tag LAYOUT_AddImage = LAYOUT_Dummy + 20;
constexpr Tag LAYOUT_ModifyChild = LAYOUT_Dummy + 21;    // CHILD_ tags now apply to this child
constexpr Tag LAYOUT_RelVerify = LAYOUT_Dummy + 22;
constexpr Tag LAYOUT_RelCode = LAYOUT_Dummy + 23;
constexpr Tag LAYOUT_Parent = LAYOUT_Dummy + 24;
constexpr Tag LAYOUT_DeferLayout = LAYOUT_Dummy + 25;    // lay out in the window's own time
constexpr Tag LAYOUT_RequestLayout = LAYOUT_Dummy + 26;
constexpr Tag LAYOUT_RequestRefresh = LAYOUT_Dummy + 27;
constexpr Tag LAYOUT_TextPen = LAYOUT_Dummy + 28;
constexpr Tag LAYOUT_FillPen = LAYOUT_Dummy + 29;
constexpr Tag LAYOUT_FillPattern = LAYOUT_Dummy + 30;
constexpr Tag LAYOUT_PageBackFill = LAYOUT_Dummy + 31;
constexpr Tag LAYOUT_BackFill = LAYOUT_Dummy + 32;
constexpr Tag LAYOUT_TabVerify = LAYOUT_Dummy + 33;
constexpr Tag LAYOUT_LabelColumn = LAYOUT_Dummy + 34;
constexpr Tag LAYOUT_LabelWidth = LAYOUT_Dummy + 35;
constexpr Tag LAYOUT_AlignLabels = LAYOUT_Dummy + 36;
constexpr Tag LAYOUT_SpaceInner = LAYOUT_Dummy + 37;     // default inner spacing on/off
constexpr Tag LAYOUT_SpaceOuter = LAYOUT_Dummy + 38;     // default outer spacing on/off
constexpr Tag LAYOUT_RelAddress = LAYOUT_Dummy + 39;
constexpr Tag LAYOUT_HelpHit = LAYOUT_Dummy + 40;
constexpr Tag LAYOUT_HelpGadget = LAYOUT_Dummy + 41;
constexpr Tag LAYOUT_DisposeChildren = LAYOUT_Dummy + 42;
constexpr Tag LAYOUT_WeightBar = LAYOUT_Dummy + 43;      // a draggable bar after the last child
constexpr Tag LAYOUT_TabGroup = LAYOUT_Dummy + 44;
constexpr Tag LAYOUT_ChildCount = LAYOUT_Dummy + 45;     // G: number of children (not bars)

constexpr IPTR LAYOUT_ORIENT_HORIZ = 0;
constexpr IPTR LAYOUT_ORIENT_VERT = 1;
constexpr IPTR LALIGN_LEFT = 0;
constexpr IPTR LALIGN_RIGHT = 1;
constexpr IPTR LALIGN_CENTER = 2;
constexpr IPTR LALIGN_CENTRE = LALIGN_CENTER;
constexpr IPTR LALIGN_TOP = 0;
constexpr IPTR LALIGN_BOTTOM = 1;

// Child attributes: in a layout's tag list they apply to the child added (or
// modified) last.
constexpr Tag CHILD_Dummy = REACTION_Dummy + 0x7100;
constexpr Tag CHILD_MinWidth = CHILD_Dummy + 1;
constexpr Tag CHILD_MinHeight = CHILD_Dummy + 2;
constexpr Tag CHILD_MaxWidth = CHILD_Dummy + 3;
constexpr Tag CHILD_MaxHeight = CHILD_Dummy + 4;
constexpr Tag CHILD_WeightedWidth = CHILD_Dummy + 5;   // 0: keeps its own width
constexpr Tag CHILD_WeightedHeight = CHILD_Dummy + 6;
constexpr Tag CHILD_ReplaceObject = CHILD_Dummy + 7;   // puts this object in the child's place
constexpr Tag CHILD_Label = CHILD_Dummy + 8;           // a label image shown before the child
constexpr Tag CHILD_NoDispose = CHILD_Dummy + 9;
constexpr Tag CHILD_ScaleHeight = CHILD_Dummy + 10;
constexpr Tag CHILD_ScaleWidth = CHILD_Dummy + 11;
constexpr Tag CHILD_CacheDomain = CHILD_Dummy + 12;
constexpr Tag CHILD_WeightMinimum = CHILD_Dummy + 13;
constexpr Tag CHILD_NominalSize = CHILD_Dummy + 14;
constexpr Tag CHILD_DataType = CHILD_Dummy + 15;

constexpr IPTR LM_Dummy = 0x540000;
constexpr IPTR LM_ADDCHILD = LM_Dummy + 1;     // lmAddChild
constexpr IPTR LM_ADDIMAGE = LM_Dummy + 2;     // lmAddChild
constexpr IPTR LM_REMOVECHILD = LM_Dummy + 3;  // lmRemoveChild: removes and disposes
constexpr IPTR LM_INSERTCHILD = LM_Dummy + 4;  // lmInsertChild
constexpr IPTR LM_MODIFYCHILD = LM_Dummy + 5;  // lmModifyChild

struct lmAddChild {
    IPTR MethodID;
    Window* lm_Window;
    Object* lm_Object;
    TagItem* lm_ObjectAttrs;  // CHILD_ tags for it
};
struct lmRemoveChild {
    IPTR MethodID;
    Window* lm_Window;
    Object* lm_Object;
};
struct lmInsertChild {
    IPTR MethodID;
    Window* lm_Window;
    Object* lm_Object;
    TagItem* lm_ObjectAttrs;
    Object* lm_Before;  // nullptr: at the end
};
struct lmModifyChild {
    IPTR MethodID;
    Window* lm_Window;
    Object* lm_Object;
    TagItem* lm_ObjectAttrs;
};

// The public class "layout.gadget".
Class* LayoutClass();

// What the layout holds about one child (program side: read in tests and by
// code that reads weights back after a drag).
struct LayoutChild {
    Object* object = nullptr;
    Object* label = nullptr;  // CHILD_Label image, disposed with the layout
    bool isImage = false;
    bool noDispose = false;
    LONG weightedWidth = 100;
    LONG weightedHeight = 100;
    LONG minWidth = -1, minHeight = -1, maxWidth = -1, maxHeight = -1;
    bool weightBarAfter = false;  // a weight bar follows this child
};
// The children of a layout in order; nullptr when `layout` is none.
ULONG LayoutChildCount(Object* layout);
const LayoutChild* LayoutChildAt(Object* layout, ULONG index);
const LayoutChild* FindLayoutChild(Object* layout, Object* child);

// Lays a shown layout (and the window around it) out again after its
// children changed; nothing happens while it is not shown.
void RethinkLayout(Gadget* layout, Window* win, intuition::Requester* req, BOOL refresh);
// Makes `gadget` the active gadget of the window: the field takes the keys,
// a chooser pops up. A gadget that is not shown (a hidden chooser kept
// outside the layout) gets GM_GOACTIVE with the window's GadgetInfo; the
// same as intuition::ActivateGadget.
BOOL ActivateLayoutGadget(Gadget* layout, Window* win, intuition::Requester* req, Object* gadget);

}  // namespace gadgets
