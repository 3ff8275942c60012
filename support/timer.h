// The program copy's one timer request: waits for animation frames, sound
// times and pauses (synchronously, or asynchronously with a signal on
// Vek_TimerMP for the main loop), and the present date and time. Only one
// request is ever outstanding.
#pragma once

#include <initializer_list>

#include "platform/devices/timer.h"
#include "platform/dos/dates.h"
#include "platform/exec/io.h"
#include "platform/utility/date.h"
#include "platform/utility/tagitem.h"

// A date as the DOS date texts take it.
struct Vek_DateTime {
    struct dos::DateStamp dat_Stamp;
    UBYTE dat_Format = 0;
    UBYTE dat_Flags = 0;
    STRPTR dat_StrDay = nullptr;
    STRPTR dat_StrDate = nullptr;
    STRPTR dat_StrTime = nullptr;
};

extern exec::MsgPort* Vek_TimerMP;        // its signal is among the main loop's
extern devices::TimeRequest* Vek_TimerIO;
extern exec::Interface* ITimer;
extern BOOL Vek_TimerRunning;             // an asynchronous wait was sent and not yet collected
// Scratch records shared by many callers, made and freed with the request.
extern devices::TimeVal* Vek_timeVal;
extern struct dos::DateStamp* dateStamp;
extern utility::ClockData* clockData;
extern Vek_DateTime* dateTime;

// Tags of Vek_WaitTime; a missing one counts as 0.
constexpr utility::Tag WT_Asynch = 0x80000065;   // non-zero: start the wait and return at once
constexpr utility::Tag WT_Hours = 0x80000066;
constexpr utility::Tag WT_Minutes = 0x80000067;
constexpr utility::Tag WT_Seconds = 0x80000068;
constexpr utility::Tag WT_Micros = 0x80000069;

BOOL Vek_CreateTimeRequest();
// Collects a request still outstanding, then waits the time of the tags
// (nullptr: no time, done at once).
void Vek_WaitTime(const utility::TagItem* tags);
void Vek_WaitTime(std::initializer_list<utility::TagArg> tags);
void Vek_AbortTimeRequest();
// The present local date and time into clock (the seconds also stay in
// Vek_timeVal).
void Vek_GetTime(utility::ClockData* clock);
void Vek_DeleteTimeRequest();
