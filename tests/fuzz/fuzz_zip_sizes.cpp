// The zip central-directory reader of the archive commands, on any bytes.
// The reader takes a path: the bytes go to a file that lives only in memory,
// so nothing is written to a shared drawer or left behind.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/commands/support/zip_sizes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const int fd = ::memfd_create("fuzz-zip", MFD_CLOEXEC);
    static const std::string path = "/proc/self/fd/" + std::to_string(fd);
    if (fd < 0 || ::ftruncate(fd, 0) != 0) std::abort();
    for (size_t written = 0; written < size;) {
        const ssize_t n = ::pwrite(fd, data + written, size - written, off_t(written));
        if (n <= 0) std::abort();
        written += size_t(n);
    }
    cmd::ZipPackedSizes(path);
    return 0;
}
