// The life of one program copy: its start, the window open block, the main
// loop, and the ordered shut-down on every way out.
#include "app/app_services.h"
#include "app/main_loop_parts.h"
#include "app/startup.h"
#include "app/window_open_block.h"

LONG MyProgram() {
    if (StartOfCopy() && RunWindowOpenBlock(OpenBlockEntry::ScreenAndMenus) == OpenBlockResult::ToLoop) MainLoop();
    MPS_ShutDown();
    return 0;
}
