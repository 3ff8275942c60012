// The packed sizes of a zip archive's members, from its central directory:
// libarchive does not tell them, and it reaches the data by seeking.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace cmd {

// Member name as stored (raw bytes) -> packed size. Empty when the file has
// no readable central directory; ZIP64 members are left out.
std::map<std::string, uint64_t> ZipPackedSizes(const std::string& path);

}  // namespace cmd
