// Whole-file checksums as upper-case hexadecimal text. Each function clears
// its buffer first, so a failure leaves "": TRUE with the text, FALSE with
// "" (a file that cannot be opened or read completely, a drawer; the CRCs
// also give FALSE for an empty file). The buffers stay valid until the next
// call of the same function.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "platform/exec/types.h"
#include "platform/utility/sha1.h"
#include "support/md5.h"
#include "support/sha256.h"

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
// A big file takes long: going, when given, hears the bytes read so far after
// each piece and may stop the reading by returning false; then the result is
// HASH_STOPPED and all five texts are "".
enum HashStep : LONG { HASH_ALL_DONE = 0, HASH_SHA256, HASH_SHA1, HASH_MD5, HASH_CRC32, HASH_CRC16, HASH_STOPPED };
using HashGoing = std::function<bool(UQUAD bytesRead)>;
HashStep Vek_GetFileAllHashes(CONST_STRPTR path, const HashGoing& going = {});

// One of the five digests, numbered as the DuplicateFileHashType preference
// (0 CRC16, 1 CRC32, 2 MD5, 3 SHA1, 4 SHA-256; any other value CRC16), fed
// in pieces. Each copy keeps its own state, so threads may run theirs at once.
class FileDigest {
public:
    static constexpr size_t kTextBytes = 65;  // the longest text and its terminator

    explicit FileDigest(LONG type);
    ~FileDigest();
    FileDigest(const FileDigest&) = delete;
    FileDigest& operator=(const FileDigest&) = delete;

    void Feed(const UBYTE* data, size_t length);
    // The upper-case hexadecimal text into text (kTextBytes); false with ""
    // for a CRC of no bytes.
    bool Finish(char* text);

private:
    LONG type_;
    uint64_t fed_ = 0;
    uint16_t crc16_ = 0;
    uint32_t crc32_ = 0;
    vek::MD5Context md5_{};
    utility::MessageDigest_SHA sha1_;
    vek::SHA256Context sha256_{};
};
