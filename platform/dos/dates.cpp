/*
 * Converts host times to Amiga date stamps and back, turns stamps into seconds and back, and waits
 * for a number of ticks. Only the host conversions deal with the time zone; stamps and their
 * second counts are both local, so those two functions are plain arithmetic.
 */
#include "platform/dos/dates.h"

#include <chrono>
#include <thread>

namespace dos {

namespace {

constexpr long kSecondsPerDay = 86400;

long LocalOffset(time_t t) {
    struct tm local {};
    localtime_r(&t, &local);
    return local.tm_gmtoff;
}

}  // namespace

struct DateStamp DateStampFromUnix(const timespec& ts) {
    struct DateStamp ds;
    long long secs = static_cast<long long>(ts.tv_sec) + LocalOffset(ts.tv_sec) - AMIGA_EPOCH_OFFSET;
    // A negative count would give negative minutes and ticks, so such times get the all-zero
    // stamp.
    if (secs < 0) return ds;
    ds.ds_Days = static_cast<LONG>(secs / kSecondsPerDay);
    long rest = static_cast<long>(secs % kSecondsPerDay);
    ds.ds_Minute = static_cast<LONG>(rest / 60);
    // A tick is 20,000,000 ns: 30.5 s past the minute gives 30 * 50 + 25 = 1525.
    ds.ds_Tick = static_cast<LONG>((rest % 60) * TICKS_PER_SECOND + ts.tv_nsec / (1000000000 / TICKS_PER_SECOND));
    return ds;
}

timespec UnixFromDateStamp(const struct DateStamp& ds) {
    // The stamp is local wall-clock time: let mktime find the offset.
    time_t wall = static_cast<time_t>(ds.ds_Days) * kSecondsPerDay + ds.ds_Minute * 60L +
                  ds.ds_Tick / TICKS_PER_SECOND + AMIGA_EPOCH_OFFSET;
    struct tm tm {};
    // Only splits the wall-clock count into calendar fields, with no zone shift; mktime then reads
    // them as local time.
    gmtime_r(&wall, &tm);
    // With -1, mktime works out whether summer time holds on that date.
    tm.tm_isdst = -1;
    timespec ts{};
    ts.tv_sec = mktime(&tm);
    ts.tv_nsec = (ds.ds_Tick % TICKS_PER_SECOND) * (1000000000L / TICKS_PER_SECOND);
    return ts;
}

struct DateStamp* DateStamp(struct DateStamp* ds) {
    if (!ds) return ds;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    *ds = DateStampFromUnix(now);
    return ds;
}

ULONG DateStampToSeconds(const struct DateStamp* ds) {
    if (!ds) return 0;
    return static_cast<ULONG>(ds->ds_Days) * kSecondsPerDay + static_cast<ULONG>(ds->ds_Minute) * 60 +
           static_cast<ULONG>(ds->ds_Tick / TICKS_PER_SECOND);
}

struct DateStamp* SecondsToDateStamp(ULONG seconds, struct DateStamp* ds) {
    if (!ds) return ds;
    ds->ds_Days = static_cast<LONG>(seconds / kSecondsPerDay);
    ds->ds_Minute = static_cast<LONG>((seconds % kSecondsPerDay) / 60);
    ds->ds_Tick = static_cast<LONG>((seconds % 60) * TICKS_PER_SECOND);
    return ds;
}

void Delay(LONG ticks) {
    // A tick is 20 ms; zero or less returns at once.
    if (ticks > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ticks * (1000 / TICKS_PER_SECOND)));
}

}  // namespace dos
