/*
 * Tells the program's own temporary files and work drawers from other entries of a drawer, and
 * those whose maker is gone from those still in use. The tests start with the name's form and go
 * on to the record, mark or lock found through the host path. Leftover files are also deleted
 * here, after a second look at record and maker; work drawers are only recognised.
 */
#include "platform/dos/leftover_replacements.h"

#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "platform/dos/dates.h"
#include "platform/dos/examine.h"
#include "platform/dos/namespace.h"
#include "platform/dos/objects.h"
#include "platform/dos/paths.h"
#include "platform/dos/replacement_records.h"
#include "platform/dos/work_names.h"

namespace dos {

namespace {

constexpr char kCopyPrefix[] = ".OVcopy-";

// An empty run fails, and the limit of ten digits keeps the number within a 64-bit long when
// strtol reads it.
bool AllDigits(const char* begin, const char* end) {
    if (begin == end || end - begin > 10) return false;
    for (const char* p = begin; p != end; ++p)
        if (!std::isdigit(static_cast<unsigned char>(*p))) return false;
    return true;
}

bool UntouchedLongEnough(const ExamineData* entry) {
    struct DateStamp stamp;
    const ULONG now = DateStampToSeconds(DateStamp(&stamp));
    const ULONG changed = DateStampToSeconds(&entry->Date);
    // A date in the future fails the first test; without it the unsigned subtraction would wrap to
    // a huge age. With now at 1000, a change at 940 passes (60) and one at 941 does not (59).
    return changed <= now && now - changed >= LEFTOVER_REPLACEMENT_AGE_SECONDS;
}

// Name joined to drawer; FALSE when the path does not fit.
bool JoinIn(CONST_STRPTR drawer, CONST_STRPTR name, char (&path)[1024]) {
    if (std::strlen(drawer) >= sizeof path) return false;
    std::strcpy(path, drawer);
    return AddPart(path, name, sizeof path);
}

// The host path of name in drawer; empty when it has none.
std::string HostPathIn(CONST_STRPTR drawer, CONST_STRPTR name) {
    char path[1024];
    std::string host;
    if (!JoinIn(drawer, name, path) || !AmigaToHostPath(path, host)) host.clear();
    return host;
}

}  // namespace

bool IsReplacementName(CONST_STRPTR name, long* pid) {
    if (!name || std::strncmp(name, kCopyPrefix, sizeof kCopyPrefix - 1) != 0) return false;
    const char* first = name + sizeof kCopyPrefix - 1;
    const char* dash = std::strchr(first, '-');
    if (!dash || !AllDigits(first, dash) || !AllDigits(dash + 1, dash + std::strlen(dash))) return false;
    // strtol stops at the dash, so .OVcopy-123-4 gives 123. A name such as .OVcopy-12-3-4 has
    // already failed the digit test.
    const long number = std::strtol(first, nullptr, 10);
    if (pid) *pid = number;
    return number > 0;
}

bool IsOwnReplacement(CONST_STRPTR drawer, const ExamineData* entry) {
    if (!drawer || !entry || !IsReplacementName(entry->Name)) return false;
    const std::string host = HostPathIn(drawer, entry->Name);
    return !host.empty() && FindReplacementRecord(host);
}

bool IsLeftoverReplacement(CONST_STRPTR drawer, const ExamineData* entry) {
    ReplacementMaker maker;
    if (!drawer || !entry || !IsReplacementName(entry->Name) || !UntouchedLongEnough(entry)) return false;
    const std::string host = HostPathIn(drawer, entry->Name);
    // Id and start come from the record, not the name, so another process that was later given the
    // same id does not keep the file.
    return !host.empty() && FindReplacementRecord(host, &maker) && !WorkMakerRuns(maker.pid, maker.start);
}

LONG RemoveLeftoverReplacements(CONST_STRPTR drawer, const std::vector<std::string>& names) {
    LONG removed = 0;
    for (const std::string& name : names) {
        char path[1024];
        ReplacementMaker maker;
        // Looked at again as it is taken away: it may have been replaced since.
        const std::string host = HostPathIn(drawer, name.c_str());
        if (host.empty() || !FindReplacementRecord(host, &maker) || WorkMakerRuns(maker.pid, maker.start)) continue;
        if (!JoinIn(drawer, name.c_str(), path)) continue;
        // A copy killed after its attributes were given may be delete-protected.
        if (!DeleteFile(path) && !(SetProtection(path, 0) && DeleteFile(path))) continue;
        ::unlink(maker.record.c_str());
        // Reached only once the file is gone: one that could not be deleted keeps its record, so a
        // later call can try again.
        ++removed;
    }
    return removed;
}

bool IsOwnWorkDrawer(CONST_STRPTR drawer, const ExamineData* entry) {
    if (!drawer || !entry || !IsWorkName(entry->Name)) return false;
    // A link is refused even when its type says drawer.
    if ((entry->Type & FSOF_LINK_MASK) || (entry->Type & FSO_TYPE_MASK) != FSO_TYPE_DIRECTORY) return false;
    const std::string host = HostPathIn(drawer, entry->Name);
    return !host.empty() && IsMarkedWorkDrawer(host);
}

bool IsLeftoverWorkDrawer(CONST_STRPTR drawer, const ExamineData* entry) {
    long pid = 0;
    unsigned long long start = 0;
    if (!IsOwnWorkDrawer(drawer, entry) || !IsWorkName(entry->Name, &pid, &start)) return false;
    return !WorkMakerRuns(pid, start) && !WorkLockHeld(HostPathIn(drawer, entry->Name));
}

}  // namespace dos
