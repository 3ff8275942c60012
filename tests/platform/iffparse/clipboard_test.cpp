// clipboard.device units: files in a private directory, replaced whole.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "memstream.h"
#include "platform/iffparse/clipdir.h"

using namespace iffparse;
namespace fs = std::filesystem;

namespace {

// These tests drive clipboard units through the real file layer, with each test given its own
// directory by the ORVANE_CLIPS variable. The fixture writes and reads a unit as an IFF stream,
// opening a new clipboard handle for each pass, so data can only travel from one to the other
// through the stored unit. The tests then look at the same directory with stat and std::filesystem
// to check file size, leftovers and permissions.
constexpr LONG ID_FTXT = MAKE_ID('F', 'T', 'X', 'T');
constexpr LONG ID_CHRS = MAKE_ID('C', 'H', 'R', 'S');

class ClipboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char tmpl[] = "/tmp/orvane-clip-test-XXXXXX";
        root_ = mkdtemp(tmpl);
        // Neither level exists yet; opening a unit has to create both, which the permission test
        // relies on.
        dir_ = root_ / "deep" / "clips";
        setenv("ORVANE_CLIPS", dir_.c_str(), 1);
    }
    void TearDown() override {
        // The environment belongs to the whole process, so a leftover value would redirect tests
        // that run later.
        unsetenv("ORVANE_CLIPS");
        fs::remove_all(root_);
    }

    // Writes FORM FTXT { CHRS text } to the unit through a fresh handle.
    // With `complete` false the FORM is left open, as a write that failed.
    static bool WriteText(LONG unit, const std::string& text, bool complete = true) {
        ClipboardHandle* clip = OpenClipboard(unit);
        if (!clip) return false;
        IFFHandle* iff = AllocIFF();
        iff->iff_Stream = reinterpret_cast<IPTR>(clip);
        InitIFFasClip(iff);
        // The && chain stops at the first failing call, while the cleanup below still runs. With
        // `complete` false the chunk is closed but the FORM is not, and the result is still true.
        bool ok = OpenIFF(iff, IFFF_WRITE) == 0 && PushChunk(iff, ID_FTXT, ID_FORM, IFFSIZE_UNKNOWN) == 0 &&
                  PushChunk(iff, 0, ID_CHRS, IFFSIZE_UNKNOWN) == 0 &&
                  WriteChunkBytes(iff, text.data(), LONG(text.size())) == LONG(text.size()) && PopChunk(iff) == 0 &&
                  (!complete || PopChunk(iff) == 0);
        CloseIFF(iff);
        FreeIFF(iff);
        CloseClipboard(clip);
        return ok;
    }

    // The CHRS text of the unit; "<none>" when the unit holds no stream.
    static std::string ReadText(LONG unit) {
        ClipboardHandle* clip = OpenClipboard(unit);
        if (!clip) return "<no unit>";
        IFFHandle* iff = AllocIFF();
        iff->iff_Stream = reinterpret_cast<IPTR>(clip);
        InitIFFasClip(iff);
        // Stays in place both when OpenIFF fails and when the scan finds no CHRS chunk, so the two
        // cases look alike to a caller.
        std::string text = "<none>";
        if (OpenIFF(iff, IFFF_READ) == 0) {
            StopChunk(iff, ID_FTXT, ID_CHRS);
            if (ParseIFF(iff, IFFPARSE_SCAN) == 0) {
                // cn_Size is what the chunk header claims, not what the file holds; the read below
                // shows whether the bytes are there.
                text.assign(size_t(CurrentChunk(iff)->cn_Size), '\0');
                if (ReadChunkBytes(iff, text.data(), LONG(text.size())) != LONG(text.size())) text = "<short>";
            }
        }
        CloseIFF(iff);
        FreeIFF(iff);
        CloseClipboard(clip);
        return text;
    }

    fs::path root_, dir_;
};

}  // namespace

TEST_F(ClipboardTest, UnitRoundTripBetweenTwoHandles) {
    EXPECT_EQ(ReadText(42), "<none>");  // an empty unit holds nothing
    ASSERT_TRUE(WriteText(42, "odd"));
    EXPECT_EQ(ReadText(42), "odd");
    EXPECT_EQ(ReadText(7), "<none>");   // units are separate
    ASSERT_TRUE(WriteText(42, "second"));
    EXPECT_EQ(ReadText(42), "second");
    // FORM header and type take 12 bytes, the CHRS header 8 and "second" 6. The even length needs
    // no pad byte, and nothing of the earlier clip remains.
    EXPECT_EQ(fs::file_size(dir_ / "42"), 12u + 8u + 6u);
}

TEST_F(ClipboardTest, UnfinishedWriteKeepsTheOldClip) {
    ASSERT_TRUE(WriteText(42, "kept"));
    ASSERT_TRUE(WriteText(42, "lost", /*complete=*/false));
    EXPECT_EQ(ReadText(42), "kept");
    // No temporary file is left behind either.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(ClipboardTest, DirectoryIsPrivateAndUnitNumbersAreBounded) {
    ClipboardHandle* clip = OpenClipboard(0);
    ASSERT_NE(clip, nullptr);
    CloseClipboard(clip);
    struct stat st{};
    ASSERT_EQ(stat(dir_.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(OpenClipboard(-1), nullptr);
    EXPECT_EQ(OpenClipboard(256), nullptr);
}

TEST_F(ClipboardTest, RefusesADirectoryThatIsNotOne) {
    fs::create_directories(root_ / "deep");
    // The temporary stream closes at the end of the statement, so a regular file already sits at
    // the path when the directory is asked for.
    std::ofstream(dir_) << "a file";
    EXPECT_EQ(ClipboardDirectory(), "");
    EXPECT_EQ(OpenClipboard(42), nullptr);
}

// An override naming a directory that others may enter is refused as it is.
TEST_F(ClipboardTest, SharedDirectoryIsRefusedNotChanged) {
    fs::create_directories(dir_);
    // chmod is used because the umask could strip bits from a mode given at creation.
    ASSERT_EQ(chmod(dir_.c_str(), 01777), 0);
    EXPECT_EQ(ClipboardDirectory(), "");
    EXPECT_EQ(OpenClipboard(1), nullptr);
    struct stat st{};
    ASSERT_EQ(stat(dir_.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 01777u);
    // Once the mode is narrowed the same path is accepted, so an earlier refusal is not
    // remembered.
    ASSERT_EQ(chmod(dir_.c_str(), 0700), 0);
    EXPECT_EQ(ClipboardDirectory(), dir_.string());
}

TEST_F(ClipboardTest, DamagedUnitReadsAsAnError) {
    ASSERT_TRUE(WriteText(42, "0123456789"));
    // The whole file is 12 + 8 + 10 = 30 bytes. Cutting it to 20 keeps both headers and no text,
    // so the scan still finds CHRS with size 10 and only the read fails.
    fs::resize_file(dir_ / "42", 20);
    EXPECT_EQ(ReadText(42), "<short>");
}
