// Extracting: lhasa unpacks the whole archive into a hidden drawer inside
// the destination; the members asked for are then moved into place under
// UTF-8 names (the archive's are ISO-8859-1), with or without their paths,
// replacing an existing file only when allowed, and leaving out the kinds
// support/left_out.h names.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <system_error>

#include "platform/commands/lha/lha_command.h"
#include "platform/commands/support/command_args.h"
#include "platform/commands/support/host_program.h"
#include "platform/commands/support/latin1.h"
#include "platform/commands/support/left_out.h"
#include "platform/commands/support/lha_members.h"
#include "platform/commands/support/member_paths.h"
#include "platform/commands/support/member_patterns.h"
#include "platform/commands/support/replace_question.h"
#include "platform/commands/support/temporary_drawer.h"

namespace fs = std::filesystem;

namespace lha {

namespace {

// lhasa quietly rewrites a member path that would leave its drawer, so
// such an archive is refused as a whole before anything is written.
bool allMembersStayInside(const std::vector<cmd::LhaMember>& members) {
    bool inside = true;
    for (const cmd::LhaMember& m : members)
        if (cmd::MemberTarget(m.path, false).empty()) {
            cmd::NoteLeftOut(kName, m.path, "path leaves the destination, nothing of the archive extracted");
            inside = false;
        }
    return inside;
}

// The staged path relative to the staging drawer, as UTF-8 ("a/b").
std::string memberName(const fs::path& relative) {
    std::string name;
    for (const fs::path& part : relative) {
        if (!name.empty())
            name += '/';
        name += cmd::HostNameAsUtf8(part.string());
    }
    return name;
}

// The names lhasa is to unpack: only the members asked for, so that one
// member of an archive of thousands does not cost unpacking all of them.
// lhasa compares the stored bytes (ISO-8859-1 as jlha writes them) with '*'
// and '?' as wildcards, so it may unpack a few more; the mover takes only the
// members asked for. Empty: unpack everything (nothing asked for, or too
// many names for one command line).
std::vector<std::string> lhasaNames(const std::vector<cmd::LhaMember>& members, const cmd::MemberPatterns& patterns) {
    constexpr size_t kMostBytes = 64 * 1024;
    std::vector<std::string> names;
    if (!patterns.Active())
        return names;
    size_t bytes = 0;
    for (const cmd::LhaMember& m : members) {
        if (!patterns.Matches(m.path))
            continue;
        names.push_back(m.path);
        std::string latin1;
        if (cmd::Utf8ToLatin1(m.path, latin1) && latin1 != m.path)
            names.push_back(latin1);
        bytes += m.path.size() + latin1.size() + 2;
        if (bytes > kMostBytes)
            return {};
    }
    return names;
}

class Mover {
public:
    Mover(const Command& c, const cmd::MemberPatterns& patterns) : c_(c), patterns_(patterns) {}

    // Moves every wanted member out of staging; FALSE when one failed.
    bool moveAll(const fs::path& staging) {
        std::vector<fs::path> staged;
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(staging, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec))
            staged.push_back(it->path());
        std::sort(staged.begin(), staged.end());
        for (const fs::path& from : staged)
            moveOne(from, memberName(from.lexically_relative(staging)), fs::is_directory(fs::symlink_status(from)));
        return ok_;
    }
    int matched() const { return matched_; }

private:
    void moveOne(const fs::path& from, const std::string& name, bool drawer) {
        if (!patterns_.Matches(drawer ? name + "/" : name) || (drawer && c_.paths == PathMode::None))
            return;
        ++matched_;
        std::string relative = cmd::MemberTarget(name, c_.paths == PathMode::None);
        if (passesALink(relative))
            return fail(name, "path leaves the destination through a link, not extracted");
        fs::path target = fs::path(c_.destination) / relative;
        std::error_code ec;
        if (drawer) {
            fs::create_directories(target, ec);
            return;
        }
        if (const char* why = cmd::LeftOutBecause(from, relative)) {
            cmd::NoteLeftOut(kName, name, why);
            return;
        }
        if (!cmd::MakeOwnPlainFile(from))
            return fail(name, "cannot be made this user's, not extracted");
        fs::create_directories(target.parent_path(), ec);
        if (fs::exists(fs::symlink_status(target)) && !cmd::MayReplace(target.string(), c_.overwrite, c_.quiet))
            return;
        fs::rename(from, target, ec);
        if (ec)
            fail(name, ec.message());
        else if (!c_.quiet)
            std::printf("%s\n", target.c_str());
    }

    // Names the member that was not written and why; the run fails.
    void fail(const std::string& name, const std::string& why) {
        cmd::NoteLeftOut(kName, name, why);
        ok_ = false;
    }

    // A link on the way to the member, already in the destination, could
    // lead anywhere; the last part is replaced, not followed.
    bool passesALink(const std::string& relative) const {
        fs::path drawer(c_.destination);
        fs::path parts(relative);
        for (auto it = parts.begin(); it != parts.end() && std::next(it) != parts.end(); ++it) {
            drawer /= *it;
            if (fs::is_symlink(fs::symlink_status(drawer)))
                return true;
        }
        return false;
    }

    const Command& c_;
    const cmd::MemberPatterns& patterns_;
    int matched_ = 0;
    bool ok_ = true;
};

}  // namespace

int ExtractMembers(const Command& c) {
    cmd::MemberPatterns patterns;
    if (!patterns.Parse(c.names, false)) {
        cmd::Complain(kName, patterns.BadPattern() + ": bad pattern");
        return cmd::kError;
    }
    std::vector<cmd::LhaMember> members;
    if (cmd::Listing l = cmd::ListLhaMembers(c.archive, members); l != cmd::Listing::Ok)
        return cmd::ComplainAbout(kName, l, c.archive);
    if (!allMembersStayInside(members))
        return cmd::kError;
    patterns.PreferExactSpelling(cmd::MemberPathsOf(members));
    if (!ToolPresent("lhasa"))
        return cmd::kFail;
    cmd::TemporaryDrawer staging(c.destination, "LhA");
    if (staging.path().empty()) {
        cmd::Complain(kName, c.destination + ": cannot write there");
        return cmd::kFail;
    }
    std::vector<std::string> lhasa = {"lhasa", "xqfw=" + staging.path().string(), c.archive};
    const std::vector<std::string> names = lhasaNames(members, patterns);
    lhasa.insert(lhasa.end(), names.begin(), names.end());
    if (cmd::RunAndWait(lhasa, true) != 0) {
        cmd::Complain(kName, c.archive + ": archive is damaged, nothing extracted");
        return cmd::kError;
    }
    Mover mover(c, patterns);
    bool ok = mover.moveAll(staging.path());
    if (patterns.Active() && mover.matched() == 0) {
        cmd::Complain(kName, "no member matches");
        return cmd::kError;
    }
    return ok ? cmd::kOk : cmd::kError;
}

}  // namespace lha
