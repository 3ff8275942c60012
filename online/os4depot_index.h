// The OS4Depot index files: the raw full index (blank-separated fields, one
// file a line) converted into the layout the level reader shares with
// Aminet, a recent-index line read into an entry, the index date and the
// readme address of a file.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

#include "online/aminet_index.h"
#include "online/aminet_levels.h"

namespace online {

class OS4DepotIndexConverter {
public:
    // One raw line without its line end; the first six lines are skipped.
    void Line(std::string_view line, std::string& out);
    // The closing "#<files>" line; the number of lines after the first six.
    uint32_t Finish(std::string& out);

private:
    uint32_t lines_ = 0;
    IndexHeaders headers_;
};

// "category name size date version  description" into a file entry.
AminetEntry ReadOS4DepotRecentLine(std::string_view line);

// "YYYYMMDD-HH.MM" as local time; false for any other form.
bool ParseOS4DepotDate(std::string_view text, std::time_t& when);

// The readme of a file's path: the first ".lha" (ignoring case) becomes
// "_lha" and ".readme" is appended ("game/Foo.LHA" gives "game/Foo_lha.readme").
std::string OS4DepotReadmePath(std::string_view path);

}  // namespace online
