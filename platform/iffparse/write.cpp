// Writing: PushChunk, WriteChunkBytes, PopChunk. A chunk of open size has a
// placeholder written and patched when it is popped, which needs a stream
// that can seek.
#include "platform/iffparse/internal.h"

namespace iffparse {

namespace {

// Keeps the same nesting rules as CheckPlacement in parse.cpp, so the two must change together or
// ParseIFF would refuse what was written here. PROP is accepted only directly inside a LIST, and
// plain data chunks only inside a FORM or PROP. The default case stands for CAT, because PushChunk
// has already turned away parents that are not groups.
LONG CheckWritePlacement(const Context* parent, LONG id) {
    if (!parent) return (IsGroupId(id) && id != ID_PROP) ? 0 : IFFERR_NOTIFF;
    if (!IsValidId(id)) return IFFERR_SYNTAX;
    switch (parent->node.cn_ID) {
        case ID_FORM: return id == ID_PROP ? IFFERR_SYNTAX : 0;
        case ID_PROP: return IsGroupId(id) ? IFFERR_SYNTAX : 0;
        case ID_LIST: return IsGroupId(id) ? 0 : IFFERR_SYNTAX;
        default: return (IsGroupId(id) && id != ID_PROP) ? 0 : IFFERR_SYNTAX;
    }
}

bool Writable(IFFHandle* iff) {
    return iff && iff->iff_Private->open && iff->iff_Private->writing;
}

// Marks the stream as broken and hands back the specific error once; later push, write and pop
// calls answer IFFERR_WRITE.
LONG Fail(IFFHandle* iff, LONG err) {
    iff->iff_Private->failed = true;
    return err;
}

// Seeks are relative, so the way back is worked out from pos before anything moves. With sizePos 4
// and pos 20, back is 16: seek -16 to 4, write four bytes to reach 8, then seek +12 to return to
// 20.
LONG PatchSize(IFFHandle* iff, Context* top) {
    int64_t back = iff->iff_Private->pos - top->sizePos;
    UBYTE size[4];
    PutBE32(size, ULONG(top->node.cn_Scan));
    if (LONG err = StreamSeek(iff, static_cast<LONG>(-back))) return err;
    if (LONG r = StreamWrite(iff, size, 4); r < 0) return r;
    return StreamSeek(iff, static_cast<LONG>(back - 4));
}

}  // namespace

// All checks come before the first write, so a refused call leaves the stream and the chunk stack
// as they were.
LONG PushChunk(IFFHandle* iff, LONG type, LONG id, LONG size) {
    if (!Writable(iff)) return IFFERR_NOSCOPE;
    IFFPrivate* p = iff->iff_Private;
    if (p->failed) return IFFERR_WRITE;
    Context* parent = Top(iff);
    if (parent && !parent->group) return IFFERR_SYNTAX;
    if (LONG err = CheckWritePlacement(parent, id)) return err;
    bool group = IsGroupId(id);
    if (group && !(id == ID_FORM || id == ID_PROP ? IsValidId(type) : (type == ID_NULL || IsValidId(type))))
        return IFFERR_SYNTAX;
    if (size < 0 && size != IFFSIZE_UNKNOWN) return IFFERR_SYNTAX;
    if (size == IFFSIZE_UNKNOWN && !(iff->iff_Flags & IFFF_RSEEK)) return IFFERR_SEEK;
    // A group's size includes its four-byte type, hence the minimum of 4 here and the cn_Scan that
    // starts at 4 below.
    if (group && size != IFFSIZE_UNKNOWN && size < 4) return IFFERR_SYNTAX;

    auto ctx = std::make_unique<Context>();
    ctx->group = group;
    ctx->node.cn_ID = id;
    // A data chunk takes the type of the group around it; the type argument counts only for
    // groups.
    ctx->node.cn_Type = group ? type : (parent ? parent->node.cn_Type : 0);
    ctx->node.cn_Size = size;
    UBYTE hdr[12];
    PutBE32(hdr, ULONG(id));
    PutBE32(hdr + 4, size == IFFSIZE_UNKNOWN ? 0 : ULONG(size));
    PutBE32(hdr + 8, ULONG(type));
    // Taken before the header is written: the size field follows the four id bytes.
    ctx->sizePos = p->pos + 4;
    LONG len = group ? 12 : 8;
    if (LONG r = StreamWrite(iff, hdr, len); r < 0) return r;
    ctx->node.cn_Scan = group ? 4 : 0;
    PushContext(iff, std::move(ctx));
    return 0;
}

LONG WriteChunkBytes(IFFHandle* iff, CONST_APTR buf, LONG numBytes) {
    if (!Writable(iff)) return IFFERR_NOSCOPE;
    Context* top = Top(iff);
    if (!top || top->group) return IFFERR_NOSCOPE;
    if (iff->iff_Private->failed) return IFFERR_WRITE;
    if (numBytes < 0) return IFFERR_SYNTAX;
    int64_t after = int64_t(top->node.cn_Scan) + numBytes;
    if (after > 0x7FFFFFFF) return Fail(iff, IFFERR_MANGLED);
    // Data that would overrun a declared size is refused whole, with nothing written and the chunk
    // still usable.
    if (top->node.cn_Size != IFFSIZE_UNKNOWN && after > top->node.cn_Size) return IFFERR_EOC;
    LONG r = StreamWrite(iff, buf, numBytes);
    if (r < 0) return r;
    top->node.cn_Scan += numBytes;
    return numBytes;
}

LONG WriteChunkRecords(IFFHandle* iff, CONST_APTR buf, LONG bytesPerRecord, LONG numRecords) {
    if (bytesPerRecord <= 0 || numRecords < 0) return IFFERR_SYNTAX;
    int64_t total = int64_t(bytesPerRecord) * numRecords;
    if (total > 0x7FFFFFFF) return IFFERR_SYNTAX;
    LONG r = WriteChunkBytes(iff, buf, static_cast<LONG>(total));
    return r < 0 ? r : numRecords;
}

LONG PopChunk(IFFHandle* iff) {
    if (!Writable(iff)) return IFFERR_NOSCOPE;
    IFFPrivate* p = iff->iff_Private;
    Context* top = Top(iff);
    if (!top) return IFFERR_NOSCOPE;
    if (p->failed) return IFFERR_WRITE;
    // The size is patched before the pad byte goes out, since padding belongs to the parent's
    // count and not to this chunk's size.
    if (top->node.cn_Size == IFFSIZE_UNKNOWN) {
        if (LONG err = PatchSize(iff, top)) return Fail(iff, err);
        top->node.cn_Size = top->node.cn_Scan;
    } else if (top->node.cn_Scan != top->node.cn_Size) {
        // A declared size is already in the stream, so the chunk must have been filled to exactly
        // that many bytes.
        return Fail(iff, IFFERR_MANGLED);
    }
    // The parent grows by header, data and pad: a 5-byte chunk adds 8 + 5 + 1 = 14.
    int64_t used = 8 + int64_t(top->node.cn_Size);
    if (top->node.cn_Size & 1) {
        UBYTE pad = 0;
        if (LONG r = StreamWrite(iff, &pad, 1); r < 0) return r;
        ++used;
    }
    auto& stack = p->stack;
    if (stack.size() > 1) {
        Context* parent = stack[stack.size() - 2].get();
        int64_t scan = parent->node.cn_Scan + used;
        if (scan > 0x7FFFFFFF) return Fail(iff, IFFERR_MANGLED);
        parent->node.cn_Scan = static_cast<LONG>(scan);
    }
    DropContext(iff);
    // An empty stack means the outermost chunk was just closed, so only then is the stream
    // flushed.
    if (stack.empty() && StreamFlush(iff) != 0) return Fail(iff, IFFERR_WRITE);
    return 0;
}

}  // namespace iffparse
