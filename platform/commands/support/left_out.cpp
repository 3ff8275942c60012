#include "platform/commands/support/left_out.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "platform/commands/support/command_args.h"
#include "platform/commands/support/member_paths.h"

namespace cmd {

namespace {

constexpr char kListVariable[] = "ORVANE_LEFT_OUT";
constexpr char kLinkOut[] = "link leads outside the destination, not extracted";
constexpr char kOtherKind[] = "neither file, drawer nor link, not extracted";

const char* LinkLeftOutBecause(const std::string& target, const std::string& linkTo) {
    return LinkStaysInside(target, linkTo) ? nullptr : kLinkOut;
}

}  // namespace

const char* LeftOutBecause(archive_entry* entry, const std::string& target) {
    if (archive_entry_hardlink(entry))
        return nullptr;  // kept inside by its own target's check
    switch (archive_entry_filetype(entry)) {
    case AE_IFREG:
    case AE_IFDIR:
        return nullptr;
    case AE_IFLNK: {
        const char* to = archive_entry_symlink(entry);
        return to ? LinkLeftOutBecause(target, to) : kLinkOut;
    }
    default:
        return kOtherKind;
    }
}

const char* LeftOutBecause(const std::filesystem::path& staged, const std::string& target) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::symlink_status(staged, ec);
    if (std::filesystem::is_regular_file(status) || std::filesystem::is_directory(status))
        return nullptr;
    if (std::filesystem::is_symlink(status))
        return LinkLeftOutBecause(target, std::filesystem::read_symlink(staged, ec).string());
    return kOtherKind;
}

void NoteLeftOut(std::string_view command, const std::string& member, const char* why) {
    Complain(command, member + ": " + why);
    const char* list = std::getenv(kListVariable);
    if (!list || !*list)
        return;
    if (FILE* file = std::fopen(list, "a")) {
        std::fprintf(file, "%s\n", member.c_str());
        std::fclose(file);
    }
}

bool MakeOwnPlainFile(const std::filesystem::path& staged) {
    struct stat st;
    if (::lstat(staged.c_str(), &st) != 0)
        return false;
    if (!S_ISREG(st.st_mode))
        return true;
    if (::chmod(staged.c_str(), st.st_mode & 07777 & ~mode_t(S_ISUID | S_ISGID)) != 0)
        return false;
    return (st.st_uid == ::getuid() && st.st_gid == ::getgid()) || ::lchown(staged.c_str(), ::getuid(), ::getgid()) == 0;
}

}  // namespace cmd
