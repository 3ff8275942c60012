// A program copy set up as the program sets itself up, with its ARexx host
// "ORVANE.1", a plain window standing in for the main window, and real REXX
// scripts run by rx against the host: the test serves the host while the
// script runs, as the main loop would.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/app_services.h"
#include "app/arexx_deferred.h"
#include "app/copy_identity.h"
#include "app/main_loop.h"
#include "common/prefs_defaults.h"
#include "platform/application/application.h"
#include "prefs/prefs_file.h"
#include "app_fixture.h"
#include "platform/gadgets/arexx.h"
#include "platform/intuition/windowclass.h"
#include "window/window_services.h"

extern char** environ;

namespace app_test {

class ARexxHostTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ::setenv("ORVANE_COMMANDS", RX_DRAWER, 1);
        std::strcpy(ARexxPortBuffer, "ORVANE.1");
        ASSERT_TRUE(MPS_SetUp());
        ASSERT_NE(ARexxObj, nullptr);
        std::filesystem::create_directories(paths_.envarc + "/Orvane");
        if (!appID) {  // the set-up registers the copy only as far as it is built
            appID = application::RegisterApplication(
                "Orvane", {{application::REGAPP_PrefsFileName, reinterpret_cast<IPTR>(ProgramPrefsFile)}});
            registeredHere_ = true;
        }
        ASSERT_NE(appID, 0u);
        ASSERT_TRUE(DefaultPrefs());
        ApplyPrefsDefaults();
        ClearDeferredARexxCommands();
        done = FALSE;
        QuitNoSave = FALSE;
    }
    void TearDown() override {
        CloseWindow();
        QuitNoSave = TRUE;  // nothing written behind the test's back
        if (registeredHere_) {
            application::UnregisterApplication(appID);
            appID = 0;
            registeredHere_ = false;
        }
        MPS_ShutDown();
        ClearDeferredARexxCommands();
        done = FALSE;
        QuitNoSave = FALSE;
        AppTest::TearDown();
    }

    // A window object opened as the main window.
    void OpenWindow() {
        window_ = intuition::NewObject(nullptr, "window.class", intuition::WA_Title, "Orvane", intuition::WA_Width,
                                       320, intuition::WA_Height, 200, intuition::WA_SizeGadget, TRUE,
                                       utility::TAG_END);
        ASSERT_NE(window_, nullptr);
        ASSERT_NE(intuition::DoMethod(window_, intuition::WM_OPEN), 0u);
        MainWindow = window_;
        WindowClosed = FALSE;
        Settle();
    }
    void CloseWindow() {
        if (!window_) return;
        intuition::DisposeObject(window_);
        window_ = nullptr;
        MainWindow = nullptr;
        WindowClosed = TRUE;
    }
    static void Settle() {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }

    // Runs the REXX program with rx, serving the host until rx ends; what
    // it printed.
    std::string RunScript(const std::string& source) {
        const std::string path = paths_.tmp + "/script.rexx";
        std::ofstream(path) << source;
        int out[2];
        if (::pipe(out) != 0) return "(no pipe)";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const std::string rx = std::string(RX_DRAWER) + "/rx";
        char* argv[] = {const_cast<char*>(rx.c_str()), const_cast<char*>(path.c_str()), nullptr};
        pid_t pid = -1;
        const bool started = posix_spawn(&pid, rx.c_str(), &actions, nullptr, argv, environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        ::fcntl(out[0], F_SETFL, O_NONBLOCK);
        std::string printed;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (bool running = started; running;) {
            if (serveHost_)
                serveHost_();
            else
                intuition::DoMethod(ARexxObj, gadgets::AM_HANDLEEVENT);
            QCoreApplication::processEvents();
            ReadAvailable(out[0], printed);
            running = ::waitpid(pid, nullptr, WNOHANG) == 0;
            if (running && std::chrono::steady_clock::now() > deadline) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, nullptr, 0);
                ADD_FAILURE() << "rx did not end";
                break;
            }
            if (running) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ReadAvailable(out[0], printed);
        ::close(out[0]);
        return printed;
    }

    // Sends each command line to the host from one script, with RESULT
    // asked for; one line per command: RC, then the result in <>, "-" when
    // the script got none.
    std::vector<std::string> Ask(const std::vector<std::string>& commands) {
        std::string source = "options results\ntrace off\naddress 'ORVANE.1'\n";
        for (const std::string& c : commands) {
            source += "drop result; " + Quoted(c) +
                      "; if symbol('RESULT') = 'VAR' then say rc '<'result'>'; else say rc '-'\n";
        }
        std::vector<std::string> lines;
        std::string printed = RunScript(source);
        for (size_t start = 0, end; start < printed.size(); start = end + 1) {
            end = printed.find('\n', start);
            if (end == std::string::npos) end = printed.size();
            lines.push_back(printed.substr(start, end - start));
        }
        return lines;
    }
    std::string Ask(const std::string& command) {
        const std::vector<std::string> lines = Ask(std::vector<std::string> {command});
        return lines.size() == 1 ? lines[0] : "(no answer)";
    }

    // The command ids left for the main loop, in order; the queue is emptied.
    static std::vector<LONG> Deferred() {
        std::vector<LONG> ids;
        for (LONG id; (id = TakeDeferredARexxCommand()) != NoDeferredARexxCommand;) ids.push_back(id);
        return ids;
    }

    intuition::Object* window_ = nullptr;
    // What serves the host while a script runs, where the test wants more
    // than the host's own handling (the main loop's pass over its ports).
    void (*serveHost_)() = nullptr;

private:
    bool registeredHere_ = false;
    static std::string Quoted(const std::string& text) {
        std::string q = "'";
        for (char c : text) q += c == '\'' ? std::string("''") : std::string(1, c);
        return q + "'";
    }
    static void ReadAvailable(int fd, std::string& into) {
        char buffer[4096];
        for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) into.append(buffer, static_cast<size_t>(n));
    }
};

}  // namespace app_test
