// jpegtran: the host's jpegtran, placed in the Tools drawer where the
// program looks for it. Arguments, output and return code are jpegtran's own.
//
// It turns whatever picture is selected, so a picture that keeps it busy
// ends it: the alarm outlives the exec and ends jpegtran with a failure code.
#include <unistd.h>

#include "platform/commands/support/host_program.h"

namespace {
constexpr unsigned kSecondsAllowed = 60;
}

int main(int, char** argv) {
    alarm(kSecondsAllowed);
    return cmd::ExecHostProgram("jpegtran", "jpegtran", argv);
}
