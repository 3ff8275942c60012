// The archive listing that the archive browser reads by column positions:
// a header holding "Size", "CrndSize", "Ratio", "Date", "Protection" and
// "Name", then one line per member with its path from column 65.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

namespace cmd {

struct ListingEntry {
    std::string path;                     // member path inside the archive
    bool drawer = false;
    std::optional<uint64_t> size;         // none: the archive does not record it
    std::optional<uint64_t> packedSize;   // none: packed together with other members
    time_t modified = 0;
    unsigned mode = 0644;                 // host permission bits
};

std::string ListingHeader();
std::string ListingLine(const ListingEntry& entry);

// "----rwed" style: r, w, e from the owner's bits, d with w.
std::string ProtectionText(unsigned mode, bool drawer);

}  // namespace cmd
