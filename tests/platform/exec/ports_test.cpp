/*
 * Exercises message ports between threads and the life of a process. A message names its reply
 * port, goes out with PutMsg and comes back with ReplyMsg; until then it belongs to the receiver.
 * The helper test builds a protocol on this: Send puts a start message on the child's own port,
 * HelperEntry answers with a new port, and work and quit messages go there.
 */
#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "platform/exec/exec.h"

using namespace exec;

namespace {

// The Message has to come first, because the pointer from GetMsg is cast back to the whole struct.
struct TestMsg {
    Message msg;
    LONG value;
};

// The start-up, work and quit protocol of the program's helper processes.
struct HelperMsg {
    Message msg;
    // Filled in by the child before it answers the start message, so the parent may read it once
    // that message is back.
    MsgPort* childPort;
    LONG command;
    LONG result;
};

void HelperEntry(std::atomic<int>* works) {
    MsgPort* own = FindTask(nullptr)->pr_MsgPort;
    WaitPort(own);
    auto* start = reinterpret_cast<HelperMsg*>(GetMsg(own));
    MsgPort* port = CreateMsgPort();
    start->childPort = port;
    ReplyMsg(&start->msg);
    HelperMsg* quit = nullptr;
    for (;;) {
        Wait(1u << port->mp_SigBit);
        // One signal can stand for several messages, so the port is emptied before the next Wait.
        while (auto* m = reinterpret_cast<HelperMsg*>(GetMsg(port))) {
            if (m->command == -1) {
                // Kept unanswered until the port is gone, since the answer tells the parent that
                // the child has finished.
                quit = m;
            } else {
                ReplyMsg(&m->msg);
                // Counted after the reply, so the parent can have its answer before the count
                // rises. The test reads the total once the process has ended.
                ++*works;
            }
        }
        if (quit) break;
    }
    DeleteMsgPort(port);
    Forbid();  // the answer is the last act
    ReplyMsg(&quit->msg);
}

// The caller frees the message, and not before it has come back from the reply port.
HelperMsg* Send(MsgPort* to, MsgPort* reply, LONG command) {
    auto* m = static_cast<HelperMsg*>(AllocSysObjectTags(ASOT_MESSAGE, {{ASOMSG_Size, sizeof(HelperMsg)}, {ASOMSG_ReplyPort, reply}}));
    m->command = command;
    PutMsg(to, &m->msg);
    return m;
}

}  // namespace

TEST(Ports, PutGetReplyRoundTripBetweenThreads) {
    MsgPort* reply = CreateMsgPort();
    ASSERT_NE(reply, nullptr);
    std::promise<MsgPort*> ready;
    std::thread server([&] {
        // Made inside the server thread, because a port signals the task that created it; the
        // promise hands it to the sender.
        MsgPort* port = CreateMsgPort();
        ready.set_value(port);
        for (int served = 0; served < 3;) {
            WaitPort(port);
            while (auto* m = reinterpret_cast<TestMsg*>(GetMsg(port))) {
                m->value *= 2;
                ReplyMsg(&m->msg);
                ++served;
            }
        }
        DeleteMsgPort(port);
    });
    MsgPort* port = ready.get_future().get();
    TestMsg msgs[3];
    for (int i = 0; i < 3; ++i) {
        msgs[i].msg.mn_ReplyPort = reply;
        msgs[i].msg.mn_Length = sizeof(TestMsg);
        msgs[i].value = i + 1;
        PutMsg(port, &msgs[i].msg);
    }
    for (int i = 0; i < 3; ++i) {
        WaitPort(reply);
        auto* m = reinterpret_cast<TestMsg*>(GetMsg(reply));
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->msg.mn_Node.ln_Type, NT_REPLYMSG);
        // The position in the array gives the expected value, whatever order the replies come in:
        // the second message has index 1, was sent as 2 and returns as 4.
        EXPECT_EQ(m->value, 2 * (m - msgs + 1));
    }
    server.join();
    EXPECT_EQ(GetMsg(reply), nullptr);
    DeleteMsgPort(reply);
}

TEST(Ports, ReplyWithoutReplyPortOnlyMarksTheMessage) {
    Message m;
    ReplyMsg(&m);
    EXPECT_EQ(m.mn_Node.ln_Type, NT_FREEMSG);
}

TEST(Ports, PublicPortsByName) {
    MsgPort* a = CreateMsgPort();
    MsgPort* b = CreateMsgPort();
    char nameA[] = "ORVANE.1", nameB[] = "ORVANE.2";
    a->mp_Node.ln_Name = nameA;
    b->mp_Node.ln_Name = nameB;
    AddPort(a);
    AddPort(b);
    EXPECT_EQ(FindPort("ORVANE.1"), a);
    EXPECT_EQ(FindPort("ORVANE.2"), b);
    EXPECT_EQ(FindPort("orvane.1"), nullptr);
    RemPort(a);
    EXPECT_EQ(FindPort("ORVANE.1"), nullptr);
    DeleteMsgPort(b);  // still public: deletion takes it off
    EXPECT_EQ(FindPort("ORVANE.2"), nullptr);
    DeleteMsgPort(a);
}

TEST(Processes, HelperHandshakeWorkAndQuitInsideForbid) {
    MsgPort* reply = CreateMsgPort();
    std::atomic<int> works{0};
    ULONG id = 0;
    const ULONG ended = 1u << 22;
    Task* child = CreateProcess({.entry = [&] { HelperEntry(&works); }, .notifyTask = FindTask(nullptr), .notifySignals = ended}, &id);
    ASSERT_NE(child, nullptr);
    EXPECT_NE(id, 0u);

    // HelperEntry takes its first message as the start without looking at the command, so -2 is
    // not tested for anywhere.
    HelperMsg* start = Send(child->pr_MsgPort, reply, -2);  // before the child runs is fine
    WaitPort(reply);
    ASSERT_EQ(GetMsg(reply), &start->msg);
    MsgPort* childPort = start->childPort;
    ASSERT_NE(childPort, nullptr);
    FreeSysObject(ASOT_MESSAGE, start);

    for (int i = 0; i < 2; ++i) {
        HelperMsg* work = Send(childPort, reply, 1);
        WaitPort(reply);
        EXPECT_EQ(GetMsg(reply), &work->msg);
        FreeSysObject(ASOT_MESSAGE, work);
    }

    HelperMsg* quit = Send(childPort, reply, -1);
    WaitPort(reply);
    EXPECT_EQ(GetMsg(reply), &quit->msg);
    FreeSysObject(ASOT_MESSAGE, quit);
    // The child answered inside Forbid; taking it here waits for its end.
    Forbid();
    Permit();
    EXPECT_EQ(Wait(ended), ended);
    // The child uses works by reference, so it must have ended before the count is read and the
    // variable goes away.
    WaitProcessEnd(id);
    EXPECT_EQ(works.load(), 2);
    EXPECT_FALSE(ProcessRunning(id));
    DeleteMsgPort(reply);
}

TEST(Processes, ProcessFieldsAndExitHook) {
    std::promise<std::tuple<BPTR, BPTR, APTR>> seen;
    std::atomic<bool> exited{false};
    ULONG id = 0;
    ProcessOptions o;
    o.name = "fields";
    o.currentDir = 11;
    o.homeDir = 22;
    o.windowPtr = reinterpret_cast<APTR>(-1);
    o.entry = [&] {
        Task* me = FindTask(nullptr);
        seen.set_value({me->pr_CurrentDir, me->pr_HomeDir, me->pr_WindowPtr});
    };
    o.atExit = [&](Task* t) { exited = t->pr_CurrentDir == 11; };
    ASSERT_NE(CreateProcess(std::move(o), &id), nullptr);
    auto [cd, home, win] = seen.get_future().get();
    // The entry and the exit hook write to this test's locals. Waiting here lets the hook set
    // exited before it is checked, and keeps the locals alive long enough.
    WaitProcessEnd(id);
    EXPECT_EQ(cd, 11u);
    EXPECT_EQ(home, 22u);
    EXPECT_EQ(win, reinterpret_cast<APTR>(-1));
    EXPECT_TRUE(exited);
    EXPECT_EQ(CreateProcess({}), nullptr);  // no entry
}
