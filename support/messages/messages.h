// The built-in English message texts, ids 1 to 1502.
#pragma once

#include "platform/exec/types.h"

namespace messages {

constexpr LONG kFirstId = 1;
constexpr LONG kLastId = 1502;
constexpr LONG kCount = kLastId - kFirstId + 1;

// The built-in text of a message id ("" for an id without one), or nullptr
// for an id outside 1..1502.
const char* BuiltinText(LONG id);

}  // namespace messages
