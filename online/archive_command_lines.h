// The command lines of the archive commands. Every path and member name
// is one quoted argument; member names are matched as patterns by the
// tools, so their own pattern characters are escaped.
#pragma once

#include <string>

#include "platform/exec/types.h"

// How one extraction is run.
struct ExtractJob {
    std::string archive;      // full path of the archive
    std::string destination;  // ends in "/" or ":"
    std::string memberPath;   // "" extracts the whole archive
    bool drawerMember = false;
    bool useLhA = false;
    std::string options;      // the user's further words, as typed
};

// The extraction without questions of Extract here and Extract to default path.
std::string ExtractCommand(const ExtractJob& job);

// A destination as the tools get it: one trailing "/" removed, then "/"
// appended unless it ends in ':'.
std::string ExtractDestination(std::string_view drawer);

// LhA's test of an archive.
std::string TestArchiveCommand(CONST_STRPTR archive);
// The archive manager handed an archive.
std::string OpenArchiveCommand(CONST_STRPTR manager, CONST_STRPTR archive);
// The conversion of an archive into an LhA archive beside it.
std::string ConvertArchiveCommand(CONST_STRPTR archive);
// Packing one item (a name in the current directory) into an archive
// with the LhAAddOptions words.
std::string ArchiveItemCommand(CONST_STRPTR options, CONST_STRPTR archive, CONST_STRPTR item, bool drawer);
