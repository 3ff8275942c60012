// slider.gadget: a level between Min and Max with tick marks and a level
// text beside it, made by SLIDER_LevelHook or SLIDER_LevelFormat.
#pragma once

#include <string>

#include "platform/gadgets/reaction.h"

namespace gadgets {

constexpr Tag SLIDER_Dummy = REACTION_Dummy + 0xE000;
constexpr Tag SLIDER_Min = SLIDER_Dummy + 1;
constexpr Tag SLIDER_Max = SLIDER_Dummy + 2;
constexpr Tag SLIDER_Level = SLIDER_Dummy + 3;
constexpr Tag SLIDER_Orientation = SLIDER_Dummy + 4;   // SLIDER_HORIZONTAL / SLIDER_VERTICAL
constexpr Tag SLIDER_Ticks = SLIDER_Dummy + 5;         // number of tick marks
constexpr Tag SLIDER_ShortTicks = SLIDER_Dummy + 6;
constexpr Tag SLIDER_TickSize = SLIDER_Dummy + 7;
constexpr Tag SLIDER_KnobDelta = SLIDER_Dummy + 8;
constexpr Tag SLIDER_Invert = SLIDER_Dummy + 9;
constexpr Tag SLIDER_LevelFormat = SLIDER_Dummy + 10;  // printf form of the level text ("%ld"; "%s" with the hook)
constexpr Tag SLIDER_LevelPlace = SLIDER_Dummy + 11;
constexpr Tag SLIDER_LevelJustify = SLIDER_Dummy + 12;
constexpr Tag SLIDER_LevelMaxLen = SLIDER_Dummy + 13;  // characters the level text takes room for
constexpr Tag SLIDER_LevelHook = SLIDER_Dummy + 14;    // hook(hook, slider object, TagItem* {SLIDER_Level}) → value printed

constexpr IPTR SLIDER_HORIZONTAL = 0;
constexpr IPTR SLIDER_VERTICAL = 1;

// The level text a slider shows now (empty without a format or hook).
std::string SliderLevelText(Object* slider);

// The public class "slider.gadget".
Class* SliderClass();

}  // namespace gadgets
