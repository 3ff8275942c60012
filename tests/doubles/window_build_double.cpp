// Stand-in for the menus, images and bars the window open block builds.
#include "doubles/doubles.h"
#include "window/image_table.h"
#include "window/menu_dynamic.h"
#include "window/menu_strip.h"
#include "window/window_services.h"

LONG CreateMainMenuStrip() { return doubles::Succeeds("CreateMainMenuStrip"); }
BOOL LoadBitMapImages() { return doubles::Succeeds("LoadBitMapImages"); }
void UpdateEntireMenuStrip() { doubles::Record("UpdateEntireMenuStrip"); }
