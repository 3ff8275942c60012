// The date browser: one date and time asked for with a month calendar,
// accepted from 23 July 1985 up to the moment the requester opened (or
// "_Today" was last pressed).
#pragma once

#include "platform/exec/types.h"
#include "platform/intuition/boopsi.h"

extern LONG DB_Year, DB_Month, DB_Day, DB_Hour, DB_Minute, DB_Second;
extern ULONG DB_ClockData;  // the picked moment, seconds since 1978; 0 for an impossible date

// The first accepted moment is one second later.
constexpr ULONG DB_BEFORE_FIRST = 238463999;

// windowObject is kept busy meanwhile; mode 0 starts the time at 00:00:00,
// any other at the present time. TRUE when a valid moment was accepted.
BOOL DateBrowser(intuition::Object* windowObject, LONG mode);
// 1 accepted, 0 cancelled, -1 no window.
LONG DateBrowserReq(LONG mode);

// The shown month one step back (-1) or on (+1), held to July 1985 and the
// opening month; answers whether a further step that way is possible.
struct DateBrowserMonth {
    LONG day, month, year;
};
bool StepDateBrowserMonth(DateBrowserMonth& shown, LONG step, const DateBrowserMonth& opening);
// The year field's choice held to the same bounds; sets whether the two
// steps are possible.
void ClampDateBrowserYear(DateBrowserMonth& shown, const DateBrowserMonth& opening, bool* back, bool* on);
