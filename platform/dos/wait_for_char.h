// Waiting for input on a stream without reading it.
#pragma once

#include "platform/exec/types.h"

namespace dos {

// TRUE as soon as a read of the file would not block (a byte has come, the
// other end has closed, or the stream failed); FALSE when timeoutMicros
// pass first. A file that is not a stream never makes a read wait: TRUE.
BOOL WaitForChar(BPTR file, LONG timeoutMicros);

}  // namespace dos
