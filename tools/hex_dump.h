// The hexadecimal dump of a file as the hex view shows it: per 16 bytes the
// offset, the bytes in hexadecimal and the printable characters.
#pragma once

#include <cstddef>
#include <string>

#include "platform/exec/types.h"

// The most bytes one dump shows; the text page reads the dump whole.
constexpr UQUAD kHexDumpLimit = UQUAD(1) << 20;

// One line for up to 16 bytes at offset, its newline included; a short line
// keeps the character column in place.
std::string HexDumpLine(UQUAD offset, const UBYTE* bytes, size_t count);

// Dumps the file at sourcePath into dumpPath, at most limit bytes, and adds a
// closing line saying how many bytes were left out. 0 on success, else the
// DOS error of the dump file (a read error only ends the dump early).
LONG WriteHexDump(CONST_STRPTR sourcePath, CONST_STRPTR dumpPath, UQUAD limit);

// This copy's dump file in T: (two copies never write into one).
void HexDumpName(char* name, size_t size);
