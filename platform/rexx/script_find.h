// Where `rx` finds a script: the name as a host path, as an Amiga path,
// then in the program's ARexx drawer and in REXX:, each also with ".rexx"
// added. A relative host path is made absolute (the interpreter would
// otherwise search PATH).
#pragma once

#include <string>

namespace rexx {

// The program drawer holding the ARexx drawer: ORVANE_PROGDIR, else the
// parent of the drawer `rx` runs from (it lives in the Tools drawer).
std::string ProgramDrawerOfRx();

// The host path of the script, or "" when none of the places has it.
std::string FindScript(const std::string& name, const std::string& programDrawer);

}  // namespace rexx
