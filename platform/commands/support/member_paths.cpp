/*
 * Judges member paths and link targets as text alone, without touching the disk. Both public
 * functions work on the parts PartsOf yields, where "a//b/./c" counts as a, b, c. A leading slash
 * is lost there too, so each tests for an absolute path first.
 */
#include "platform/commands/support/member_paths.h"

#include <vector>

namespace cmd {

namespace {

// The parts between slashes, empty ones and "." left out.
std::vector<std::string_view> PartsOf(std::string_view path) {
    std::vector<std::string_view> parts;
    size_t pos = 0;
    while (pos <= path.size()) {
        size_t slash = path.find('/', pos);
        std::string_view part = path.substr(pos, slash == std::string_view::npos ? std::string_view::npos : slash - pos);
        // Going one past the end is what stops the loop, since pos == size() still enters it.
        pos = slash == std::string_view::npos ? path.size() + 1 : slash + 1;
        if (!part.empty() && part != ".")
            parts.push_back(part);
    }
    return parts;
}

}  // namespace

std::string MemberTarget(std::string_view member, bool notree) {
    if (member.empty() || member.front() == '/')
        return {};
    std::vector<std::string_view> parts = PartsOf(member);
    for (std::string_view part : parts)
        if (part == "..")
            return {};
    if (parts.empty())
        return {};
    // The ".." test came first, so "../x" is refused even though only "x" would be used here.
    if (notree)
        return std::string(parts.back());
    std::string out;
    for (std::string_view part : parts) {
        if (!out.empty())
            out += '/';
        out += part;
    }
    return out;
}

bool LinkStaysInside(std::string_view linkAt, std::string_view target) {
    if (target.empty() || target.front() == '/')
        return false;
    size_t ups = 0;
    bool named = false;
    for (std::string_view part : PartsOf(target)) {
        if (part != "..")
            named = true;
        else if (named)
            return false;
        else
            ++ups;
    }
    // The link's own name is one of its parts: a link at a/b/l has three and may climb two
    // drawers, so "../../x" passes and "../../../x" does not.
    return ups < PartsOf(linkAt).size();
}

}  // namespace cmd
