// xad2lha through SystemTags, as the archive conversion runs it.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "command_fixture.h"
#include "platform/dos/leftover_replacements.h"

namespace commands_test {
namespace {

using Xad2lhaTest = CommandTest;

// The hidden work drawer the tool makes beside the archive, or empty.
fs::path workDrawer(const fs::path& drawer) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(drawer, ec))
        if (entry.path().filename().string().starts_with(".") && entry.is_directory(ec))
            return entry.path();
    return {};
}

bool workDrawerLeft(const fs::path& drawer) { return !workDrawer(drawer).empty(); }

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

// Whether Home:<name> is the program's own work drawer, and a leftover.
std::pair<bool, bool> JudgedWork(const std::string& name) {
    dos::ExamineData* entry = dos::ExamineObjectTags({{dos::EX_StringNameInput, ("Home:" + name).c_str()}});
    if (!entry) return {false, false};
    const std::pair<bool, bool> judged{dos::IsOwnWorkDrawer("Home:", entry), dos::IsLeftoverWorkDrawer("Home:", entry)};
    dos::FreeDosObject(dos::DOS_EXAMINEDATA, entry);
    return judged;
}

// The tool killed in the middle of a conversion: the program never lists
// its work drawer, which it marked as its own, and takes it for a leftover
// once nothing works in it any more (jlha, started by the tool, may run on
// a while).
TEST_F(Xad2lhaTest, AKilledConversionsWorkDrawerIsMarkedAndLeftOverOnceNothingWorksInIt) {
    std::string noise(16 << 20, '\0');
    for (size_t i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 2654435761u) >> 13);
    WriteArchive(home_ / "big.zip", "zip", {{"big.bin", noise}});
    const pid_t tool = ::fork();
    if (tool == 0) {
        ::execl(PROGRAM_DRAWER "/Tools/xad2lha", "xad2lha", (home_ / "big.zip").c_str(), "quiet", nullptr);
        ::_exit(127);
    }
    fs::path work;
    for (auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
         (work = workDrawer(home_)).empty() && std::chrono::steady_clock::now() < deadline;)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Marked before anything else goes in: once the work inside shows.
    for (auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
         !work.empty() && !fs::exists(work / "work") && std::chrono::steady_clock::now() < deadline;)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ::kill(tool, SIGKILL);
    ::waitpid(tool, nullptr, 0);
    ASSERT_FALSE(work.empty()) << "no work drawer seen";
    const std::string name = work.filename().string();
    EXPECT_TRUE(JudgedWork(name).first) << work << " would be listed";
    for (auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
         !JudgedWork(name).second && std::chrono::steady_clock::now() < deadline;)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(JudgedWork(name), std::make_pair(true, true)) << work;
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
