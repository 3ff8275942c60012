// The archive listing reader on any text, at several browse levels, and as
// a browse goes on: into each drawer a level shows, with the sizes and
// dates of each file read as its record is filled.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "online/archive_listing.h"

namespace {

void Browse(const std::string& text, const std::string& path, long level, int& drawersLeft) {
    std::istringstream in(text);
    const ArchiveLevelListing listing = ReadArchiveLevel(in, path, level);
    for (const ArchiveLevelEntry& entry : listing.entries) {
        if (entry.drawer) {
            if (drawersLeft-- > 0) Browse(text, entry.memberPath, level + 1, drawersLeft);
            continue;
        }
        (void)ArchiveSizeValue(entry.line.unpacked);
        (void)ArchiveSizeValue(entry.line.packed);
        (void)ArchiveDateSeconds(entry.line.date);
        (void)ArchivePathUpToLevel(entry.memberPath, level);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    static const char* const kLevels[] = {"", "docs", "docs/en", "a/b/c"};
    for (long level = 1; level < 4; ++level) {
        std::istringstream in(text);
        ReadArchiveLevel(in, kLevels[level], level);
    }
    int drawersLeft = 16;
    Browse(text, "", 0, drawersLeft);
    return 0;
}
