// The inside of a drawer read (examine.h's DirContext), shared by the
// examining calls and the tree read ahead (read_ahead.h).
#pragma once

#include <dirent.h>

#include <cstddef>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/dos/examine.h"
#include "platform/dos/internal.h"
#include "platform/dos/read_ahead.h"

namespace dos {

// An entry read ahead of ExamineDir, with what was looked at of it then.
struct AheadEntry {
    ExamineData data;
    std::string hostName;
    bool allFacts = false;      // every fact is read (ExamineDirFields needs no call)
    bool mountChecked = false;  // a drawer: IsDirEntryMountPoint's answer is kept
    BOOL mountPoint = FALSE;
    LONG mountError = 0;
};

// An entry of a large drawer's batch, described ahead of its turn on
// several threads; ExamineDir hands them out in order.
struct BatchEntry {
    std::string name;  // as the host has it
    unsigned char entryType = DT_UNKNOWN;
    ExamineData data;
    detail::Seen status;
    LONG error = 0;  // why it could not be described; 0 when it was
};

struct DirContext {
    std::string host;
    DIR* dir = nullptr;
    int fd = -1;  // dir's descriptor, which never changes while it is open
    ULONG fields = EXF_ALL;
    ExamineData entry;  // reused for every entry of a host drawer
    ExamineData* current = nullptr;
    detail::Seen status;  // the current entry's status, when the drawer read took one
    std::string path;  // the drawer's path and a '/', the entry's name behind it
    size_t prefix = 0;
    std::vector<std::unique_ptr<ExamineData>> remote;  // an FTPMount drawer, read whole
    size_t next = 0;
    // Read ahead (ReadDirAhead): ExamineDir hands these out first, then
    // reads on from where the read ahead stopped unless it reached the end.
    std::vector<AheadEntry> ahead;
    size_t aheadNext = 0;
    bool aheadToEnd = false;
    LONG aheadEnd = 0;  // the IoErr ExamineDir ends with
    AheadEntry* currentAhead = nullptr;
    std::vector<BatchEntry> batch;  // the host drawer's entries read, not all given yet
    size_t batchGiven = 0;
    LONG batchEnded = 0;  // why the host drawer's read ended; 0 while it goes on
    // The batch after it, read on a thread of its own while this one is
    // handed out; its end as batchEnded tells it.
    std::vector<BatchEntry> nextBatch;
    LONG nextEnded = 0;
    std::future<void> readingNext;
    dev_t device = 0;  // the drawer opened (for telling it is still the one named)
    ino_t inode = 0;
};

namespace detail {

// The drawer name in the drawer open as dirFd, whose host path is parentHost,
// read as ObtainDirEntryContext reads it. nullptr with IoErr.
DirContext* OpenDrawerAt(int dirFd, const char* name, const std::string& parentHost, ULONG fields);
// Reads up to most entries of the host drawer ahead, with the facts of its
// fields, every fact of those test names and whether its drawers (with
// files too, its files) are mount points. The calling thread owns context
// meanwhile.
void ReadDirAhead(DirContext* context, size_t most, const EntryNameTest& test, bool files = false);

}  // namespace detail

}  // namespace dos
