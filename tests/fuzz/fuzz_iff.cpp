// Feeds arbitrary bytes to the IFF reader: every chunk is entered, its
// properties stored and its data read, in scan and in step mode.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/iffparse/iffparse.h"

using namespace iffparse;

namespace {

struct Memory {
    const uint8_t* data;
    size_t size;
    size_t pos;
};

IPTR Read(utility::Hook* hook, APTR, APTR message) {
    auto* m = static_cast<Memory*>(hook->h_Data);
    auto* cmd = static_cast<IFFStreamCmd*>(message);
    if (cmd->sc_Command != IFFCMD_READ) return 0;
    size_t n = std::min(size_t(cmd->sc_NBytes), m->size - m->pos);
    if (n) std::memcpy(cmd->sc_Buf, m->data + m->pos, n);
    m->pos += n;
    return n;
}

void Run(const uint8_t* data, size_t size, LONG control) {
    Memory memory{data, size, 0};
    utility::Hook hook{};
    hook.h_Entry = Read;
    hook.h_Data = &memory;
    IFFHandle* iff = AllocIFF();
    InitIFF(iff, 0, &hook);
    if (OpenIFF(iff, IFFF_READ) == 0) {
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
    }
    CloseIFF(iff);
    FreeIFF(iff);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Run(data, size, IFFPARSE_SCAN);
    Run(data, size, IFFPARSE_STEP);
    return 0;
}
