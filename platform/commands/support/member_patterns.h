// AmigaDOS patterns naming archive members, matched without regard to case.
#pragma once

#include <string>
#include <vector>

namespace cmd {

class MemberPatterns {
public:
    // No patterns: every member matches. alsoFilePart: a pattern without
    // '/' also matches a member whose file part it matches. FALSE when a
    // pattern is malformed (badPattern names it).
    bool Parse(const std::vector<std::string>& patterns, bool alsoFilePart);
    bool Active() const { return !parsed_.empty(); }
    bool Matches(const std::string& member) const;
    const std::string& BadPattern() const { return bad_; }

private:
    struct Parsed {
        std::vector<char> tokens;
        bool againstFilePart;
    };
    std::vector<Parsed> parsed_;
    std::string bad_;
};

}  // namespace cmd
