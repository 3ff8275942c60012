// Shared pieces of the locale library.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/locale/locale.h"

namespace locale {

struct LocalePrivate {
    std::string name;
    std::vector<std::string> languages;
    std::array<std::string, MAXSTRMSG> strings;
    std::string dateTime, date, time, shortDateTime, shortDate, shortTime;
    std::string decimalPoint, groupSeparator;
};

// A calendar date and time of day, from a DateStamp or for one.
struct CivilTime {
    long long year = 1978;
    int month = 1;    // 1..12
    int day = 1;      // 1..31
    int weekday = 0;  // 0 Sunday .. 6 Saturday
    int yearDay = 1;  // 1..366
    int hour = 0;
    int minute = 0;
    int second = 0;
};

CivilTime CivilFromStamp(const DateStamp& ds);
long long DaysFromCivil(long long year, int month, int day);  // days since 1 January 1978
bool IsLeapYear(long long year);
int DaysInMonth(long long year, int month);
// Minutes east of UTC of the local wall-clock time t (with DST as it applies then).
int LocalOffsetMinutes(const CivilTime& t);

// Fills a locale with English facts.
void SetEnglishFacts(LocalePrivate& p);

}  // namespace locale
