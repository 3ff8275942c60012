// Handle lifetime, stream access and the chunk stack.
#include <cctype>

#include "platform/iffparse/internal.h"

namespace iffparse {

namespace {

// Manages a handle from AllocIFF to FreeIFF and sends all stream access through the hook set by
// InitIFF, which must come before OpenIFF. The Stream functions turn the hook's answers into
// counts or IFFERR_ codes and record failed writes and seeks in the private state. The stack there
// owns the open chunks, and iff_Depth follows its size.
IPTR CallHook(IFFHandle* iff, LONG command, void* buf, LONG n) {
    IFFStreamCmd cmd{command, buf, n};
    utility::Hook* hook = iff->iff_Private->hook;
    return hook->h_Entry(hook, iff, &cmd);
}

}  // namespace

IFFHandle* AllocIFF() {
    auto* iff = new (std::nothrow) IFFHandle;
    if (!iff) return nullptr;
    iff->iff_Private = new (std::nothrow) IFFPrivate;
    if (!iff->iff_Private) {
        delete iff;
        return nullptr;
    }
    return iff;
}

void FreeIFF(IFFHandle* iff) {
    if (!iff) return;
    CloseIFF(iff);
    delete iff->iff_Private;
    delete iff;
}

void InitIFF(IFFHandle* iff, LONG flags, utility::Hook* streamHook) {
    if (!iff) return;
    // Replaces every flag except the read/write bit, which belongs to OpenIFF.
    iff->iff_Flags = (iff->iff_Flags & IFFF_RWBITS) | (ULONG(flags) & ~IFFF_RWBITS);
    iff->iff_Private->hook = streamHook;
}

LONG OpenIFF(IFFHandle* iff, LONG rwMode) {
    if (!iff) return IFFERR_NOMEM;
    IFFPrivate* p = iff->iff_Private;
    if (!p->hook || !p->hook->h_Entry) return IFFERR_NOHOOK;
    // Closing also clears stops and propIds. OpenIFF itself leaves them alone, so entries made
    // before the first opening survive it.
    if (p->open) CloseIFF(iff);
    iff->iff_Flags = (iff->iff_Flags & ~IFFF_RWBITS) | (ULONG(rwMode) & IFFF_RWBITS);
    p->writing = (rwMode & IFFF_WRITE) != 0;
    p->stack.clear();
    p->popPending = p->rootDone = p->failed = false;
    p->lastError = 0;
    p->pos = 0;
    iff->iff_Depth = 0;
    if (CallHook(iff, IFFCMD_INIT, nullptr, 0) != 0) return p->writing ? IFFERR_WRITE : IFFERR_READ;
    // Set only after the hook accepted IFFCMD_INIT, so a failed opening gets no IFFCMD_CLEANUP
    // later.
    p->open = true;
    return 0;
}

void CloseIFF(IFFHandle* iff) {
    if (!iff || !iff->iff_Private->open) return;
    IFFPrivate* p = iff->iff_Private;
    CallHook(iff, IFFCMD_CLEANUP, nullptr, 0);
    p->open = false;
    p->stack.clear();
    p->stops.clear();
    p->propIds.clear();
    iff->iff_Depth = 0;
}

LONG StreamRead(IFFHandle* iff, void* buf, LONG n) {
    if (n <= 0) return 0;
    auto got = static_cast<SIPTR>(CallHook(iff, IFFCMD_READ, buf, n));
    // A short count is passed on as the end of the stream; a count above n cannot be true and is
    // an error.
    if (got < 0 || got > n) return IFFERR_READ;
    return static_cast<LONG>(got);
}

LONG StreamWrite(IFFHandle* iff, const void* buf, LONG n) {
    if (n <= 0) return 0;
    auto put = static_cast<SIPTR>(CallHook(iff, IFFCMD_WRITE, const_cast<void*>(buf), n));
    // Unlike a read, a short write is a failure, and pos then stays where it was.
    if (put != n) {
        iff->iff_Private->failed = true;
        return IFFERR_WRITE;
    }
    iff->iff_Private->pos += n;
    return n;
}

LONG StreamSeek(IFFHandle* iff, LONG offset) {
    if (!(iff->iff_Flags & IFFF_RSEEK)) return IFFERR_SEEK;
    if (CallHook(iff, IFFCMD_SEEK, nullptr, offset) != 0) {
        iff->iff_Private->failed = true;
        return IFFERR_SEEK;
    }
    iff->iff_Private->pos += offset;
    return 0;
}

LONG StreamFlush(IFFHandle* iff) {
    return CallHook(iff, IFFCMD_FLUSH, nullptr, 0) == 0 ? 0 : IFFERR_WRITE;
}

Context* Top(IFFHandle* iff) {
    auto& stack = iff->iff_Private->stack;
    return stack.empty() ? nullptr : stack.back().get();
}

void PushContext(IFFHandle* iff, std::unique_ptr<Context> ctx) {
    Context* parent = Top(iff);
    // Points outwards to the enclosing chunk, for ParentChunk to follow. The stack holds pointers,
    // so the nodes keep their addresses when it grows.
    ctx->node.cn_Node.mln_Succ = parent ? &parent->node.cn_Node : nullptr;
    iff->iff_Private->stack.push_back(std::move(ctx));
    iff->iff_Depth = static_cast<LONG>(iff->iff_Private->stack.size());
}

// The stack must not be empty. Dropping the outermost chunk sets rootDone.
void DropContext(IFFHandle* iff) {
    iff->iff_Private->stack.pop_back();
    iff->iff_Depth = static_cast<LONG>(iff->iff_Private->stack.size());
    if (iff->iff_Private->stack.empty()) iff->iff_Private->rootDone = true;
}

bool IsGroupId(LONG id) {
    return id == ID_FORM || id == ID_LIST || id == ID_CAT || id == ID_PROP;
}

bool IsValidId(LONG id) {
    auto u = static_cast<ULONG>(id);
    // A leading space is refused but a trailing one is not: "CAT " passes, while ID_NULL, four
    // spaces, does not.
    if ((u >> 24) == ' ') return false;
    for (int shift = 0; shift < 32; shift += 8) {
        ULONG c = (u >> shift) & 0xFF;
        if (c < 0x20 || c > 0x7E) return false;
    }
    return true;
}

ContextNode* CurrentChunk(IFFHandle* iff) {
    if (!iff) return nullptr;
    Context* top = Top(iff);
    return top ? &top->node : nullptr;
}

ContextNode* ParentChunk(ContextNode* contextNode) {
    // Contexts are linked through cn_Node towards the outside.
    return contextNode ? reinterpret_cast<ContextNode*>(contextNode->cn_Node.mln_Succ) : nullptr;
}

STRPTR IDtoStr(LONG id, STRPTR buf) {
    auto u = static_cast<ULONG>(id);
    for (int i = 0; i < 4; ++i) buf[i] = static_cast<char>((u >> (24 - 8 * i)) & 0xFF);
    buf[4] = '\0';
    return buf;
}

}  // namespace iffparse
