// Shared files in T: are replaced whole: a reader sees the old file or the
// new one, never part of one, and a failed write leaves the old one.
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/dos/namespace.h"
#include "support/shared_temp_files.h"
#include "system_tree_fixture.h"

namespace {

// Adds a T: directory below the runtime directory to the base tree. The tests name files as T:
// paths for the code under test and reach the same files through host paths.
class SharedTempFiles : public SystemTree {
  protected:
    void SetUp() override {
        SystemTree::SetUp();
        // The base SetUp has already initialised the namespace without this directory, so it is
        // made first and the namespace is then initialised again.
        std::filesystem::create_directories(config_.runtimeDir + "/T");
        ASSERT_TRUE(dos::InitNamespace(config_));  // T: now exists
    }
    // Drops the two characters "T:", so "T:OVx_Test" becomes runtimeDir + "/T/OVx_Test". The
    // argument must begin with that prefix.
    std::string HostOf(const std::string& amigaPath) { return config_.runtimeDir + "/T/" + amigaPath.substr(2); }
};

// A multiple of the 4096-byte piece, 64 pieces in all. With any other size WriteRound would
// overshoot and the reader would count whole files as partial.
constexpr size_t kFileSize = 256 * 1024;

// Writes the file in small pieces, as a picture saver or a download does.
BOOL WriteRound(const std::string& host, char round) {
    std::ofstream out(host, std::ios::binary);
    const std::string piece(4096, round);
    for (size_t done = 0; done < kFileSize; done += piece.size()) out.write(piece.data(), std::streamsize(piece.size()));
    return out.good() ? TRUE : FALSE;
}

TEST_F(SharedTempFiles, AReaderSeesOnlyWholeFiles) {
    CONST_STRPTR shared = "T:OVx_Test";
    const std::string host = HostOf(shared);
    std::atomic<bool> writing{true};
    std::atomic<int> partial{0}, whole{0};
    std::thread reader([&] {
        while (writing) {
            std::ifstream in(host, std::ios::binary);
            if (!in) continue;
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // The size test comes first, so text[0] is not evaluated for an empty file. A file
            // with two different letters mixes two rounds.
            if (text.size() != kFileSize || text.find_first_not_of(text[0]) != std::string::npos) ++partial;
            else ++whole;
        }
    });
    for (char round = 'a'; round <= 'z'; ++round) {
        EXPECT_TRUE(WriteSharedTempFile(shared, [&](CONST_STRPTR work) { return WriteRound(HostOf(work), round); }));
    }
    // The reader loops until this is cleared, so it has to come before the join.
    writing = false;
    reader.join();
    EXPECT_EQ(partial, 0);
    // Without one whole read, the zero above would prove nothing.
    EXPECT_GT(whole, 0);
}

TEST_F(SharedTempFiles, AFailedWriteKeepsTheOldFileAndLeavesNoWorkFile) {
    CONST_STRPTR shared = "T:OVx_Test";
    ASSERT_TRUE(WriteSharedTempFile(shared, [&](CONST_STRPTR work) { return WriteRound(HostOf(work), 'o'); }));
    std::string workHost;
    EXPECT_FALSE(WriteSharedTempFile(shared, [&](CONST_STRPTR work) {
        workHost = HostOf(work);
        // The work file is written completely here, so the failure lies in the returned FALSE
        // alone.
        WriteRound(workHost, 'n');
        return FALSE;
    }));
    EXPECT_NE(workHost, HostOf(shared));
    EXPECT_FALSE(std::ifstream(workHost).good()) << "the work file is left behind";
    std::ifstream in(HostOf(shared), std::ios::binary);
    EXPECT_EQ(in.get(), 'o');
}

}  // namespace
