// The pens the main window obtains at start, defined once in a test program
// that runs Preferences code without the main window; the screen's
// background is kept as 112233.
#pragma once

#include "platform/exec/types.h"
#include "window/pens.h"

#define ORV_TEST_SCREEN_PEN(pen, colour, index) \
    LONG pen = 1;                               \
    char colour[10] = "112233";
#define ORV_TEST_NAMED_PEN(pen, hex) LONG pen = 2;
ORV_SCREEN_PENS(ORV_TEST_SCREEN_PEN)
#define BluePen BluePenOfTheTest  // the window's stand-ins define BluePen
ORV_NAMED_PENS(ORV_TEST_NAMED_PEN)
#undef BluePen
#undef ORV_TEST_SCREEN_PEN
#undef ORV_TEST_NAMED_PEN
