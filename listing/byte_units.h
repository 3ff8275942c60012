// The one text form of byte counts: "1023 B", "1.50 KB", "1024.00 KB".
#pragma once

#include "platform/exec/types.h"

constexpr size_t BTU_BUFFER_SIZE = 15;
extern char BTUBuffer[BTU_BUFFER_SIZE];  // the text of the last BytesToUnit

// Writes the text of bytes into BTUBuffer (at most 14 characters).
void BytesToUnit(UQUAD bytes);
