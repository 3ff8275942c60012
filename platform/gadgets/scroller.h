// scroller.gadget: a scroll bar over Total units of which Visible are shown
// from Top; drags send interim notifications to interconnected objects.
#pragma once

#include "platform/gadgets/reaction.h"

namespace gadgets {

constexpr Tag SCROLLER_Dummy = REACTION_Dummy + 0xD000;
constexpr Tag SCROLLER_Top = SCROLLER_Dummy + 1;
constexpr Tag SCROLLER_Visible = SCROLLER_Dummy + 2;
constexpr Tag SCROLLER_Total = SCROLLER_Dummy + 3;
constexpr Tag SCROLLER_Orientation = SCROLLER_Dummy + 4;  // SORIENT_
constexpr Tag SCROLLER_Arrows = SCROLLER_Dummy + 5;
constexpr Tag SCROLLER_ArrowDelta = SCROLLER_Dummy + 6;

constexpr IPTR SORIENT_HORIZ = 1;
constexpr IPTR SORIENT_VERT = 2;

// The public class "scroller.gadget".
Class* ScrollerClass();

}  // namespace gadgets
