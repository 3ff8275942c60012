// The program itself in a private system: it opens its window on the drawer
// it is given, serves its ARexx host and quits cleanly on QUIT; without a
// display it says so and ends.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "platform/exec/exec.h"
#include "platform/rexx/rexx.h"
#include "platform/ports/copies.h"

namespace {

using orv_test::RunningProgram;
namespace fs = std::filesystem;

// The exit status, or -1 when it has not ended by the deadline (it is killed).
int WaitAtMost(RunningProgram& program, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (::waitpid(program.Pid(), &status, WNOHANG) == program.Pid()) {
            program.Kill(0);  // forgets the pid: nothing left to kill
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    program.Kill(SIGKILL);
    return -1;
}

bool PortAppears(const char* name, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        exec::Forbid();
        const bool found = exec::FindPort(name) != nullptr;
        exec::Permit();
        if (found) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// A private system and home with a small drawer, and no requester answered.
std::string PrepareSystem() {
    const std::string root = orv_test::PrivateRuntimeDir() + "/program";
    fs::create_directories(root + "/home/Fix/Letters");
    std::ofstream(root + "/home/Fix/notes.txt") << "Shopping list\n";
    std::ofstream(root + "/home/Fix/readme.txt") << "A small drawer.\n";
    ::setenv("ORVANE_SYSTEM", (root + "/System").c_str(), 1);
    ::setenv("ORVANE_HOME", (root + "/home").c_str(), 1);
    ::setenv("ORVANE_ANSWERS", "/dev/null", 1);
    ::setenv("ORVANE_ANSWERS_LOG", (root + "/requests.log").c_str(), 1);
    return root;
}

// The copy's RC for a command. Its port shows early in the start, long before
// a first start on a loaded machine serves it: the answer is awaited for as
// long as the copy is, not for the short port time-out of these tests.
LONG Command(const char* command) {
    rexx::Answer answer;
    if (rexx::SendCommand("ORVANE.1", command, false, &answer, 60000) != exec::PortSend::Answered) return -1;
    return answer.rc;
}

TEST(Program, OpensOnTheGivenDrawerAndQuitsCleanlyOnQuit) {
    const std::string root = PrepareSystem();
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    RunningProgram program(PROGRAM_PATH, {"Home:Fix"});
    ASSERT_TRUE(PortAppears("ORVANE.1", std::chrono::seconds(60)));
    EXPECT_EQ(Command("QUIT"), 0);
    EXPECT_EQ(WaitAtMost(program, std::chrono::seconds(60)), 0);
    // Nothing went wrong on the way: no requester was shown.
    std::ifstream log(root + "/requests.log");
    std::string line;
    EXPECT_FALSE(std::getline(log, line)) << line;
    // The start wrote the default preferences of a first run.
    EXPECT_TRUE(fs::exists(root + "/System/Prefs/Env-Archive/Orvane/Orvane.xml"));
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

// A dictionary written by hand with settings but no lists: the window keeps
// its default toolbar and column sets, and saves them.
TEST(Program, ADictionaryWithoutListsKeepsTheDefaultLists) {
    const std::string root = PrepareSystem();
    const std::string dictionary = root + "/System/Prefs/Env-Archive/Orvane/Orvane.xml";
    fs::create_directories(fs::path(dictionary).parent_path());
    std::ofstream(dictionary) << "<pobjects version=\"1.0\"><dict><key>LhAAddOptions</key><string>-x1</string>"
                                 "</dict></pobjects>\n";
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    RunningProgram program(PROGRAM_PATH, {"Home:Fix"});
    ASSERT_TRUE(PortAppears("ORVANE.1", std::chrono::seconds(60)));
    for (const char* command : {"SAVEPREFS", "QUIT"}) EXPECT_EQ(Command(command), 0) << command;
    EXPECT_EQ(WaitAtMost(program, std::chrono::seconds(60)), 0);
    const std::string saved = ReadText(dictionary);
    EXPECT_NE(saved.find("<string>-x1</string>"), std::string::npos) << "the hand-written setting was read";
    // One number per toolbar entry (24 buttons, 9 separators), one per
    // favorite, three per column.
    const struct {
        const char* key;
        size_t numbers;
    } lists[] = {{"ToolbarList", 33}, {"Favorites", 3}, {"ShowComputerColumns", 18}, {"ShowArchiveColumns", 24},
                 {"ShowDetailsColumns", 75}};
    for (const auto& list : lists) {
        const size_t at = saved.find(std::string("<key>") + list.key + "</key>");
        ASSERT_NE(at, std::string::npos) << list.key;
        const std::string value = saved.substr(at + 1, saved.find("<key>", at + 1) - at - 1);
        EXPECT_EQ(Count(value, "<integer>"), list.numbers) << list.key;
    }
}

TEST(Program, WithoutADisplayItSaysSoAndEnds) {
    PrepareSystem();
    const char* saved[] = {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"};
    std::string values[3];
    for (int i = 0; i < 3; ++i) {
        if (const char* v = std::getenv(saved[i])) values[i] = v;
        ::unsetenv(saved[i]);
    }
    RunningProgram program(PROGRAM_PATH);
    EXPECT_EQ(program.ReadAll(), "");
    EXPECT_NE(WaitAtMost(program, std::chrono::seconds(10)), 0);
    for (int i = 0; i < 3; ++i) {
        if (!values[i].empty()) ::setenv(saved[i], values[i].c_str(), 1);
    }
}

}  // namespace
