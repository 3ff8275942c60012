#include "platform/commands/support/archive_extract.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/commands/support/command_args.h"
#include "platform/commands/support/left_out.h"
#include "platform/commands/support/member_paths.h"
#include "platform/commands/support/replace_question.h"
#include "platform/commands/support/temporary_drawer.h"

namespace cmd {

bool EnterDestination(std::string_view command, const std::string& dest) {
    std::error_code ec;
    std::filesystem::create_directories(dest, ec);
    if (chdir(dest.c_str()) != 0) {
        Complain(command, dest + ": " + std::strerror(errno));
        return false;
    }
    return true;
}

namespace {

// A file that replaces one is written beside it and renamed over it once
// whole, so a full disk or a damaged member never costs the file it would
// replace: in a work drawer in the target's own drawer, so that the rename
// stays on one volume, and a reader of the drawer takes it away when this
// process was killed while writing it.
std::unique_ptr<TemporaryDrawer> WorkDrawerBeside(const std::string& target) {
    const std::filesystem::path drawer = std::filesystem::path(target).parent_path();
    return std::make_unique<TemporaryDrawer>(drawer.empty() ? "." : drawer, "part");
}

}  // namespace

Extractor::Extractor(std::string_view command, ExtractOptions options)
    : command_(command), o_(std::move(options)), disk_(archive_write_disk_new()), umask_(CurrentUmask()) {
    // Without ARCHIVE_EXTRACT_PERM, as tar for an ordinary user: the modes
    // of drawers that exist already stay the user's.
    archive_write_disk_set_options(disk_, ARCHIVE_EXTRACT_TIME | ARCHIVE_EXTRACT_SECURE_NODOTDOT |
                                              ARCHIVE_EXTRACT_SECURE_SYMLINKS | ARCHIVE_EXTRACT_SECURE_NOABSOLUTEPATHS);
    archive_write_disk_set_standard_lookup(disk_);
}

Extractor::~Extractor() { archive_write_free(disk_); }

int Extractor::Run(archive* a, const MemberPatterns& patterns) {
    archive_entry* entry;
    int r;
    while ((r = archive_read_next_header(a, &entry)) == ARCHIVE_OK || r == ARCHIVE_WARN) {
        if (ClientName(a).empty()) {
            Complain(command_, o_.archive + ": filetype is unknown");
            return kError;
        }
        std::string member = CleanMemberPath(MemberPath(a, entry, o_.archive));
        bool drawer = archive_entry_filetype(entry) == AE_IFDIR;
        if (member.empty() || !patterns.Matches(member) || (drawer && o_.notree))
            continue;
        ++matched_;
        extractOne(a, entry, member);
    }
    if (r != ARCHIVE_EOF) {
        Complain(command_, std::string("reading the archive failed: ") + archive_error_string(a));
        return kError;
    }
    if (patterns.Active() && matched_ == 0) {
        Complain(command_, "no member matches");
        return kError;
    }
    return failed_ ? kError : kOk;
}

// Names the member that was not written and why; the run fails.
void Extractor::fail(const std::string& member, std::string_view why) {
    NoteLeftOut(command_, member, why);
    failed_ = true;
}

void Extractor::extractOne(archive* a, archive_entry* entry, const std::string& member) {
    const std::string target = MemberTarget(member, o_.notree);
    if (target.empty())
        return fail(member, kPathLeaves);
    if (const char* why = LeftOutBecause(entry, target)) {
        NoteLeftOut(command_, member, why);
        return;
    }
    archive_entry_set_perm(entry, ExtractedMode(archive_entry_perm(entry), umask_));
    if (const char* link = archive_entry_hardlink(entry))
        archive_entry_set_hardlink(entry, MemberTarget(CleanMemberPath(link), o_.notree).c_str());
    struct stat st;
    bool exists = archive_entry_filetype(entry) != AE_IFDIR && lstat(target.c_str(), &st) == 0;
    if (exists && !MayReplace(target, o_.overwrite, o_.quiet))
        return;
    bool regular = archive_entry_filetype(entry) == AE_IFREG && !archive_entry_hardlink(entry);
    std::unique_ptr<TemporaryDrawer> beside;
    if (exists && regular && (beside = WorkDrawerBeside(target))->path().empty()) {
        Complain(command_, member + ": no work drawer can be made beside it");
        failed_ = true;
        return;
    }
    const std::string written = beside ? (beside->path() / "part").string() : target;
    archive_entry_set_pathname(entry, written.c_str());
    if (archive_write_header(disk_, entry) != ARCHIVE_OK || !copyData(a) ||
        archive_write_finish_entry(disk_) != ARCHIVE_OK) {
        fail(member, errorText(a));
        // A member that could not be written whole (a wrong password, a
        // damaged archive, a full disk) leaves no partial file behind.
        if (written != target || (!exists && archive_entry_filetype(entry) == AE_IFREG))
            unlink(written.c_str());
        return;
    }
    if (written != target && rename(written.c_str(), target.c_str()) != 0) {
        fail(member, std::strerror(errno));
        unlink(written.c_str());
        return;
    }
    if (!o_.quiet)
        std::printf("%s\n", member.c_str());
}

bool Extractor::copyData(archive* a) {
    const void* block;
    size_t size;
    la_int64_t offset;
    int r;
    while ((r = archive_read_data_block(a, &block, &size, &offset)) == ARCHIVE_OK)
        if (archive_write_data_block(disk_, block, size, offset) != ARCHIVE_OK)
            return false;
    readFailed_ = r != ARCHIVE_EOF;
    return !readFailed_;
}

std::string Extractor::errorText(archive* a) {
    const char* text = readFailed_ ? archive_error_string(a) : archive_error_string(disk_);
    readFailed_ = false;
    return text ? text : "not written";
}

}  // namespace cmd
