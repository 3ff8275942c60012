// Work an ARexx command leaves for the main loop (reopening, iconifying,
// changing the shown location, preferences, screens). The commands are kept
// in arrival order and each runs once: a single slot would drop all but the
// last while their senders were told RC 0.
#pragma once

#include "platform/exec/types.h"

constexpr LONG NoDeferredARexxCommand = 999;

// The commands that leave work for the loop, by their command ids.
enum : LONG {
    DEFERRED_ACTIVATE = 1,        // with the window closed
    DEFERRED_ICONIFY = 5,
    DEFERRED_UNICONIFY = 6,
    DEFERRED_PARENT = 9,
    DEFERRED_CHANGEPATH = 84,     // to the path now in CurrentPath
    DEFERRED_PREFERENCES = 96,
    DEFERRED_LOADPREFS = 97,
    DEFERRED_JUMPTOSCREEN = 107,  // to the public screen now in DefaultPubScreenID
};

void DeferARexxCommand(LONG commandId);
// The oldest waiting command id, removed from the queue; 999 when none waits.
LONG TakeDeferredARexxCommand();
BOOL DeferredARexxCommandsWaiting();
void ClearDeferredARexxCommands();

// A script sends its next command as soon as the last one is answered. The
// work left waiting here is done before any further command runs (by the
// runner the main loop registers), so that a command after CHANGEPATH or
// PARENT acts on the location the script went to.
void SetDeferredWorkRunner(void (*runner)());
void RunDeferredWorkFirst();
