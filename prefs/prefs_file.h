// Which preferences dictionary the copy uses. All dictionaries lie in
// ENVARC:Orvane/; the small file ENVARC:Orvane/prefs names the one in use
// (the bare file name, no line end) so that the choice survives restarts.
#pragma once

#include "platform/exec/types.h"

constexpr const char* PREFS_DRAWER = "ENVARC:Orvane";
constexpr const char* PREFS_DEFAULT_FILE = "ENVARC:Orvane/Orvane.xml";
constexpr const char* PREFS_WHICH_FILE = "ENVARC:Orvane/prefs";

extern char ProgramPrefsFile[256];  // full path of the dictionary in use

// Writes the file name of ProgramPrefsFile into ENVARC:Orvane/prefs;
// nothing is reported when that cannot be written.
void SaveWhichPrefs();
// Sets ProgramPrefsFile from the first non-empty line of ENVARC:Orvane/prefs
// when that is a bare file name; otherwise leaves it unchanged.
void LoadWhichPrefs();
// The start-up choice: the named dictionary when it exists, else the default.
void ChooseProgramPrefsFile();
// For a file the user chose: ProgramPrefsFile becomes that file in
// ENVARC:Orvane/ when fileName is a bare name (no drawer, no "/", ":" or
// ".."), and TRUE; otherwise it becomes the default file, and FALSE.
BOOL SetProgramPrefsFile(CONST_STRPTR fileName);
BOOL IsBarePrefsFileName(CONST_STRPTR fileName);
