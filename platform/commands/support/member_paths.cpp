#include "platform/commands/support/member_paths.h"

#include <vector>

namespace cmd {

std::string MemberTarget(std::string_view member, bool notree) {
    if (member.empty() || member.front() == '/')
        return {};
    std::vector<std::string_view> parts;
    size_t pos = 0;
    while (pos <= member.size()) {
        size_t slash = member.find('/', pos);
        std::string_view part = member.substr(pos, slash == std::string_view::npos ? std::string_view::npos : slash - pos);
        pos = slash == std::string_view::npos ? member.size() + 1 : slash + 1;
        if (part == "..")
            return {};
        if (!part.empty() && part != ".")
            parts.push_back(part);
    }
    if (parts.empty())
        return {};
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

}  // namespace cmd
