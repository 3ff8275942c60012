// Stand-ins for the tools the toolbar and the context menus run.
#include <string>

#include "doubles/doubles.h"
#include "tools/tools_services.h"

// Records the tool commands without starting a program or a shell. Paths are stored as passed and
// must not be null; the command mode is stored as decimal text, so mode 1 becomes "1".
void EditFile() { doubles::Record("EditFile"); }
void GetDrawerSize() { doubles::Record("GetDrawerSize"); }
void GetVersion(CONST_STRPTR path) {
    doubles::Record("GetVersion");
    doubles::LastArguments()["GetVersion"] = path;
}
void ExecuteCommand(LONG mode) {
    doubles::Record("ExecuteCommand");
    doubles::LastArguments()["ExecuteCommand"] = std::to_string(mode);
}
void OpenNewShellWindowHere(CONST_STRPTR path) {
    doubles::Record("OpenNewShellWindowHere");
    doubles::LastArguments()["OpenNewShellWindowHere"] = path;
}
