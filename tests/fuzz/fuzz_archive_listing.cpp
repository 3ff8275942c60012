// The archive listing reader on any text, at several browse levels.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "online/archive_listing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    static const char* const kLevels[] = {"", "docs", "docs/en", "a/b/c"};
    for (long level = 0; level < 4; ++level) {
        std::istringstream in(text);
        ReadArchiveLevel(in, kLevels[level], level);
    }
    return 0;
}
