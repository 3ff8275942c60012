// A file the tag readers look into: opened read-only by its Amiga path
// (regular files only, so a FIFO never blocks a drawer scan), read at 64-bit
// offsets, and its size as opened.
#pragma once

#include <cstdint>
#include <string>

#include "preview/audio_tag_sink.h"

class AudioHostFile {
public:
    explicit AudioHostFile(const char* amigaPath);
    ~AudioHostFile();
    AudioHostFile(const AudioHostFile&) = delete;
    AudioHostFile& operator=(const AudioHostFile&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    const std::string& HostPath() const { return hostPath_; }
    uint64_t Size() const { return size_; }
    // Up to size bytes at offset (fewer at the end of the file, 0 on failure).
    size_t ReadAt(uint64_t offset, void* buffer, size_t size) const;
    ByteReader Reader() const;

private:
    std::string hostPath_;
    int fd_ = -1;
    uint64_t size_ = 0;
};
