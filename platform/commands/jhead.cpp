// jhead: the host's jhead, placed in the Tools drawer where the program
// looks for it. Arguments, output and return code are jhead's own.
//
// It parses whatever picture is selected, so a picture that keeps it busy
// ends it: the alarm outlives the exec and ends jhead with a failure code.
#include <unistd.h>

#include "platform/commands/support/host_program.h"

namespace {
constexpr unsigned kSecondsAllowed = 20;
}

int main(int, char** argv) {
    alarm(kSecondsAllowed);
    return cmd::ExecHostProgram("jhead", "jhead", argv);
}
