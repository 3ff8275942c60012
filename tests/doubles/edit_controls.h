// What a test sets to answer the tools' edit requesters: the answer, and
// the text "typed" into AslReqDrawer (nullptr leaves it as it was).
#pragma once

#include "platform/exec/types.h"

extern LONG ToolsDoubleEditAnswer;
extern const char* ToolsDoubleEditText;
