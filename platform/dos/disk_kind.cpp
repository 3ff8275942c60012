// The kind of a disk (declared in platform/dos/disk_kind.h).
#include "platform/dos/disk_kind.h"

#include <sys/sysmacros.h>

#include <fstream>
#include <optional>
#include <string>

namespace dos::detail {

namespace {

// A number the block layer shows for the disk; a partition shows none of
// its own, its disk's lie one step up.
std::optional<unsigned long long> QueueFact(const std::string& device, const char* fact) {
    for (const char* where : {"/queue/", "/../queue/"}) {
        std::ifstream in(device + where + fact);
        unsigned long long value = 0;
        if (in >> value) return value;
    }
    return std::nullopt;
}

}  // namespace

bool IsSolidStateDisk(dev_t device) {
    if (major(device) == 0) return false;
    const std::string sys = "/sys/dev/block/" + std::to_string(major(device)) + ":" + std::to_string(minor(device));
    if (const auto rotates = QueueFact(sys, "rotational"); rotates && *rotates == 0) return true;
    const auto discards = QueueFact(sys, "discard_max_bytes");
    return discards && *discards > 0;
}

}  // namespace dos::detail
