// Reading the duplicate finder's candidates from any thread: through the
// host where a file has a host path, with each drawer opened once for all
// threads, else through DOS.
#pragma once

#include <sys/types.h>

#include <string_view>
#include <vector>

#include "platform/exec/types.h"
#include "tools/duplicate_finder.h"

// Gives the candidates marked in `which` (one mark per candidate) their host
// paths, each drawer looked up once ("" where the host has none, as on a
// remote volume: the file is then read through DOS).
void FindHostPaths(std::vector<DuplicateCandidate>& candidates, const std::vector<char>& which);

// The drawers of the candidates marked in `which` (one mark per candidate),
// each opened once (up to a limit: the files of drawers past it are opened
// by their whole paths).
class CandidateDrawers {
public:
    CandidateDrawers(const std::vector<DuplicateCandidate>& candidates, const std::vector<char>& which);
    ~CandidateDrawers();
    CandidateDrawers(const CandidateDrawers&) = delete;
    CandidateDrawers& operator=(const CandidateDrawers&) = delete;

    // The open drawer of candidate i, -1 when it has none.
    int DrawerOf(size_t i) const;

private:
    std::vector<int> fds_;
    std::vector<int> drawerOf_;  // per candidate: its drawer's descriptor, or -1
};

// One candidate opened for reading.
class CandidateFile {
public:
    CandidateFile(const DuplicateCandidate& c, int drawer);
    ~CandidateFile();
    CandidateFile(const CandidateFile&) = delete;
    CandidateFile& operator=(const CandidateFile&) = delete;

    bool IsOpen() const { return fd_ >= 0 || file_; }
    // Fills up to size bytes; the count (less only at the end), -1 on a
    // read error.
    ssize_t Read(UBYTE* into, size_t size);

private:
    int fd_ = -1;
    BPTR file_ = ZERO;
};
