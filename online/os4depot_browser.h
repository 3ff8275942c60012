// The OS4Depot list's own steps; the operations the window runs are declared
// in online/online_services.h.
#pragma once

#include "platform/exec/types.h"

// Converts "T:OVx_OS4FULL_RAW" into "T:OVx_OS4FULL" and deletes the raw
// file; FALSE when a file cannot be opened or written.
BOOL OS4DepotProcessFullIndex();
