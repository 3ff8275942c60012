// arexx.class: commands from another thread or process reach the table's
// handlers on the thread that runs AM_HANDLEEVENT, parsed by template, and
// are answered with RC, RC2 and RESULT only when asked for.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/dos/errors.h"
#include "platform/gadgets/arexx.h"
#include "platform/ports/copies.h"

using namespace gadgets;
using intuition::DisposeObject;
using intuition::GetAttr;
using intuition::NewObject;
using utility::TAG_END;

namespace {

// Handlers append here and the tests compare the whole list, so it checks order as well as
// content. There is no lock because the handlers run inside AM_HANDLEEVENT on the test's own
// thread.
std::vector<std::string> gCalls;
// Handlers receive just the command row and the message, so this is how they reach the host to
// read or set its attributes.
intuition::Object* gHost = nullptr;
std::thread::id gHandlerThread;
// ac_Result is a bare pointer that is read after the handler has returned, so the text needs
// storage that outlives the call.
char gReply[1024];

void rexx_GetPath(ARexxCmd* cmd, RexxMsg*) {
    gHandlerThread = std::this_thread::get_id();
    std::snprintf(gReply, sizeof gReply, "Work:Projects");
    cmd->ac_Result = gReply;
}

void rexx_MoveWindow(ARexxCmd* cmd, RexxMsg*) {
    // A /N argument arrives as a pointer to a LONG, and as null when it was left out. Null is
    // logged as -1, so "MOVEWINDOW Y 7" gives "MOVEWINDOW -1 7".
    auto number = [&](int i) { return cmd->ac_ArgList[i] ? *reinterpret_cast<LONG*>(cmd->ac_ArgList[i]) : -1; };
    gCalls.push_back("MOVEWINDOW " + std::to_string(number(0)) + " " + std::to_string(number(1)));
}

void rexx_NewWindow(ARexxCmd* cmd, RexxMsg*) {
    std::string call = "NEWWINDOW";
    // A /M argument is an array of strings ended by a null pointer. The check on p itself covers a
    // command with no arguments, which logs the bare "NEWWINDOW".
    for (auto p = reinterpret_cast<char**>(cmd->ac_ArgList[0]); p && *p; ++p) call += std::string(" [") + *p + "]";
    gCalls.push_back(call);
}

void rexx_Failing(ARexxCmd* cmd, RexxMsg*) {
    // Sets a result together with a non-zero RC, so a test can show that the text is withheld from
    // the sender.
    std::snprintf(gReply, sizeof gReply, "never seen");
    cmd->ac_Result = gReply;
    cmd->ac_RC = 5;
}

// As a command whose work must be seen by its sender's next one does.
void rexx_HoldMe(ARexxCmd*, RexxMsg*) {
    IPTR sender = 0;
    // AREXX_Sender is read while the command is being handled, and the same value is what
    // AREXX_HoldSender takes. For a sender in this process it is the process id.
    GetAttr(AREXX_Sender, gHost, &sender);
    intuition::SetAttrs(gHost, AREXX_HoldSender, sender, TAG_END);
}

// As a command whose sender's earlier work must be done before it runs:
// the first time it holds its sender and asks to be answered later.
void rexx_Later(ARexxCmd*, RexxMsg*) {
    gCalls.push_back("LATER");
    // The entry just pushed makes the size 1 on a first run, which goes on to hold the sender. On
    // the second run the list is longer (3 entries in the test below), so the command finishes
    // normally. This needs LATER to be the first call logged in a test.
    if (gCalls.size() > 1) return;
    IPTR sender = 0;
    GetAttr(AREXX_Sender, gHost, &sender);
    intuition::SetAttrs(gHost, AREXX_HoldSender, sender, AREXX_AnswerLater, TRUE, TAG_END);
}

// The fourth column is the argument template, null for commands that take none. The row with a
// null name ends the table.
ARexxCmd gCommands[] = {
    {"GETCURRENTPATH", 87, rexx_GetPath, nullptr, 0, nullptr, 0, 0, nullptr},
    {"MOVEWINDOW", 99, rexx_MoveWindow, "X/K/N,Y/K/N", 0, nullptr, 0, 0, nullptr},
    {"NEWWINDOW", 70, rexx_NewWindow, "PATH/M", 0, nullptr, 0, 0, nullptr},
    {"FAILING", 1, rexx_Failing, nullptr, 0, nullptr, 0, 0, nullptr},
    {"HOLDME", 2, rexx_HoldMe, nullptr, 0, nullptr, 0, 0, nullptr},
    {"LATER", 3, rexx_Later, nullptr, 0, nullptr, 0, 0, nullptr},
    {nullptr, 0, nullptr, nullptr, 0, nullptr, 0, 0, nullptr},
};

// Gives each test a fresh host named TESTHOST.1, served by the test's own thread. Anything that
// blocks until the host answers must therefore run on another thread or in another process, which
// is what ServeWhile arranges.
class ARexxHost : public ::testing::Test {
protected:
    void SetUp() override {
        orv_test::PrivateRuntimeDir();
        gCalls.clear();
        // AREXX_NoSlot keeps the name exactly as given; without it a number is added to the name.
        host = NewObject(ARexxClass(), nullptr, AREXX_HostName, "TESTHOST.1", AREXX_NoSlot, TRUE,
                         AREXX_Commands, gCommands, TAG_END);
        ASSERT_NE(host, nullptr);
        gHost = host;
        GetAttr(AREXX_SigMask, host, &sigMask);
    }
    void TearDown() override { DisposeObject(host); }

    // Sender B, an rx process of its own, moves the window; what it printed.
    std::string MoveWindowFromAnotherScript() {
        const std::string script = orv_test::PrivateRuntimeDir() + "/b.rexx";
        // The stream is a temporary, so the script is flushed and closed at the end of this
        // statement, before rx opens it. "say rc" prints the command's return code, so "0" and a
        // newline mean success.
        std::ofstream(script) << "/* */\naddress 'TESTHOST.1' 'MOVEWINDOW X=2 Y=2'\nsay rc\n";
        std::string printed;
        ServeWhile([&] {
            orv_test::RunningProgram b(RX_PATH, {script});
            // Reading to the end before waiting keeps the script from blocking on a full pipe.
            printed = b.ReadAll();
            b.Wait();
        });
        return printed;
    }

    // Holds no sender any more, and serves until `a`'s last command is answered.
    void ReleaseAndAwaitAnswer(exec::PortConnection& a) {
        // Zero stands for no sender. The commands kept back then run while ServeWhile handles
        // events.
        intuition::SetAttrs(host, AREXX_HoldSender, 0, TAG_END);
        ServeWhile([&] {
            std::string reply;
            EXPECT_EQ(a.Await(reply), exec::PortSend::Answered);
        });
    }

    // Runs `sender` on another thread while this thread serves the host.
    void ServeWhile(const std::function<void()>& sender) {
        std::atomic<bool> done = false;
        // Taken before the thread starts, because FindTask(nullptr) inside it would give that
        // thread's task instead.
        exec::Task* me = exec::FindTask(nullptr);
        std::thread t([&] {
            sender();
            // The flag must be set before the signal. The other way round, this thread could wake,
            // still see false and wait again with no signal left to come.
            done = true;
            exec::Signal(me, exec::SIGBREAKF_CTRL_C);
        });
        while (!done) {
            // Waking for either signal handles pending events, so the loop also makes one pass
            // when only the sender's end woke it.
            exec::Wait(sigMask | exec::SIGBREAKF_CTRL_C);
            intuition::DoMethod(host, AM_HANDLEEVENT);
        }
        // The thread uses locals of this function by reference, so it must end before they go.
        t.join();
    }

    // The answer is filled in on the sending thread and read only after ServeWhile has joined it.
    // An answer with RC is expected even when wantResult is false; that flag governs RESULT alone.
    rexx::Answer Send(const std::string& command, bool wantResult) {
        rexx::Answer a;
        ServeWhile([&] { EXPECT_EQ(rexx::SendCommand("TESTHOST.1", command, wantResult, &a), exec::PortSend::Answered); });
        return a;
    }

    intuition::Object* host = nullptr;
    IPTR sigMask = 0;
};

TEST_F(ARexxHost, AnswersRcRc2AndResultOnlyWhenAskedFor) {
    struct Case {
        const char* command;
        bool wantResult;
        LONG rc, rc2;
        const char* result;
    } cases[] = {
        {"GETCURRENTPATH", true, 0, 0, "Work:Projects"},
        {"GETCURRENTPATH", false, 0, 0, ""},
        {"getcurrentpath", true, 0, 0, "Work:Projects"},  // command words in any case
        {"FAILING", true, 5, 0, ""},                       // no RESULT once RC is not 0
        {"NOSUCHCOMMAND", true, 10, dos::ERROR_OBJECT_NOT_FOUND, ""},
        {"", true, 10, dos::ERROR_OBJECT_NOT_FOUND, ""},
        {"MOVEWINDOW X=ten", true, 10, dos::ERROR_BAD_NUMBER, ""},
    };
    for (const Case& c : cases) {
        const rexx::Answer a = Send(c.command, c.wantResult);
        EXPECT_EQ(a.rc, c.rc) << c.command;
        EXPECT_EQ(a.rc2, c.rc2) << c.command;
        EXPECT_EQ(a.result, c.result) << c.command;
    }
    // The commands were sent from other threads, yet the handler ran on the one that serves the
    // host.
    EXPECT_EQ(gHandlerThread, std::this_thread::get_id());
    EXPECT_TRUE(gCalls.empty());  // the bad number never reached the handler
}

TEST_F(ARexxHost, ParsesArgumentsWithTheRowsTemplate) {
    Send("MOVEWINDOW X=10 Y=20", false);
    Send("MOVEWINDOW Y 7", false);
    Send("NEWWINDOW \"Work:My Drawer\" Ram:", false);
    Send("NEWWINDOW", false);
    EXPECT_EQ(gCalls, (std::vector<std::string> {"MOVEWINDOW 10 20", "MOVEWINDOW -1 7",
                                                 "NEWWINDOW [Work:My Drawer] [Ram:]", "NEWWINDOW"}));
}

TEST_F(ARexxHost, HostNamesTakeASlotUnlessToldNotToAndNeverTwice) {
    ULONG error = 99;
    // The fixture's host already holds TESTHOST.1, and AREXX_NoSlot rules out moving on to another
    // number, so creation fails.
    EXPECT_EQ(NewObject(ARexxClass(), nullptr, AREXX_HostName, "TESTHOST.1", AREXX_NoSlot, TRUE, AREXX_Commands,
                        gCommands, AREXX_ErrorCode, &error, TAG_END),
              nullptr);
    EXPECT_EQ(error, RXERR_PORT_ALREADY_EXISTS);
    EXPECT_EQ(NewObject(ARexxClass(), nullptr, AREXX_HostName, "OTHER", TAG_END), nullptr);  // no table

    intuition::Object* slotted =
        NewObject(ARexxClass(), nullptr, AREXX_HostName, "TESTHOST", AREXX_Commands, gCommands, TAG_END);
    ASSERT_NE(slotted, nullptr);
    IPTR name = 0;
    GetAttr(AREXX_HostName, slotted, &name);
    EXPECT_STREQ(reinterpret_cast<const char*>(name), "TESTHOST.2");  // ".1" is taken
    DisposeObject(slotted);
}

TEST_F(ARexxHost, ExecuteWithResultsOnTheOwnHostRunsAtOnceInsteadOfWaitingForItself) {
    char command[] = "GETCURRENTPATH", self[] = "TESTHOST.1";
    LONG rc = -1, rc2 = -1;
    STRPTR result = nullptr;
    const auto start = std::chrono::steady_clock::now();
    // Called without ServeWhile on purpose: this thread is both caller and server, so waiting for
    // an answer through the port could only time out.
    EXPECT_EQ(intuition::DoMethod(host, AM_EXECUTE, command, self, &rc, &rc2, &result, 0), TRUE);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2500)) << "below the port timeout";
    EXPECT_EQ(rc, 0);
    ASSERT_NE(result, nullptr);
    EXPECT_STREQ(result, "Work:Projects");
    // The result string is handed to the caller, who frees it.
    exec::FreeVec(result);
}

// Sender A (this process) is held; sender B (an rx process) is answered
// meanwhile, and A's commands run, in order, once A is released.
TEST_F(ARexxHost, AHeldSendersCommandsWaitInOrderWhileAnotherSenderIsAnswered) {
    EXPECT_EQ(Send("HOLDME", false).rc, 0);
    IPTR held = 0;
    GetAttr(AREXX_HoldSender, host, &held);
    EXPECT_EQ(held, static_cast<IPTR>(::getpid()));

    // The hold goes by process, not by connection, so it also covers this new connection, although
    // HOLDME came over a different one.
    std::unique_ptr<exec::PortConnection> a = exec::PortConnection::Open("TESTHOST.1");
    ASSERT_TRUE(a);
    ASSERT_EQ(a->Send(rexx::FRAME_KIND_AREXX, rexx::EncodeCommand("MOVEWINDOW X=1 Y=1", false)),
              exec::PortSend::Delivered);
    // Only the last command asks for an answer, which is collected after the release. As the
    // commands run in order, that answer also shows the first one is done.
    ASSERT_EQ(a->Ask(rexx::FRAME_KIND_AREXX, rexx::EncodeCommand("MOVEWINDOW X=1 Y=2", false)),
              exec::PortSend::Delivered);

    EXPECT_EQ(MoveWindowFromAnotherScript(), "0\n");
    EXPECT_EQ(gCalls, std::vector<std::string> {"MOVEWINDOW 2 2"}) << "A's commands ran while A was held";

    ReleaseAndAwaitAnswer(*a);
    EXPECT_EQ(gCalls, (std::vector<std::string> {"MOVEWINDOW 2 2", "MOVEWINDOW 1 1", "MOVEWINDOW 1 2"}));
}

// A command answered later waits, unanswered, ahead of its sender's next
// one while another sender is answered, and runs again once released.
TEST_F(ARexxHost, ACommandAnsweredLaterRunsAgainFirstOnceItsSenderIsReleased) {
    std::unique_ptr<exec::PortConnection> a = exec::PortConnection::Open("TESTHOST.1");
    ASSERT_TRUE(a);
    ASSERT_EQ(a->Send(rexx::FRAME_KIND_AREXX, rexx::EncodeCommand("LATER", false)), exec::PortSend::Delivered);
    ASSERT_EQ(a->Ask(rexx::FRAME_KIND_AREXX, rexx::EncodeCommand("MOVEWINDOW X=1 Y=2", false)),
              exec::PortSend::Delivered);

    EXPECT_EQ(MoveWindowFromAnotherScript(), "0\n");
    // LATER has run once and been put back. A's MOVEWINDOW 1 2 is missing because it waits behind
    // it.
    EXPECT_EQ(gCalls, (std::vector<std::string> {"LATER", "MOVEWINDOW 2 2"}));

    ReleaseAndAwaitAnswer(*a);
    EXPECT_EQ(gCalls, (std::vector<std::string> {"LATER", "MOVEWINDOW 2 2", "LATER", "MOVEWINDOW 1 2"}));
}

// Logs the command text and its return code, as in "BOGUS -> 10", into the vector that h_Data
// points to.
IPTR RecordReply(utility::Hook* hook, APTR, APTR message) {
    auto* reply = static_cast<RexxMsg*>(message);
    static_cast<std::vector<std::string>*>(hook->h_Data)->push_back(
        std::string(reply->rm_Args[0]) + " -> " + std::to_string(reply->rm_Result1));
    return 0;
}

TEST_F(ARexxHost, ExecuteHandsOverWithoutWaitingAndTheAnswerReachesTheReplyHook) {
    std::vector<std::string> replies;
    utility::Hook hook;
    hook.h_Entry = RecordReply;
    hook.h_Data = &replies;
    intuition::SetAttrs(host, AREXX_ReplyHook, &hook, TAG_END);

    char command[] = "MOVEWINDOW X=1 Y=2", unknown[] = "BOGUS", self[] = "TESTHOST.1", gone[] = "NOBODY.1";
    // A missing port is reported at once by FALSE and produces no call of the reply hook, so just
    // two replies are awaited below.
    EXPECT_EQ(intuition::DoMethod(host, AM_EXECUTE, command, gone, 0, 0, 0, 0), FALSE);
    EXPECT_EQ(intuition::DoMethod(host, AM_EXECUTE, command, self, 0, 0, 0, 0), TRUE);
    // TRUE only means the command was handed over. That it is unknown shows later, as return code
    // 10 in the reply.
    EXPECT_EQ(intuition::DoMethod(host, AM_EXECUTE, unknown, self, 0, 0, 0, 0), TRUE);
    EXPECT_TRUE(gCalls.empty());  // carried out by the host's own next step, not by the send
    // Commands and their replies both come through the host's events, and one pass need not bring
    // them all, so the loop counts replies rather than passes.
    while (replies.size() < 2) {
        exec::Wait(sigMask);
        intuition::DoMethod(host, AM_HANDLEEVENT);
    }
    EXPECT_EQ(gCalls, std::vector<std::string> {"MOVEWINDOW 1 2"});
    EXPECT_EQ(replies, (std::vector<std::string> {"MOVEWINDOW X=1 Y=2 -> 0", "BOGUS -> 10"}));
}

}  // namespace
