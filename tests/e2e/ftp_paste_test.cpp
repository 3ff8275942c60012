// A drawer pasted to an FTP site and back through the FTPMount handler, on a
// loopback server.
#include "e2e/file_trees.h"
#include "e2e/ftp_site.h"
#include "e2e/program_session.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

const Tree kBatch = {
    {"empty", ""},
    {"letter.txt", "Dear reader,\n"},
    {"noise.bin", Noise(200 * 1024 + 3, 7)},
    {"Inner", "<drawer>"},
    {"Inner/deeper.dat", Noise(4099, 8)},
};

class FTPPaste : public ProgramSession {
  protected:
    void SetUp() override {
        ProgramSession::SetUp();
        if (LoopbackFtp::Python().empty()) GTEST_SKIP() << "no python3 with pyftpdlib";
        served_ = tmp_ + "/served";
        ASSERT_NO_FATAL_FAILURE(site_.Start(served_, home_, tmp_ + "/system"));
        WritePreferences(site_.PreferencesEntry());
        WriteTree(home_ + "/Batch", kBatch);
        fs::create_directories(home_ + "/Back");
        std::ofstream(served_ + "/readme.txt") << "already on the server";
    }

    LoopbackSite site_;
    std::string served_;
};

TEST_F(FTPPaste, ADrawerPastedToASiteAndBackArrivesByteForByte) {
    StartCopy({"Home:"});
    EXPECT_EQ(Ask("ORVANE.1", {"SELECTDRAWER NAME=Batch", "COPY", "CHANGEPATH PATH=\"FTP Sites\"",
                               "SELECTFTPSITE NUM=0", "GETCURRENTPATH", "GETNUMENTRIES", "PASTE", "GETNUMDRAWERS",
                               "GETNUMFILES"}),
              (Lines{"0 <>", "0 <>", "0 <>", "0 <>", "0 <" + site_.Path() + ">", "0 <1>", "0 <>", "0 <1>", "0 <1>"}))
        << Log();
    EXPECT_EQ(ReadTree(served_ + "/Batch"), kBatch);

    EXPECT_EQ(Ask("ORVANE.1", {"SELECTDRAWER NAME=Batch", "COPY", "PASTETO PATH=Home:Back"}), Lines(3, "0 <>"));
    EXPECT_EQ(ReadTree(home_ + "/Back/Batch"), kBatch);
    EXPECT_EQ(ReadTree(home_ + "/Batch"), kBatch);
    // Only the pasted drawer came to the server: no partial uploads beside it.
    EXPECT_EQ(ReadTree(served_).size(), kBatch.size() + 2);
    EXPECT_EQ(Log(), "");
    Ask1("QUIT");
    EXPECT_EQ(WaitForExit(1), 0) << Log();
}

// A server whose drawers never end (a drawer that holds itself): the copy
// takes what fits the paths, and one message names where it had to stop.
TEST_F(FTPPaste, AnEndlessTreeOfASiteIsCopiedAsFarAsThePathsGo) {
    fs::create_directories(served_ + "/Endless");
    std::ofstream(served_ + "/Endless/file") << "in every drawer";
    // A long name reaches the paths' limit before the server's own limit of
    // links in one path.
    const std::string loop = "a drawer that holds itself without end";
    fs::create_directory_symlink(".", served_ + "/Endless/" + loop);
    QueueAnswers({"1"});  // Continue
    StartCopy({"Home:"});
    EXPECT_EQ(Ask("ORVANE.1", {"CHANGEPATH PATH=\"FTP Sites\"", "SELECTFTPSITE NUM=0", "SELECTDRAWER NAME=Endless",
                               "COPY", "PASTETO PATH=Home:Back"}),
              Lines(5, "0 <>"))
        << Log();
    EXPECT_EQ(TimesLogged("path is too long"), 1u) << Log();
    EXPECT_EQ(Log().find("Could not create Exec list node."), std::string::npos) << Log();
    // Drawer after drawer down to the limit, each with its file.
    std::string deepest = home_ + "/Back/Endless";
    size_t levels = 0;
    while (fs::is_directory(deepest + "/" + loop)) {
        EXPECT_EQ(Contents(deepest + "/file"), "in every drawer");
        deepest += "/" + loop;
        ++levels;
    }
    EXPECT_GT(levels, 20u);
    Ask1("QUIT");
    EXPECT_EQ(WaitForExit(1), 0) << Log();
}

}  // namespace
}  // namespace e2e
