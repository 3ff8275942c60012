// xad2lha through SystemTags, as the archive conversion runs it.
#include <gtest/gtest.h>

#include "command_fixture.h"

namespace commands_test {
namespace {

using Xad2lhaTest = CommandTest;

bool workDrawerLeft(const fs::path& drawer) {
    for (const auto& entry : fs::directory_iterator(drawer))
        if (entry.path().filename().string().starts_with(".xad2lha"))
            return true;
    return false;
}

TEST_F(Xad2lhaTest, ConvertsBesideTheArchiveWithIso8859Names) {
    WriteArchive(home_ / "pack.zip", "zip",
                 {{"docs/", "", true}, {"docs/readme.txt", "read me"}, {"caf\xC3\xA9.txt", "latin"}});
    ASSERT_EQ(Run("C:xad2lha \"Home:pack.zip\" quiet"), 0);
    std::string bytes = ReadFile(home_ / "pack.lha");
    EXPECT_NE(bytes.find("caf\xE9.txt"), std::string::npos);
    EXPECT_EQ(Run("APPDIR:LhA t \"Home:pack.lha\""), 0);
    fs::create_directories(home_ / "out");
    EXPECT_EQ(Run("APPDIR:LhA -x1 e \"Home:pack.lha\" \"docs/readme.txt\" \"Home:out/\""), 0);
    EXPECT_EQ(ReadFile(home_ / "out/docs/readme.txt"), "read me");
    EXPECT_FALSE(workDrawerLeft(home_));

    EXPECT_EQ(Run("C:xad2lha \"Home:pack.zip\" quiet"), 10) << "the name is taken";
    EXPECT_EQ(ReadFile(home_ / "pack.lha"), bytes);
    EXPECT_EQ(Run("C:xad2lha \"Home:pack.lha\" quiet"), 10) << "already an LhA archive";
    EXPECT_EQ(Run("C:xad2lha \"Home:missing.zip\" quiet"), 20);
}

TEST_F(Xad2lhaTest, RefusesWhatAnLhaArchiveCannotHoldAndHostileMembers) {
    WriteArchive(home_ / "far.zip", "zip", {{"\xE6\x97\xA5\xE6\x9C\xAC.txt", "far east"}});
    WriteArchive(home_ / "evil.zip", "zip", {{"ok.txt", "fine"}, {"../escape.txt", "bad"}});
    EXPECT_EQ(Run("C:xad2lha \"Home:far.zip\" quiet"), 10);
    EXPECT_EQ(Run("C:xad2lha \"Home:evil.zip\" quiet"), 10);
    EXPECT_FALSE(fs::exists(home_ / "far.lha"));
    EXPECT_FALSE(fs::exists(home_ / "evil.lha"));
    EXPECT_FALSE(fs::exists(root_ / "escape.txt"));
    EXPECT_FALSE(workDrawerLeft(home_));
}

}  // namespace
}  // namespace commands_test
