// The start of a program copy, from the hand-over of main until its window
// open block first runs, and the settings it derives from the preferences
// (again after the Preferences window).
#pragma once

#include <cstddef>

#include "platform/exec/types.h"

// The start-up steps in their order; FALSE when the copy must end (the step
// that failed has shown its message, where it has one).
BOOL StartOfCopy();

// The end of each part of the start ("libraries", "preferences", "images",
// "window", "first drawer") told to a listener, as the start-up benchmark
// installs one; nothing without one.
extern void (*StartUpMarkHook)(CONST_STRPTR part);
void StartUpMark(CONST_STRPTR part);

// Steps of the start kept apart: the notifications' picture, the machine facts.
void MakeRinghioImageName();
void ReadMachineFacts();

// The start arguments laid over the preferences: the window's place and
// size given on the command line (0 is a place), start iconified.
void ApplyStartPreferences();
// The working date format of the record from its DateFormat choice.
void SetWorkingDateFormat();
// This copy's temporary file names in T:, numbered with the copy.
void MakeTemporaryFileNames(ULONG copyNumber);
