// The parts of the main loop kept in files of their own, for the loop and
// MyProgram.
#pragma once

#include "platform/exec/types.h"

// Runs until the copy is to end; MPS_ShutDown follows.
void MainLoop();
// The sources whose signals are given, in their fixed order; a source that
// asks for a rebuild ends the serving.
void ServeSignalSources(ULONG signals);
// One pass: the sources in the signals served, then the rebuild asked for;
// FALSE when the copy is to end.
BOOL MainLoopPass(ULONG signals);
// The quit path's question (only over an open window with VerifyQuit on);
// FALSE when the copy stays (Cancel, or Iconify: the copy iconifies).
BOOL QuitConfirmed();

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
