// The preferences files Load... and Save as... may name: a bare file name in
// the preferences drawer, nothing else.
#pragma once

#include <cstddef>

#include "platform/exec/types.h"

// The path of the chosen name in ENVARC:Orvane/ into path (size bytes);
// false, with path untouched, when the name is empty, holds "/", ":", "..",
// a control character, or does not fit.
bool PrefsFileOfChosenName(CONST_STRPTR name, STRPTR path, size_t size);

// What Load... makes of a chosen name: the file to load, or false (the file
// in use stays) when the name is refused or names no existing file.
bool PrefsFileToLoad(CONST_STRPTR name, STRPTR path, size_t size);

// The window title for the file in use: the program's name alone for the
// default file name (without regard to case), else "<program> - <file>".
void PrefsWindowTitle(CONST_STRPTR programName, CONST_STRPTR prefsFile, STRPTR title, size_t size);
