// The archive commands' own readers around libarchive, on any bytes: the
// LhA front end's member listing, and for every member the unpacker meets
// its path, where it would be written, the left-out rules, the mode it
// would get and its listing line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/memory_file.h"
#include "platform/commands/support/archive_input.h"
#include "platform/commands/support/archive_listing.h"
#include "platform/commands/support/latin1.h"
#include "platform/commands/support/left_out.h"
#include "platform/commands/support/lha_members.h"
#include "platform/commands/support/member_paths.h"

namespace {

// Enough members for every rule, and a bound for a damaged archive whose
// headers never end.
constexpr int kMostMembers = 256;

void LhaListing(const std::string& path) {
    std::vector<cmd::LhaMember> members;
    if (cmd::ListLhaMembers(path, members) != cmd::Listing::Ok) return;
    for (const std::string& member : cmd::MemberPathsOf(members)) {
        (void)cmd::MemberTarget(member, false);
        (void)cmd::MemberTarget(member, true);
        std::string latin1;
        (void)cmd::Utf8ToLatin1(member, latin1);
    }
}

void OneMember(archive* a, archive_entry* entry, const std::string& archiveName) {
    const std::string member = cmd::CleanMemberPath(cmd::MemberPath(a, entry, archiveName));
    cmd::ListingEntry listed;
    listed.path = member;
    listed.drawer = archive_entry_filetype(entry) == AE_IFDIR;
    if (archive_entry_size_is_set(entry)) listed.size = static_cast<uint64_t>(archive_entry_size(entry));
    listed.modified = archive_entry_mtime(entry);
    listed.mode = archive_entry_perm(entry);
    if (!member.empty()) (void)cmd::ListingLine(listed);
    (void)cmd::MemberTarget(member, true);
    const std::string target = cmd::MemberTarget(member, false);
    if (target.empty()) return;
    (void)cmd::LeftOutBecause(entry, target);
    (void)cmd::ExtractedMode(archive_entry_perm(entry), 022);
    if (const char* to = archive_entry_symlink(entry)) (void)cmd::LinkStaysInside(target, to);
}

void Members(const std::string& path) {
    std::string error;
    cmd::ArchiveHandle a = cmd::OpenArchive(path, "", error);
    if (!a) return;
    archive_entry* entry;
    int r, count = 0;
    while (count++ < kMostMembers && ((r = archive_read_next_header(a.get(), &entry)) == ARCHIVE_OK || r == ARCHIVE_WARN)) {
        (void)cmd::ClientName(a.get());
        OneMember(a.get(), entry, "fuzz.txt.gz");
        if (archive_read_data_skip(a.get()) != ARCHIVE_OK) break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = FuzzFileOf(data, size).path;
    LhaListing(path);
    Members(path);
    return 0;
}
