// Format and relabel of the device selected in the Computer list. Format
// starts the system's Format tool and leaves the disk to it; relabel
// renames the volume in the host's volume table only.
#pragma once

#include <string>

#include "platform/exec/types.h"

// Set by CheckFormatVersion when the installed Format tool asks for the
// device itself.
extern UWORD EnhancerFormat;
// The command line FormatDisk runs for a device name without its colon.
std::string FormatCommandLine(CONST_STRPTR deviceWithoutColon);
