// DateStamps: days since 1 January 1978, minutes of the day, ticks of 1/50 s,
// all in local time.
#pragma once

#include <ctime>

#include "platform/exec/types.h"

namespace dos {

struct DateStamp {
    LONG ds_Days = 0;
    LONG ds_Minute = 0;
    LONG ds_Tick = 0;
};

constexpr LONG TICKS_PER_SECOND = 50;
// Seconds between 1 January 1970 and 1 January 1978.
constexpr long AMIGA_EPOCH_OFFSET = 252460800;

// Fills ds with the current date and time; returns ds. The function hides
// the struct's plain name, so declare stamps as `struct DateStamp`.
DateStamp* DateStamp(struct DateStamp* ds);
// Whole seconds since 1 January 1978 (local time).
ULONG DateStampToSeconds(const struct DateStamp* ds);
struct DateStamp* SecondsToDateStamp(ULONG seconds, struct DateStamp* ds);

// Waits the given number of ticks (1/50 s).
void Delay(LONG ticks);

// Host conversions (local time); times before 1978 become day 0.
struct DateStamp DateStampFromUnix(const timespec& ts);
timespec UnixFromDateStamp(const struct DateStamp& ds);

}  // namespace dos
