#include "support/hashes.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iterator>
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

constexpr QUAD kStopped = -2;

// Feeds the whole file to feed in pieces; the number of bytes read, -1 when
// the file cannot be opened or a read fails, kStopped when going said stop
// (nothing partial counts).
QUAD StreamFile(CONST_STRPTR path, const std::function<void(const UBYTE*, size_t)>& feed,
                const HashGoing& going = {}) {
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
        if (going && !going(static_cast<UQUAD>(total))) {
            total = kStopped;
            break;
        }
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

// The digest's text into text (size bytes, cleared by the caller); FALSE
// when the digest has no text for what it was fed.
BOOL FinishText(FileDigest& digest, char* text, size_t size) {
    char all[FileDigest::kTextBytes];
    if (!digest.Finish(all)) return FALSE;
    std::memcpy(text, all, std::min(size - 1, std::strlen(all)));
    return TRUE;
}

// One digest of the whole file into text (size bytes): "" and FALSE when
// the file cannot be read or the digest has no text for it.
BOOL GetFileText(CONST_STRPTR path, LONG type, char* text, size_t size) {
    std::memset(text, 0, size);
    FileDigest digest(type);
    if (StreamFile(path, [&](const UBYTE* data, size_t n) { digest.Feed(data, n); }) < 0) return FALSE;
    return FinishText(digest, text, size);
}

}  // namespace

BOOL Vek_GetFileCRC16(CONST_STRPTR path) { return GetFileText(path, 0, Vek_CRC16Hash, sizeof Vek_CRC16Hash); }
BOOL Vek_GetFileCRC32(CONST_STRPTR path) { return GetFileText(path, 1, Vek_CRC32Hash, sizeof Vek_CRC32Hash); }
BOOL Vek_GetFileMD5(CONST_STRPTR path) { return GetFileText(path, 2, Vek_MD5Hash, sizeof Vek_MD5Hash); }
BOOL Vek_GetFileSHA1(CONST_STRPTR path) { return GetFileText(path, 3, Vek_SHA1Hash, sizeof Vek_SHA1Hash); }
BOOL Vek_GetFileSHA256(CONST_STRPTR path) { return GetFileText(path, 4, Vek_SHA256Hash, sizeof Vek_SHA256Hash); }

HashStep Vek_GetFileAllHashes(CONST_STRPTR path, const HashGoing& going) {
    struct Step {
        char* text;
        size_t size;
    };
    // In HashStep order; the digests are numbered as FileDigest's types.
    const Step steps[] = {{Vek_SHA256Hash, sizeof Vek_SHA256Hash},
                          {Vek_SHA1Hash, sizeof Vek_SHA1Hash},
                          {Vek_MD5Hash, sizeof Vek_MD5Hash},
                          {Vek_CRC32Hash, sizeof Vek_CRC32Hash},
                          {Vek_CRC16Hash, sizeof Vek_CRC16Hash}};
    FileDigest digests[] = {FileDigest(4), FileDigest(3), FileDigest(2), FileDigest(1), FileDigest(0)};
    for (const Step& step : steps) std::memset(step.text, 0, step.size);
    const QUAD size = StreamFile(path, [&](const UBYTE* data, size_t n) {
        for (FileDigest& digest : digests) digest.Feed(data, n);
    }, going);
    if (size == kStopped) return HASH_STOPPED;
    if (size < 0) return HASH_SHA256;
    for (size_t i = 0; i < std::size(steps); ++i) {
        if (!FinishText(digests[i], steps[i].text, steps[i].size)) return static_cast<HashStep>(HASH_SHA256 + i);
    }
    return HASH_ALL_DONE;
}
