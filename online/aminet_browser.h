// The Aminet list's own steps; the operations the window runs are declared
// in online_services.h.
#pragma once

#include "platform/exec/types.h"

// Converts "T:OVx_AMIFULL_RAW" into "T:OVx_AMIFULL" and deletes the raw
// file; FALSE when a file cannot be opened or written.
BOOL AminetProcessFullIndex();
