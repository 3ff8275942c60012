// Reading: ParseIFF, stop and property chunks, reading chunk data.
// Every size is checked against the chunk around it before it is used, and
// chunk data is read in bounded pieces, so a short or hostile stream ends in
// an error code and never in a large allocation or a read out of bounds.
#include <algorithm>
#include <array>

#include "platform/iffparse/internal.h"

namespace iffparse {

namespace {

int64_t Remaining(const Context* c) {
    return int64_t(c->node.cn_Size) - int64_t(c->node.cn_Scan);
}

// Reads exactly n bytes; a stream that ends early holds less than its sizes say.
LONG ReadFully(IFFHandle* iff, void* buf, LONG n) {
    LONG got = StreamRead(iff, buf, n);
    if (got < 0) return got;
    return got == n ? n : IFFERR_MANGLED;
}

LONG Skip(IFFHandle* iff, int64_t n) {
    UBYTE scratch[4096];
    while (n > 0) {
        auto step = static_cast<LONG>(std::min<int64_t>(n, sizeof scratch));
        LONG r = ReadFully(iff, scratch, step);
        if (r < 0) return r;
        n -= step;
    }
    return 0;
}

Context* Parent(IFFHandle* iff) {
    auto& stack = iff->iff_Private->stack;
    return stack.size() > 1 ? stack[stack.size() - 2].get() : nullptr;
}

// Which chunk ids may stand directly inside parent (nullptr: the stream).
LONG CheckPlacement(const Context* parent, LONG id) {
    if (!parent) return (IsGroupId(id) && id != ID_PROP) ? 0 : IFFERR_NOTIFF;
    if (!IsValidId(id)) return IFFERR_SYNTAX;
    switch (parent->node.cn_ID) {
        case ID_FORM: return id == ID_PROP ? IFFERR_SYNTAX : 0;
        case ID_PROP: return IsGroupId(id) ? IFFERR_SYNTAX : 0;
        case ID_LIST: return IsGroupId(id) ? 0 : IFFERR_SYNTAX;
        default: return (IsGroupId(id) && id != ID_PROP) ? 0 : IFFERR_SYNTAX;  // CAT
    }
}

bool ValidGroupType(LONG id, LONG type) {
    if (id == ID_FORM || id == ID_PROP) return IsValidId(type);
    return type == ID_NULL || IsValidId(type);
}

// Leaves the current chunk, passing over its unread data and its pad byte.
LONG LeaveChunk(IFFHandle* iff) {
    Context* top = Top(iff);
    Context* parent = Parent(iff);
    LONG err = Skip(iff, Remaining(top));
    if (err) return err;
    int64_t used = 8 + int64_t(top->node.cn_Size);
    if (top->node.cn_Size & 1) {
        UBYTE pad;
        if (!parent) {
            // A missing pad byte at the very end of the stream is tolerated.
            LONG r = StreamRead(iff, &pad, 1);
            if (r < 0) return r;
        } else if (Remaining(parent) - used > 0) {
            LONG r = ReadFully(iff, &pad, 1);
            if (r < 0) return r;
            ++used;
        }
    }
    if (parent) parent->node.cn_Scan = static_cast<LONG>(parent->node.cn_Scan + used);
    DropContext(iff);
    return 0;
}

LONG StoreProperty(IFFHandle* iff, Context* chunk) {
    auto prop = std::make_unique<Property>();
    prop->type = chunk->node.cn_Type;
    prop->id = chunk->node.cn_ID;
    // Grown as the data arrives, so a false size cannot reserve memory.
    while (Remaining(chunk) > 0) {
        auto step = static_cast<LONG>(std::min<int64_t>(Remaining(chunk), 65536));
        size_t old = prop->data.size();
        prop->data.resize(old + size_t(step));
        LONG r = ReadFully(iff, prop->data.data() + old, step);
        if (r < 0) return r;
        chunk->node.cn_Scan += step;
    }
    prop->sp.sp_Size = static_cast<LONG>(prop->data.size());
    prop->sp.sp_Data = prop->data.data();
    // A PROP's properties serve the FORMs that follow it in its LIST.
    auto& stack = iff->iff_Private->stack;
    size_t owner = stack.size() - 2;
    if (stack[owner]->node.cn_ID == ID_PROP && owner > 0) --owner;
    auto& props = stack[owner]->props;
    std::erase_if(props, [&](const auto& q) { return q->type == prop->type && q->id == prop->id; });
    props.push_back(std::move(prop));
    return 0;
}

// Reads the next chunk header inside the current group and enters the chunk.
LONG EnterChunk(IFFHandle* iff, LONG control) {
    IFFPrivate* p = iff->iff_Private;
    Context* parent = Top(iff);
    if (parent && Remaining(parent) < 8) return IFFERR_MANGLED;
    UBYTE hdr[8];
    LONG got = StreamRead(iff, hdr, 8);
    if (got < 0) return got;
    if (got == 0 && !parent) return IFFERR_EOF;
    if (got < 8) return IFFERR_MANGLED;
    auto id = static_cast<LONG>(GetBE32(hdr));
    ULONG size = GetBE32(hdr + 4);
    if (LONG err = CheckPlacement(parent, id)) return err;
    if (size > 0x7FFFFFFFu || (parent && int64_t(size) > Remaining(parent) - 8)) return IFFERR_MANGLED;

    auto ctx = std::make_unique<Context>();
    ctx->node.cn_ID = id;
    ctx->node.cn_Size = static_cast<LONG>(size);
    if (IsGroupId(id)) {
        if (size < 4) return IFFERR_MANGLED;
        UBYTE type[4];
        if (LONG r = ReadFully(iff, type, 4); r < 0) return r;
        ctx->node.cn_Type = static_cast<LONG>(GetBE32(type));
        if (!ValidGroupType(id, ctx->node.cn_Type)) return IFFERR_SYNTAX;
        ctx->node.cn_Scan = 4;
        ctx->group = true;
    } else {
        ctx->node.cn_Type = parent->node.cn_Type;
    }
    PushContext(iff, std::move(ctx));
    Context* top = Top(iff);
    if (!top->group && control != IFFPARSE_RAWSTEP && p->propIds.count({top->node.cn_Type, id}))
        return StoreProperty(iff, top);
    return 0;
}

LONG DeclarePairs(std::set<std::pair<LONG, LONG>>& set, const LONG* pairs, LONG n) {
    if (!pairs && n > 0) return IFFERR_NOSCOPE;
    for (LONG i = 0; i < n; ++i) set.insert({pairs[2 * i], pairs[2 * i + 1]});
    return 0;
}

LONG ParseStep(IFFHandle* iff, LONG control) {
    IFFPrivate* p = iff->iff_Private;
    for (;;) {
        if (p->popPending) {
            p->popPending = false;
            if (LONG err = LeaveChunk(iff)) return err;
        }
        if (p->rootDone) return IFFERR_EOF;
        Context* top = Top(iff);
        if (top && (!top->group || Remaining(top) == 0)) {
            p->popPending = true;
            if (control != IFFPARSE_SCAN) return IFFERR_EOC;
            continue;
        }
        if (LONG err = EnterChunk(iff, control)) return err;
        if (control != IFFPARSE_SCAN) return 0;
        top = Top(iff);
        if (!top->group && p->stops.count({top->node.cn_Type, top->node.cn_ID})) return 0;
    }
}

}  // namespace

LONG ParseIFF(IFFHandle* iff, LONG control) {
    if (!iff || !iff->iff_Private->open || iff->iff_Private->writing) return IFFERR_NOSCOPE;
    IFFPrivate* p = iff->iff_Private;
    // After a broken stream every later call reports the same error.
    if (p->failed) return p->lastError;
    LONG result = ParseStep(iff, control);
    if (result != 0 && result != IFFERR_EOC && result != IFFERR_EOF) {
        p->failed = true;
        p->lastError = result;
    }
    return result;
}

LONG StopChunk(IFFHandle* iff, LONG type, LONG id) {
    return StopChunks(iff, std::array<LONG, 2>{type, id}.data(), 1);
}

LONG StopChunks(IFFHandle* iff, const LONG* propArray, LONG numPairs) {
    if (!iff) return IFFERR_NOSCOPE;
    return DeclarePairs(iff->iff_Private->stops, propArray, numPairs);
}

LONG PropChunk(IFFHandle* iff, LONG type, LONG id) {
    return PropChunks(iff, std::array<LONG, 2>{type, id}.data(), 1);
}

LONG PropChunks(IFFHandle* iff, const LONG* propArray, LONG numPairs) {
    if (!iff) return IFFERR_NOSCOPE;
    return DeclarePairs(iff->iff_Private->propIds, propArray, numPairs);
}

StoredProperty* FindProp(IFFHandle* iff, LONG type, LONG id) {
    if (!iff) return nullptr;
    auto& stack = iff->iff_Private->stack;
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
        for (auto& prop : (*it)->props)
            if (prop->type == type && prop->id == id) return &prop->sp;
    return nullptr;
}

LONG ReadChunkBytes(IFFHandle* iff, APTR buf, LONG numBytes) {
    if (!iff || iff->iff_Private->writing) return IFFERR_NOSCOPE;
    Context* top = Top(iff);
    if (!top || top->group) return IFFERR_NOSCOPE;
    if (numBytes < 0) return IFFERR_SYNTAX;
    auto n = static_cast<LONG>(std::min<int64_t>(numBytes, Remaining(top)));
    LONG r = ReadFully(iff, buf, n);
    if (r < 0) {
        iff->iff_Private->failed = true;
        iff->iff_Private->lastError = r;
        return r;
    }
    top->node.cn_Scan += n;
    return n;
}

LONG ReadChunkRecords(IFFHandle* iff, APTR buf, LONG bytesPerRecord, LONG numRecords) {
    if (!iff) return IFFERR_NOSCOPE;
    Context* top = Top(iff);
    if (!top || top->group) return IFFERR_NOSCOPE;
    if (bytesPerRecord <= 0 || numRecords < 0) return IFFERR_SYNTAX;
    int64_t fit = Remaining(top) / bytesPerRecord;
    auto records = static_cast<LONG>(std::min<int64_t>(numRecords, fit));
    LONG r = ReadChunkBytes(iff, buf, records * bytesPerRecord);
    return r < 0 ? r : records;
}

}  // namespace iffparse
