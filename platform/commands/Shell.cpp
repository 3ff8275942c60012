// Shell: the host's terminal emulator in the current directory, standing in
// for the Shell and CLI windows. Its arguments (the window, stack and
// start-up script of a CLI) have no host meaning and are not used.
// The terminal is $ORVANE_TERMINAL, else x-terminal-emulator, $TERMINAL or
// a common terminal found on the PATH. Return code 20: none could be started.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kFail = 20;

std::vector<std::string> Candidates() {
    std::vector<std::string> names;
    for (const char* variable : {"ORVANE_TERMINAL"})
        if (const char* v = std::getenv(variable); v && *v) return {v};
    names.push_back("x-terminal-emulator");
    if (const char* v = std::getenv("TERMINAL"); v && *v) names.push_back(v);
    for (const char* n : {"gnome-terminal", "konsole", "xfce4-terminal", "lxterminal", "mate-terminal", "xterm"})
        names.push_back(n);
    return names;
}

}  // namespace

int main() {
    for (const std::string& name : Candidates()) {
        char* argv[] = {const_cast<char*>(name.c_str()), nullptr};
        ::execvp(argv[0], argv);  // returns only when it could not start
    }
    std::fprintf(stderr, "Shell: no terminal emulator found\n");
    return kFail;
}
