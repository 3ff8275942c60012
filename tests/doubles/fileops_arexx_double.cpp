// Stand-ins for what ARexx commands use of the file operations besides the
// operations themselves: the append switch of cut and copy, and the check
// of a new name (every name passes).
#include <string>

#include "doubles/doubles.h"
#include "fileops/fileops_globals.h"
#include "fileops/new_names.h"

UWORD CCP_Append = 0;

LONG NewNameFault(const std::string& name, size_t) {
    doubles::Record("NewNameFault");
    doubles::LastArguments()["NewNameFault"] = name;
    return 0;
}
std::string NewNameFaultText(LONG) { return ""; }
