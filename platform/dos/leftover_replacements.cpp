#include "platform/dos/leftover_replacements.h"

#include <signal.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/dos/dates.h"
#include "platform/dos/examine.h"
#include "platform/dos/objects.h"
#include "platform/dos/paths.h"

namespace dos {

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

}  // namespace

bool IsReplacementName(CONST_STRPTR name, long* pid) {
    if (!name || std::strncmp(name, kPrefix, sizeof kPrefix - 1) != 0) return false;
    const char* first = name + sizeof kPrefix - 1;
    const char* dash = std::strchr(first, '-');
    if (!dash || !AllDigits(first, dash) || !AllDigits(dash + 1, dash + std::strlen(dash))) return false;
    const long number = std::strtol(first, nullptr, 10);
    if (pid) *pid = number;
    return number > 0;
}

bool IsLeftoverReplacement(const ExamineData* entry) {
    long pid = 0;
    if (!entry || !IsReplacementName(entry->Name, &pid)) return false;
    if ((entry->Type & FSO_TYPE_MASK) != FSO_TYPE_FILE || (entry->Type & FSOF_LINK_MASK)) return false;
    if (entry->OwnerUID != ::getuid()) return false;
    struct DateStamp stamp;
    const ULONG now = DateStampToSeconds(DateStamp(&stamp));
    const ULONG changed = DateStampToSeconds(&entry->Date);
    if (changed > now || now - changed < LEFTOVER_REPLACEMENT_AGE_SECONDS) return false;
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
