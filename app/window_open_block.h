// The window open block: the fixed steps that build the window, entered at
// the start of a copy and again at one of its entries for every rebuild.
#pragma once

#include "app/main_loop.h"
#include "platform/exec/types.h"

enum class OpenBlockResult {
    ToLoop,  // the loop takes over (window open, or the copy windowless or iconified)
    Exit,    // a step failed and said so: the copy ends
};

OpenBlockResult RunWindowOpenBlock(OpenBlockEntry entry);

// The screen notification in force (ended and made again by entry B).
extern APTR ScrNot;
// Ends it, waiting a bounded time while the system refuses; messages of it
// still waiting in ScrNotPort are answered, since they alone keep it alive.
// FALSE when it could not be ended.
BOOL EndScreenNotification();
