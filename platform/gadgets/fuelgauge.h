// fuelgauge.gadget: a bar filled from Min to Level of Max, optionally with
// the percentage shown.
#pragma once

#include "platform/gadgets/reaction.h"

namespace gadgets {

constexpr Tag FUELGAUGE_Dummy = REACTION_Dummy + 0xF000;
constexpr Tag FUELGAUGE_Min = FUELGAUGE_Dummy + 1;
constexpr Tag FUELGAUGE_Max = FUELGAUGE_Dummy + 2;
constexpr Tag FUELGAUGE_Level = FUELGAUGE_Dummy + 3;
constexpr Tag FUELGAUGE_Orientation = FUELGAUGE_Dummy + 4;  // FGORIENT_
constexpr Tag FUELGAUGE_Percent = FUELGAUGE_Dummy + 5;      // show "n%"
constexpr Tag FUELGAUGE_Ticks = FUELGAUGE_Dummy + 6;
constexpr Tag FUELGAUGE_ShortTicks = FUELGAUGE_Dummy + 7;
constexpr Tag FUELGAUGE_Justification = FUELGAUGE_Dummy + 8;

constexpr IPTR FGORIENT_HORIZ = 0;
constexpr IPTR FGORIENT_VERT = 1;

// The public class "fuelgauge.gadget".
Class* FuelGaugeClass();

}  // namespace gadgets
