// When the automatic update check runs (declared in online/update_check.h).
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "online/online_services.h"
#include "online/update_check.h"
#include "platform/dos/dates.h"
#include "platform/dos/files.h"
#include "prefs/prefs_record.h"

// Decides whether the automatic update check is due and starts it. CheckForUpdates reads the time
// of the last check from its record, UpdateIsDue holds it against the interval for the chosen
// frequency, and the new time is stored before CheckLatestVersion runs.
ULONG UpdateIntervalSeconds(LONG frequency) {
    if (frequency == 0) return 86400;
    return frequency == 1 ? 604800 : 2635200;
}

// With a last time of 1000 and frequency 0 the limit is 87400, so 87401 is the first second that
// is due. A line without a number reads as 0.
BOOL UpdateIsDue(ULONG now, CONST_STRPTR lastLine, LONG frequency) {
    if (!lastLine) return TRUE;
    char digits[14];
    std::snprintf(digits, sizeof digits, "%s", lastLine);
    digits[std::strcspn(digits, "\r\n")] = '\0';
    const ULONG last = ULONG(std::strtoul(digits, nullptr, 10));
    return now > last + UpdateIntervalSeconds(frequency);
}

void CheckForUpdates() {
    struct dos::DateStamp stamp;
    dos::DateStamp(&stamp);
    const ULONG now = dos::DateStampToSeconds(&stamp);
    char line[14];
    CONST_STRPTR lastLine = nullptr;
    if (BPTR record = dos::Open(kLastUpdateCheckFile, dos::MODE_OLDFILE)) {
        lastLine = dos::FGets(record, line, sizeof line);
        dos::Close(record);
    }
    if (!UpdateIsDue(now, lastLine, Prefs ? Prefs->UpdateFrequency : 1)) return;
    BPTR record = dos::Open(kLastUpdateCheckFile, dos::MODE_NEWFILE);
    if (!record) return;
    const bool written = dos::FPrintf(record, "%lu\n", static_cast<unsigned long>(now)) > 0;
    // If the time cannot be stored the check is left out, or it would come back at each call. As
    // the time is stored first, a check that fails also waits out the interval.
    if (!dos::Close(record) || !written) return;
    CheckLatestVersion(1);
}
