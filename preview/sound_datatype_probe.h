// Whether the installed sound datatype is the extended one, which can pause
// and resume: its version string names version 54 or later with a revision
// above 5 and the vendor text.
#pragma once

#include "platform/exec/types.h"

// The test on the parts of a version string ("54.6", its comment).
BOOL IsEnhancerSoundDatatype(CONST_STRPTR version, CONST_STRPTR comment);
