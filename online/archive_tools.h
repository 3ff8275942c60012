// Where the program finds the unpacker, and the command lines that run it
// and LhA on archives. Every path and name becomes one quoted argument.
#pragma once

#include <string>

#include "platform/exec/types.h"

// "<ProgramDir>/Tools/xadunfile".
std::string XadunfilePath();

// The unpacker's answer for one archive written into outputFile;
// showprot adds the column listing.
std::string XadunfileInfoCommand(CONST_STRPTR archive, CONST_STRPTR outputFile, bool showprot);

// This copy's file for the unpacker's answer to the known-archive question.
std::string KnownArchiveFile();
