// A moment as text in the locale's words, by a FormatDate template.
#pragma once

#include <string>

#include "platform/dos/dates.h"
#include "platform/exec/types.h"

std::string FormatDateText(const struct dos::DateStamp& date, CONST_STRPTR format);
// Seconds since 1 January 1978 as a date stamp.
struct dos::DateStamp DateStampOfSeconds(ULONG seconds);
// The date format the lists use now.
CONST_STRPTR DateFormatInUse();
