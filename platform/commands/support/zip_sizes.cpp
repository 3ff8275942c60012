/*
 * Reads the end of the archive into memory, finds the end record there and follows it to the
 * central directory, whose entries give the names and packed sizes. Each stage checks its offsets
 * against what was really read before the next one uses them. A failure before the directory walk
 * returns an empty map, while a damaged entry ends the walk and keeps the sizes gathered so far.
 */
#include "platform/commands/support/zip_sizes.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace cmd {

namespace {

constexpr uint32_t kEndSignature = 0x06054b50, kEntrySignature = 0x02014b50;
constexpr size_t kEndSize = 22, kEntrySize = 46, kLongestComment = 65535;

// Little-endian, so the highest byte is taken first: bytes 34 12 give 0x1234. There is no bounds
// check; callers must ensure at + bytes fits.
uint32_t le(const std::vector<unsigned char>& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | b[at + static_cast<size_t>(i)];
    return v;
}

std::vector<unsigned char> readRange(std::ifstream& in, uint64_t from, uint64_t length) {
    std::vector<unsigned char> bytes(length);
    in.seekg(static_cast<std::streamoff>(from));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(length));
    // A short read yields an empty vector, which callers catch through its size.
    if (static_cast<uint64_t>(in.gcount()) != length)
        bytes.clear();
    return bytes;
}

}  // namespace

std::map<std::string, uint64_t> ZipPackedSizes(const std::string& path) {
    std::map<std::string, uint64_t> sizes;
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return sizes;
    uint64_t fileSize = static_cast<uint64_t>(in.tellg());
    uint64_t tailLength = std::min<uint64_t>(fileSize, kEndSize + kLongestComment);
    std::vector<unsigned char> tail = readRange(in, fileSize - tailLength, tailLength);
    if (tail.size() < kEndSize)
        return sizes;
    // Searches backwards, as a comment may follow the record. With a 22-byte tail, end starts at 1
    // and offset 0 is tested; a failed search wraps end to the maximum, tested below.
    size_t end = tail.size() - kEndSize + 1;
    while (end-- > 0)
        if (le(tail, end, 4) == kEndSignature)
            break;
    if (end == static_cast<size_t>(-1))
        return sizes;
    uint64_t dirSize = le(tail, end + 12, 4), dirStart = le(tail, end + 16, 4);
    if (dirStart + dirSize > fileSize)
        return sizes;
    std::vector<unsigned char> dir = readRange(in, dirStart, dirSize);
    for (size_t at = 0; at + kEntrySize <= dir.size() && le(dir, at, 4) == kEntrySignature;) {
        uint32_t packed = le(dir, at + 20, 4);
        size_t nameLength = le(dir, at + 28, 2), extra = le(dir, at + 30, 2), comment = le(dir, at + 32, 2);
        if (at + kEntrySize + nameLength > dir.size())
            break;
        std::string name(dir.begin() + static_cast<long>(at + kEntrySize),
                         dir.begin() + static_cast<long>(at + kEntrySize + nameLength));
        if (packed != 0xFFFFFFFF)
            sizes[name] = packed;
        // Skipped sizes still advance here: a 9-byte name without extra or comment moves 46 + 9 =
        // 55 bytes.
        at += kEntrySize + nameLength + extra + comment;
    }
    return sizes;
}

}  // namespace cmd
