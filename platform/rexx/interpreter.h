// Runs a REXX program with Regina, as the `rx` command does. Commands to
// any environment other than the shell's ("COMMAND", "SYSTEM") go to the
// ARexx host of that exact name: RC is set from its answer, and RESULT
// too while OPTIONS RESULTS is in force. A host that does not exist or
// does not answer gives RC 10 and a line on standard error. SHOW('P'
// [, name]) lists or tests the live public ports; GETENV(name) reads a
// variable of ENV:.
#pragma once

#include <string>

namespace rexx {

struct RexxProgram {
    std::string path;    // the script file (absolute), or
    std::string source;  // a program given as text, named `path` for messages
};

// The program's return code (EXIT n), or -1 when it could not run (`error`
// says why).
int RunRexxProgram(const RexxProgram& program, const std::string& argument, std::string& error);

// The source with OPTIONS [NO]RESULTS clauses followed by a call that tells
// the host link; line numbers stay as they are.
std::string MarkResultOptions(const std::string& source);

}  // namespace rexx
