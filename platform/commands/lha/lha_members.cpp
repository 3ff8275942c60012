/*
 * Turns an archive into a member list with a verdict, and a verdict into a message and return
 * code. File type and size are settled before libarchive opens anything. After that the headers
 * are walked, and the status that ends the walk decides between a whole and a damaged archive.
 */
#include "platform/commands/lha/lha_members.h"

#include <sys/stat.h>

#include "platform/commands/lha/lha_command.h"
#include "platform/commands/support/archive_input.h"
#include "platform/commands/support/command_args.h"

namespace lha {

Listing ListMembers(const std::string& archive, std::vector<Member>& out) {
    out.clear();
    struct stat st;
    if (stat(archive.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return Listing::Missing;
    // Goes by size alone: 0 or 1 byte is an empty archive, 2 bytes go on to libarchive.
    if (st.st_size <= 1)
        return Listing::Ok;
    std::string error;
    cmd::ArchiveHandle a = cmd::OpenArchive(archive, "", error);
    if (!a)
        return Listing::Missing;
    archive_entry* entry;
    int r;
    while ((r = archive_read_next_header(a.get(), &entry)) == ARCHIVE_OK || r == ARCHIVE_WARN) {
        // OpenArchive accepts other formats too, and the format is known only once a header is
        // read.
        if ((archive_format(a.get()) & ARCHIVE_FORMAT_BASE_MASK) != ARCHIVE_FORMAT_LHA)
            return Listing::NotLha;
        Member m{cmd::MemberPath(a.get(), entry, archive), archive_entry_filetype(entry) == AE_IFDIR};
        if (m.drawer && !m.path.ends_with('/'))
            m.path += '/';
        out.push_back(std::move(m));
    }
    // A fatal error before the first member means NotLha; after three members it means Damaged,
    // and out keeps those three.
    if (r == ARCHIVE_FATAL && out.empty())
        return Listing::NotLha;
    return r == ARCHIVE_EOF ? Listing::Ok : Listing::Damaged;
}

int ComplainAbout(Listing result, const std::string& archive) {
    switch (result) {
    case Listing::Ok: return cmd::kOk;
    case Listing::Missing: cmd::Complain(kName, archive + ": object not found"); return cmd::kFail;
    case Listing::NotLha: cmd::Complain(kName, archive + ": not an LhA archive"); return cmd::kError;
    case Listing::Damaged: cmd::Complain(kName, archive + ": archive is damaged"); return cmd::kError;
    }
    return cmd::kError;
}

}  // namespace lha
