// A file that lives only in memory for the fuzzers of readers that take a
// path or a descriptor: nothing is written to a shared drawer or left behind.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

struct FuzzMemoryFile {
    int fd;
    std::string path;  // "/proc/self/fd/<fd>"
};

// The one file of the process, now holding exactly the bytes.
inline const FuzzMemoryFile& FuzzFileOf(const uint8_t* data, size_t size) {
    static const FuzzMemoryFile file = [] {
        const int fd = ::memfd_create("fuzz-input", MFD_CLOEXEC);
        return FuzzMemoryFile{fd, "/proc/self/fd/" + std::to_string(fd)};
    }();
    if (file.fd < 0 || ::ftruncate(file.fd, 0) != 0) std::abort();
    for (size_t written = 0; written < size;) {
        const ssize_t n = ::pwrite(file.fd, data + written, size - written, off_t(written));
        if (n <= 0) std::abort();
        written += size_t(n);
    }
    return file;
}
