/*
 * Converts between a count of seconds and calendar fields by way of a day number. DaysFromCivil
 * and CivilFromDays are inverses that count days from 1970, and the callers shift by
 * kDaysFrom1970To1978 to reach the 1978 scale. SecondsOf does the sum for both Date2Amiga, which
 * clamps to the scale, and CheckDate, which first validates the fields and answers 0 for what it
 * rejects.
 */
#include "platform/utility/date.h"

namespace utility {

namespace {

constexpr QUAD kSecondsPerDay = 86400;
// Eight years of 365 days plus the leap days of 1972 and 1976.
constexpr QUAD kDaysFrom1970To1978 = 2922;
constexpr QUAD kLastSecond = 0xFFFFFFFFll;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's method).
QUAD DaysFromCivil(QUAD y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day last; January and February belong to
    // the year before.
    y -= m <= 2;
    const QUAD era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the March-based year, from 0: 1 March gives 0, 1 April (153 + 2) / 5 = 31, 1 January
    // 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 146097 is the days in 400 years; 719468 moves day 0 from 0000-03-01 to 1970-01-01.
    return era * 146097 + static_cast<QUAD>(doe) - 719468;
}

void CivilFromDays(QUAD z, QUAD* y, unsigned* m, unsigned* d) {
    z += 719468;
    const QUAD era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Month counted from March as 0: day 306 gives 1532 / 153 = 10, which becomes January, day 1.
    const unsigned mp = (5 * doy + 2) / 153;
    *d = doy - (153 * mp + 2) / 5 + 1;
    *m = mp < 10 ? mp + 3 : mp - 9;
    *y = static_cast<QUAD>(yoe) + era * 400 + (*m <= 2);
}

bool IsLeap(unsigned y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

unsigned DaysInMonth(unsigned y, unsigned m) {
    static const unsigned days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

QUAD SecondsOf(const ClockData* c) {
    const QUAD days = DaysFromCivil(c->year, c->month, c->mday) - kDaysFrom1970To1978;
    return days * kSecondsPerDay + c->hour * 3600ll + c->min * 60ll + c->sec;
}

}  // namespace

void Amiga2Date(ULONG seconds, ClockData* result) {
    const QUAD days = seconds / kSecondsPerDay;
    const ULONG rest = seconds % kSecondsPerDay;
    QUAD y;
    unsigned m, d;
    CivilFromDays(days + kDaysFrom1970To1978, &y, &m, &d);
    result->year = static_cast<UWORD>(y);
    result->month = static_cast<UWORD>(m);
    result->mday = static_cast<UWORD>(d);
    result->hour = static_cast<UWORD>(rest / 3600);
    result->min = static_cast<UWORD>(rest / 60 % 60);
    result->sec = static_cast<UWORD>(rest % 60);
    result->wday = static_cast<UWORD>(days % 7);  // 1978-01-01 was a Sunday
}

ULONG Date2Amiga(const ClockData* date) {
    const QUAD s = SecondsOf(date);
    // The sum is signed, so a date before 1978 comes out negative and becomes 0 instead of
    // wrapping.
    return static_cast<ULONG>(s < 0 ? 0 : (s > kLastSecond ? kLastSecond : s));
}

ULONG CheckDate(const ClockData* c) {
    // The month must be checked before DaysInMonth, which uses it as an array index.
    if (c->month < 1 || c->month > 12 || c->mday < 1 || c->year < 1978) return 0;
    if (c->mday > DaysInMonth(c->year, c->month)) return 0;
    if (c->hour > 23 || c->min > 59 || c->sec > 59) return 0;
    const QUAD s = SecondsOf(c);
    return s > kLastSecond ? 0 : static_cast<ULONG>(s);
}

}  // namespace utility
