// Testing (lhasa) and deleting members (jlha). jlha ends with 0 whatever
// happened, so what it did is read back from the archive.
#include <set>

#include "platform/commands/lha/lha_command.h"
#include "platform/commands/support/command_args.h"
#include "platform/commands/support/host_program.h"
#include "platform/commands/support/lha_members.h"
#include "platform/commands/support/member_patterns.h"

namespace lha {

// The listing settles first what kind of file this is. Damaged is let through on purpose, so that
// lhasa's exit code gives the verdict there too.
int TestArchive(const Command& c) {
    std::vector<cmd::LhaMember> members;
    // lhasa passes anything that is no LhA archive at all as sound.
    if (cmd::Listing l = cmd::ListLhaMembers(c.archive, members); l != cmd::Listing::Ok && l != cmd::Listing::Damaged)
        return cmd::ComplainAbout(kName, l, c.archive);
    if (!ToolPresent("lhasa"))
        return cmd::kFail;
    if (cmd::RunAndWait({"lhasa", c.quiet ? "tq" : "t", c.archive}, c.quiet) != 0) {
        cmd::Complain(kName, c.archive + ": test failed");
        return cmd::kError;
    }
    return cmd::kOk;
}

// Expands the patterns to the stored paths, hands those to jlha, then lists the archive again and
// compares. The paths are copied into doomed before the run because the second listing reuses
// members.
int DeleteMembers(const Command& c) {
    cmd::MemberPatterns patterns;
    // No names at all is an error here, while ExtractMembers takes that as the whole archive.
    if (c.names.empty() || !patterns.Parse(c.names, false)) {
        cmd::Complain(kName, c.names.empty() ? "required argument missing: the members" : patterns.BadPattern() + ": bad pattern");
        return cmd::kError;
    }
    std::vector<cmd::LhaMember> members;
    if (cmd::Listing l = cmd::ListLhaMembers(c.archive, members); l != cmd::Listing::Ok)
        return cmd::ComplainAbout(kName, l, c.archive);
    // Needs the listed paths, so it stands after the listing and before the first Matches.
    patterns.PreferExactSpelling(cmd::MemberPathsOf(members));
    std::vector<std::string> doomed;
    for (const cmd::LhaMember& m : members)
        if (patterns.Matches(m.path))
            doomed.push_back(m.path);
    // Ends before RunJlha, so a pattern that matches nothing leaves the archive as it was.
    if (doomed.empty()) {
        cmd::Complain(kName, "no member matches");
        return cmd::kError;
    }
    if (!ToolPresent("jlha"))
        return cmd::kFail;
    if (!RunJlha("dq", c.archive, doomed, c.quiet))
        return cmd::kError;
    if (cmd::ListLhaMembers(c.archive, members) != cmd::Listing::Ok) {
        cmd::Complain(kName, c.archive + ": archive is damaged");
        return cmd::kError;
    }
    std::set<std::string> left;
    for (const cmd::LhaMember& m : members)
        left.insert(m.path);
    int rc = cmd::kOk;
    // With a and b doomed and only b still listed, b is named and the result is kError, although a
    // is gone.
    for (const std::string& path : doomed)
        if (left.contains(path)) {
            cmd::Complain(kName, path + ": not deleted");
            rc = cmd::kError;
        }
    return rc;
}

}  // namespace lha
