// rx: runs a REXX program with Regina.
//   rx <script> [argument...]     a script file: host path, Amiga path, or a
//                                 name in the program's ARexx drawer or REXX:
//   rx "<one line of REXX>"       a program given as text
// Commands the program sends with ADDRESS reach the ARexx hosts of the
// running copies (see platform/rexx/interpreter.h).
// Return codes: the program's own (EXIT n), 10 when the script is not
// found, 20 when it cannot run. SIGINT, SIGTERM and SIGHUP end rx at once,
// even while a host has not answered yet.
#include <pthread.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <thread>

#include "platform/rexx/interpreter.h"
#include "platform/rexx/script_find.h"

namespace {

// A name that is no file but reads as REXX clauses is run as a program.
bool LooksLikeProgramText(const std::string& text) {
    return text.find_first_of(" ;('\"") != std::string::npos;
}

// Regina takes the stop signals for its HALT condition, which it looks at
// only between clauses, so a script waiting for a host's answer would never
// end. One thread of our own takes them instead and ends rx by the same
// signal: the host sees the connection close and the shell sees why.
void EndOnStopSignals() {
    sigset_t stops;
    sigemptyset(&stops);
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&stops, sig);
    if (pthread_sigmask(SIG_BLOCK, &stops, nullptr) != 0) return;
    std::thread([stops] {
        int sig = 0;
        if (sigwait(&stops, &sig) != 0) return;
        static constexpr char kNote[] = "rx: stopped; a command still waiting for its host is given up\n";
        [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, kNote, sizeof kNote - 1);
        std::signal(sig, SIG_DFL);
        pthread_sigmask(SIG_UNBLOCK, &stops, nullptr);
        ::raise(sig);
    }).detach();
}

}  // namespace

int main(int argc, char** argv) {
    EndOnStopSignals();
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
