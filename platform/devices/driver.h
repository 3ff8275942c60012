// How exec's device calls reach a device's code (private to devices).
#pragma once

#include "platform/exec/io.h"

namespace devices::detail {

struct Driver {
    const char* name;
    BYTE (*open)(exec::IORequest* request, ULONG unit);  // 0 or an IOERR_ code
    void (*beginIO)(exec::IORequest* request);
    BYTE (*abortIO)(exec::IORequest* request);  // 0 when ended early, else -1
};

const Driver& TimerDriver();
const Driver& InputDriver();

// Ends a request: a quick one just stays done, any other is replied.
void TermIO(exec::IORequest* request);

}  // namespace devices::detail
