/*
 * Small text helpers that share no state: a comparison blind to ASCII case, a one-line complaint
 * on standard error, and a cut at the last slash that returns a view into the caller's text.
 */
#include "platform/commands/support/command_args.h"

#include <cstdio>

namespace cmd {

bool KeywordIs(std::string_view word, std::string_view keyword) {
    if (word.size() != keyword.size())
        return false;
    for (size_t i = 0; i < word.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(word[i]) != lower(keyword[i]))
            return false;
    }
    return true;
}

void Complain(std::string_view command, std::string_view text) {
    // A string_view need not end in a null, so each text is printed by its length.
    std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(command.size()), command.data(),
                 static_cast<int>(text.size()), text.data());
}

std::string_view FilePart(std::string_view path) {
    size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace cmd
