// State behind an IFFHandle, shared by the files of the library.
#pragma once

#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "platform/iffparse/iffparse.h"

namespace iffparse {

struct Property {
    LONG type = 0;
    LONG id = 0;
    std::vector<UBYTE> data;
    StoredProperty sp{};
};

struct Context {
    ContextNode node{};
    bool group = false;
    int64_t sizePos = -1;  // writing: stream position of an open size field
    std::vector<std::unique_ptr<Property>> props;  // properties scoped here
};

struct IFFPrivate {
    utility::Hook* hook = nullptr;
    utility::Hook ownHook;  // the hook of InitIFFasDOS / InitIFFasClip
    bool open = false;
    bool writing = false;
    std::vector<std::unique_ptr<Context>> stack;
    std::set<std::pair<LONG, LONG>> stops;
    std::set<std::pair<LONG, LONG>> propIds;
    bool popPending = false;  // the top chunk is left on the next ParseIFF
    bool rootDone = false;    // the outermost chunk has been left
    bool failed = false;      // a step failed: the stream is not whole
    LONG lastError = 0;       // reading: what ParseIFF keeps reporting after a failure
    int64_t pos = 0;          // writing: present stream position
};

// Stream access through the hook. Each returns the bytes moved or an IFFERR_.
LONG StreamRead(IFFHandle* iff, void* buf, LONG n);
LONG StreamWrite(IFFHandle* iff, const void* buf, LONG n);
LONG StreamSeek(IFFHandle* iff, LONG offset);
LONG StreamFlush(IFFHandle* iff);

Context* Top(IFFHandle* iff);
// Makes ctx the current chunk, linked to its parent.
void PushContext(IFFHandle* iff, std::unique_ptr<Context> ctx);
// Forgets the current chunk; leaving the outermost one ends the stream.
void DropContext(IFFHandle* iff);
bool IsGroupId(LONG id);
bool IsValidId(LONG id);

inline ULONG GetBE32(const UBYTE* p) {
    return (ULONG(p[0]) << 24) | (ULONG(p[1]) << 16) | (ULONG(p[2]) << 8) | ULONG(p[3]);
}
inline void PutBE32(UBYTE* p, ULONG v) {
    p[0] = UBYTE(v >> 24);
    p[1] = UBYTE(v >> 16);
    p[2] = UBYTE(v >> 8);
    p[3] = UBYTE(v);
}

}  // namespace iffparse
