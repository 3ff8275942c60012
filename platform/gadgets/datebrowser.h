// datebrowser.gadget: the days of one month as a grid of weeks, with the
// weekdays as titles; a click picks a day (gadget-up, code the day).
// A day the month lacks (31 in a 30-day month) is kept as set and shown
// with no day picked; the program decides what such a date means.
#pragma once

#include <array>

#include "platform/gadgets/reaction.h"

namespace gadgets {

constexpr Tag DATEBROWSER_Dummy = REACTION_Dummy + 0x1D000;
constexpr Tag DATEBROWSER_Day = DATEBROWSER_Dummy + 1;        // 1 to 31
constexpr Tag DATEBROWSER_Month = DATEBROWSER_Dummy + 2;      // 1 to 12
constexpr Tag DATEBROWSER_Year = DATEBROWSER_Dummy + 3;       // e.g. 2024
constexpr Tag DATEBROWSER_FirstWDay = DATEBROWSER_Dummy + 4;  // first column: 0 Sunday .. 6 Saturday
constexpr Tag DATEBROWSER_ShowTitle = DATEBROWSER_Dummy + 5;  // weekday titles (default TRUE)

// The number of days of month (1 to 12) in year, by the Gregorian rules.
int DaysInMonth(int year, int month);

// The weekday of a date, 0 Sunday .. 6 Saturday.
int WeekDay(int year, int month, int day);

// A month as six weeks of seven days, first column firstWeekday; 0 where a
// cell holds no day of the month.
std::array<int, 42> MonthGrid(int year, int month, int firstWeekday);

// The public class "datebrowser.gadget".
Class* DateBrowserClass();

}  // namespace gadgets
