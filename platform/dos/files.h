// Files: open, read, write, seek, buffered lines, NIL:, and the task's
// standard streams.
#pragma once

#include <string>

#include "platform/exec/types.h"

namespace dos {

constexpr LONG MODE_OLDFILE = 1005;    // an existing file, read and write (held read-only until written)
constexpr LONG MODE_NEWFILE = 1006;    // a new empty file; an existing one is replaced
constexpr LONG MODE_READWRITE = 1004;  // an existing file, or a new one

constexpr LONG OFFSET_BEGINNING = -1;
constexpr LONG OFFSET_CURRENT = 0;
constexpr LONG OFFSET_END = 1;

// "NIL:" reads as end of file and swallows writes. ZERO with IoErr on failure.
BPTR Open(CONST_STRPTR name, LONG accessMode);
// FALSE when the data could not be written out (IoErr tells why).
BOOL Close(BPTR file);
LONG Read(BPTR file, APTR buffer, LONG length);    // -1 on error, 0 at the end
LONG Write(BPTR file, CONST_APTR buffer, LONG length);  // -1 on error
// Returns the old position, or -1 (IoErr 219 for a position outside the file).
LONG Seek(BPTR file, LONG position, LONG mode);
BOOL ChangeFilePosition(BPTR file, QUAD position, LONG mode);
QUAD GetFilePosition(BPTR file);
QUAD GetFileSize(BPTR file);
BOOL Flush(BPTR file);

// Buffered reading. FGets keeps the line end and reads at most len-1 bytes;
// FReadLine gives lines without their end. Both return nullptr / 0 at the end.
STRPTR FGets(BPTR file, STRPTR buffer, ULONG length);
LONG FGetC(BPTR file);  // -1 at the end

struct FReadLineData {
    STRPTR frld_Line = nullptr;   // the line without its end, NUL-terminated
    ULONG frld_LineLength = 0;
    std::string storage_;
};
// Bytes read for the line including its end; 0 at the end; -1 on error.
LONG FReadLine(BPTR file, FReadLineData* data);

LONG FPutC(BPTR file, LONG ch);
LONG FPuts(BPTR file, CONST_STRPTR text);   // 0 on success, -1 on error
LONG FPrintf(BPTR file, CONST_STRPTR format, ...) __attribute__((format(printf, 2, 3)));
LONG Printf(CONST_STRPTR format, ...) __attribute__((format(printf, 1, 2)));

BPTR Input();
BPTR Output();
BPTR ErrorOutput();
BPTR SelectInput(BPTR file);
BPTR SelectOutput(BPTR file);

// The host path of an open file ("" for NIL: and streams).
std::string FileHostPath(BPTR file);
// The size a file opened by Open had at that moment, as examined then
// (0 for NIL: and streams, -1 with IoErr for no open file).
QUAD FileSizeWhenOpened(BPTR file);
// Opens a host file for reading without ever blocking: only a regular file
// (after following links) is opened, anything else gives
// ERROR_OBJECT_WRONG_TYPE. The descriptor, or -1 with IoErr set.
int OpenRegularHostFile(const std::string& host);
// The host descriptor of a file opened on a host file, positioned where the
// handle is (bytes read ahead are given back); -1 for NIL:, the task's
// console streams and ZERO. The handle keeps owning it. A file opened to be
// read is taken for writing first (-1 with IoErr when it cannot be).
int HostFileDescriptor(BPTR file);
// The same for reading only: the file stays read-only.
int HostReadDescriptor(BPTR file);

}  // namespace dos
