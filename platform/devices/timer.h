// timer.device: timed requests answered by a host thread, and the system
// time.
#pragma once

#include "platform/exec/io.h"

namespace devices {

struct TimeVal {
    ULONG tv_secs = 0;
    ULONG tv_micro = 0;
};

struct TimeRequest {
    exec::IORequest tr_node;
    TimeVal tr_time;
};

// Requests made as system objects have room for one.
static_assert(sizeof(TimeRequest) <= sizeof(exec::IOStdReq));

// Units: all count a relative time; they differ only in name here.
constexpr ULONG UNIT_MICROHZ = 0;
constexpr ULONG UNIT_VBLANK = 1;
constexpr ULONG UNIT_ECLOCK = 2;

// Completes after tr_time has passed (a zero time completes at once).
constexpr UWORD TR_ADDREQUEST = exec::CMD_NONSTD;

// Seconds and microseconds since 1 January 1978 00:00:00 local time.
void GetSysTime(TimeVal* dest);

}  // namespace devices
