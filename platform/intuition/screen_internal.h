#pragma once

#include "platform/intuition/screen.h"

namespace intuition {

// The desktop's public screen "Workbench" (made on first use).
Screen* WorkbenchScreen();
// Makes a screen record (public under `pubName` when given).
Screen* NewHostScreen(CONST_STRPTR pubName, graphics::ColorMap* colorMap);
void DeleteHostScreen(Screen* screen);
// The screen's DrawInfo without taking a reference (nullptr: Workbench).
DrawInfo* ScreenDrawInfo(Screen* screen);

}  // namespace intuition
