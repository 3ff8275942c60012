// Calendar arithmetic on DateStamps (days since 1 January 1978, a Sunday).
#include <ctime>

#include "platform/locale/internal.h"

namespace locale {

namespace {

constexpr long long kEpochFromCivilZero = 722390;  // days from 0000-03-01 to 1978-01-01

long long FloorDiv(long long a, long long b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

}  // namespace

bool IsLeapYear(long long year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(long long year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return kDays[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
}

// Days are counted in 400-year eras that start on 1 March, so that the leap
// day falls at the end of each counted year.
long long DaysFromCivil(long long year, int month, int day) {
    year -= month <= 2;
    long long era = FloorDiv(year, 400);
    long long yoe = year - era * 400;
    long long doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - kEpochFromCivilZero;
}

CivilTime CivilFromStamp(const DateStamp& ds) {
    // Minutes and ticks out of range carry into the days, as the clock would.
    long long ticks = ds.ds_Tick;
    long long minutes = ds.ds_Minute + FloorDiv(ticks, 60LL * dos::TICKS_PER_SECOND);
    ticks -= FloorDiv(ticks, 60LL * dos::TICKS_PER_SECOND) * 60 * dos::TICKS_PER_SECOND;
    long long days = ds.ds_Days + FloorDiv(minutes, 1440);
    minutes -= FloorDiv(minutes, 1440) * 1440;

    CivilTime t;
    t.hour = int(minutes / 60);
    t.minute = int(minutes % 60);
    t.second = int(ticks / dos::TICKS_PER_SECOND);
    t.weekday = int(days - FloorDiv(days, 7) * 7);

    long long z = days + kEpochFromCivilZero;
    long long era = FloorDiv(z, 146097);
    long long doe = z - era * 146097;
    long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    long long mp = (5 * doy + 2) / 153;
    t.day = int(doy - (153 * mp + 2) / 5 + 1);
    t.month = int(mp < 10 ? mp + 3 : mp - 9);
    t.year = yoe + era * 400 + (t.month <= 2);
    t.yearDay = int(days - DaysFromCivil(t.year, 1, 1) + 1);
    return t;
}

int LocalOffsetMinutes(const CivilTime& t) {
    struct tm tm {};
    tm.tm_year = int(t.year - 1900);
    tm.tm_mon = t.month - 1;
    tm.tm_mday = t.day;
    tm.tm_hour = t.hour;
    tm.tm_min = t.minute;
    tm.tm_sec = t.second;
    tm.tm_isdst = -1;
    if (mktime(&tm) == time_t(-1)) return 0;
    return int(tm.tm_gmtoff / 60);
}

}  // namespace locale
