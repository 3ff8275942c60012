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
    // A pattern without wildcards that some member of the archive spells
    // exactly names that member alone: not the other members whose names
    // differ only in case, nor members of the same name in other drawers.
    void PreferExactSpelling(const std::vector<std::string>& members);
    // TRUE when PreferExactSpelling can change what matches.
    bool HasPlainNames() const;
    const std::string& BadPattern() const { return bad_; }

private:
    struct Parsed {
        std::vector<char> tokens;
        std::vector<char> exactTokens;  // empty unless the pattern has no wildcards
        bool againstFilePart;
        bool exactOnly = false;
    };
    std::vector<Parsed> parsed_;
    std::string bad_;
};

}  // namespace cmd
