// The program's global DOS error code: the last error an operation that
// reports through it met (0 after its success).
#pragma once

#include "platform/exec/types.h"

extern LONG error;
