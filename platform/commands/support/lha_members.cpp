/*
 * Lists an archive's members through libarchive and turns the outcome into a message and a return
 * code. ListLhaMembers refills out and returns a Listing, which ComplainAbout maps to kOk, kError
 * or kFail. MemberPathsOf copies the paths alone from the same list.
 */
#include "platform/commands/support/lha_members.h"

#include <sys/stat.h>

#include "platform/commands/support/archive_input.h"
#include "platform/commands/support/command_args.h"

namespace cmd {

Listing ListLhaMembers(const std::string& archive, std::vector<LhaMember>& out) {
    out.clear();
    struct stat st;
    if (stat(archive.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return Listing::Missing;
    // A file of one byte or none has no room for a member header, so it is settled as an empty
    // list before libarchive judges its format.
    if (st.st_size <= 1)
        return Listing::Ok;
    std::string error;
    ArchiveHandle a = OpenArchive(archive, "", error);
    if (!a)
        return Listing::Missing;
    archive_entry* entry;
    int r;
    while ((r = archive_read_next_header(a.get(), &entry)) == ARCHIVE_OK || r == ARCHIVE_WARN) {
        // The format is known only once a header has been read, hence the test inside the loop.
        if ((archive_format(a.get()) & ARCHIVE_FORMAT_BASE_MASK) != ARCHIVE_FORMAT_LHA)
            return Listing::NotLha;
        LhaMember m{MemberPath(a.get(), entry, archive), archive_entry_filetype(entry) == AE_IFDIR};
        // Adds the drawer's '/' without doubling one that is already there.
        if (m.drawer && !m.path.ends_with('/'))
            m.path += '/';
        out.push_back(std::move(m));
    }
    // A fatal error before the first member means that nothing was recognised. After one it means
    // damage, and the members read so far stay in out.
    if (r == ARCHIVE_FATAL && out.empty())
        return Listing::NotLha;
    return r == ARCHIVE_EOF ? Listing::Ok : Listing::Damaged;
}

std::vector<std::string> MemberPathsOf(const std::vector<LhaMember>& members) {
    std::vector<std::string> paths;
    paths.reserve(members.size());
    for (const LhaMember& m : members)
        paths.push_back(m.path);
    return paths;
}

int ComplainAbout(std::string_view command, Listing result, const std::string& archive) {
    switch (result) {
    case Listing::Ok: return kOk;
    case Listing::Missing: Complain(command, archive + ": object not found"); return kFail;
    case Listing::NotLha: Complain(command, archive + ": not an LhA archive"); return kError;
    case Listing::Damaged: Complain(command, archive + ": archive is damaged"); return kError;
    }
    return kError;
}

}  // namespace cmd
