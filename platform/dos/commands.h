// The host command table: which host program an AmigaDOS command word
// starts, and which of its arguments are Amiga paths the program needs as
// host paths.
//
// A command word is looked up, in this order, among the table's Amiga names
// (C: commands, system tools and the program's Tools), then as an Amiga path
// to an executable file, then, for a bare name, on the host's PATH.
//
// A path word reaches a host program as a host path: absolute, or relative
// to the command's directory with "./" before a leading '-'. So a file name
// is never read as an option and no command needs a "--" inserted; words
// that are not paths reach the program exactly as written.
#pragma once

#include <string>
#include <vector>

#include "platform/dos/cmdline.h"
#include "platform/exec/types.h"

namespace dos {

// TRUE when args[index] (the words after the command name) is a path.
using PathArgRule = bool (*)(const std::vector<CommandWord>& args, size_t index);

// Rules for the table. Every Part writes a file name as a quoted word, so
// quoted words are paths unless a command's line says otherwise.
bool QuotedWordsArePaths(const std::vector<CommandWord>& args, size_t index);
bool AllWordsArePaths(const std::vector<CommandWord>& args, size_t index);
bool FirstWordIsPath(const std::vector<CommandWord>& args, size_t index);
bool LhaPathWords(const std::vector<CommandWord>& args, size_t index);
bool XadunfilePathWords(const std::vector<CommandWord>& args, size_t index);

struct HostCommand {
    std::vector<std::string> names;  // Amiga names, compared without regard to case
    std::string program;             // file in the host command drawer, or an absolute host path
    PathArgRule paths = QuotedWordsArePaths;  // nullptr: Amiga words are passed unchanged
    // The program only opens its files: one on FTPMount, which has no host
    // path, reaches it as a local copy.
    bool opensCopies = false;
};

struct ResolvedCommand {
    std::string hostProgram;  // absolute host path of the executable
    PathArgRule paths = QuotedWordsArePaths;
    bool opensCopies = false;
};

// Finds the program for a command word. FALSE, with IoErr
// ERROR_OBJECT_NOT_FOUND (or the resolver's error), when none is startable.
BOOL ResolveCommand(const std::string& word, ResolvedCommand& out);

// The executable file name in the absolute directories of the host's PATH;
// empty when there is none.
std::string FindOnHostPath(const std::string& name);

// Adds a command to the table (ahead of the built-in entries).
void AddHostCommand(HostCommand command);

// Where the host programs that stand in for outside commands live:
// ORVANE_COMMANDS, else the Tools drawer of the program's drawer.
std::string HostCommandDrawer();

}  // namespace dos
