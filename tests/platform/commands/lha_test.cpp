// The LhA front end through SystemTags, with the program's command forms.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <set>

#include "command_fixture.h"
#include "platform/dos/cmdline.h"
#include "platform/dos/patterns.h"

namespace commands_test {
namespace {

const std::string kCafeLatin1 = "caf\xE9.txt", kCafeUtf8 = "caf\xC3\xA9.txt";

class LhaTest : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        WriteLhaArchive(home_ / "t.lha", {{kCafeLatin1, "latin"},
                                          {"Docs/a.txt", "a"},
                                          {"Docs/sub/b.txt", "b"},
                                          {"top.txt", "top"}});
    }
};

TEST_F(LhaTest, AddsWithIso8859NamesAndRefusesNamesItCannotHold) {
    std::ofstream(home_ / kCafeUtf8) << "latin";
    fs::create_directories(home_ / "Docs/sub");
    std::ofstream(home_ / "Docs/a.txt") << "a";
    std::ofstream(home_ / "Docs/sub/b.txt") << "b";
    std::ofstream(home_ / "\xE6\x97\xA5\xE6\x9C\xAC.txt") << "far east";

    EXPECT_EQ(Run("APPDIR:LhA -e a \"Home:new.lha\" \"" + kCafeUtf8 + "\""), 0);
    EXPECT_EQ(Run("APPDIR:LhA -q -e r -3 -r \"Home:new.lha\" \"Docs\""), 0);
    std::string bytes = ReadFile(home_ / "new.lha");
    EXPECT_NE(bytes.find(kCafeLatin1), std::string::npos);
    EXPECT_EQ(bytes.find(kCafeUtf8), std::string::npos);
    std::string listing = Output("\"PROGDIR:Tools/xadunfile\" \"Home:new.lha\" info showprot");
    for (const char* member : {"Docs/a.txt", "Docs/sub/b.txt"})
        EXPECT_NE(listing.find(member), std::string::npos) << member << "\n" << listing;

    EXPECT_EQ(Run("APPDIR:LhA -e a \"Home:new.lha\" \"\xE6\x97\xA5\xE6\x9C\xAC.txt\""), 10);
    EXPECT_EQ(ReadFile(home_ / "new.lha"), bytes);
    EXPECT_EQ(Run("APPDIR:LhA -e a \"Home:new.lha\" \"missing.txt\""), 20);
}

// Names a user's files may have go in through the program's add line and
// come back through its extract line unchanged; one that begins with '-'
// is a name there, not an option.
TEST_F(LhaTest, OddNamesGoInAndComeOutWhole) {
    const std::string names[] = {"-dash.txt", "--help", "blank name.txt", "quo\"te.txt", "it's.txt",
                                 "back\\slash.txt", "..dots.txt", "#?.txt", "semi;colon.txt",
                                 std::string(196, 'L') + ".txt"};
    for (const std::string& name : names) {
        std::ofstream(home_ / name) << "content of " << name;
        EXPECT_EQ(Run("APPDIR:LhA -q -e r -3 \"Home:odd.lha\" " + dos::QuoteArgument(name)), 0) << name;
    }
    fs::create_directories(home_ / "out");
    for (const std::string& name : names) {
        const std::string line = "\"APPDIR:LhA\"  -x2 e \"Home:odd.lha\" " + dos::QuoteArgument(dos::EscapePattern(name)) +
                                 " \"Home:out/\"";
        EXPECT_EQ(Run(line), 0) << line;
        EXPECT_EQ(ReadFile(home_ / "out" / name), "content of " + name) << name;
    }
    EXPECT_EQ(Run("APPDIR:LhA d \"Home:odd.lha\" \"-dash.txt\""), 0);
    const std::string listing = Output("\"PROGDIR:Tools/xadunfile\" \"Home:odd.lha\" info showprot");
    EXPECT_EQ(listing.find("-dash.txt"), std::string::npos) << listing;
    EXPECT_NE(listing.find("--help"), std::string::npos) << listing;
}

TEST_F(LhaTest, TestsArchivesHonestly) {
    EXPECT_EQ(Run("APPDIR:LhA t \"Home:t.lha\""), 0);
    std::string bytes = ReadFile(home_ / "t.lha");
    bytes[bytes.find("latin")] = 'L';  // the stored data no longer has its CRC
    std::ofstream(home_ / "bad.lha", std::ios::binary) << bytes;
    EXPECT_EQ(Run("APPDIR:LhA t \"Home:bad.lha\""), 10);
    std::ofstream(home_ / "plain.txt") << "no archive";
    EXPECT_EQ(Run("APPDIR:LhA t \"Home:plain.txt\""), 10);
    EXPECT_EQ(Run("APPDIR:LhA t \"Home:missing.lha\""), 20);
}

TEST_F(LhaTest, ExtractsWithThePathModesOfTheProgram) {
    struct Case {
        const char* line;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    };
    const Case cases[] = {
        {"\"APPDIR:LhA\"  -x1 e \"Home:t.lha\" \"docs/#?\" \"Home:out/\"", {"Docs/a.txt", "Docs/sub/b.txt"},
         {"top.txt", "a.txt"}},
        {"\"APPDIR:LhA\"  -x2 e \"Home:t.lha\" \"Docs/sub/b.txt\" \"Home:out/\"", {"b.txt"}, {"Docs"}},
        {"\"APPDIR:LhA\"  x \"Home:t.lha\" \"Home:out\"", {kCafeUtf8, "Docs/sub/b.txt", "top.txt"}, {}},
    };
    for (const Case& c : cases) {
        fs::remove_all(home_ / "out");
        fs::create_directories(home_ / "out");
        ASSERT_EQ(Run(c.line), 0) << c.line;
        for (const std::string& p : c.present)
            EXPECT_TRUE(fs::exists(home_ / "out" / p)) << c.line << ": " << p;
        for (const std::string& p : c.absent)
            EXPECT_FALSE(fs::exists(home_ / "out" / p)) << c.line << ": " << p;
        for (const auto& entry : fs::directory_iterator(home_ / "out"))
            EXPECT_FALSE(entry.path().filename().string().starts_with(".LhA")) << "staging left behind";
    }
    EXPECT_EQ(ReadFile(home_ / "out" / kCafeUtf8), "latin");
    EXPECT_EQ(Run("\"APPDIR:LhA\" e \"Home:t.lha\" \"nothing\" \"Home:out/\""), 10);
}

TEST_F(LhaTest, ReplacesExistingFilesOnlyWithTheOverwriteOption) {
    fs::create_directories(home_ / "out");
    std::ofstream(home_ / "out/top.txt") << "mine";
    EXPECT_EQ(Run("\"APPDIR:LhA\" -x2 e \"Home:t.lha\" \"top.txt\" \"Home:out/\""), 0);
    EXPECT_EQ(ReadFile(home_ / "out/top.txt"), "mine");
    EXPECT_EQ(Run("\"APPDIR:LhA\" -T -x2 e \"Home:t.lha\" \"top.txt\" \"Home:out/\""), 0);
    EXPECT_EQ(ReadFile(home_ / "out/top.txt"), "top");
}

// The members that leave are named with the reason in the list the program
// shows.
TEST_F(LhaTest, RefusesArchivesWithMembersOutsideTheDestination) {
    WriteLhaArchive(home_ / "evil.lha", {{"ok.txt", "fine"}, {"../escape.txt", "bad"}, {"a/../../up.txt", "bad"}});
    fs::create_directories(home_ / "deep/out");
    const fs::path list = home_ / "left-out.txt";
    ::setenv("ORVANE_LEFT_OUT", list.c_str(), 1);
    EXPECT_EQ(Run("\"APPDIR:LhA\" x \"Home:evil.lha\" \"Home:deep/out\""), 10);
    ::unsetenv("ORVANE_LEFT_OUT");
    EXPECT_FALSE(fs::exists(home_ / "deep/escape.txt"));
    EXPECT_TRUE(fs::is_empty(home_ / "deep/out"));
    EXPECT_EQ(ReadFile(list), "../escape.txt: path leaves the destination, nothing of the archive extracted\n"
                              "a/../../up.txt: path leaves the destination, nothing of the archive extracted\n");
}

// Packed by root elsewhere, unpacked by root here: the files are this
// user's, with the archive's modes less the umask and no set-id or sticky
// bit, as tar gives them to an ordinary user.
TEST_F(LhaTest, ExtractedFilesAreThisUsersWithTheModesTarGivesAUser) {
    struct Case {
        const char* name;
        unsigned stored, written;
    };
    const Case cases[] = {
        {"setid", 06755, 0755}, {"shared", 01777, 0755}, {"open", 0777, 0755}, {"private", 0600, 0600},
    };
    std::vector<Member> members;
    for (const Case& c : cases) members.push_back({c.name, "#!/bin/sh\n", false, 0, "", c.stored, 4242});
    WriteLhaArchive(home_ / "root.lha", members);
    fs::create_directories(home_ / "out");
    const mode_t old = ::umask(022);
    const LONG rc = Run("APPDIR:LhA x \"Home:root.lha\" \"Home:out/\"");
    ::umask(old);
    ASSERT_EQ(rc, 0);
    for (const Case& c : cases) {
        struct stat st {};
        ASSERT_EQ(::stat((home_ / "out" / c.name).c_str(), &st), 0) << c.name;
        EXPECT_EQ(st.st_mode & 07777, c.written) << c.name;
        EXPECT_EQ(st.st_uid, ::getuid()) << c.name;
    }
}

// A link already in the destination (left there by a tar or zip archive, say)
// must not carry a member of the archive out of it.
TEST_F(LhaTest, NeverWritesThroughALinkInTheDestination) {
    fs::create_directories(home_ / "out");
    fs::create_directories(home_ / "elsewhere");
    fs::create_directory_symlink(home_ / "elsewhere", home_ / "out/Docs");
    EXPECT_EQ(Run("\"APPDIR:LhA\" -T -x1 e \"Home:t.lha\" \"Home:out/\""), 10);
    EXPECT_TRUE(fs::is_empty(home_ / "elsewhere"));
    EXPECT_EQ(ReadFile(home_ / "out/top.txt"), "top");
}

TEST_F(LhaTest, DeletesMembersAndDrawersAndChecksTheResult) {
    EXPECT_EQ(Run("APPDIR:LhA d \"Home:t.lha\" \"" + kCafeUtf8 + "\""), 0);
    EXPECT_EQ(Run("APPDIR:LhA d \"Home:t.lha\" \"Docs/#?\""), 0);
    EXPECT_EQ(Run("APPDIR:LhA d \"Home:t.lha\" \"nothing\""), 10);
    std::string listing = Output("\"PROGDIR:Tools/xadunfile\" \"Home:t.lha\" info showprot");
    EXPECT_NE(listing.find("top.txt"), std::string::npos) << listing;
    EXPECT_EQ(listing.find("Docs"), std::string::npos) << listing;
    EXPECT_EQ(listing.find(kCafeUtf8), std::string::npos) << listing;
}

// A member named by its exact path is the one extracted or deleted, not
// its sibling whose name differs only in case.
TEST_F(LhaTest, AMemberSpeltExactlyIsTheOnlyOneTaken) {
    WriteLhaArchive(home_ / "case.lha", {{"a/same.txt", "lower"}, {"a/Same.txt", "upper"}, {"same.txt", "root"}});
    fs::create_directories(home_ / "out");
    ASSERT_EQ(Run("\"APPDIR:LhA\"  -x2 e \"Home:case.lha\" \"a/Same.txt\" \"Home:out/\""), 0);
    EXPECT_EQ(ReadFile(home_ / "out/Same.txt"), "upper");
    EXPECT_FALSE(fs::exists(home_ / "out/same.txt"));
    ASSERT_EQ(Run("APPDIR:LhA d \"Home:case.lha\" \"a/same.txt\""), 0);
    const std::string listing = Output("\"PROGDIR:Tools/xadunfile\" \"Home:case.lha\" info showprot");
    EXPECT_NE(listing.find("a/Same.txt"), std::string::npos) << listing;
    EXPECT_EQ(listing.find("a/same.txt"), std::string::npos) << listing;
    EXPECT_NE(listing.find(" same.txt"), std::string::npos) << listing;
}

// Only the members asked for are unpacked: one member of an archive of
// thousands took as long as all of them, and a damaged member elsewhere in
// the archive kept an intact one from being extracted.
TEST_F(LhaTest, OnlyTheMembersAskedForAreUnpacked) {
    const std::string damaged(64, 'B');
    WriteLhaArchive(home_ / "part.lha", {{"good.txt", "good"}, {"Docs/bad.txt", damaged}, {"Docs/ok.txt", "ok"}});
    std::string bytes = ReadFile(home_ / "part.lha");
    bytes.replace(bytes.find(damaged), damaged.size(), std::string(damaged.size(), 'C'));
    std::ofstream(home_ / "part.lha", std::ios::binary | std::ios::trunc) << bytes;
    fs::create_directories(home_ / "out");
    EXPECT_EQ(Run("\"APPDIR:LhA\"  -x2 e \"Home:part.lha\" \"good.txt\" \"Home:out/\""), 0);
    EXPECT_EQ(ReadFile(home_ / "out/good.txt"), "good");
    EXPECT_EQ(Run("\"APPDIR:LhA\"  -x1 e \"Home:part.lha\" \"Docs/ok.txt\" \"Home:out/\""), 0);
    EXPECT_EQ(ReadFile(home_ / "out/Docs/ok.txt"), "ok");
    EXPECT_NE(Run("\"APPDIR:LhA\"  -x1 e \"Home:part.lha\" \"Docs/#?\" \"Home:out/\""), 0);
    EXPECT_FALSE(fs::exists(home_ / "out/Docs/bad.txt"));
}

// jlha moves the archive it changes to "<name>.bak": a file of that name is
// the user's, and the drawer gets no new file from adding or deleting.
TEST_F(LhaTest, AddingAndDeletingLeaveTheDrawerAsItWas) {
    std::ofstream(home_ / "t.bak") << "the user's own";
    std::ofstream(home_ / "extra.txt") << "extra";
    auto names = [&] {
        std::set<std::string> found;
        for (const auto& e : fs::directory_iterator(home_)) found.insert(e.path().filename().string());
        return found;
    };
    const std::set<std::string> before = names();
    EXPECT_EQ(Run("APPDIR:LhA a \"Home:t.lha\" \"extra.txt\""), 0);
    EXPECT_EQ(Run("APPDIR:LhA d \"Home:t.lha\" \"top.txt\""), 0);
    EXPECT_EQ(ReadFile(home_ / "t.bak"), "the user's own");
    EXPECT_EQ(names(), before);
    const std::string listing = Output("\"PROGDIR:Tools/xadunfile\" \"Home:t.lha\" info showprot");
    EXPECT_NE(listing.find("extra.txt"), std::string::npos) << listing;
    EXPECT_EQ(listing.find("top.txt"), std::string::npos) << listing;
}

}  // namespace
}  // namespace commands_test
