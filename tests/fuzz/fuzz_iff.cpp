// Feeds arbitrary bytes to the IFF reader: every chunk is entered, its
// properties stored and its data read, in scan and in step mode. A stream
// that reads to its end is then copied chunk by chunk with the writer, and
// the copy must read back as the same chunks.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/iffparse/iffparse.h"

using namespace iffparse;

namespace {

// A stream in memory: reads from the bytes given, or writes (and seeks)
// into a growing buffer.
struct Memory {
    const uint8_t* data;
    size_t size;
    size_t pos;
    std::vector<uint8_t>* out = nullptr;
};

IPTR Stream(utility::Hook* hook, APTR, APTR message) {
    auto* m = static_cast<Memory*>(hook->h_Data);
    auto* cmd = static_cast<IFFStreamCmd*>(message);
    switch (cmd->sc_Command) {
        case IFFCMD_READ: {
            size_t n = std::min(size_t(cmd->sc_NBytes), m->size - m->pos);
            if (n) std::memcpy(cmd->sc_Buf, m->data + m->pos, n);
            m->pos += n;
            return n;
        }
        case IFFCMD_WRITE: {
            const size_t n = size_t(cmd->sc_NBytes);
            if (m->out->size() < m->pos + n) m->out->resize(m->pos + n);
            if (n) std::memcpy(m->out->data() + m->pos, cmd->sc_Buf, n);
            m->pos += n;
            return n;
        }
        case IFFCMD_SEEK: {
            const int64_t to = int64_t(m->pos) + cmd->sc_NBytes;
            if (!m->out || to < 0 || uint64_t(to) > m->out->size()) return IPTR(-1);
            m->pos = size_t(to);
            return 0;
        }
        default: return 0;
    }
}

IFFHandle* Open(Memory& memory, utility::Hook& hook, LONG mode) {
    hook.h_Entry = Stream;
    hook.h_Data = &memory;
    IFFHandle* iff = AllocIFF();
    InitIFF(iff, mode == IFFF_WRITE ? LONG(IFFF_RSEEK) : 0, &hook);
    if (OpenIFF(iff, mode) == 0) return iff;
    FreeIFF(iff);
    return nullptr;
}

void Run(const uint8_t* data, size_t size, LONG control) {
    Memory memory{data, size, 0};
    utility::Hook hook{};
    IFFHandle* iff = Open(memory, hook, IFFF_READ);
    if (!iff) return;
    const LONG any = MAKE_ID('T', 'E', 'S', 'T');
    const LONG pairs[] = {any, MAKE_ID('N', 'A', 'M', 'E'), any, MAKE_ID('D', 'A', 'T', 'A')};
    StopChunks(iff, pairs, 2);
    PropChunk(iff, any, MAKE_ID('H', 'E', 'A', 'D'));
    std::vector<uint8_t> buf(256);
    for (int steps = 0; steps < 10000; ++steps) {
        LONG err = ParseIFF(iff, control);
        if (err != 0 && err != IFFERR_EOC) break;
        if (err == 0 && (steps & 1)) ReadChunkBytes(iff, buf.data(), LONG(buf.size()));
        if (StoredProperty* sp = FindProp(iff, any, MAKE_ID('H', 'E', 'A', 'D')))
            if (sp->sp_Size > 0) buf[0] = static_cast<const uint8_t*>(sp->sp_Data)[sp->sp_Size - 1];
    }
    FreeIFF(iff);
}

bool IsGroup(LONG id) {
    return id == ID_FORM || id == ID_LIST || id == ID_CAT || id == ID_PROP;
}

// The chunks a stream holds as entered in step mode (id, type; size and
// bytes of a data chunk); false when the stream does not read cleanly to
// its end. The copy is written to out when given.
bool Walk(const uint8_t* data, size_t size, std::vector<LONG>& chunks, std::vector<uint8_t>* out) {
    Memory in{data, size, 0};
    utility::Hook inHook{};
    IFFHandle* reader = Open(in, inHook, IFFF_READ);
    if (!reader) return false;
    Memory copy{nullptr, 0, 0, out};
    utility::Hook outHook{};
    IFFHandle* writer = out ? Open(copy, outHook, IFFF_WRITE) : nullptr;
    bool clean = !out || writer;
    uint8_t piece[4096];
    LONG err = 0;
    for (int steps = 0; clean && steps < 10000; ++steps) {
        err = ParseIFF(reader, IFFPARSE_RAWSTEP);
        if (err == IFFERR_EOC) {
            if (writer && PopChunk(writer) != 0) clean = false;
            continue;
        }
        if (err != 0) break;
        const ContextNode* cn = CurrentChunk(reader);
        chunks.insert(chunks.end(), {cn->cn_ID, cn->cn_Type});
        if (writer && PushChunk(writer, cn->cn_Type, cn->cn_ID, IFFSIZE_UNKNOWN) != 0) clean = false;
        // A group's size may differ: the reader takes a group that leaves
        // out its last chunk's pad byte, the writer counts it.
        if (IsGroup(cn->cn_ID)) continue;
        chunks.push_back(cn->cn_Size);
        // In pieces: the size a header claims is no measure of the data.
        LONG got = 0;
        while ((got = ReadChunkBytes(reader, piece, LONG(sizeof piece))) > 0) {
            chunks.insert(chunks.end(), piece, piece + got);
            if (writer && WriteChunkBytes(writer, piece, got) != got) clean = false;
        }
        if (got < 0) clean = false;
    }
    FreeIFF(reader);
    if (writer) FreeIFF(writer);
    return clean && err == IFFERR_EOF;
}

void Copy(const uint8_t* data, size_t size) {
    std::vector<LONG> chunks, again;
    std::vector<uint8_t> copy;
    if (!Walk(data, size, chunks, &copy)) return;
    if (!Walk(copy.data(), copy.size(), again, nullptr) || again != chunks) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Run(data, size, IFFPARSE_SCAN);
    Run(data, size, IFFPARSE_STEP);
    Copy(data, size);
    return 0;
}
