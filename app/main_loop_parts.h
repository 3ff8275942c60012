// The parts of the main loop kept in files of their own, for the loop and
// MyProgram.
#pragma once

#include "platform/exec/types.h"

// Runs until the copy is to end; MPS_ShutDown follows.
void MainLoop();

// The screen notification's messages: the window closed for a change of
// screen, and rebuilt when the screen is back.
void ServeScreenMessages();
// JUMPTOSCREEN: the window rebuilt on the public screen in DefaultPubScreenID.
void ScreenJumpByName();

// A rebuild is asked for (RequestOpenBlock), not yet taken.
BOOL OpenBlockAsked();
// The copy ends at once, without the quit question (a restart is due).
void RequestShutDown();
BOOL ShutDownAsked();
