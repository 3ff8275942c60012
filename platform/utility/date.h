// Dates as seconds since 1 January 1978 00:00:00 (the system's time scale;
// local time) and their calendar form.
#pragma once

#include "platform/exec/types.h"

namespace utility {

struct ClockData {
    UWORD sec = 0;    // 0..59
    UWORD min = 0;    // 0..59
    UWORD hour = 0;   // 0..23
    UWORD mday = 1;   // 1..31
    UWORD month = 1;  // 1..12
    UWORD year = 1978;
    UWORD wday = 0;   // 0 Sunday .. 6 Saturday
};

// The scale ends at 2114-02-07 06:28:15 (2^32 - 1 seconds).
void Amiga2Date(ULONG seconds, ClockData* result);
// The seconds of a date; the fields are not checked (see CheckDate).
ULONG Date2Amiga(const ClockData* date);
// The seconds of a valid date; 0 for an impossible one or one outside the
// scale. wday is not looked at.
ULONG CheckDate(const ClockData* date);

}  // namespace utility
