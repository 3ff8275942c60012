// The LhA front end's command line, as the program writes it:
//   LhA [options] <letter> <archive> [names...] [destination]
// Options may stand anywhere before the archive: -q quiet, -r recurse, -T replace without
// asking, -x1 full paths, -x0/-x2 no paths, -0..-3 compression; others
// (such as -e) do nothing on this host. Letters: t test, e/x extract (e
// without paths unless -x1, x with them unless -x0/-x2), a/r/u/f add,
// d delete.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lha {

constexpr std::string_view kName = "LhA";

enum class PathMode { Default, Full, None };

struct Command {
    char letter = 0;
    std::string archive;
    std::vector<std::string> names;  // members or patterns (t, e, x, d), items (a, r, u, f)
    std::string destination;         // e, x
    bool quiet = false, overwrite = false;
    bool strongest = false;  // -3: -lh6-
    PathMode paths = PathMode::Default;
};

// FALSE, after saying why, on a malformed command line.
bool ParseCommand(int argc, char** argv, Command& c);

// FALSE, after saying so, when the host lacks tool.
bool ToolPresent(const std::string& tool);

// Runs jlha with verb on the archive (made when missing) and the names;
// nothing but the archive changes. FALSE, after saying why, when the
// changed archive could not take the old one's place.
bool RunJlha(const std::string& verb, const std::string& archive, const std::vector<std::string>& names, bool quiet);

int TestArchive(const Command& c);
int ExtractMembers(const Command& c);
int AddItems(const Command& c);
int DeleteMembers(const Command& c);

}  // namespace lha
