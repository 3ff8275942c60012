// space.gadget: empty room of a least size in a layout.
#pragma once

#include "platform/gadgets/reaction.h"

namespace gadgets {

constexpr Tag SPACE_Dummy = REACTION_Dummy + 0x9000;
constexpr Tag SPACE_MinWidth = SPACE_Dummy + 1;
constexpr Tag SPACE_MinHeight = SPACE_Dummy + 2;
constexpr Tag SPACE_Transparent = SPACE_Dummy + 3;
constexpr Tag SPACE_BevelStyle = SPACE_Dummy + 4;

// The public class "space.gadget".
Class* SpaceClass();

}  // namespace gadgets
