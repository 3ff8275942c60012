// Environment variables: global ones are files in ENV: (and, when saved,
// in ENVARC:); local ones belong to the task.
#pragma once

#include "platform/exec/types.h"

namespace dos {

constexpr ULONG LV_VAR = 0;
constexpr ULONG GVF_GLOBAL_ONLY = 1u << 8;
constexpr ULONG GVF_LOCAL_ONLY = 1u << 9;
constexpr ULONG GVF_BINARY_VAR = 1u << 10;     // no cut at the first line end
constexpr ULONG GVF_DONT_NULL_TERM = 1u << 11;
constexpr ULONG GVF_SAVE_VAR = 1u << 12;       // also write ENVARC:

// Copies the value into buffer (size bytes, NUL-terminated); returns its
// length, or -1 (IoErr 205) when there is no such variable.
LONG GetVar(CONST_STRPTR name, STRPTR buffer, LONG size, ULONG flags);
// size -1: buffer is a NUL-terminated text.
BOOL SetVar(CONST_STRPTR name, CONST_STRPTR buffer, LONG size, ULONG flags);
BOOL DeleteVar(CONST_STRPTR name, ULONG flags);

}  // namespace dos
