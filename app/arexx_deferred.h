// Work an ARexx command leaves for the main loop (reopening, iconifying,
// changing the shown location, preferences, screens). The commands are kept
// in arrival order and each runs once: a single slot would drop all but the
// last while their senders were told RC 0.
#pragma once

#include "platform/exec/types.h"

constexpr LONG NoDeferredARexxCommand = 999;

void DeferARexxCommand(LONG commandId);
// The oldest waiting command id, removed from the queue; 999 when none waits.
LONG TakeDeferredARexxCommand();
void ClearDeferredARexxCommands();
