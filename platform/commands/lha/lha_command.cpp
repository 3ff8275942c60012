#include "platform/commands/lha/lha_command.h"

#include <sys/stat.h>

#include <cstdio>

#include "platform/commands/support/command_args.h"
#include "platform/commands/support/host_program.h"

namespace lha {

namespace {

// FALSE for an option word this front end does not know at all.
bool applyOption(std::string_view option, Command& c) {
    if (option == "-q") {
        c.quiet = true;
    } else if (option == "-T") {
        c.overwrite = true;
    } else if (option == "-x" || option == "-x1") {
        c.paths = PathMode::Full;
    } else if (option == "-x0" || option == "-x2") {
        c.paths = PathMode::None;
    } else if (option == "-3") {
        c.strongest = true;
    } else if (option == "-0" || option == "-1" || option == "-2" || option == "-r") {
        // jlha writes -lh5- for the lower levels and always takes drawers whole.
    } else {
        return false;
    }
    return true;
}

bool isDrawer(const std::string& host) {
    struct stat st;
    return stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

bool ToolPresent(const std::string& tool) {
    if (!cmd::FindHostProgram(tool).empty())
        return true;
    cmd::Complain(kName, tool + " is not installed on this host");
    return false;
}

bool ParseCommand(int argc, char** argv, Command& c) {
    std::vector<std::string> words;
    std::vector<std::string> ignored;
    for (int i = 1; i < argc; ++i) {
        std::string_view word = argv[i];
        // After the archive every word is a name: a file may begin with '-'.
        if (word.size() > 1 && word[0] == '-' && words.empty()) {
            if (!applyOption(word, c))
                ignored.emplace_back(word);
        } else if (c.letter == 0 && word.size() == 1) {
            c.letter = static_cast<char>(std::tolower(static_cast<unsigned char>(word[0])));
        } else if (c.letter == 0) {
            cmd::Complain(kName, std::string(word) + ": unknown command");
            return false;
        } else {
            words.emplace_back(word);
        }
    }
    if (!c.quiet)
        for (const std::string& option : ignored)
            std::printf("Option %s has no effect on this host\n", option.c_str());
    if (std::string_view("texaurfd").find(c.letter) == std::string_view::npos || c.letter == 0) {
        cmd::Complain(kName, "required argument missing: the command (t, e, x, a, r, u, f or d)");
        return false;
    }
    if (words.empty()) {
        cmd::Complain(kName, "required argument missing: the archive");
        return false;
    }
    c.archive = words.front();
    c.names.assign(words.begin() + 1, words.end());
    // The destination of an extraction is the last word when it names a
    // drawer and is not the only name, or when it ends in '/'.
    if ((c.letter == 'e' || c.letter == 'x') && !c.names.empty()) {
        const std::string& last = c.names.back();
        if ((c.names.size() > 1 || isDrawer(last) || last.ends_with('/')) && last.starts_with('/')) {
            c.destination = last;
            c.names.pop_back();
        }
    }
    if (c.destination.empty())
        c.destination.push_back('.');  // not = ".": GCC 12 warns falsely of an overlap there
    if (c.paths == PathMode::Default)
        c.paths = c.letter == 'x' ? PathMode::Full : PathMode::None;
    return true;
}

}  // namespace lha
