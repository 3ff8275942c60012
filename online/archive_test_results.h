// The requester that shows how the tested archives fared: the counts of
// passed and failed archives and one row per archive in test order, with
// the picture of its result.
#pragma once

#include <string>
#include <vector>

#include "platform/exec/types.h"

struct ArchiveTestResult {
    std::string name;
    bool passed = false;
};

// The rows' pictures (ImgObjects slots) in the order of the results.
std::vector<LONG> ArchiveTestRowImages(const std::vector<ArchiveTestResult>& results);

// Shows the results until OK, Return, Esc or the close gadget; 1 for OK or
// Return, 0 otherwise (after "Could not open window." when it cannot open).
LONG TestArchiveReq(const std::vector<ArchiveTestResult>& results);
