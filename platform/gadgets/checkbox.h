// checkbox.gadget: a labelled check box; GA_Selected is its state.
#pragma once

#include "platform/gadgets/reaction.h"

namespace gadgets {

constexpr Tag CHECKBOX_Dummy = REACTION_Dummy + 0xC000;
constexpr Tag CHECKBOX_Checked = CHECKBOX_Dummy + 1;  // = GA_Selected
constexpr Tag CHECKBOX_TextPen = CHECKBOX_Dummy + 2;
constexpr Tag CHECKBOX_BackgroundPen = CHECKBOX_Dummy + 3;
constexpr Tag CHECKBOX_TextPlace = CHECKBOX_Dummy + 4;

// The public class "checkbox.gadget".
Class* CheckBoxClass();

}  // namespace gadgets
