// Names of the work files and drawers the program's tools make beside what
// they write: ".OVwork-<pid>-<start>-<what>", with the maker's process id
// and start time, so that a later reader can tell the maker is gone even
// when its process id was given to another process since. A maker also
// keeps a WorkLock on its work drawer while it runs, which tells the same
// where process ids mean nothing (a process of another pid namespace).
#pragma once

#include <string>

#include "platform/exec/types.h"

namespace dos {

// ".OVwork-<pid>-<start>-" of this process.
std::string WorkNamePrefix();

// Whether a name has that form; its maker's process id and start time.
bool IsWorkName(CONST_STRPTR name, long* pid = nullptr, unsigned long long* start = nullptr);

// The start time of a running process (clock ticks after boot), 0 when no
// process has that id.
unsigned long long ProcessStartTime(long pid);

// Whether the process named so runs still: the same id with the same start.
bool WorkMakerRuns(long pid, unsigned long long start);

// Whether a WorkLock is held on the host object; TRUE too when it cannot be
// told.
bool WorkLockHeld(const std::string& hostPath);

// Held on a work object from its making to its removal; given up with the
// process however it ends. Inherited by the commands the maker runs, which
// may still write there when the maker was killed.
class WorkLock {
public:
    explicit WorkLock(const std::string& hostPath);
    ~WorkLock();
    WorkLock(const WorkLock&) = delete;
    WorkLock& operator=(const WorkLock&) = delete;

private:
    int fd_;
};

}  // namespace dos
