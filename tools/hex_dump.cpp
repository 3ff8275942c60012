// Writing the hexadecimal dump of a file.
#include "tools/hex_dump.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/dos/errors.h"
#include "platform/dos/files.h"

namespace {

// Turns a file into lines of offset, hexadecimal bytes and characters, and writes them to a second
// file. WriteHexDump drives the loop: ReadBlock fills a buffer, HexDumpLine formats it 16 bytes at
// a time, and WriteText stores the block's text in one write. The running offset is both the
// address printed and the count held against the limit.
constexpr size_t kLineBytes = 16;
constexpr LONG kReadBlock = 64 * 1024;  // whole lines per read

bool Printable(UBYTE byte) { return byte >= 32 && byte <= 126; }

bool WriteText(BPTR file, const std::string& text) {
    // A short write counts as a failure, just like an error.
    return dos::Write(file, text.data(), LONG(text.size())) == LONG(text.size());
}

// Fills the block unless the file ends first, so lines never break early.
LONG ReadBlock(BPTR file, UBYTE* block, LONG wanted) {
    LONG have = 0;
    while (have < wanted) {
        const LONG got = dos::Read(file, block + have, wanted - have);
        // End of file and a read error both stop here, and the bytes gathered so far are still
        // dumped.
        if (got <= 0) break;
        have += got;
    }
    return have;
}

std::string LeftOutLine(UQUAD shown, QUAD size) {
    char line[128];
    std::snprintf(line, sizeof line, "... %llu of %lld bytes shown\n", static_cast<unsigned long long>(shown),
                  static_cast<long long>(size));
    return line;
}

}  // namespace

std::string HexDumpLine(UQUAD offset, const UBYTE* bytes, size_t count) {
    if (count > kLineBytes) count = kLineBytes;
    char piece[32];
    std::snprintf(piece, sizeof piece, "%08llx   ", static_cast<unsigned long long>(offset));
    std::string line = piece;
    // Missing bytes take three blanks each: a line of 3 bytes gets 13 * 3 = 39 blanks, so its
    // characters start in the usual column.
    for (size_t i = 0; i < kLineBytes; ++i) {
        if (i < count) {
            std::snprintf(piece, sizeof piece, "%02X ", bytes[i]);
            line += piece;
        } else {
            line += "   ";
        }
    }
    line += "  ";
    for (size_t i = 0; i < count; ++i) line += Printable(bytes[i]) ? char(bytes[i]) : '.';
    line += '\n';
    return line;
}

LONG WriteHexDump(CONST_STRPTR sourcePath, CONST_STRPTR dumpPath, UQUAD limit) {
    BPTR source = dos::Open(sourcePath, dos::MODE_OLDFILE);
    if (!source) return dos::IoErr();
    BPTR dump = dos::Open(dumpPath, dos::MODE_NEWFILE);
    if (!dump) {
        // The error is saved first, because closing the source may change IoErr.
        const LONG error = dos::IoErr();
        dos::Close(source);
        return error;
    }
    std::vector<UBYTE> block(kReadBlock);
    UQUAD offset = 0;
    bool written = true;
    while (written && offset < limit) {
        // The loop condition keeps offset below limit, so the subtraction cannot wrap.
        const LONG wanted = LONG(std::min<UQUAD>(kReadBlock, limit - offset));
        const LONG got = ReadBlock(source, block.data(), wanted);
        if (got <= 0) break;
        std::string text;
        for (LONG at = 0; at < got; at += LONG(kLineBytes))
            text += HexDumpLine(offset + UQUAD(at), block.data() + at, std::min<size_t>(kLineBytes, size_t(got - at)));
        written = WriteText(dump, text);
        offset += UQUAD(got);
    }
    const QUAD size = dos::GetFileSize(source);
    // Only a dump stopped by the limit gets the closing line; after an early read error offset is
    // still below limit.
    if (written && size > 0 && UQUAD(size) > offset && offset >= limit) written = WriteText(dump, LeftOutLine(offset, size));
    dos::Close(source);
    const BOOL closed = dos::Close(dump);
    return written && closed ? 0 : dos::IoErr();
}
