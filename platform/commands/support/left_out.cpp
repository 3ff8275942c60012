/*
 * Decides which members an extraction leaves out, reports them, and settles mode and owner of
 * staged files. The two LeftOutBecause overloads judge a libarchive entry or an object already on
 * disk, and share LinkLeftOutBecause for symbolic links. The reason they return is static text
 * that nobody frees and that NoteLeftOut can take as its why.
 */
#include "platform/commands/support/left_out.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "platform/commands/support/archive_input.h"
#include "platform/commands/support/command_args.h"
#include "platform/commands/support/member_paths.h"

namespace cmd {

namespace {

constexpr char kListVariable[] = "ORVANE_LEFT_OUT";
constexpr char kLinkOut[] = "link leads outside the destination, not extracted";
constexpr char kHardLinkOut[] = "hard link to a path outside the destination, not extracted";
constexpr char kOtherKind[] = "neither file, drawer nor link, not extracted";

const char* LinkLeftOutBecause(const std::string& target, const std::string& linkTo) {
    return LinkStaysInside(target, linkTo) ? nullptr : kLinkOut;
}

}  // namespace

const char* LeftOutBecause(archive_entry* entry, const std::string& target) {
    // Asked before the file type, because a hard link can carry the type of a regular file and
    // would pass below. Its target is a member path, so MemberTarget judges it: "../x" and "/x"
    // both give an empty result and are refused.
    if (const char* to = archive_entry_hardlink(entry))
        return MemberTarget(CleanMemberPath(to), false).empty() ? kHardLinkOut : nullptr;
    switch (archive_entry_filetype(entry)) {
    case AE_IFREG:
    case AE_IFDIR:
        return nullptr;
    case AE_IFLNK: {
        const char* to = archive_entry_symlink(entry);
        // A link without a target cannot be shown to stay inside, so it counts as leading out.
        return to ? LinkLeftOutBecause(target, to) : kLinkOut;
    }
    default:
        return kOtherKind;
    }
}

const char* LeftOutBecause(const std::filesystem::path& staged, const std::string& target) {
    std::error_code ec;
    // symlink_status does not follow links, so a link is judged as itself and not as what it
    // points to. If the query fails, no kind matches and the object is left out.
    const std::filesystem::file_status status = std::filesystem::symlink_status(staged, ec);
    if (std::filesystem::is_regular_file(status) || std::filesystem::is_directory(status))
        return nullptr;
    // An unreadable link gives an empty target, which LinkStaysInside refuses.
    if (std::filesystem::is_symlink(status))
        return LinkLeftOutBecause(target, std::filesystem::read_symlink(staged, ec).string());
    return kOtherKind;
}

void NoteLeftOut(std::string_view command, const std::string& member, std::string_view why) {
    std::string line = member;
    for (char& c : line)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = '?';
    line += ": ";
    line += why;
    Complain(command, line);
    const char* list = std::getenv(kListVariable);
    if (!list || !*list)
        return;
    // Opened for appending, so that earlier entries in the list stay.
    if (FILE* file = std::fopen(list, "a")) {
        std::fprintf(file, "%s\n", line.c_str());
        std::fclose(file);
    }
}

// With umask 022, a stored 06755 and a stored 01777 both become 0755.
mode_t ExtractedMode(mode_t stored, mode_t umask) { return stored & 0777 & ~umask; }

mode_t CurrentUmask() {
    // umask() tells the old mask only by setting a new one, so the second call puts it straight
    // back.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

bool MakeOwnPlainFile(const std::filesystem::path& staged) {
    struct stat st;
    if (::lstat(staged.c_str(), &st) != 0)
        return false;
    // Other kinds count as done, untouched: chmod follows a symbolic link and would change the
    // file it points to.
    if (!S_ISREG(st.st_mode))
        return true;
    if (::chmod(staged.c_str(), ExtractedMode(st.st_mode, CurrentUmask())) != 0)
        return false;
    return (st.st_uid == ::getuid() && st.st_gid == ::getgid()) || ::lchown(staged.c_str(), ::getuid(), ::getgid()) == 0;
}

}  // namespace cmd
