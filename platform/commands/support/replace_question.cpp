/*
 * Settles whether an existing file is replaced: overwrite wins over quiet, quiet alone means no,
 * and otherwise the user's answer decides.
 */
#include "platform/commands/support/replace_question.h"

#include <cstdio>
#include <iostream>

#include "platform/commands/support/command_args.h"

namespace cmd {

bool MayReplace(const std::string& target, bool overwrite, bool quiet) {
    if (overwrite)
        return true;
    if (quiet)
        return false;
    std::printf("%s already exists. Overwrite? (y/N) ", target.c_str());
    // The prompt has no line end, so it is flushed to show before the wait for input.
    std::fflush(stdout);
    std::string answer;
    if (!std::getline(std::cin, answer))
        answer.clear();
    bool yes = answer == "y" || answer == "Y" || KeywordIs(answer, "yes");
    if (!yes)
        std::printf("%s kept\n", target.c_str());
    return yes;
}

}  // namespace cmd
