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
    bool console = false;     // run in an output console: the tools may talk and ask
};

// The extraction without questions of Extract here and Extract to default path.
std::string ExtractCommand(const ExtractJob& job);

// The choices of the Extract archive requester.
struct ExtractChoices {
    bool keepPaths = true;   // path mode 0 "Full pathnames"
    bool overwrite = false;  // overwrite mode 1
    bool password = false;   // a password was typed: the unpacker reads it from its environment
};
std::string ExtractAskedCommand(const ExtractJob& job, const ExtractChoices& choices);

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

// The compression levels and update modes of the add requester.
struct LhaChoice {
    LONG label;
    const char* word;
};
inline constexpr LhaChoice kLhaCompressionLevels[] = {{552, "-0"}, {553, "-2"}, {554, "-3"}};
inline constexpr LhaChoice kLhaUpdateModes[] = {{556, "a"}, {557, "r"}, {558, "u"}, {559, "f"}};

// Packing one item with the add requester's choices (indexes into the
// tables above) and further words.
std::string AddToArchiveCommand(CONST_STRPTR parameters, LONG updateMode, LONG compressionLevel, CONST_STRPTR archive,
                                CONST_STRPTR item, bool drawer);
