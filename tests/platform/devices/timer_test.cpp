/*
 * Checks timed requests, signals and opening of the timer and input devices against the real
 * clock. Timer holds one reply port and one request: a test fills the request with Set, sends it,
 * and then collects it with DoIO or WaitIO before the destructor closes the device. Lower time
 * bounds are exact, while upper ones are loose so that a loaded host does not fail them.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <future>
#include <thread>

#include "platform/devices/input.h"
#include "platform/devices/timer.h"
#include "platform/exec/exec.h"

using namespace exec;
using namespace devices;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

// One port and one timer request on it, as the program holds them.
struct Timer {
    // Must stay declared before io: members are initialised in this order, and the request takes
    // the port as its reply port.
    MsgPort* port = CreateMsgPort();
    TimeRequest* io = static_cast<TimeRequest*>(
        AllocSysObjectTags(ASOT_IOREQUEST, {{ASOIOR_Size, sizeof(TimeRequest)}, {ASOIOR_ReplyPort, port}}));
    Timer() { EXPECT_EQ(OpenDevice("timer.device", UNIT_VBLANK, &io->tr_node, 0), 0); }
    // Goes back in reverse: the device is closed while its request still exists, and the request
    // is freed before the port it replies to.
    ~Timer() {
        CloseDevice(&io->tr_node);
        FreeSysObject(ASOT_IOREQUEST, io);
        DeleteMsgPort(port);
    }
    void Set(ULONG secs, ULONG micro) {
        io->tr_node.io_Command = TR_ADDREQUEST;
        io->tr_time.tv_secs = secs;
        io->tr_time.tv_micro = micro;
    }
    // mp_SigBit is a bit number, while Wait and SetSignal take masks: bit 20 gives 0x100000.
    ULONG Bit() const { return 1u << port->mp_SigBit; }
};

// How late a wait may end on a loaded machine: wide enough for a busy CI
// host, narrow enough to catch a wrong unit (seconds taken as minutes).
constexpr double kLateMs = 5000;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

TEST(Timer, SynchronousWaitLastsTheTimeGiven) {
    Timer t;
    struct Case {
        ULONG secs, micro;
        double minMs;
    };
    // The microseconds may exceed a second: 0 s and 1500000 must wait at least 1500 ms. A zero
    // time must still be replied to.
    for (const Case& c : {Case{0, 200000, 200}, Case{0, 0, 0}, Case{0, 1500000, 1500}}) {
        t.Set(c.secs, c.micro);
        const auto start = Clock::now();
        EXPECT_EQ(DoIO(&t.io->tr_node), 0);
        const double ms = MsSince(start);
        EXPECT_GE(ms, c.minMs);
        EXPECT_LT(ms, c.minMs + kLateMs);
        EXPECT_EQ(GetMsg(t.port), nullptr);  // collected
    }
}

TEST(Timer, AsynchronousReplySignalsThePort) {
    Timer t;
    // Clears a signal left on this bit, so that the Wait below can end only through the reply.
    SetSignal(0, t.Bit());
    t.Set(0, 50000);
    const auto start = Clock::now();
    SendIO(&t.io->tr_node);
    EXPECT_EQ(CheckIO(&t.io->tr_node), nullptr);
    EXPECT_EQ(Wait(t.Bit()), t.Bit());
    EXPECT_GE(MsSince(start), 50);
    // CheckIO only looks: the replied request stays on the port until WaitIO takes it off, after
    // which GetMsg finds nothing.
    EXPECT_EQ(CheckIO(&t.io->tr_node), &t.io->tr_node);
    EXPECT_EQ(WaitIO(&t.io->tr_node), 0);
    EXPECT_EQ(GetMsg(t.port), nullptr);
}

TEST(Timer, AbortReturnsPromptlyAndTheRequestCanBeSentAgain) {
    Timer t;
    t.Set(10, 0);
    SendIO(&t.io->tr_node);
    const auto start = Clock::now();
    EXPECT_EQ(AbortIO(&t.io->tr_node), 0);
    // An aborted request is still replied to and has to be collected before it is sent again.
    EXPECT_EQ(WaitIO(&t.io->tr_node), IOERR_ABORTED);
    EXPECT_LT(MsSince(start), kLateMs) << "not the 10 s of the request";
    // The aborted reply may have left the port's signal set, which would end the next Wait before
    // the second request is done.
    SetSignal(0, t.Bit());

    // Abort of a request that already completed: nothing to end, still collected.
    t.Set(0, 1000);
    SendIO(&t.io->tr_node);
    EXPECT_EQ(Wait(t.Bit()), t.Bit());  // replied: a pause could end before the timer's thread ran
    EXPECT_EQ(AbortIO(&t.io->tr_node), -1);
    EXPECT_EQ(WaitIO(&t.io->tr_node), 0);
    EXPECT_EQ(GetMsg(t.port), nullptr);
}

TEST(Timer, RequestsCompleteInTimeOrderOnTheirOwnPorts) {
    Timer slow, fast;
    slow.Set(1, 0);  // far enough from the fast one that a descheduled test still sees the order
    fast.Set(0, 30000);
    SendIO(&slow.io->tr_node);
    SendIO(&fast.io->tr_node);
    // The slow request is sent first but due at 1000 ms, the fast one at 30 ms, so only the fast
    // port's bit may be set here.
    EXPECT_EQ(Wait(slow.Bit() | fast.Bit()), fast.Bit());
    EXPECT_EQ(CheckIO(&slow.io->tr_node), nullptr);
    EXPECT_EQ(WaitIO(&slow.io->tr_node), 0);
    EXPECT_EQ(WaitIO(&fast.io->tr_node), 0);
}

TEST(Timer, WorkerThreadIsSignalled) {
    std::promise<double> elapsed;
    std::thread([&] {
        // Built inside the thread because a port signals the task that created it.
        Timer t;
        t.Set(0, 40000);
        const auto start = Clock::now();
        SendIO(&t.io->tr_node);
        Wait(t.Bit());
        // Taken before WaitIO, so that the time measured is that of the signal.
        elapsed.set_value(MsSince(start));
        WaitIO(&t.io->tr_node);
    }).join();
    EXPECT_GE(elapsed.get_future().get(), 40);
}

TEST(Timer, OpenFailsForUnknownDevicesAndUnits) {
    IORequest io;
    EXPECT_EQ(OpenDevice("nosuch.device", 0, &io, 0), IOERR_OPENFAIL);
    EXPECT_EQ(io.io_Device, nullptr);
    EXPECT_EQ(OpenDevice("timer.device", 7, &io, 0), IOERR_OPENFAIL);
    EXPECT_EQ(OpenDevice("input.device", 1, &io, 0), IOERR_OPENFAIL);
    ASSERT_EQ(OpenDevice("timer.device", UNIT_MICROHZ, &io, 0), 0);
    Interface* iface = GetInterface(io.io_Device, "main", 1, nullptr);
    EXPECT_NE(iface, nullptr);
    EXPECT_EQ(io.io_Device->dd_Library.lib_OpenCnt, 1);
    DropInterface(iface);
    CloseDevice(&io);
    EXPECT_EQ(io.io_Device, nullptr);
}

TEST(Timer, SystemTimeIsLocalTimeSince1978) {
    TimeVal tv;
    GetSysTime(&tv);
    const time_t now = time(nullptr);
    tm local{};
    localtime_r(&now, &local);
    // 1970 to 1978 is 2922 days, two of them leap days, and 2922 * 86400 = 252460800. Adding
    // tm_gmtoff turns UTC into local time.
    const long long expected = now + local.tm_gmtoff - 252460800LL;
    EXPECT_NEAR(static_cast<double>(tv.tv_secs), static_cast<double>(expected), 2.0);
    EXPECT_LT(tv.tv_micro, 1000000u);
}

TEST(Input, PeekQualifierSeesTheGuiState) {
    MsgPort* port = CreateMsgPort();
    auto* io = static_cast<IOStdReq*>(AllocSysObjectTags(ASOT_IOREQUEST, {{ASOIOR_Size, sizeof(IOStdReq)}, {ASOIOR_ReplyPort, port}}));
    ASSERT_EQ(OpenDevice("input.device", 0, &io->io_Req, 0), 0);
    Interface* iinput = GetInterface(io->io_Req.io_Device, "main", 1, nullptr);
    EXPECT_NE(iinput, nullptr);
    SetCurrentQualifier(0);
    EXPECT_EQ(PeekQualifier(), 0);
    // Set on another thread and read on this one: the qualifier state is shared, not kept per
    // thread. Left shift 0x01 and control 0x08 make the 0x09 below.
    std::thread([] { SetCurrentQualifier(IEQUALIFIER_LSHIFT | IEQUALIFIER_CONTROL); }).join();
    EXPECT_EQ(PeekQualifier(), 0x09);
    SetCurrentQualifier(IEQUALIFIER_RALT);
    EXPECT_EQ(PeekQualifier() & 0x30, 0x20);
    SetCurrentQualifier(0);
    DropInterface(iinput);
    CloseDevice(&io->io_Req);
    FreeSysObject(ASOT_IOREQUEST, io);
    DeleteMsgPort(port);
}
