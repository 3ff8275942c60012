// button.gadget: push and toggle buttons with a text ("_" marks the key) or
// an image in normal, selected and disabled forms; read-only buttons serve
// as labels, spacers and picture holders.
#pragma once

#include "platform/gadgets/reaction.h"

namespace gadgets {

constexpr Tag BUTTON_Dummy = REACTION_Dummy + 0x4000;
constexpr Tag BUTTON_PushButton = BUTTON_Dummy + 1;     // a toggle: GA_Selected follows clicks
constexpr Tag BUTTON_Glyph = BUTTON_Dummy + 2;
constexpr Tag BUTTON_TextPen = BUTTON_Dummy + 5;
constexpr Tag BUTTON_FillPen = BUTTON_Dummy + 6;
constexpr Tag BUTTON_FillTextPen = BUTTON_Dummy + 7;
constexpr Tag BUTTON_BackgroundPen = BUTTON_Dummy + 8;
constexpr Tag BUTTON_RenderImage = BUTTON_Dummy + 9;    // = GA_Image
constexpr Tag BUTTON_SelectImage = BUTTON_Dummy + 10;   // = GA_SelectRender
constexpr Tag BUTTON_DisabledImage = BUTTON_Dummy + 11;
constexpr Tag BUTTON_BevelStyle = BUTTON_Dummy + 12;    // BVS_NONE: no frame
constexpr Tag BUTTON_Transparent = BUTTON_Dummy + 13;
constexpr Tag BUTTON_Justification = BUTTON_Dummy + 14; // BCJ_
constexpr Tag BUTTON_SoftStyle = BUTTON_Dummy + 15;
constexpr Tag BUTTON_AutoButton = BUTTON_Dummy + 16;
constexpr Tag BUTTON_VarImage = BUTTON_Dummy + 17;
constexpr Tag BUTTON_DomainString = BUTTON_Dummy + 18;

constexpr IPTR BCJ_LEFT = 0;
constexpr IPTR BCJ_CENTER = 1;
constexpr IPTR BCJ_RIGHT = 2;

// The public class "button.gadget".
Class* ButtonClass();

}  // namespace gadgets
