#include "support/hashes.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>

#include "platform/dos/files.h"
#include "support/crc.h"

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

FileDigest::FileDigest(LONG type) : type_(type >= 0 && type <= 4 ? type : 0) {
    crc16_ = vek::Crc16Start;
    crc32_ = vek::Crc32Start;
    if (type_ == 2) vek::MD5Init(&md5_);
    if (type_ == 3) utility::MessageDigest_SHA_Init(&sha1_);
    if (type_ == 4) vek::sha256_starts(&sha256_);
}

FileDigest::~FileDigest() { utility::MessageDigest_SHA_Final(&sha1_); }  // frees an unfinished SHA1's state

void FileDigest::Feed(const UBYTE* data, size_t length) {
    fed_ += length;
    switch (type_) {
        case 1: crc32_ = vek::DoCRC32_2(crc32_, data, length); break;
        case 2: vek::MD5Update(&md5_, data, length); break;
        case 3: utility::MessageDigest_SHA_Update(&sha1_, data, static_cast<ULONG>(length)); break;
        case 4: vek::sha256_update(&sha256_, data, length); break;
        default: crc16_ = vek::DoCRC16_1(crc16_, data, length); break;
    }
}

bool FileDigest::Finish(char* text) {
    text[0] = '\0';
    unsigned char digest[32];
    switch (type_) {
        case 1:
            if (fed_ == 0) return false;
            std::snprintf(text, kTextBytes, "%08X", static_cast<unsigned>(vek::Crc32Finish(crc32_)));
            return true;
        case 2: vek::MD5Final(digest, &md5_); HexText(text, digest, 16); return true;
        case 3:
            utility::MessageDigest_SHA_Final(&sha1_);
            HexText(text, sha1_.mdsha_Code, sizeof sha1_.mdsha_Code);
            return true;
        case 4: vek::sha256_finish(&sha256_, digest); HexText(text, digest, 32); return true;
        default:
            if (fed_ == 0) return false;
            std::snprintf(text, kTextBytes, "%04X", static_cast<unsigned>(crc16_));
            return true;
    }
}

namespace {

// One digest of the whole file into text (size bytes): "" and FALSE when
// the file cannot be read or the digest has no text for it.
BOOL GetFileText(CONST_STRPTR path, LONG type, char* text, size_t size) {
    std::memset(text, 0, size);
    FileDigest digest(type);
    if (StreamFile(path, [&](const UBYTE* data, size_t n) { digest.Feed(data, n); }) < 0) return FALSE;
    char all[FileDigest::kTextBytes];
    if (!digest.Finish(all)) return FALSE;
    std::memcpy(text, all, std::min(size - 1, std::strlen(all)));
    return TRUE;
}

}  // namespace

BOOL Vek_GetFileCRC16(CONST_STRPTR path) { return GetFileText(path, 0, Vek_CRC16Hash, sizeof Vek_CRC16Hash); }
BOOL Vek_GetFileCRC32(CONST_STRPTR path) { return GetFileText(path, 1, Vek_CRC32Hash, sizeof Vek_CRC32Hash); }
BOOL Vek_GetFileMD5(CONST_STRPTR path) { return GetFileText(path, 2, Vek_MD5Hash, sizeof Vek_MD5Hash); }
BOOL Vek_GetFileSHA1(CONST_STRPTR path) { return GetFileText(path, 3, Vek_SHA1Hash, sizeof Vek_SHA1Hash); }
BOOL Vek_GetFileSHA256(CONST_STRPTR path) { return GetFileText(path, 4, Vek_SHA256Hash, sizeof Vek_SHA256Hash); }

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
