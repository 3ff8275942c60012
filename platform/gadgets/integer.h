// integer.gadget: a number field with limits and optional arrows.
#pragma once

#include "platform/gadgets/reaction.h"

namespace gadgets {

constexpr Tag INTEGER_Dummy = REACTION_Dummy + 0xB000;
constexpr Tag INTEGER_Number = INTEGER_Dummy + 1;
constexpr Tag INTEGER_MaxChars = INTEGER_Dummy + 2;   // digits typed at most
constexpr Tag INTEGER_Minimum = INTEGER_Dummy + 3;
constexpr Tag INTEGER_Maximum = INTEGER_Dummy + 4;
constexpr Tag INTEGER_Arrows = INTEGER_Dummy + 5;
constexpr Tag INTEGER_MinVisible = INTEGER_Dummy + 6;
constexpr Tag INTEGER_SkipVal = INTEGER_Dummy + 7;    // arrow step

// The public class "integer.gadget".
Class* IntegerClass();

}  // namespace gadgets
