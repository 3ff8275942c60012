// One drawer of the file requester read on a thread of its own, so that the
// requester (and the program behind it) keeps answering while a large or slow
// drawer is read: the entries are handed over in batches as they are read.
#pragma once

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/dos/dates.h"

namespace asl::detail {

enum class EntryKind { Drawer, File, Volume, Assign };

struct RequesterEntry {
    std::string name;  // volumes and assigns with their colon ("Work:")
    EntryKind kind = EntryKind::File;
    QUAD size = -1;
    struct dos::DateStamp date;
};

// The order rows are shown in: drawers before files, volumes before
// assigns, then by name without regard to case.
bool ComesBefore(const RequesterEntry& a, const RequesterEntry& b);
// Why path (an Amiga path) cannot be listed as a drawer: 0 when it leads to one.
LONG FaultOfDrawer(const std::string& path);
bool IsDrawer(const std::string& path);
// drawer joined with name as AddPart joins them; empty when too long.
std::string JoinedPath(const std::string& drawer, const std::string& name);

class DrawerRead {
public:
    explicit DrawerRead(const std::string& drawer);
    // Stops the read: nothing of it arrives any more. A read stuck in a slow
    // file system is left to end on its own rather than waited for (but the
    // program's end waits for it: EndStoppedDrawerReads).
    ~DrawerRead();
    DrawerRead(const DrawerRead&) = delete;
    DrawerRead& operator=(const DrawerRead&) = delete;

    // Appends the entries read since the last call, in order among
    // themselves; true once the drawer is read whole (then error is why it
    // could not be, or 0).
    bool Take(std::vector<RequesterEntry>& into, LONG& error);
    // Waits until the drawer is read whole.
    void Wait();

    struct State;

private:
    std::shared_ptr<State> state_;
    std::thread worker_;
};

// Waits for the reads stopped before they ended; runs by itself as the
// program ends.
void EndStoppedDrawerReads();

}  // namespace asl::detail
