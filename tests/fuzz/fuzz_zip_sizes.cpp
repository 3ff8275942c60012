// The zip central-directory reader of the archive commands, on any bytes.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/commands/support/zip_sizes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::string path = [] {
        char name[] = "/tmp/fuzz-zip-XXXXXX";
        int fd = mkstemp(name);
        close(fd);
        return std::string(name);
    }();
    FILE* f = fopen(path.c_str(), "wb");
    if (!f)
        return 0;
    fwrite(data, 1, size, f);
    fclose(f);
    cmd::ZipPackedSizes(path);
    return 0;
}
