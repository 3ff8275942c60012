// A calendar date written year-month-day ("2026-12-01") shown as the
// program shows dates to its user: in the locale's short date format.
#pragma once

#include <string>

// The date in the locale's short date format; the text as given when it is
// no year-month-day date or no locale is open.
std::string ShortDateOfYearMonthDay(const std::string& yearMonthDay);
