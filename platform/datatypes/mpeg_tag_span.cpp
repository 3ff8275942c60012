// The tags around MPEG audio (declared in
// platform/datatypes/mpeg_tag_span.h). Every size is the file's word: a tag
// that claims more than the file holds leaves no audio.
#include "platform/datatypes/mpeg_tag_span.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace datatypes {
namespace {

constexpr uint64_t kID3v2Header = 10, kID3v2Footer = 10, kID3v1 = 128, kAPEFooter = 32;
constexpr uint8_t kID3v2HasFooter = 0x10;
constexpr uint32_t kAPEHasHeader = 0x80000000u;

bool ReadAt(int fd, uint64_t offset, void* buffer, size_t size) {
    return ::pread(fd, buffer, size, off_t(offset)) == ssize_t(size);
}

uint32_t Synchsafe32(const uint8_t* p) {
    return uint32_t(p[0] & 0x7F) << 21 | uint32_t(p[1] & 0x7F) << 14 | uint32_t(p[2] & 0x7F) << 7 | (p[3] & 0x7F);
}
uint32_t LittleEndian32(const uint8_t* p) {
    return uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | uint32_t(p[0]);
}

// The length of an ID3v2 tag at the start, header and footer included.
uint64_t LeadingID3v2(int fd) {
    uint8_t header[kID3v2Header];
    if (!ReadAt(fd, 0, header, sizeof header) || std::memcmp(header, "ID3", 3) != 0) return 0;
    const uint64_t footer = header[5] & kID3v2HasFooter ? kID3v2Footer : 0;
    return kID3v2Header + Synchsafe32(header + 6) + footer;
}

// The length of an ID3v1 tag ending at `end`.
uint64_t TrailingID3v1(int fd, uint64_t end) {
    char tag[3];
    if (end < kID3v1 || !ReadAt(fd, end - kID3v1, tag, sizeof tag)) return 0;
    return std::memcmp(tag, "TAG", 3) == 0 ? kID3v1 : 0;
}

// The length of an APE tag whose footer ends at `end`, its header included.
uint64_t TrailingAPE(int fd, uint64_t end) {
    uint8_t footer[kAPEFooter];
    if (end < kAPEFooter || !ReadAt(fd, end - kAPEFooter, footer, sizeof footer) ||
        std::memcmp(footer, "APETAGEX", 8) != 0)
        return 0;
    const uint64_t header = LittleEndian32(footer + 20) & kAPEHasHeader ? kAPEFooter : 0;
    return uint64_t(LittleEndian32(footer + 12)) + header;  // the size counts the footer
}

}  // namespace

uint64_t MPEGAudioBytes(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return 0;
    const uint64_t start = LeadingID3v2(fd);
    uint64_t end = uint64_t(st.st_size);
    end -= std::min(end, TrailingID3v1(fd, end));
    end -= std::min(end, TrailingAPE(fd, end));
    return end > start ? end - start : 0;
}

}  // namespace datatypes
