// rx: runs a REXX program with Regina.
//   rx <script> [argument...]     a script file: host path, Amiga path, or a
//                                 name in the program's ARexx drawer or REXX:
//   rx "<one line of REXX>"       a program given as text
// Commands the program sends with ADDRESS reach the ARexx hosts of the
// running copies (see platform/rexx/interpreter.h).
// Return codes: the program's own (EXIT n), 10 when the script is not
// found, 20 when it cannot run.
#include <cstdio>
#include <string>

#include "platform/rexx/interpreter.h"
#include "platform/rexx/script_find.h"

namespace {

// A name that is no file but reads as REXX clauses is run as a program.
bool LooksLikeProgramText(const std::string& text) {
    return text.find_first_of(" ;('\"") != std::string::npos;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("Usage: rx <script> [argument...] | rx \"<REXX clauses>\"\n", stderr);
        return 10;
    }
    const std::string name = argv[1];
    std::string argument;
    for (int i = 2; i < argc; ++i) argument += (i > 2 ? " " : "") + std::string(argv[i]);

    rexx::RexxProgram program;
    program.path = rexx::FindScript(name, rexx::ProgramDrawerOfRx());
    if (program.path.empty()) {
        if (!LooksLikeProgramText(name)) {
            std::fprintf(stderr, "rx: cannot find script %s\n", name.c_str());
            return 10;
        }
        program.source = name;
    }
    std::string error;
    const int rc = rexx::RunRexxProgram(program, argument, error);
    if (rc < 0) {
        std::fprintf(stderr, "rx: %s\n", error.c_str());
        return 20;
    }
    return rc;
}
