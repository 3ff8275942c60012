// The members of an LhA archive, read through libarchive.
#pragma once

#include <string>
#include <vector>

namespace lha {

struct Member {
    std::string path;  // UTF-8; a drawer's ends in '/'
    bool drawer = false;
};

enum class Listing { Ok, Missing, NotLha, Damaged };

// Reads the members of archive; an archive that jlha emptied (its end mark
// alone) has none.
Listing ListMembers(const std::string& archive, std::vector<Member>& out);

// Says what a listing other than Ok means; the return code for it.
int ComplainAbout(Listing result, const std::string& archive);

}  // namespace lha
