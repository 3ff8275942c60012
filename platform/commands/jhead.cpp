// jhead: the host's jhead, placed in the Tools drawer where the program
// looks for it. Arguments, output and return code are jhead's own.
#include "platform/commands/support/host_program.h"

int main(int, char** argv) { return cmd::ExecHostProgram("jhead", "jhead", argv); }
