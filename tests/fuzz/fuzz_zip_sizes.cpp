// The zip central-directory reader of the archive commands, on any bytes.
#include <cstddef>
#include <cstdint>

#include "fuzz/memory_file.h"
#include "platform/commands/support/zip_sizes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    cmd::ZipPackedSizes(MemoryFile(data, size));
    return 0;
}
