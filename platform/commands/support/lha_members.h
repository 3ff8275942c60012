// The members of an LhA archive, read through libarchive.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cmd {

struct LhaMember {
    std::string path;  // UTF-8; a drawer's ends in '/'
    bool drawer = false;
};

enum class Listing { Ok, Missing, NotLha, Damaged };

// Reads the members of archive; an archive that jlha emptied (its end mark
// alone) has none.
Listing ListLhaMembers(const std::string& archive, std::vector<LhaMember>& out);

// The members' paths, a drawer's with its '/'.
std::vector<std::string> MemberPathsOf(const std::vector<LhaMember>& members);

// Says (as command) what a listing other than Ok means; the return code for it.
int ComplainAbout(std::string_view command, Listing result, const std::string& archive);

}  // namespace cmd
