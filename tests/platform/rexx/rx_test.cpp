// rx with real processes: scripts drive two running copies through their
// ARexx hosts, with and without OPTIONS RESULTS; a gone host answers RC 10
// at once; scripts are found by name and started without a shell.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/dos/cmdline.h"
#include "platform/dos/system_tags.h"
#include "platform/dos/vars.h"
#include "platform/ports/copies.h"

namespace fs = std::filesystem;
using orv_test::RunningProgram;

namespace {

class Rx : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        root = orv_test::PrivateRuntimeDir();
        orv_test::SetProgramMachine(root, fs::path(RX_PATH).parent_path());
    }

    void StartCopies(int count) {
        for (int i = 1; i <= count; ++i) {
            copies.push_back(std::make_unique<RunningProgram>(REXX_COPY_PATH));
            ASSERT_EQ(copies.back()->ReadLine(), std::to_string(i));
        }
    }

    static std::string Script(const std::string& name, const std::string& text) {
        const std::string path = root + "/prog/ARexx/" + name;
        std::ofstream(path) << text;
        return path;
    }

    // Runs rx with the arguments; its standard output, and its exit code in `code`.
    static std::string RunRx(std::vector<std::string> args, int& code) {
        RunningProgram rx(RX_PATH, std::move(args));
        std::string out = rx.ReadAll();
        code = rx.Wait();
        return out;
    }

    static inline std::string root;
    std::vector<std::unique_ptr<RunningProgram>> copies;
};

TEST_F(Rx, AScriptTalksToTwoCopiesWithAndWithoutResults) {
    StartCopies(2);
    const std::string script = Script("both.rexx",
                                      "/* */\n"
                                      "say show('P', 'ORVANE.1') show('P', 'ORVANE.2') show('P', 'ORVANE.3')\n"
                                      "address 'ORVANE.1' 'VERSION'\n"
                                      "say rc symbol('RESULT')\n"
                                      "options results\n"
                                      "address 'ORVANE.1' 'VERSION'\n"
                                      "say rc result\n"
                                      "address 'ORVANE.2' 'ECHO two words'\n"
                                      "say rc result\n"
                                      "address 'ORVANE.2' 'FAIL'\n"
                                      "say rc symbol('RESULT')\n"
                                      "options\n"
                                      "address 'ORVANE.1' 'ECHO unseen'\n"
                                      "say rc symbol('RESULT')\n"
                                      "result = 'kept'\n"
                                      "address 'ORVANE.1' 'ECHO unseen'\n"
                                      "say rc result\n"
                                      "exit 7\n");
    int code = 0;
    EXPECT_EQ(RunRx({script}, code), "1 1 0\n"
                                     "0 LIT\n"
                                     "0 2.4\n"
                                     "0 two words\n"
                                     "10 LIT\n"
                                     "0 LIT\n"
                                     "0 kept\n");
    EXPECT_EQ(code, 7);
}

TEST_F(Rx, AThousandCommandsFromAScriptArriveInOrder) {
    StartCopies(1);
    const std::string script = Script("many.rexx",
                                      "options results\n"
                                      "address 'ORVANE.1'\n"
                                      "do i = 1 to 1000; 'NOTE' i; end\n"
                                      "'NOTES'\n"
                                      "say result\n");
    int code = 0;
    EXPECT_EQ(RunRx({script}, code), "1000 in order\n");
    EXPECT_EQ(code, 0);
}

TEST_F(Rx, AHostThatIsGoneGivesRc10AtOnce) {
    StartCopies(1);
    copies[0]->Kill(SIGKILL);
    const auto start = std::chrono::steady_clock::now();
    int code = 0;
    EXPECT_EQ(RunRx({"address 'ORVANE.1' 'VERSION'; say rc"}, code), "10\n");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15)) << "not the wait for an answer";
    // A failing command raises ERROR, as scripts that trap it expect.
    EXPECT_EQ(RunRx({"signal on error; address 'ORVANE.1' 'VERSION'; say 'went on'; exit; error: say 'trapped' rc"}, code),
              "trapped 10\n");
}

// A command may wait on a requester for as long as the user takes: rx waits
// past the bound the copies keep for each other, and only a bound of its
// own ends the wait.
TEST_F(Rx, AScriptWaitsForABusyHostUnlessItsOwnBoundSaysOtherwise) {
    StartCopies(1);
    const std::string portBound = std::getenv("ORVANE_PORT_TIMEOUT_MS");
    const std::string rxBound = std::getenv("ORVANE_RX_TIMEOUT_MS");
    ::setenv("ORVANE_PORT_TIMEOUT_MS", "300", 1);
    ::unsetenv("ORVANE_RX_TIMEOUT_MS");
    int code = 0;
    const std::string waited = RunRx({"options results; address 'ORVANE.1' 'SLOW 1000'; say rc result"}, code);
    ::setenv("ORVANE_RX_TIMEOUT_MS", "300", 1);
    const std::string bounded = RunRx({"options results; address 'ORVANE.1' 'SLOW 1000'; say rc"}, code);
    ::setenv("ORVANE_PORT_TIMEOUT_MS", portBound.c_str(), 1);
    ::setenv("ORVANE_RX_TIMEOUT_MS", rxBound.c_str(), 1);
    EXPECT_EQ(waited, "0 slept\n");
    EXPECT_EQ(bounded, "10\n");
}

// `timeout` and Ctrl+C stop rx even while its host is still busy with the
// command: rx ends by the signal instead of waiting for the answer.
TEST_F(Rx, AStopSignalEndsAScriptWaitingForItsHost) {
    StartCopies(2);
    const std::vector<std::pair<int, std::string>> cases {{SIGTERM, "ORVANE.1"}, {SIGINT, "ORVANE.2"}};
    for (const auto& [sig, host] : cases) {
        SCOPED_TRACE(host);
        RunningProgram rx(RX_PATH, {"address '" + host + "' 'SLOW 600000'"});
        ASSERT_EQ(copies[host == "ORVANE.1" ? 0 : 1]->ReadLine(), "slow");  // the command is in the host's hands
        rx.Kill(sig);
        EXPECT_EQ(rx.Wait(), 128 + sig);
    }
}

TEST_F(Rx, FindsScriptsByNameAndRunsOneLinePrograms) {
    Script("hello.rexx", "parse arg who\nsay 'hello' who\n");
    int code = 0;
    EXPECT_EQ(RunRx({"hello", "big", "world"}, code), "hello big world\n");  // ".rexx" added, ARexx drawer
    EXPECT_EQ(RunRx({"PROGDIR:ARexx/hello.rexx"}, code), "hello \n");        // an Amiga path
    EXPECT_EQ(RunRx({"say 6*7"}, code), "42\n");
    ASSERT_EQ(dos::SetVar("OVx_IconName", "Disk 1", -1, dos::GVF_GLOBAL_ONLY), TRUE);
    EXPECT_EQ(RunRx({"say '<'getenv('OVx_IconName')'>' '<'getenv('OVx_Unset')'>'"}, code), "<Disk 1> <>\n");
    EXPECT_EQ(RunRx({"nosuchscript"}, code), "");
    EXPECT_EQ(code, 10);
}

// A script of comments alone does nothing and ends well; one with a clause
// after its comments still runs it.
TEST_F(Rx, AScriptOfCommentsAloneDoesNothing) {
    int code = -1;
    for (const char* text : {"/* */\n", "/* a /* nested */ one */\n\n", "-- a line comment\n;\n", ""}) {
        EXPECT_EQ(RunRx({Script("empty.rexx", text)}, code), "") << text;
        EXPECT_EQ(code, 0) << text;
    }
    EXPECT_EQ(RunRx({Script("late.rexx", "/* */ -- first\n/* second */ say 'ran'\n")}, code), "ran\n");
}

TEST_F(Rx, AScriptNameFullOfShellSyntaxIsOneArgument) {
    const std::string name = "we\"ird; touch pwned $(touch pwned2).rexx";
    Script(name, "say 'ran'\nexit 3\n");
    const std::string line = "rx " + dos::QuoteArgument("PROGDIR:ARexx/" + name);
    EXPECT_EQ(dos::SystemTags(line.c_str(), utility::TAG_END), 3);
    EXPECT_FALSE(fs::exists("pwned"));
    EXPECT_FALSE(fs::exists(root + "/prog/ARexx/pwned2"));
    EXPECT_FALSE(fs::exists("pwned2"));
}

}  // namespace
