/*
 * Turns AmigaDOS patterns into tokens once, then tests member paths against them. Parse comes
 * first and replaces earlier patterns; Matches accepts a member as soon as one pattern fits.
 * Patterns without wildcards also keep a case-sensitive form, and PreferExactSpelling, called
 * between the two with the archive's members, can switch a pattern to that form alone.
 */
#include "platform/commands/support/member_patterns.h"

#include "platform/commands/support/command_args.h"
#include "platform/dos/patterns.h"

namespace cmd {

bool MemberPatterns::Parse(const std::vector<std::string>& patterns, bool alsoFilePart) {
    parsed_.clear();
    for (const std::string& pattern : patterns) {
        // AmigaDOS asks for a token buffer of twice the pattern's length plus 2 bytes, so "#?"
        // gets 6.
        Parsed p{std::vector<char>(pattern.size() * 2 + 2), {}, alsoFilePart && pattern.find('/') == std::string::npos};
        const LONG wildcards = dos::ParsePatternNoCase(pattern.c_str(), p.tokens.data(), static_cast<LONG>(p.tokens.size()));
        if (wildcards < 0) {
            bad_ = pattern;
            return false;
        }
        if (wildcards == 0) {
            // At least 2 bytes even for an empty pattern, so exactTokens being non-empty is enough
            // to mark a pattern without wildcards.
            p.exactTokens.resize(p.tokens.size());
            dos::ParsePattern(pattern.c_str(), p.exactTokens.data(), static_cast<LONG>(p.exactTokens.size()));
        }
        parsed_.push_back(std::move(p));
    }
    return true;
}

bool MemberPatterns::Matches(const std::string& member) const {
    if (parsed_.empty())
        return true;
    std::string filePart(FilePart(member));
    for (const Parsed& p : parsed_) {
        // The file part is not tried here: once a member is spelled "Readme", that pattern takes
        // neither "README" nor "docs/Readme".
        if (p.exactOnly) {
            if (dos::MatchPattern(p.exactTokens.data(), member.c_str()))
                return true;
        } else if (dos::MatchPatternNoCase(p.tokens.data(), member.c_str()) ||
                   (p.againstFilePart && dos::MatchPatternNoCase(p.tokens.data(), filePart.c_str()))) {
            return true;
        }
    }
    return false;
}

bool MemberPatterns::HasPlainNames() const {
    for (const Parsed& p : parsed_)
        if (!p.exactTokens.empty())
            return true;
    return false;
}

void MemberPatterns::PreferExactSpelling(const std::vector<std::string>& members) {
    for (Parsed& p : parsed_) {
        if (p.exactTokens.empty())
            continue;
        for (const std::string& member : members)
            if (dos::MatchPattern(p.exactTokens.data(), member.c_str())) {
                // One exact hit settles it. Without one the pattern goes on ignoring case, so
                // "readme" still finds "README".
                p.exactOnly = true;
                break;
            }
    }
}

}  // namespace cmd
