// gradientslider.gadget: a knob over a gradient of pens. The value runs
// from 0 to GRAD_MaxVal; a change, by the user or the program, notifies
// GRAD_CurVal with the gadget's id.
#pragma once

#include "platform/gadgets/reaction.h"

namespace gadgets {

constexpr Tag GRAD_Dummy = REACTION_Dummy + 0x1F000;
constexpr Tag GRAD_MaxVal = GRAD_Dummy + 1;      // IS, at most 0xFFFF
constexpr Tag GRAD_CurVal = GRAD_Dummy + 2;      // ISGNU
constexpr Tag GRAD_SkipVal = GRAD_Dummy + 3;     // IS, the keyboard step
constexpr Tag GRAD_KnobPixels = GRAD_Dummy + 4;  // IS
constexpr Tag GRAD_PenArray = GRAD_Dummy + 5;    // IS UWORD pens ended by 0xFFFF; copied
constexpr Tag GRAD_Vertical = GRAD_Dummy + 6;    // I, the knob runs from top (0) to bottom

constexpr UWORD GRAD_PEN_END = 0xFFFF;

// The public class "gradientslider.gadget".
Class* GradientSliderClass();

}  // namespace gadgets
