/*
 * Lists a drawer, picks out abandoned temporary copies by name, type, owner, age and process, and
 * deletes them. The checks in IsLeftover all have to pass, and the process named in the file is
 * asked about last. Deleting starts only after the listing is finished.
 */
#include "fileops/leftover_copies.h"

#include <signal.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dos/dos.h"
#include "support/paths.h"

namespace {

constexpr char kPrefix[] = ".OVcopy-";

bool AllDigits(const char* begin, const char* end) {
    if (begin == end || end - begin > 10) return false;
    for (const char* p = begin; p != end; ++p)
        if (!std::isdigit(static_cast<unsigned char>(*p))) return false;
    return true;
}

// A process that may still be writing its copy: alive, or not ours to ask.
bool ProcessMayLive(long pid) { return pid == ::getpid() || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM; }

bool IsLeftover(const dos::ExamineData* entry, ULONG now) {
    long pid = 0;
    if (!IsTemporaryCopyName(entry->Name, &pid)) return false;
    if ((entry->Type & dos::FSO_TYPE_MASK) != dos::FSO_TYPE_FILE || (entry->Type & dos::FSOF_LINK_MASK)) return false;
    if (entry->OwnerUID != ::getuid()) return false;
    const ULONG changed = dos::DateStampToSeconds(&entry->Date);
    // A date in the future keeps the file and also prevents the unsigned subtraction from
    // wrapping. An age of 3599 seconds keeps it; 3600 lets it go on to the process check.
    if (changed > now || now - changed < LEFTOVER_COPY_AGE_SECONDS) return false;
    return !ProcessMayLive(pid);
}

}  // namespace

bool IsTemporaryCopyName(CONST_STRPTR name, long* pid) {
    if (!name || std::strncmp(name, kPrefix, sizeof kPrefix - 1) != 0) return false;
    const char* first = name + sizeof kPrefix - 1;
    const char* dash = std::strchr(first, '-');
    // ".OVcopy-123-4" passes with process id 123; a further dash or an empty number fails.
    if (!dash || !AllDigits(first, dash) || !AllDigits(dash + 1, dash + std::strlen(dash))) return false;
    *pid = std::strtol(first, nullptr, 10);
    // Zero is refused because kill with process id 0 addresses the caller's process group, not one
    // process.
    return *pid > 0;
}

LONG RemoveLeftoverCopies(CONST_STRPTR drawer) {
    dos::DirContext* context =
        dos::ObtainDirContextTags({{dos::EX_StringNameInput, drawer}, {dos::EX_DataFields, dos::EXF_ALL}});
    if (!context) return 0;
    struct dos::DateStamp stamp;
    const ULONG now = dos::DateStampToSeconds(dos::DateStamp(&stamp));
    // Names are collected first, so the drawer does not change while it is being listed.
    std::vector<std::string> leftovers;
    while (dos::ExamineData* entry = dos::ExamineDir(context))
        if (IsLeftover(entry, now)) leftovers.push_back(entry->Name);
    dos::ReleaseDirContext(context);
    LONG removed = 0;
    for (const std::string& name : leftovers) {
        char path[1024];
        if (!Vek_JoinFilename(path, drawer, name.c_str())) continue;
        // A copy killed after its attributes were given may be delete-protected.
        if (dos::DeleteFile(path) || (dos::SetProtection(path, 0) && dos::DeleteFile(path))) ++removed;
    }
    return removed;
}
