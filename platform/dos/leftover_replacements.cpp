#include "platform/dos/leftover_replacements.h"

#include <signal.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <filesystem>
#include <system_error>

#include "platform/dos/dates.h"
#include "platform/dos/examine.h"
#include "platform/dos/namespace.h"
#include "platform/dos/objects.h"
#include "platform/dos/paths.h"
#include "platform/dos/work_names.h"

namespace dos {

namespace {

constexpr char kCopyPrefix[] = ".OVcopy-";

bool AllDigits(const char* begin, const char* end) {
    if (begin == end || end - begin > 10) return false;
    for (const char* p = begin; p != end; ++p)
        if (!std::isdigit(static_cast<unsigned char>(*p))) return false;
    return true;
}

// A process that may still be writing its copy: alive, or not ours to ask.
bool ProcessMayLive(long pid) { return pid == ::getpid() || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM; }

bool UntouchedLongEnough(const ExamineData* entry) {
    struct DateStamp stamp;
    const ULONG now = DateStampToSeconds(DateStamp(&stamp));
    const ULONG changed = DateStampToSeconds(&entry->Date);
    return changed <= now && now - changed >= LEFTOVER_REPLACEMENT_AGE_SECONDS;
}

// A tool's work file or drawer whose maker is gone. A file in the making
// is written to all the time; a drawer's maker also holds its lock, which
// the removal asks about.
bool IsLeftoverWork(const ExamineData* entry) {
    long pid = 0;
    unsigned long long start = 0;
    if (!IsWorkName(entry->Name, &pid, &start) || WorkMakerRuns(pid, start)) return false;
    const ULONG type = entry->Type & FSO_TYPE_MASK;
    return type == FSO_TYPE_DIRECTORY || (type == FSO_TYPE_FILE && UntouchedLongEnough(entry));
}

bool RemoveWork(CONST_STRPTR path) {
    std::string host;
    if (!AmigaToHostPath(path, host) || WorkLockHeld(host)) return false;
    std::error_code ec;
    return std::filesystem::remove_all(host, ec) > 0;
}

}  // namespace

bool IsReplacementName(CONST_STRPTR name, long* pid) {
    if (IsWorkName(name)) return true;
    if (!name || std::strncmp(name, kCopyPrefix, sizeof kCopyPrefix - 1) != 0) return false;
    const char* first = name + sizeof kCopyPrefix - 1;
    const char* dash = std::strchr(first, '-');
    if (!dash || !AllDigits(first, dash) || !AllDigits(dash + 1, dash + std::strlen(dash))) return false;
    const long number = std::strtol(first, nullptr, 10);
    if (pid) *pid = number;
    return number > 0;
}

bool IsLeftoverReplacement(const ExamineData* entry) {
    long pid = 0;
    if (!entry || !IsReplacementName(entry->Name, &pid)) return false;
    if ((entry->Type & FSOF_LINK_MASK) || entry->OwnerUID != ::getuid()) return false;
    if (IsWorkName(entry->Name)) return IsLeftoverWork(entry);
    if ((entry->Type & FSO_TYPE_MASK) != FSO_TYPE_FILE || !UntouchedLongEnough(entry)) return false;
    return !ProcessMayLive(pid);
}

LONG RemoveLeftoverReplacements(CONST_STRPTR drawer, const std::vector<std::string>& names) {
    LONG removed = 0;
    for (const std::string& name : names) {
        if (!IsReplacementName(name.c_str())) continue;
        char path[1024];
        if (std::strlen(drawer) >= sizeof path) continue;
        std::strcpy(path, drawer);
        if (!AddPart(path, name.c_str(), sizeof path)) continue;
        if (IsWorkName(name.c_str())) {
            removed += RemoveWork(path) ? 1 : 0;
            continue;
        }
        // A copy killed after its attributes were given may be delete-protected.
        if (DeleteFile(path) || (SetProtection(path, 0) && DeleteFile(path))) ++removed;
    }
    return removed;
}

LONG RemoveLeftoverReplacements(CONST_STRPTR drawer) {
    DirContext* context = ObtainDirContextTags({{EX_StringNameInput, drawer}, {EX_DataFields, EXF_ALL}});
    if (!context) return 0;
    std::vector<std::string> leftovers;
    while (ExamineData* entry = ExamineDir(context))
        if (IsLeftoverReplacement(entry)) leftovers.push_back(entry->Name);
    ReleaseDirContext(context);
    return RemoveLeftoverReplacements(drawer, leftovers);
}

}  // namespace dos
