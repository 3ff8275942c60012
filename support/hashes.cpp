#include "support/hashes.h"

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>

#include "platform/dos/files.h"
#include "platform/utility/sha1.h"
#include "support/crc.h"
#include "support/md5.h"
#include "support/sha256.h"

char Vek_CRC16Hash[5];
char Vek_CRC32Hash[9];
char Vek_MD5Hash[33];
char Vek_SHA1Hash[41];
char Vek_SHA256Hash[66];

namespace {

// Reads are large enough that system calls cost little next to the hashing.
constexpr LONG kReadSize = 1024 * 1024;

// Feeds the whole file to feed in pieces; the number of bytes read, or -1
// when the file cannot be opened or a read fails (nothing partial counts).
QUAD StreamFile(CONST_STRPTR path, const std::function<void(const UBYTE*, size_t)>& feed) {
    if (!path) return -1;
    BPTR file = dos::Open(path, dos::MODE_OLDFILE);
    if (!file) return -1;
    std::unique_ptr<UBYTE[]> buffer(new (std::nothrow) UBYTE[kReadSize]);
    QUAD total = buffer ? 0 : -1;
    while (buffer) {
        LONG n = dos::Read(file, buffer.get(), kReadSize);
        if (n < 0) total = -1;
        if (n <= 0) break;
        feed(buffer.get(), static_cast<size_t>(n));
        total += n;
    }
    dos::Close(file);
    return total;
}

void HexText(char* out, const unsigned char* bytes, size_t count) {
    static const char digits[] = "0123456789ABCDEF";
    for (size_t i = 0; i < count; ++i) {
        out[2 * i] = digits[bytes[i] >> 4];
        out[2 * i + 1] = digits[bytes[i] & 0xF];
    }
    out[2 * count] = '\0';
}

}  // namespace

BOOL Vek_GetFileCRC16(CONST_STRPTR path) {
    std::memset(Vek_CRC16Hash, 0, sizeof Vek_CRC16Hash);
    uint16_t crc = vek::Crc16Start;
    QUAD size = StreamFile(path, [&](const UBYTE* data, size_t n) { crc = vek::DoCRC16_1(crc, data, n); });
    if (size <= 0) return FALSE;
    std::snprintf(Vek_CRC16Hash, sizeof Vek_CRC16Hash, "%04X", static_cast<unsigned>(crc));
    return TRUE;
}

BOOL Vek_GetFileCRC32(CONST_STRPTR path) {
    std::memset(Vek_CRC32Hash, 0, sizeof Vek_CRC32Hash);
    uint32_t crc = vek::Crc32Start;
    QUAD size = StreamFile(path, [&](const UBYTE* data, size_t n) { crc = vek::DoCRC32_2(crc, data, n); });
    if (size <= 0) return FALSE;
    std::snprintf(Vek_CRC32Hash, sizeof Vek_CRC32Hash, "%08X", static_cast<unsigned>(vek::Crc32Finish(crc)));
    return TRUE;
}

BOOL Vek_GetFileMD5(CONST_STRPTR path) {
    std::memset(Vek_MD5Hash, 0, sizeof Vek_MD5Hash);
    vek::MD5Context ctx;
    vek::MD5Init(&ctx);
    if (StreamFile(path, [&](const UBYTE* data, size_t n) { vek::MD5Update(&ctx, data, n); }) < 0) return FALSE;
    unsigned char digest[16];
    vek::MD5Final(digest, &ctx);
    HexText(Vek_MD5Hash, digest, sizeof digest);
    return TRUE;
}

BOOL Vek_GetFileSHA1(CONST_STRPTR path) {
    std::memset(Vek_SHA1Hash, 0, sizeof Vek_SHA1Hash);
    utility::MessageDigest_SHA sha;
    utility::MessageDigest_SHA_Init(&sha);
    QUAD size = StreamFile(path, [&](const UBYTE* data, size_t n) {
        utility::MessageDigest_SHA_Update(&sha, data, static_cast<ULONG>(n));
    });
    utility::MessageDigest_SHA_Final(&sha);  // also frees the digest's state on failure
    if (size < 0) return FALSE;
    HexText(Vek_SHA1Hash, sha.mdsha_Code, sizeof sha.mdsha_Code);
    return TRUE;
}

BOOL Vek_GetFileSHA256(CONST_STRPTR path) {
    std::memset(Vek_SHA256Hash, 0, sizeof Vek_SHA256Hash);
    vek::SHA256Context ctx;
    vek::sha256_starts(&ctx);
    if (StreamFile(path, [&](const UBYTE* data, size_t n) { vek::sha256_update(&ctx, data, n); }) < 0) return FALSE;
    unsigned char digest[32];
    vek::sha256_finish(&ctx, digest);
    HexText(Vek_SHA256Hash, digest, sizeof digest);
    return TRUE;
}

HashStep Vek_GetFileAllHashes(CONST_STRPTR path) {
    for (char* text : {Vek_SHA256Hash, Vek_SHA1Hash, Vek_MD5Hash, Vek_CRC32Hash, Vek_CRC16Hash}) text[0] = '\0';
    vek::SHA256Context sha256;
    vek::sha256_starts(&sha256);
    utility::MessageDigest_SHA sha1;
    utility::MessageDigest_SHA_Init(&sha1);
    vek::MD5Context md5;
    vek::MD5Init(&md5);
    uint32_t crc32 = vek::Crc32Start;
    uint16_t crc16 = vek::Crc16Start;
    const QUAD size = StreamFile(path, [&](const UBYTE* data, size_t n) {
        vek::sha256_update(&sha256, data, n);
        utility::MessageDigest_SHA_Update(&sha1, data, static_cast<ULONG>(n));
        vek::MD5Update(&md5, data, n);
        crc32 = vek::DoCRC32_2(crc32, data, n);
        crc16 = vek::DoCRC16_1(crc16, data, n);
    });
    utility::MessageDigest_SHA_Final(&sha1);
    if (size < 0) return HASH_SHA256;
    unsigned char digest[32];
    vek::sha256_finish(&sha256, digest);
    HexText(Vek_SHA256Hash, digest, 32);
    HexText(Vek_SHA1Hash, sha1.mdsha_Code, sizeof sha1.mdsha_Code);
    vek::MD5Final(digest, &md5);
    HexText(Vek_MD5Hash, digest, 16);
    if (size == 0) return HASH_CRC32;
    std::snprintf(Vek_CRC32Hash, sizeof Vek_CRC32Hash, "%08X", static_cast<unsigned>(vek::Crc32Finish(crc32)));
    std::snprintf(Vek_CRC16Hash, sizeof Vek_CRC16Hash, "%04X", static_cast<unsigned>(crc16));
    return HASH_ALL_DONE;
}
