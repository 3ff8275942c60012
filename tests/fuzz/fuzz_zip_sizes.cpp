// The zip central-directory reader of the archive commands, on any bytes.
// The reader takes a path: the bytes go to a file that lives only in memory.
#include <cstddef>
#include <cstdint>

#include "fuzz/memory_file.h"
#include "platform/commands/support/zip_sizes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    cmd::ZipPackedSizes(FuzzFileOf(data, size).path);
    return 0;
}
