/*
 * Checks the conversion between a count of seconds since the start of 1978 and calendar fields, in
 * both directions. The first test splits each count with Amiga2Date and feeds the same record to
 * Date2Amiga and CheckDate, which must give the count back. The second hands CheckDate records
 * that name no real moment on the scale and expects 0.
 */
#include <gtest/gtest.h>

#include "platform/utility/date.h"

using namespace utility;

TEST(Dates, Amiga2DateAndBack) {
    struct Case {
        ULONG seconds;
        UWORD year, month, mday, hour, min, sec, wday;
    };
    // Weekdays count from 0 for Sunday: 68169600 seconds are 789 whole days, and 789 mod 7 is 5, a
    // Friday.
    const Case cases[] = {
        {0, 1978, 1, 1, 0, 0, 0, 0},                  // a Sunday
        {86399, 1978, 1, 1, 23, 59, 59, 0},
        {86400, 1978, 1, 2, 0, 0, 0, 1},
        {68169600, 1980, 2, 29, 0, 0, 0, 5},          // leap day
        {68256000, 1980, 3, 1, 0, 0, 0, 6},
        {694224000, 2000, 1, 1, 0, 0, 0, 6},
        {698112000, 2000, 2, 15, 0, 0, 0, 2},
        {699321600, 2000, 2, 29, 0, 0, 0, 2},         // 2000 is a leap year
        {1893369600, 2037, 12, 31, 0, 0, 0, 4},
        {1895593007, 2038, 1, 25, 17, 36, 47, 1},     // past the 32-bit Unix limit
        {4294967295u, 2114, 2, 7, 6, 28, 15, 3},      // the end of the scale
    };
    for (const Case& c : cases) {
        ClockData cd;
        Amiga2Date(c.seconds, &cd);
        EXPECT_EQ(cd.year, c.year) << c.seconds;
        EXPECT_EQ(cd.month, c.month) << c.seconds;
        EXPECT_EQ(cd.mday, c.mday) << c.seconds;
        EXPECT_EQ(cd.hour, c.hour) << c.seconds;
        EXPECT_EQ(cd.min, c.min) << c.seconds;
        EXPECT_EQ(cd.sec, c.sec) << c.seconds;
        EXPECT_EQ(cd.wday, c.wday) << c.seconds;
        EXPECT_EQ(Date2Amiga(&cd), c.seconds);
        // For the first case the valid result is itself 0, so a caller cannot tell the very start
        // of the scale from a refusal.
        EXPECT_EQ(CheckDate(&cd), c.seconds);
    }
}

TEST(Dates, CheckDateRefusesImpossibleDates) {
    struct Case {
        UWORD year, month, mday, hour, min, sec;
    };
    // 1900 also lies before the scale begins, so only 2100 tests the century rule by itself.
    const Case bad[] = {
        {1900, 2, 29, 0, 0, 0},  {2100, 2, 29, 0, 0, 0}, {2023, 2, 29, 0, 0, 0}, {2024, 4, 31, 0, 0, 0},
        {2024, 13, 1, 0, 0, 0},  {2024, 0, 1, 0, 0, 0},  {2024, 1, 0, 0, 0, 0},  {2024, 1, 1, 24, 0, 0},
        {2024, 1, 1, 0, 60, 0},  {2024, 1, 1, 0, 0, 60}, {1977, 12, 31, 23, 59, 59},
        {2114, 2, 7, 6, 28, 16},  // one second past the scale
    };
    for (const Case& c : bad) {
        ClockData cd;
        cd.year = c.year;
        cd.month = c.month;
        cd.mday = c.mday;
        cd.hour = c.hour;
        cd.min = c.min;
        cd.sec = c.sec;
        EXPECT_EQ(CheckDate(&cd), 0u) << c.year << "-" << c.month << "-" << c.mday;
    }
    ClockData leap;
    leap.year = 2024;
    leap.month = 2;
    leap.mday = 29;
    leap.hour = 12;
    EXPECT_NE(CheckDate(&leap), 0u);
}
