/*
 * Serves timed requests with one background thread and a queue sorted by due time, and reads the
 * system time. BeginTimerIO ends a request at once or queues it; the thread later takes out what
 * is due and ends it through TermIO. AbortTimerIO competes for the request through Remove, and the
 * shared lock lets just one side take it. The queue holds plain pointers, so a request must stay
 * alive and unchanged until it is replied.
 */
#include "platform/devices/timer.h"

#include <time.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/devices/driver.h"

namespace devices {

namespace {

using Clock = std::chrono::steady_clock;

// The timer thread only replies requests whose time has come; replying
// queues the message and signals the port's task.
class TimerThread {
  public:
    void Add(TimeRequest* request, Clock::time_point due) {
        std::lock_guard lock(lock_);
        if (!started_) {
            std::thread([this] { Run(); }).detach();
            started_ = true;
        }
        queue_.emplace(due, request);
        // The new request may be due before the one the thread sleeps for, so the thread has to
        // look again.
        changed_.notify_one();
    }

    // True when the request was still waiting and is now taken out.
    bool Remove(TimeRequest* request) {
        std::lock_guard lock(lock_);
        for (auto it = queue_.begin(); it != queue_.end(); ++it) {
            if (it->second == request) {
                queue_.erase(it);
                return true;
            }
        }
        return false;
    }

  private:
    void Run() {
        std::unique_lock lock(lock_);
        for (;;) {
            if (queue_.empty()) {
                changed_.wait(lock);
                continue;
            }
            // The head is read afresh after each wake, as it may have been removed or overtaken
            // meanwhile.
            const Clock::time_point due = queue_.begin()->first;
            if (Clock::now() < due) {
                changed_.wait_until(lock, due);
                continue;
            }
            std::vector<TimeRequest*> done;
            while (!queue_.empty() && queue_.begin()->first <= Clock::now()) {
                done.push_back(queue_.begin()->second);
                queue_.erase(queue_.begin());
            }
            // Replies go out unlocked, so Add and Remove are not held up. Remove no longer finds
            // these requests and returns false.
            lock.unlock();
            for (TimeRequest* r : done) detail::TermIO(&r->tr_node);
            lock.lock();
        }
    }

    std::mutex lock_;
    std::condition_variable changed_;
    std::multimap<Clock::time_point, TimeRequest*> queue_;
    bool started_ = false;
};

TimerThread& Thread() {
    static auto* t = new TimerThread;  // never destroyed: its thread runs until the process ends
    return *t;
}

BYTE OpenTimer(exec::IORequest*, ULONG unit) { return unit <= UNIT_ECLOCK ? 0 : exec::IOERR_OPENFAIL; }

void BeginTimerIO(exec::IORequest* io) {
    auto* request = reinterpret_cast<TimeRequest*>(io);
    if (io->io_Command != TR_ADDREQUEST) {
        io->io_Error = exec::IOERR_NOCMD;
        detail::TermIO(io);
        return;
    }
    // The parts are added as microseconds: 2 s and 500000 give 2500000, and tv_micro may exceed a
    // million.
    const auto delay = std::chrono::seconds(request->tr_time.tv_secs) + std::chrono::microseconds(request->tr_time.tv_micro);
    if (delay.count() == 0) {
        detail::TermIO(io);
        return;
    }
    io->io_Flags &= ~exec::IOF_QUICK;  // it will be replied
    Thread().Add(request, Clock::now() + delay);
}

BYTE AbortTimerIO(exec::IORequest* io) {
    auto* request = reinterpret_cast<TimeRequest*>(io);
    if (!Thread().Remove(request)) return -1;
    // Set before TermIO, because the reply hands the request back to its owner.
    io->io_Error = exec::IOERR_ABORTED;
    detail::TermIO(io);
    return 0;
}

// Seconds between 1970-01-01 and 1978-01-01.
constexpr QUAD kEpochOffset = 252460800;

}  // namespace

void GetSysTime(TimeVal* dest) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    // With UTC 1700000000 and a zone one hour ahead: 1700000000 + 3600 - 252460800 = 1447542800. A
    // result before 1978 becomes 0, since tv_secs is unsigned.
    const QUAD secs = static_cast<QUAD>(now.tv_sec) + local.tm_gmtoff - kEpochOffset;
    dest->tv_secs = secs < 0 ? 0 : static_cast<ULONG>(secs);
    dest->tv_micro = static_cast<ULONG>(now.tv_nsec / 1000);
}

const detail::Driver& detail::TimerDriver() {
    static const Driver driver{"timer.device", OpenTimer, BeginTimerIO, AbortTimerIO};
    return driver;
}

}  // namespace devices
