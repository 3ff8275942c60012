// The run flags of the copy and the loop's requests: what handlers set and
// the loop reads.
#include "app/app_services.h"
#include "app/arguments.h"
#include "app/main_loop.h"
#include "app/main_loop_parts.h"
#include "window/window_services.h"
#include "window/window_ticks.h"

BOOL FirstRun = TRUE;
BOOL SecondRun = FALSE;
BOOL WindowClosed = TRUE;
BOOL LoadImages = TRUE;
BOOL ScrNotChange = FALSE;
BOOL OpenAppMenuTabs = FALSE;
BOOL CancelPrefs = FALSE;

ULONG Signals = 0;
ULONG SignalsMask = 0;
APTR AppMenuMsg = nullptr;
intuition::Screen* JumpToScreen = nullptr;
LONG JumpToScreenDepth = 0;

LONG JumpToCount = 0;
BOOL SameJumpTo = FALSE;

namespace {
// Only the main thread asks and takes.
bool requested = false;
OpenBlockEntry requestedEntry = OpenBlockEntry::Window;
bool shutDownNow = false;
}  // namespace

BOOL OpenBlockAsked() { return requested; }
void RequestShutDown() { shutDownNow = true; }
BOOL ShutDownAsked() { return shutDownNow; }

void RequestOpenBlock(OpenBlockEntry entry) {
    if (!requested || entry < requestedEntry) requestedEntry = entry;
    requested = true;
}

BOOL TakeOpenBlockRequest(OpenBlockEntry* entry) {
    if (!requested) return FALSE;
    requested = false;
    *entry = requestedEntry;
    return TRUE;
}

void Uniconifying() {
    Uniconify();
    WindowBackAfterUniconify();
}

void WindowBackAfterUniconify() {
    // A copy that started iconified has no window object yet: entry D makes one.
    if (StartIconified) {
        StartIconified = FALSE;
        Iconified = FALSE;
    } else if (!Objects[OID_WINDOW]) {
        // Hidden while it had no window (resident, put away or never opened):
        // no tabs or images to go back to, so the window is built anew.
        Iconified = FALSE;
        LoadImages = TRUE;
        SecondRun = TRUE;
        RequestOpenBlock(OpenBlockEntry::ScreenAndMenus);
        return;
    }
    RequestOpenBlock(OpenBlockEntry::Window);
}

void WindowTick() {
    if (++JumpToCount > 9) {
        JumpToCount = 0;
        SameJumpTo = FALSE;
        WantWindowTicks(false);
    }
}
