// IFF streams on dos files, and clipboard units in RAM:Clipboards.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "memstream.h"
#include "platform/dos/files.h"
#include "platform/dos/namespace.h"
#include "platform/iffparse/clipdir.h"

using namespace iffparse;
namespace fs = std::filesystem;

namespace {

// Runs the IFF code on top of the dos layer, inside a namespace built from a temporary directory
// tree. The fixture lays out the host directories and a mount table, then hands their paths to
// dos::InitNamespace, which must succeed before a test uses a name such as RAM:. The tests write
// through dos and then look at the host side, so both the bytes and the path mapping are checked.
class DosStreamTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/orvane-iffdos-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        tmp_ = fs::canonical(pattern);
        for (const char* d : {"root/prog", "root/home", "skeleton"}) fs::create_directories(tmp_ / d);
        // A mount table in the Linux mountinfo format with a single root mount, which keeps the
        // test independent of the machine's real mounts.
        std::ofstream(tmp_ / "mountinfo") << "28 1 8:1 / / rw,relatime - ext4 /dev/sda1 rw\n";
        dos::HostConfig config;
        config.systemDir = (tmp_ / "root/home/System").string();
        config.skeletonDir = (tmp_ / "skeleton").string();
        config.runtimeDir = (tmp_ / "root/run").string();
        config.homeDir = (tmp_ / "root/home").string();
        config.progDir = (tmp_ / "root/prog").string();
        config.mountInfo = (tmp_ / "mountinfo").string();
        config.mountRoot = (tmp_ / "root").string();
        ASSERT_TRUE(dos::InitNamespace(config));
        // With the override set, the clipboard directory would not be the one in RAM: that the
        // last test expects.
        unsetenv("ORVANE_CLIPS");
    }
    void TearDown() override { fs::remove_all(tmp_); }
    fs::path tmp_;
};

}  // namespace

TEST_F(DosStreamTest, WritesAndReadsAFileThroughDos) {
    IFFHandle* iff = AllocIFF();
    iff->iff_Stream = dos::Open("RAM:test.iff", dos::MODE_NEWFILE);
    ASSERT_NE(iff->iff_Stream, ZERO);
    InitIFFasDOS(iff);
    ASSERT_EQ(OpenIFF(iff, IFFF_WRITE), 0);
    ASSERT_EQ(PushChunk(iff, ID_TEST, ID_FORM, IFFSIZE_UNKNOWN), 0);
    ASSERT_EQ(PushChunk(iff, 0, ID_NAME, IFFSIZE_UNKNOWN), 0);
    ASSERT_EQ(WriteChunkBytes(iff, "hello", 5), 5);
    ASSERT_EQ(PopChunk(iff), 0);
    ASSERT_EQ(PopChunk(iff), 0);
    CloseIFF(iff);
    // CloseIFF leaves the dos file open; the test opened it and closes it itself, before the host
    // file is read back.
    ASSERT_TRUE(dos::Close(iff->iff_Stream));

    std::string host;
    ASSERT_TRUE(dos::AmigaToHostPath("RAM:test.iff", host));
    std::ifstream in(host, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, Group("FORM", "TEST", Chunk("NAME", "hello")));

    // The handle is reused without a second InitIFFasDOS, so the stream hook has to survive
    // CloseIFF.
    iff->iff_Stream = dos::Open("RAM:test.iff", dos::MODE_OLDFILE);
    ASSERT_EQ(OpenIFF(iff, IFFF_READ), 0);
    // Declared after OpenIFF, because closing a handle drops its stop chunks.
    StopChunk(iff, ID_TEST, ID_NAME);
    ASSERT_EQ(ParseIFF(iff, IFFPARSE_SCAN), 0);
    char buf[8] = {};
    // Eight bytes are asked for and five come back: the read ends at the chunk size and leaves out
    // the pad byte. The zeroed buffer supplies the terminator for the string compare.
    EXPECT_EQ(ReadChunkBytes(iff, buf, 8), 5);
    EXPECT_STREQ(buf, "hello");
    EXPECT_EQ(ParseIFF(iff, IFFPARSE_SCAN), IFFERR_EOF);
    CloseIFF(iff);
    dos::Close(iff->iff_Stream);
    FreeIFF(iff);
}

TEST_F(DosStreamTest, ClipboardUnitsAreTheFilesOfRamClipboards) {
    std::string ram;
    ASSERT_TRUE(dos::AmigaToHostPath("RAM:", ram));
    EXPECT_EQ(ClipboardDirectory(), ram + "/Clipboards");
    EXPECT_EQ(fs::status(ram + "/Clipboards").permissions() & fs::perms::all, fs::perms::owner_all);
}
