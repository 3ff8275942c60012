// Checks of a new name for an entry, from whatever source it comes (a
// requester, the inline edit, ARexx, a date text of the locale).
#pragma once

#include <cstddef>
#include <string>

#include "platform/exec/types.h"

// 0 when the name may be given to an entry; else the DOS error that refuses
// it: ERROR_REQUIRED_ARG_MISSING for an empty name,
// ERROR_INVALID_COMPONENT_NAME for ":" or "/" or more than maxLength bytes.
LONG NewNameFault(const std::string& name, size_t maxLength);
// The requester text of a refused name: "Value can not be empty." or the
// DOS error's text.
std::string NewNameFaultText(LONG fault);
