// iffparse: reading and writing IFF streams (FORM, LIST, CAT, PROP and
// their chunks) on files, clipboard units and custom streams.
// All sizes and ids in a stream are big-endian; chunk data of odd length is
// followed by one pad byte that the enclosing chunk's size counts.
#pragma once

#include <cstdint>

#include "platform/exec/nodes.h"
#include "platform/exec/types.h"
#include "platform/utility/tagitem.h"

namespace iffparse {

constexpr LONG MAKE_ID(char a, char b, char c, char d) {
    return static_cast<LONG>((static_cast<ULONG>(static_cast<UBYTE>(a)) << 24) |
                             (static_cast<ULONG>(static_cast<UBYTE>(b)) << 16) |
                             (static_cast<ULONG>(static_cast<UBYTE>(c)) << 8) |
                             static_cast<ULONG>(static_cast<UBYTE>(d)));
}

constexpr LONG ID_FORM = MAKE_ID('F', 'O', 'R', 'M');
constexpr LONG ID_LIST = MAKE_ID('L', 'I', 'S', 'T');
constexpr LONG ID_CAT = MAKE_ID('C', 'A', 'T', ' ');
constexpr LONG ID_PROP = MAKE_ID('P', 'R', 'O', 'P');
constexpr LONG ID_NULL = MAKE_ID(' ', ' ', ' ', ' ');

// Results of the parser and the chunk calls (0 is success).
constexpr LONG IFFERR_EOF = -1;      // the stream ended where a chunk could end
constexpr LONG IFFERR_EOC = -2;      // about to leave the current chunk
constexpr LONG IFFERR_NOSCOPE = -3;  // no chunk open where one is needed
constexpr LONG IFFERR_NOMEM = -4;
constexpr LONG IFFERR_READ = -5;     // the stream failed to read
constexpr LONG IFFERR_WRITE = -6;    // the stream failed to write
constexpr LONG IFFERR_SEEK = -7;     // the stream cannot seek
constexpr LONG IFFERR_MANGLED = -8;  // sizes disagree with each other or the data
constexpr LONG IFFERR_SYNTAX = -9;   // a chunk where the grammar allows none
constexpr LONG IFFERR_NOTIFF = -10;  // the stream does not start with a group
constexpr LONG IFFERR_NOHOOK = -11;  // no stream was set up

// ParseIFF controls.
constexpr LONG IFFPARSE_SCAN = 0;     // run to the next stop chunk
constexpr LONG IFFPARSE_STEP = 1;     // return at every chunk entered or left
constexpr LONG IFFPARSE_RAWSTEP = 2;  // as STEP, without storing properties

// OpenIFF modes and iff_Flags bits.
constexpr LONG IFFF_READ = 0;
constexpr LONG IFFF_WRITE = 1;
constexpr ULONG IFFF_RWBITS = IFFF_READ | IFFF_WRITE;
constexpr ULONG IFFF_RSEEK = 1u << 1;  // the stream can seek back and forth

// A chunk pushed with this size gets its size patched in when it is popped.
constexpr LONG IFFSIZE_UNKNOWN = -1;

// Stream hook commands. The hook is called as
// h_Entry(hook, IFFHandle*, IFFStreamCmd*). For IFFCMD_READ and IFFCMD_WRITE
// it returns the number of bytes moved (less than asked only at the end of
// the stream) or a negative value on failure; for the other commands 0 on
// success. IFFCMD_SEEK moves by sc_NBytes relative to the present position.
constexpr LONG IFFCMD_INIT = 0;
constexpr LONG IFFCMD_CLEANUP = 1;
constexpr LONG IFFCMD_READ = 2;
constexpr LONG IFFCMD_WRITE = 3;
constexpr LONG IFFCMD_SEEK = 4;
// Sent when a write has closed its outermost chunk: a stream that publishes
// its data as a whole does it now. Non-zero fails that PopChunk.
constexpr LONG IFFCMD_FLUSH = 5;

struct IFFStreamCmd {
    LONG sc_Command;
    APTR sc_Buf;
    LONG sc_NBytes;
};

struct ContextNode {
    exec::MinNode cn_Node;
    LONG cn_ID;
    LONG cn_Type;
    LONG cn_Size;  // IFFSIZE_UNKNOWN while a pushed chunk of open size is written
    LONG cn_Scan;  // bytes of the chunk's data read or written so far
};

struct StoredProperty {
    LONG sp_Size;
    APTR sp_Data;
};

struct IFFPrivate;

struct IFFHandle {
    IPTR iff_Stream = 0;  // the stream: a dos file handle, a ClipboardHandle*, or the caller's
    ULONG iff_Flags = 0;
    LONG iff_Depth = 0;   // number of chunks open
    IFFPrivate* iff_Private = nullptr;
};

IFFHandle* AllocIFF();
void FreeIFF(IFFHandle* iff);  // closes it first when open

// Sets the stream hook; flags are IFFF_RSEEK when the stream can seek.
void InitIFF(IFFHandle* iff, LONG flags, utility::Hook* streamHook);
// iff_Stream must hold a dos file handle (BPTR) before OpenIFF.
void InitIFFasDOS(IFFHandle* iff);
// iff_Stream must hold a ClipboardHandle* before OpenIFF.
void InitIFFasClip(IFFHandle* iff);

LONG OpenIFF(IFFHandle* iff, LONG rwMode);
void CloseIFF(IFFHandle* iff);

LONG ParseIFF(IFFHandle* iff, LONG control);
LONG StopChunk(IFFHandle* iff, LONG type, LONG id);
// propArray holds numPairs (type, id) pairs.
LONG StopChunks(IFFHandle* iff, const LONG* propArray, LONG numPairs);
LONG PropChunk(IFFHandle* iff, LONG type, LONG id);
LONG PropChunks(IFFHandle* iff, const LONG* propArray, LONG numPairs);
// The newest stored property (type, id) in scope, or nullptr.
StoredProperty* FindProp(IFFHandle* iff, LONG type, LONG id);

ContextNode* CurrentChunk(IFFHandle* iff);
ContextNode* ParentChunk(ContextNode* contextNode);

// Read from the current chunk: bytes (or whole records) up to its end.
// Return the count read, or a negative IFFERR_ code.
LONG ReadChunkBytes(IFFHandle* iff, APTR buf, LONG numBytes);
LONG ReadChunkRecords(IFFHandle* iff, APTR buf, LONG bytesPerRecord, LONG numRecords);

// Writing: a group (FORM, LIST, CAT, PROP) takes its type, a data chunk the
// type of the group it is in.
LONG PushChunk(IFFHandle* iff, LONG type, LONG id, LONG size);
LONG PopChunk(IFFHandle* iff);
LONG WriteChunkBytes(IFFHandle* iff, CONST_APTR buf, LONG numBytes);
LONG WriteChunkRecords(IFFHandle* iff, CONST_APTR buf, LONG bytesPerRecord, LONG numRecords);

// clipboard.device: a unit holds one IFF stream. Units are files in a
// per-user directory; a write replaces the unit's file as a whole when its
// outermost chunk is complete, so a reader never sees half a clip.
struct ClipboardHandle;
ClipboardHandle* OpenClipboard(LONG unitNumber);  // nullptr when the unit cannot be used
void CloseClipboard(ClipboardHandle* clip);
// Holds a unit for one read-change-write among every program copy (a lock
// file beside the unit's file); waits while another copy holds it. nullptr
// when the lock cannot be had. Unlocking nullptr does nothing.
struct ClipboardUnitLock;
ClipboardUnitLock* LockClipboardUnit(LONG unitNumber);
void UnlockClipboardUnit(ClipboardUnitLock* lock);

// Writes the four characters of id into buf (5 bytes with the NUL); returns buf.
STRPTR IDtoStr(LONG id, STRPTR buf);

}  // namespace iffparse
