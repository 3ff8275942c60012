// The copy among the desktop's programs: the desktop's information window
// started on an entry, the desktop hiding and showing the copy, another
// copy's preferences taken on LOADPREFS, and a copy stuck in a requester
// that must not hold up the others' quitting.
#include <dirent.h>

#include <algorithm>

#include "e2e/program_session.h"

namespace e2e {
namespace {

constexpr char kHostileName[] = "a b*c's.txt";  // a blank, the shell's escape and a quote

class Desktop : public ProgramSession {
  protected:
    void SetUp() override {
        ProgramSession::SetUp();
        std::filesystem::create_directories(home_ + "/Fix");
        std::ofstream(home_ + "/Fix/" + kHostileName) << "facts";
    }
    void TearDown() override {
        for (pid_t pid : started_) ::kill(pid, SIGKILL);
        ProgramSession::TearDown();
    }

    // The arguments (after the program's name) of a running host command of
    // this test's copies; empty when none runs within the time.
    Lines ArgumentsOfCommand(const std::string& name, int seconds = 60) {
        const std::string program = std::filesystem::canonical(std::string(TOOLS_DRAWER) + "/" + name);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            for (pid_t pid : ProcessesOf(program)) {
                started_.push_back(pid);
                Lines argv = Split(File("/proc/" + std::to_string(pid) + "/cmdline"));
                if (!argv.empty()) argv.erase(argv.begin());
                return argv;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return {};
    }

    // Runs a host command of the Tools drawer to its end; its exit status.
    int RunTool(const std::string& name, const Lines& args) {
        orv_test::RunningProgram tool(std::string(TOOLS_DRAWER) + "/" + name, args);
        tool.ReadAll();
        return tool.Wait();
    }

    // Asks until the answer is the one wanted or the time is up; the last answer.
    std::string AskUntil(const std::string& command, const std::string& wanted, int seconds = 60) {
        std::string answer;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            answer = Ask1(command);
            if (answer == wanted) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return answer;
    }

    // The text of the value saved after the key ("<key>K</key> <integer>2</integer>" gives "2").
    std::string SavedPreference(const std::string& key) {
        const std::string xml = File(tmp_ + "/system/Prefs/Env-Archive/Orvane/Orvane.xml");
        const size_t at = xml.find("<key>" + key + "</key>");
        if (at == std::string::npos) return "(not saved)";
        const size_t start = xml.find('>', xml.find('<', at + key.size() + 11)) + 1;
        return xml.substr(start, xml.find('<', start) - start);
    }

    std::vector<pid_t> started_;  // processes the copies left running, ended after the test

  private:
    // Processes running the program whose environment names this test's home.
    std::vector<pid_t> ProcessesOf(const std::string& program) {
        std::vector<pid_t> found;
        const std::string mark = "ORVANE_HOME=" + home_;
        DIR* proc = ::opendir("/proc");
        if (!proc) return found;
        while (dirent* entry = ::readdir(proc)) {
            const pid_t pid = static_cast<pid_t>(std::atoi(entry->d_name));
            if (pid <= 0) continue;
            std::error_code ec;
            const auto exe = std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", ec);
            if (ec || exe != program) continue;
            const Lines environment = Split(File("/proc/" + std::to_string(pid) + "/environ"));
            if (std::find(environment.begin(), environment.end(), mark) != environment.end()) found.push_back(pid);
        }
        ::closedir(proc);
        return found;
    }
    static Lines Split(const std::string& text) {
        Lines words;
        for (size_t start = 0, end; start < text.size(); start = end + 1) {
            end = text.find('\0', start);
            if (end == std::string::npos) end = text.size();
            words.push_back(text.substr(start, end - start));
        }
        return words;
    }
};

TEST_F(Desktop, InformationStartsTheInformationWindowWithThePathAsOneArgument) {
    StartCopy();
    EXPECT_EQ(Ask1(std::string("INFORMATION PATH=\"Home:Fix/") + kHostileName + "\""), "0 <>");
    EXPECT_EQ(ArgumentsOfCommand("WBInfo"), (Lines{home_ + "/Fix/" + kHostileName})) << Log();
}

TEST_F(Desktop, TheDesktopsHideAndUnhideIconifyTheCopyAndBringItBack) {
    StartCopy();
    ASSERT_EQ(Ask1("CHANGEPATH PATH=Home:Fix"), "0 <>");
    const std::string copy = "Orvane/" + std::to_string(copies_.front()->Pid());
    ASSERT_EQ(RunTool("AppMessage", {copy, "hide"}), 0);
    EXPECT_EQ(AskUntil("GETCURRENTPATH", "10 -"), "10 -") << "iconified: no window to ask";
    ASSERT_EQ(RunTool("AppMessage", {copy, "unhide"}), 0);
    EXPECT_EQ(AskUntil("GETCURRENTPATH", "0 <Home:Fix>"), "0 <Home:Fix>") << Log();
    Ask1("QUIT");
    EXPECT_EQ(WaitForExit(1), 0) << Log();
}

TEST_F(Desktop, LoadPrefsMakesAnotherCopyTakeTheSavedPreferences) {
    StartCopy();
    StartCopy();
    EXPECT_EQ(Ask("ORVANE.1", {"DRAWERSORDER 2", "SAVEPREFS"}), (Lines{"0 <>", "0 <>"}));
    ASSERT_EQ(SavedPreference("DrawersOrder"), "2");
    // Without LOADPREFS the second copy would save its own record (order 0).
    EXPECT_EQ(Ask("ORVANE.2", {"LOADPREFS", "SAVEPREFS"}), (Lines{"0 <>", "0 <>"}));
    EXPECT_EQ(SavedPreference("DrawersOrder"), "2");
}

TEST_F(Desktop, ACopyStuckInARequesterIsReportedAndDoesNotHoldUpQuitAll) {
    StartCopy();
    // The second copy has nobody to answer its requesters.
    ::unsetenv("ORVANE_ANSWERS");
    StartCopy();
    ::setenv("ORVANE_ANSWERS", answers_.c_str(), 1);
    ASSERT_EQ(Ask("ORVANE.2", {"CHANGEPATH PATH=Home:Fix", "SELECTALL"}), (Lines{"0 <>", "0 <>"}));
    const std::string script = tmp_ + "/filenote.rexx";
    std::ofstream(script) << "/* */\naddress 'ORVANE.2'\n'FILENOTE'\n";
    orv_test::RunningProgram asking(std::string(TOOLS_DRAWER) + "/rx", {script});  // waits in the requester
    std::this_thread::sleep_for(std::chrono::seconds(1));

    const auto start = std::chrono::steady_clock::now();
    Ask1("QUITALL");
    EXPECT_EQ(WaitForExit(1, 90), 0);
    // The bound is 5 s; a loaded machine may add much, a wait without end
    // would not end at all.
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(waited, 60.0) << "the copy waited beyond its bound";
    EXPECT_NE(Log().find("These copies did not quit and are still running:\nORVANE.2"), std::string::npos) << Log();
    EXPECT_EQ(copies_.at(1)->TryWait(), -2) << "the stuck copy is left running";
}

}  // namespace
}  // namespace e2e
