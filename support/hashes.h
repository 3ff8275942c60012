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

// All five texts from one read of the file, for a tool that shows them all.
// HASH_ALL_DONE, or the first that failed in the order SHA-256, SHA1, MD5,
// CRC32, CRC16 (that text and those after it are "", the ones before hold
// their digests): an unreadable file fails at SHA-256, an empty one at CRC32.
enum HashStep : LONG { HASH_ALL_DONE = 0, HASH_SHA256, HASH_SHA1, HASH_MD5, HASH_CRC32, HASH_CRC16 };
HashStep Vek_GetFileAllHashes(CONST_STRPTR path);
