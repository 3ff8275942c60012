// The OS4Depot index readers on any bytes: the full index converted line by
// line into the layout of the level reader and browsed at its top and at the
// drawer of its first file, each line read as a line of the recent index,
// its words as dates and its path as a readme's.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>

#include "online/aminet_levels.h"
#include "online/os4depot_index.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    online::OS4DepotIndexConverter converter;
    std::string converted;
    std::string firstDrawer;
    for (std::string_view rest = text; !rest.empty();) {
        const size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        converter.Line(line, converted);
        const online::AminetEntry recent = online::ReadOS4DepotRecentLine(line);
        if (firstDrawer.empty()) firstDrawer = recent.directory;
        (void)online::OS4DepotReadmePath(recent.path);
        std::time_t when = 0;
        if (online::ParseOS4DepotDate(recent.time, when) && recent.time.size() != 14) std::abort();
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    }
    converter.Finish(converted);
    (void)online::ReadAminetLevel(converted, "");
    (void)online::ReadAminetLevel(converted, firstDrawer);
    std::time_t when = 0;
    (void)online::ParseOS4DepotDate(text, when);
    return 0;
}
