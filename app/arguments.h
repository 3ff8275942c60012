// The start arguments of a copy: the Shell command line or, started from the
// Workbench, the tooltypes of the program's icon.
#pragma once

#include "platform/exec/types.h"

// The Shell template.
constexpr const char* ARGUMENT_TEMPLATE =
    "PATH/M,WIN_X/K/N,WIN_Y/K/N,WIN_W/K/N,WIN_H/K/N,ICONIFY/S,ICON_X/K/N,ICON_Y/K/N,PUBSCREEN/K,LANGUAGE/K";
constexpr ULONG MINIMUM_STACK = 131072;

extern BOOL PathSpecified;
extern LONG Win_X, Win_Y, Win_W, Win_H;  // -1: not given
extern BOOL StartIconified;
extern LONG Icon_X, Icon_Y;              // -2: not given
extern LONG pf;                          // runs over the PATH texts

// FALSE when start-up must end (stack too small, a record or the argument
// structure that cannot be made).
BOOL ArgumentParser();

// The usage text of the Shell arguments for the program's name.
void BuildUsageText(char* buffer, size_t size);
// The stack the process runs with, in bytes.
ULONG CurrentStackSize();
