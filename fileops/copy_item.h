// The program's one file copier. The copy is written to a temporary file in
// the destination drawer and put in the place of the destination only once
// its data, its writing out to the disk and its attributes succeeded, so an
// existing destination is never lost to an error, a full disk or Cancel.
#pragma once

#include "listing/discovery.h"
#include "platform/exec/types.h"

// Result codes of CopyItem.
enum : LONG {
    COPY_DONE = 1,
    COPY_CANCELLED = 2,            // Cancel in the progress window; nothing written
    COPY_NO_BUFFER = 10,
    COPY_NO_SOURCE = 11,
    COPY_NO_DESTINATION = 13,      // also a protected or identical destination
    COPY_READ_WRITE = 19,          // also fewer or more bytes than the source's size
    COPY_NO_PROTECTION = 21,
    COPY_NO_COMMENT = 22,
    COPY_NO_DATE = 23,
    COPY_SOURCE_UNPROTECT = 30,
    COPY_SOURCE_DELETE = 31,
};

constexpr LONG COPY_BLOCK_SIZE = 16384;

// Whether path lies on FTPMount or a network share, where copies keep the
// attributes the server gives them.
bool OnNetworkShare(CONST_STRPTR path);

// Copies source to destination. With a record the copy gets its protection
// bits, comment and (PreserveFileDate) date, except on network shares. With
// progress, PastedBytes grows block by block and gauge 1 follows it; a set
// ProgDone cancels. With deleteSource the source goes after a complete copy.
// Any result but COPY_DONE leaves the destination as it was and the source in
// place; IoErr tells the DOS error of the failed step.
// The copy is written out to the disk before it is put in place when it
// replaces a file, when its source is deleted, or when syncFirst asks for it
// (a move whose caller deletes the source itself).
// With newOnly an existing destination is never replaced: COPY_NO_DESTINATION
// with IoErr 203, and nothing written.
LONG CopyItem(CONST_STRPTR source, CONST_STRPTR destination, const struct DOSNode* record, BOOL progress,
              BOOL deleteSource, BOOL syncFirst = FALSE, BOOL newOnly = FALSE);

// How CopyItem reads a block (dos::Read); tests put in readers that return
// short counts or fail.
extern LONG (*CopyItemRead)(BPTR file, APTR buffer, LONG length);
// How CopyItem writes a copy out to the disk (dos::SyncFile); tests watch it.
extern BOOL (*CopyItemSync)(BPTR file);
