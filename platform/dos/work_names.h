// Names of the work drawers the program's tools make beside what they
// write: ".OVwork-<pid>-<start>-<what>", with the maker's process id and
// start time, so that a later reader can tell the maker is gone even when
// its process id was given to another process since. A maker also keeps a
// WorkLock on its work drawer while it runs, which tells the same where
// process ids mean nothing (a process of another pid namespace).
//
// Anyone may give a file or drawer such a name, so the name proves nothing:
// the maker first writes a marker into the drawer, naming the drawer as it
// was made, and only a drawer holding its marker counts as the program's.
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

// Writes the marker into the work drawer just made at hostPath, before
// anything else goes there; FALSE when it could not be written.
bool MarkWorkDrawer(const std::string& hostPath);

// Whether hostPath is a work drawer this user's program made there: a
// drawer (not a link to one) of this user holding the marker written for
// it. FALSE when it cannot be opened or its marker cannot be read.
bool IsMarkedWorkDrawer(const std::string& hostPath);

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
