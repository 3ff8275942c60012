// colorwheel.gadget: hue round the wheel and saturation from its centre,
// at a brightness the program gives. A colour the program sets reads back
// exactly as set until the user drags the knob; a drag keeps the wheel's
// brightness and notifies WHEEL_Hue and WHEEL_Saturation.
#pragma once

#include "platform/gadgets/reaction.h"

namespace gadgets {

// Components as 32-bit fractions: an 8-bit value v is v × 0x01010101.
struct ColorWheelRGB {
    ULONG cw_Red, cw_Green, cw_Blue;
};
struct ColorWheelHSB {
    ULONG cw_Hue, cw_Saturation, cw_Brightness;
};

constexpr Tag WHEEL_Dummy = REACTION_Dummy + 0x1E000;
constexpr Tag WHEEL_Hue = WHEEL_Dummy + 1;         // ISGN fraction
constexpr Tag WHEEL_Saturation = WHEEL_Dummy + 2;  // ISGN fraction
constexpr Tag WHEEL_Brightness = WHEEL_Dummy + 3;  // ISG fraction
constexpr Tag WHEEL_HSB = WHEEL_Dummy + 4;         // ISG ColorWheelHSB*; to get, pass the structure as storage
constexpr Tag WHEEL_Red = WHEEL_Dummy + 5;         // ISG fraction
constexpr Tag WHEEL_Green = WHEEL_Dummy + 6;       // ISG fraction
constexpr Tag WHEEL_Blue = WHEEL_Dummy + 7;        // ISG fraction
constexpr Tag WHEEL_RGB = WHEEL_Dummy + 8;         // ISG ColorWheelRGB*; to get, pass the structure as storage

// Hue, saturation and brightness of a colour; the brightness is the largest
// component.
void ConvertRGBToHSB(const ColorWheelRGB* rgb, ColorWheelHSB* hsb);
void ConvertHSBToRGB(const ColorWheelHSB* hsb, ColorWheelRGB* rgb);

// The public class "colorwheel.gadget".
Class* ColorWheelClass();

}  // namespace gadgets
