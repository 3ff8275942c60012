// Whole-file checksums as upper-case hexadecimal text. Each function clears
// its buffer first, so a failure leaves "": TRUE with the text, FALSE with
// "" (a file that cannot be opened or read completely, a drawer; the CRCs
// also give FALSE for an empty file). The buffers stay valid until the next
// call of the same function.
#pragma once

#include "platform/exec/types.h"

extern char Vek_CRC16Hash[5];    // CRC-16/ARC, 4 digits
extern char Vek_CRC32Hash[9];    // CRC-32 with initial value 0, 8 digits
extern char Vek_MD5Hash[33];
extern char Vek_SHA1Hash[41];
extern char Vek_SHA256Hash[66];  // 64 digits; the last byte is spare

BOOL Vek_GetFileCRC16(CONST_STRPTR path);
BOOL Vek_GetFileCRC32(CONST_STRPTR path);
BOOL Vek_GetFileMD5(CONST_STRPTR path);
BOOL Vek_GetFileSHA1(CONST_STRPTR path);
BOOL Vek_GetFileSHA256(CONST_STRPTR path);
