// jpegtran: the host's jpegtran, placed in the Tools drawer where the
// program looks for it. Arguments, output and return code are jpegtran's own.
#include "platform/commands/support/host_program.h"

int main(int, char** argv) { return cmd::ExecHostProgram("jpegtran", "jpegtran", argv); }
