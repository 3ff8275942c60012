// What the stand-ins of the online services answer.
#pragma once

#include "platform/exec/types.h"

struct OnlineAnswers {
    BOOL listFiles = TRUE;
    BOOL knownArchive = FALSE;
};
extern OnlineAnswers OnlineDoubleAnswers;
