/*
 * Checks how wait tags become a request time, how synchronous and asynchronous waits end, and that
 * the shared timer globals are cleaned up. Vek_CreateTimeRequest fills the globals that the waits
 * use, among them one request and one port, and Vek_DeleteTimeRequest gives them up. An
 * asynchronous wait returns with Vek_TimerRunning set and its end signals the port; the flag stays
 * set until an abort, another wait or the deletion collects the request.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <vector>

#include "support/timer.h"
#include "wait_signal.h"

namespace {

using Clock = std::chrono::steady_clock;

// How late a wait may end on a loaded machine: wide enough for a busy CI
// host, narrow enough to catch a wrong unit.
constexpr double kLateMs = 5000;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

class TimerRequest : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(Vek_CreateTimeRequest()); }
    void TearDown() override { Vek_DeleteTimeRequest(); }
    // Needs a live port, so it is valid just between creation and deletion.
    ULONG Mask() const { return 1u << Vek_TimerMP->mp_SigBit; }
};

}  // namespace

TEST_F(TimerRequest, SetUpMakesEveryRecord) {
    EXPECT_NE(ITimer, nullptr);
    EXPECT_NE(Vek_timeVal, nullptr);
    EXPECT_NE(dateStamp, nullptr);
    EXPECT_NE(clockData, nullptr);
    EXPECT_NE(dateTime, nullptr);
    EXPECT_FALSE(Vek_TimerRunning);
}

TEST_F(TimerRequest, SynchronousWaits) {
    struct Case {
        const char* what;
        utility::TagList tags;
        double minMs, maxMs;
    } cases[] = {
        {"half a second", {{WT_Micros, 500000}}, 500, 500 + kLateMs},
        {"no tags", {}, 0, kLateMs},
        {"asynch tag 0 waits", {{WT_Asynch, 0}, {WT_Micros, 100000}}, 100, 100 + kLateMs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto start = Clock::now();
        Vek_WaitTime(c.tags.data());
        const double ms = MsSince(start);
        EXPECT_GE(ms, c.minMs);
        EXPECT_LT(ms, c.maxMs);
        EXPECT_FALSE(Vek_TimerRunning);
        // A reply left on the port could be taken for the end of the next wait.
        EXPECT_EQ(exec::GetMsg(Vek_TimerMP), nullptr);
    }
    const auto start = Clock::now();
    Vek_WaitTime(nullptr);
    EXPECT_LT(MsSince(start), kLateMs);
}

TEST_F(TimerRequest, TagsMakeTheRequestTime) {
    // The units add up and whole seconds are carried: 1 h 2 min 3 s is 3600 + 120 + 3 = 3723
    // seconds, and 2500000 microseconds become 2 s and 500000.
    struct Case {
        utility::TagList tags;
        ULONG secs, micro;
    } cases[] = {
        {{{WT_Hours, 1}, {WT_Minutes, 2}, {WT_Seconds, 3}, {WT_Micros, 4}}, 3723, 4},
        {{{WT_Minutes, 5}}, 300, 0},
        {{{WT_Micros, 2500000}}, 2, 500000},
    };
    for (const Case& c : cases) {
        std::vector<utility::TagItem> items;
        // Copies the case's tags up to their TAG_END, so that WT_Asynch can be added before a new
        // terminator. The wait then returns with the request still running and its time readable.
        for (const utility::TagItem* t = c.tags.data(); t->ti_Tag != utility::TAG_END; ++t) items.push_back(*t);
        items.push_back({WT_Asynch, TRUE});
        items.push_back({utility::TAG_END, 0});
        Vek_WaitTime(items.data());
        EXPECT_TRUE(Vek_TimerRunning);
        EXPECT_EQ(Vek_TimerIO->tr_time.tv_secs, c.secs);
        EXPECT_EQ(Vek_TimerIO->tr_time.tv_micro, c.micro);
        Vek_AbortTimeRequest();
        EXPECT_FALSE(Vek_TimerRunning);
        // With both arguments 0, SetSignal changes nothing and returns the current signals; the
        // abort must have left the port's bit clear.
        EXPECT_EQ(exec::SetSignal(0, 0) & Mask(), 0u);
    }
}

TEST_F(TimerRequest, AsynchronousWaitSignalsThePort) {
    const auto start = Clock::now();
    // Six seconds is longer than kLateMs, so a call that waited to the end would fail the check
    // below.
    Vek_WaitTime({{WT_Asynch, TRUE}, {WT_Seconds, 6}});
    EXPECT_LT(MsSince(start), kLateMs) << "returns at once, not after the 6 s asked";
    EXPECT_TRUE(Vek_TimerRunning);
    ASSERT_TRUE(SignalWithin(Mask(), 60000));
    EXPECT_GE(MsSince(start), 6000);
    EXPECT_TRUE(Vek_TimerRunning) << "done, not yet collected";
    Vek_AbortTimeRequest();
    EXPECT_FALSE(Vek_TimerRunning);
    EXPECT_EQ(exec::GetMsg(Vek_TimerMP), nullptr) << "the reply was taken off the port";
}

// Only one request is ever outstanding: a second wait first collects the
// first, whose signal must not be mistaken for the second's.
TEST_F(TimerRequest, SecondWaitReplacesTheFirst) {
    Vek_WaitTime({{WT_Asynch, TRUE}, {WT_Seconds, 10}});
    const auto start = Clock::now();
    Vek_WaitTime({{WT_Asynch, TRUE}, {WT_Micros, 150000}});
    // Looks for 100 ms, less than the 150 ms of the second wait, so a signal seen here would
    // belong to the first.
    EXPECT_FALSE(SignalWithin(Mask(), 100)) << "no signal left from the aborted request";
    ASSERT_TRUE(SignalWithin(Mask(), 60000));
    EXPECT_GE(MsSince(start), 150);
    Vek_AbortTimeRequest();
    EXPECT_EQ(exec::GetMsg(Vek_TimerMP), nullptr);

    // a completed, uncollected request is collected by the next wait
    Vek_WaitTime({{WT_Asynch, TRUE}});
    ASSERT_TRUE(SignalWithin(Mask(), 60000));
    Vek_WaitTime({{WT_Micros, 1000}});
    EXPECT_FALSE(Vek_TimerRunning);
    EXPECT_EQ(exec::GetMsg(Vek_TimerMP), nullptr);
}

TEST_F(TimerRequest, GetTimeGivesTheLocalDate) {
    utility::ClockData cd;
    Vek_GetTime(&cd);
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // struct tm counts years from 1900 and months from 0, while the clock data holds the full year
    // and months from 1.
    EXPECT_EQ(cd.year, local.tm_year + 1900);
    EXPECT_EQ(cd.month, local.tm_mon + 1);
    EXPECT_EQ(cd.mday, local.tm_mday);
    EXPECT_GT(Vek_timeVal->tv_secs, 0u);
}

TEST(TimerLifecycle, CallsWithoutARequestDoNothing) {
    Vek_DeleteTimeRequest();
    Vek_AbortTimeRequest();
    Vek_WaitTime({{WT_Seconds, 5}});  // nothing to wait with: returns at once
    EXPECT_FALSE(Vek_TimerRunning);
    ASSERT_TRUE(Vek_CreateTimeRequest());
    Vek_WaitTime({{WT_Asynch, TRUE}, {WT_Seconds, 10}});
    Vek_DeleteTimeRequest();  // aborts the running wait
    EXPECT_FALSE(Vek_TimerRunning);
    EXPECT_EQ(Vek_TimerMP, nullptr);
    EXPECT_EQ(ITimer, nullptr);
}
