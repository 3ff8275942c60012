// bevel.image: frames, group boxes and separator bars; also the frame styles
// layouts and other gadgets draw around themselves.
#pragma once

#include "platform/gadgets/reaction.h"

namespace gadgets {

constexpr Tag BEVEL_Dummy = REACTION_Dummy + 0x1B000;
constexpr Tag BEVEL_Style = BEVEL_Dummy + 1;        // BVS_
constexpr Tag BEVEL_Label = BEVEL_Dummy + 2;
constexpr Tag BEVEL_LabelPlace = BEVEL_Dummy + 3;
constexpr Tag BEVEL_FillPen = BEVEL_Dummy + 4;      // -1: not filled
constexpr Tag BEVEL_TextPen = BEVEL_Dummy + 5;
constexpr Tag BEVEL_Transparent = BEVEL_Dummy + 6;
constexpr Tag BEVEL_InnerLeft = BEVEL_Dummy + 7;    // G: the room inside the frame
constexpr Tag BEVEL_InnerTop = BEVEL_Dummy + 8;
constexpr Tag BEVEL_InnerWidth = BEVEL_Dummy + 9;
constexpr Tag BEVEL_InnerHeight = BEVEL_Dummy + 10;
constexpr Tag BEVEL_HorizSize = BEVEL_Dummy + 11;   // G: frame thickness left/right
constexpr Tag BEVEL_VertSize = BEVEL_Dummy + 12;    // G: frame thickness top/bottom
constexpr Tag BEVEL_ColorMap = BEVEL_Dummy + 13;

// Frame styles; the numbers are the ones programs pass.
constexpr IPTR BVS_THIN = 0;
constexpr IPTR BVS_BUTTON = 1;
constexpr IPTR BVS_GROUP = 2;        // a titled group frame
constexpr IPTR BVS_FIELD = 3;
constexpr IPTR BVS_NONE = 4;
constexpr IPTR BVS_DROPBOX = 5;
constexpr IPTR BVS_SBAR_HORIZ = 6;   // a vertical dividing line, for rows
constexpr IPTR BVS_SBAR_VERT = 7;    // a horizontal dividing line (2 pixels high)
constexpr IPTR BVS_BOX = 8;
constexpr IPTR BVS_FOCUS = 9;
constexpr IPTR BVS_RADIOBUTTON = 10;
constexpr IPTR BVS_STANDARD = 11;
constexpr IPTR BVS_CONTAINER = 12;
constexpr IPTR BVS_KNOB = 13;
constexpr IPTR BVS_DISPLAY = 14;     // a recessed frame around read-only contents

// The frame thickness of a style (pixels on each side).
int BevelThickness(IPTR style);

// The public class "bevel.image".
Class* BevelClass();

}  // namespace gadgets
