// The built program run as its users run it: a copy (or several) started
// from the program drawer with a private home, system tree and runtime
// directory, driven by REXX scripts run with rx against its host, and its
// files looked at afterwards.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/exec/runtime_dir.h"
#include "platform/ports/copies.h"

extern char** environ;

namespace e2e {

using Lines = std::vector<std::string>;

class ProgramSession : public testing::Test {
  protected:
    void SetUp() override {
        orv_test::PrivateRuntimeDir();
        char pattern[] = "/tmp/orvane-e2e-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        tmp_ = pattern;
        home_ = tmp_ + "/home";
        std::filesystem::create_directories(home_);
        std::filesystem::create_directories(tmp_ + "/system");
        answers_ = tmp_ + "/answers";
        std::ofstream(answers_) << "";
        ::setenv("ORVANE_HOME", home_.c_str(), 1);
        ::setenv("ORVANE_SYSTEM", (tmp_ + "/system").c_str(), 1);
        ::setenv("ORVANE_COMMANDS", TOOLS_DRAWER, 1);
        ::setenv("ORVANE_ANSWERS", answers_.c_str(), 1);
        ::setenv("ORVANE_ANSWERS_LOG", (tmp_ + "/answers.log").c_str(), 1);
        if (!std::getenv("DISPLAY")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        // Font and bus libraries keep caches until the process ends; in a
        // sanitized build they would fail every copy at its exit.
        std::ofstream(tmp_ + "/lsan.supp") << "leak:libfontconfig.so\nleak:libdbus-1.so\n";
        ::setenv("LSAN_OPTIONS", ("suppressions=" + tmp_ + "/lsan.supp").c_str(), 1);
    }
    void TearDown() override {
        copies_.clear();  // any copy still running is killed
        if (!tmp_.empty()) std::filesystem::remove_all(tmp_);
    }

    // Starts a copy with the arguments and waits until its host answers with
    // its window open; the copy's host name is "ORVANE.<n>" in start order.
    void StartCopy(std::vector<std::string> args = {}) {
        StartCopyAs("ORVANE." + std::to_string(copies_.size() + 1), std::move(args));
    }
    // A copy started when the earlier ones have ended (a restart) takes the
    // first free number: its host is named here.
    void StartCopyAs(const std::string& host, std::vector<std::string> args = {}) {
        copies_.push_back(std::make_unique<orv_test::RunningProgram>(PROGRAM_PATH, std::move(args)));
        // A first start builds the system tree; a loaded machine may take long.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            if (PortOpen(host) && Ask(host, {"GETCURRENTPATH"}).front().rfind("0 <", 0) == 0) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        FAIL() << host << " did not answer: " << Log();
    }

    // Each command sent to the host with RESULT asked for; one line per
    // command: the RC, then the result in <>, or "-" when there was none.
    // untilOneFails: the commands after one that failed are not sent.
    Lines Ask(const std::string& host, const Lines& commands, bool untilOneFails = false) {
        std::string source = "/* */\noptions results\naddress '" + host + "'\n";
        for (const std::string& c : commands) {
            source += "drop result; " + Quoted(c) +
                      "; if symbol('RESULT') = 'VAR' then say rc '<'result'>'; else say rc '-'\n";
            if (untilOneFails) source += "if rc <> 0 then exit\n";
        }
        Lines lines = SplitLines(RunRx(source));
        if (lines.empty()) lines.push_back("(no answer)");
        return lines;
    }
    std::string Ask1(const std::string& command, const std::string& host = "ORVANE.1") {
        return Ask(host, {command}).front();
    }

    // Requester answers the copies started after this call take, in order:
    // a button number, "text:..." or "cancel".
    void QueueAnswers(const Lines& answers) {
        std::ofstream out(answers_, std::ios::app);
        for (const std::string& a : answers) out << a << "\n";
    }
    // Forgets the queued answers: a copy started afterwards takes only those
    // queued later (each copy reads the whole list from its start).
    void ClearAnswers() { std::ofstream(answers_, std::ios::trunc) << ""; }
    // The requesters shown so far, one line each: kind, title, body, buttons, answered.
    std::string Log() {
        std::ifstream in(tmp_ + "/answers.log");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // How often a text stands in the requesters shown so far.
    size_t TimesLogged(const std::string& text) {
        size_t count = 0;
        const std::string log = Log();
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++count;
        return count;
    }

    // Waits for the n-th copy (1-based) to end; its exit status, -1 on timeout.
    int WaitForExit(size_t n, int seconds = 60) {
        orv_test::RunningProgram& copy = *copies_.at(n - 1);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            int status = copy.TryWait();
            if (status != -2) return status;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return -1;
    }

    // The preferences the copies started after this call read: the entries
    // given ("<key>VerifyQuit</key><bool>true</bool>"), the rest at their defaults.
    void WritePreferences(const std::string& entries) {
        const std::string drawer = tmp_ + "/system/Prefs/Env-Archive/Orvane";
        std::filesystem::create_directories(drawer);
        std::ofstream(drawer + "/Orvane.xml") << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                                 "<pobjects version=\"1.0\"><dict>"
                                              << entries << "</dict></pobjects>\n";
    }

    std::string File(const std::string& hostPath) {
        std::ifstream in(hostPath);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::string tmp_, home_, answers_;
    std::vector<std::unique_ptr<orv_test::RunningProgram>> copies_;
    // How long a script waits for a copy's answer; a test that probes a copy
    // busy with a window of its own shortens it for the probe.
    int rxTimeoutMs_ = 30000;

    // Whether the host's port takes messages from other processes yet; a
    // script run before that costs a process start only to find no host.
    // (The copies' host names need no escaping in the file's name.)
    static bool PortOpen(const std::string& host) {
        std::error_code ignored;
        return std::filesystem::exists(exec::PrivateRuntimeSubdir("ports") + "/" + host + ".sock", ignored);
    }

  private:
    static std::string Quoted(const std::string& text) {
        std::string q = "'";
        for (char c : text) q += c == '\'' ? std::string("''") : std::string(1, c);
        return q + "'";
    }
    static Lines SplitLines(const std::string& text) {
        Lines lines;
        for (size_t start = 0, end; start < text.size(); start = end + 1) {
            end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            lines.push_back(text.substr(start, end - start));
        }
        return lines;
    }
    std::string RunRx(const std::string& source) {
        const std::string path = tmp_ + "/script.rexx";
        std::ofstream(path) << source;
        // rx waits as long as a copy lives; a copy stuck by a fault fails
        // the test after this bound instead of hanging it.
        ::setenv("ORVANE_RX_TIMEOUT_MS", std::to_string(rxTimeoutMs_).c_str(), 1);
        orv_test::RunningProgram rx(std::string(TOOLS_DRAWER) + "/rx", {path});
        std::string printed = rx.ReadAll();
        rx.Wait();
        return printed;
    }
};

}  // namespace e2e
