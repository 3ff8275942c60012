#include <gtest/gtest.h>

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "common/returns_in_time.h"
#include "support/hashes.h"
#include "support/version_strings.h"
#include "support/md5.h"
#include "support/sha256.h"
#include "support/sha256_blocks.h"
#include "support/system_tree_fixture.h"

namespace {

struct Texts {
    std::string crc16, crc32, md5, sha1, sha256;
};

// All five hashes of an Amiga path; a failure shows as "-" (after checking
// that the buffer was left empty).
Texts HashAll(const char* path) {
    Texts t;
    auto take = [](BOOL ok, const char* buffer) {
        if (!ok) return std::string(buffer[0] ? "dirty" : "-");
        return std::string(buffer);
    };
    t.crc16 = take(Vek_GetFileCRC16(path), Vek_CRC16Hash);
    t.crc32 = take(Vek_GetFileCRC32(path), Vek_CRC32Hash);
    t.md5 = take(Vek_GetFileMD5(path), Vek_MD5Hash);
    t.sha1 = take(Vek_GetFileSHA1(path), Vek_SHA1Hash);
    t.sha256 = take(Vek_GetFileSHA256(path), Vek_SHA256Hash);
    return t;
}

// The same texts from the one-pass reader: a failed step and the steps
// after it show as "-".
Texts HashAllInOnePass(const char* path) {
    const HashStep failed = Vek_GetFileAllHashes(path);
    auto take = [failed](HashStep step, const char* buffer) {
        if (failed != HASH_ALL_DONE && step >= failed) return std::string(buffer[0] ? "dirty" : "-");
        return std::string(buffer);
    };
    return {take(HASH_CRC16, Vek_CRC16Hash), take(HASH_CRC32, Vek_CRC32Hash), take(HASH_MD5, Vek_MD5Hash),
            take(HASH_SHA1, Vek_SHA1Hash), take(HASH_SHA256, Vek_SHA256Hash)};
}

void ExpectSameTexts(const Texts& a, const Texts& b) {
    EXPECT_EQ(a.crc16 + " " + a.crc32 + " " + a.md5 + " " + a.sha1 + " " + a.sha256,
              b.crc16 + " " + b.crc32 + " " + b.md5 + " " + b.sha1 + " " + b.sha256);
}

// Reference values from Python's hashlib and zlib, one line of "crc32 md5
// sha1 sha256" for each file; zlib's CRC-32 started from 0xFFFFFFFF is ours,
// whose register starts at 0. Debian's interpreter where it is: a version
// manager's stand-in on the path takes a second or more to start.
std::vector<std::string> PythonHashes(const std::vector<std::string>& hostPaths) {
    std::string cmd = std::string(::access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : "python3") +
                      " -c \"import sys,hashlib,zlib\n"
                      "for path in sys.argv[1:]:\n"
                      "  m,s1,s2,c=hashlib.md5(),hashlib.sha1(),hashlib.sha256(),0xFFFFFFFF\n"
                      "  f=open(path,'rb')\n"
                      "  while True:\n"
                      "    b=f.read(1<<24)\n"
                      "    if not b: break\n"
                      "    c=zlib.crc32(b,c); m.update(b); s1.update(b); s2.update(b)\n"
                      "  print('%08X %s %s %s' % (c, m.hexdigest().upper(), s1.hexdigest().upper(), s2.hexdigest().upper()))\"";
    for (const std::string& path : hostPaths) cmd += " '" + path + "'";
    std::vector<std::string> lines;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return lines;
    char line[256];
    while (fgets(line, sizeof line, p)) {
        lines.emplace_back(line);
        if (lines.back().ends_with('\n')) lines.back().pop_back();
    }
    pclose(p);
    return lines;
}

// Bit by bit, as the parameters define them (a second implementation).
uint16_t BitwiseCrc16(const std::string& data) {
    uint16_t crc = 0;
    for (unsigned char ch : data) {
        crc ^= ch;
        for (int i = 0; i < 8; ++i) crc = (crc & 1) ? (crc >> 1) ^ 0xA001 : crc >> 1;
    }
    return crc;
}

std::string RandomBytes(size_t n, unsigned seed) {
    std::mt19937 gen(seed);
    std::string s(n, '\0');
    for (auto& c : s) c = static_cast<char>(gen());
    return s;
}

class Hashes : public SystemTree {};

}  // namespace

TEST_F(Hashes, KnownTexts) {
    struct Case {
        const char* content;
        Texts expected;
    } cases[] = {
        {"",
         {"-", "-", "D41D8CD98F00B204E9800998ECF8427E", "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709",
          "E3B0C44298FC1C149AFBF4C8996FB92427AE41E4649B934CA495991B7852B855"}},
        {"abc",
         {"9738", "359A672F", "900150983CD24FB0D6963F7D28E17F72", "A9993E364706816ABA3E25717850C26C9CD0D89D",
          "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD"}},
        {"123456789",
         {"BB3D", "D202D277", "25F9E794323B453885F5181F1B624D0B", "F7C3BC1D808E04732ADF679965CCC34CA7AE3441",
          "15E2B0D3C33891EBB0F1EF609EC419420C20E320CE94C65FBC8C3312448EB225"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        WriteHost("data/f", c.content);
        Texts t = HashAll("DH1:f");
        EXPECT_EQ(t.crc16, c.expected.crc16);
        EXPECT_EQ(t.crc32, c.expected.crc32);
        EXPECT_EQ(t.md5, c.expected.md5);
        EXPECT_EQ(t.sha1, c.expected.sha1);
        EXPECT_EQ(t.sha256, c.expected.sha256);
        ExpectSameTexts(HashAllInOnePass("DH1:f"), t);
    }
}

TEST_F(Hashes, DrawerAndMissingFileFailWithEmptyTexts) {
    MakeHostDir("data/drawer");
    WriteHost("data/f", "abc");
    for (const char* path : {"DH1:drawer", "DH1:missing", "DH1:"}) {
        SCOPED_TRACE(path);
        HashAll("DH1:f");  // leaves text in every buffer
        Texts t = HashAll(path);
        EXPECT_EQ(t.crc16, "-");
        EXPECT_EQ(t.crc32, "-");
        EXPECT_EQ(t.md5, "-");
        EXPECT_EQ(t.sha1, "-");
        EXPECT_EQ(t.sha256, "-");
        HashAll("DH1:f");
        ExpectSameTexts(HashAllInOnePass(path), t);
    }
}

// Lengths 56 to 63 past a block boundary leave no room for the length in the
// last block: the padding then needs a block of its own.
TEST_F(Hashes, LengthsAroundThePaddingBoundary) {
    const size_t lengths[] = {55, 56, 57, 60, 63, 64, 119, 120, 121, 127, 128, 183};
    std::vector<std::string> hostPaths;
    for (size_t length : lengths) {
        WriteHost("data/p" + std::to_string(length), RandomBytes(length, unsigned(length)));
        hostPaths.push_back(Host("data/p" + std::to_string(length)));
    }
    const std::vector<std::string> references = PythonHashes(hostPaths);
    ASSERT_EQ(references.size(), std::size(lengths));
    for (size_t i = 0; i < std::size(lengths); ++i) {
        SCOPED_TRACE(lengths[i]);
        const std::string path = "DH1:p" + std::to_string(lengths[i]);
        Texts t = HashAll(path.c_str());
        EXPECT_EQ(t.crc32 + " " + t.md5 + " " + t.sha1 + " " + t.sha256, references[i]);
        ExpectSameTexts(HashAllInOnePass(path.c_str()), t);
    }
}

// Whole-file readers must not wait on a pipe for a writer.
TEST_F(Hashes, PipeIsRefusedWithoutWaiting) {
    MakeHostDir("data");
    ASSERT_EQ(::mkfifo(Host("data/pipe").c_str(), 0644), 0);
    EXPECT_TRUE(ReturnsInTime([] { return !Vek_GetFileMD5("DH1:pipe") && !Vek_GetFileSHA256("DH1:pipe"); }));
    EXPECT_TRUE(ReturnsInTime([] { return !Vek_GetVersion("DH1:pipe"); }));
}

// Spans many read buffers and ends in a partial block.
TEST_F(Hashes, FileOfManyBlocksMatchesReferences) {
    const std::string data = RandomBytes(2 * 1024 * 1024 + 4097, 7);
    WriteHost("data/big", data);
    Texts t = HashAll("DH1:big");
    char crc16[8];
    std::snprintf(crc16, sizeof crc16, "%04X", BitwiseCrc16(data));
    EXPECT_EQ(t.crc16, crc16);
    EXPECT_EQ(t.crc32 + " " + t.md5 + " " + t.sha1 + " " + t.sha256,
              PythonHashes({Host("data/big")}).at(0));
}

// A long read reports how far it got, and stopping it leaves no text that
// could pass for the file's hash.
TEST_F(Hashes, LongReadReportsAndStops) {
    const std::string data = RandomBytes(3 * 1024 * 1024 + 5, 11);
    WriteHost("data/big", data);
    std::vector<UQUAD> heard;
    EXPECT_EQ(Vek_GetFileAllHashes("DH1:big", [&](UQUAD bytes) { return heard.push_back(bytes), true; }),
              HASH_ALL_DONE);
    ASSERT_GE(heard.size(), 3u);
    EXPECT_TRUE(std::is_sorted(heard.begin(), heard.end()));
    EXPECT_EQ(heard.back(), data.size());
    heard.clear();
    EXPECT_EQ(Vek_GetFileAllHashes("DH1:big", [&](UQUAD bytes) { return heard.push_back(bytes), false; }),
              HASH_STOPPED);
    EXPECT_EQ(heard.size(), 1u);
    for (const char* text : {Vek_SHA256Hash, Vek_SHA1Hash, Vek_MD5Hash, Vek_CRC32Hash, Vek_CRC16Hash})
        EXPECT_STREQ(text, "");
}

// A sparse file above 4 GiB; the CRCs stream it instead of reading one
// block sized by the low 32 bits of its size. The file is held in memory and
// reached through a link in the drawer: its hole reads as fast as memory,
// where a disk's file system first fills the page cache with its zeros.
TEST_F(Hashes, CrcOfFileAbove4GiB) {
    const int fd = ::memfd_create("huge", MFD_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, "head", 4, 0), 4);
    ASSERT_EQ(::pwrite(fd, "tail", 4, (4LL << 30) + 5), 4);
    MakeHostDir("data");
    std::filesystem::create_symlink("/proc/self/fd/" + std::to_string(fd), Host("data/huge"));
    const BOOL read = Vek_GetFileCRC32("DH1:huge");
    ::close(fd);
    ASSERT_TRUE(read);
    // zlib's CRC-32 of those 4 GiB and 9 bytes, started from all ones as ours.
    EXPECT_STREQ(Vek_CRC32Hash, "15F0DC02");
}

TEST(HashEngines, PiecewiseFeedingEqualsOneShot) {
    const std::string data = RandomBytes(10000, 3);
    auto md5 = [](const std::string& d, size_t piece) {
        vek::MD5Context ctx;
        vek::MD5Init(&ctx);
        for (size_t at = 0; at < d.size(); at += piece) vek::MD5Update(&ctx, d.data() + at, std::min(piece, d.size() - at));
        unsigned char out[16];
        vek::MD5Final(out, &ctx);
        return std::string(reinterpret_cast<char*>(out), sizeof out);
    };
    auto sha = [](const std::string& d, size_t piece) {
        vek::SHA256Context ctx;
        vek::sha256_starts(&ctx);
        for (size_t at = 0; at < d.size(); at += piece)
            vek::sha256_update(&ctx, d.data() + at, std::min(piece, d.size() - at));
        unsigned char out[32];
        vek::sha256_finish(&ctx, out);
        return std::string(reinterpret_cast<char*>(out), sizeof out);
    };
    for (size_t piece : {1, 3, 55, 56, 63, 64, 65, 1000}) {
        SCOPED_TRACE(piece);
        EXPECT_EQ(md5(data, piece), md5(data, data.size()));
        EXPECT_EQ(sha(data, piece), sha(data, data.size()));
    }
}

TEST(HashEngines, ShaInstructionsGiveThePortableDigest) {
    using namespace vek::sha256_detail;
    ProcessFn hardware = HardwareProcess();
    if (!hardware) GTEST_SKIP() << "no SHA instructions on this processor";
    const std::string data = RandomBytes(64 * 100, 11);
    uint32_t a[8] = {1, 2, 3, 4, 5, 6, 7, 8}, b[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    ProcessPortable(a, reinterpret_cast<const unsigned char*>(data.data()), 100);
    hardware(b, reinterpret_cast<const unsigned char*>(data.data()), 100);
    EXPECT_EQ(0, std::memcmp(a, b, sizeof a));
}
