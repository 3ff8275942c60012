// Files of the tag readers (declared in preview/audio_host_file.h).
#include "preview/audio_host_file.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/dos/files.h"
#include "platform/dos/namespace.h"

// A failed path conversion or open is reported only through IsOpen(); size_ then stays 0.
AudioHostFile::AudioHostFile(const char* amigaPath) {
    if (!amigaPath || !dos::AmigaToHostPath(amigaPath, hostPath_)) return;
    fd_ = dos::OpenRegularHostFile(hostPath_);
    struct stat st {};
    if (fd_ >= 0 && ::fstat(fd_, &st) == 0) size_ = uint64_t(st.st_size);
}

AudioHostFile::~AudioHostFile() {
    if (fd_ >= 0) ::close(fd_);
}

size_t AudioHostFile::ReadAt(uint64_t offset, void* buffer, size_t size) const {
    // The size taken at opening bounds where a read may start.
    if (fd_ < 0 || offset >= size_) return 0;
    size_t done = 0;
    while (done < size) {
        // pread leaves the descriptor's position alone, so reads need no order.
        const ssize_t n = ::pread(fd_, static_cast<char*>(buffer) + done, size - done, off_t(offset + done));
        if (n < 0 && errno == EINTR) continue;
        // End of file or an error ends the loop, keeping the bytes already read.
        if (n <= 0) break;
        done += size_t(n);
    }
    return done;
}

ByteReader AudioHostFile::Reader() const {
    // The lambda holds this object's address, so it must not outlive it.
    return [this](uint64_t offset, void* buffer, size_t size) { return ReadAt(offset, buffer, size); };
}
