// An in-memory IFF stream for tests: a hook over a byte vector that can be
// told to refuse seeks or to fail writes after a number of bytes.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/iffparse/iffparse.h"

// The form and chunk the tests write and read.
inline constexpr LONG ID_TEST = iffparse::MAKE_ID('T', 'E', 'S', 'T');
inline constexpr LONG ID_NAME = iffparse::MAKE_ID('N', 'A', 'M', 'E');

// The hook carries a pointer to its own object, and Entry gets the stream back from it. A copied
// MemStream would therefore still act on the original, and the object has to stay in place while a
// handle uses it. Reads, writes and seeks share the one position.
struct MemStream {
    std::vector<UBYTE> data;
    size_t pos = 0;
    bool canSeek = true;
    long writeLimit = -1;  // bytes accepted before writes fail; -1 no limit
    int flushes = 0;
    utility::Hook hook{};

    MemStream() { hook.h_Entry = Entry; hook.h_Data = this; }
    explicit MemStream(const std::string& bytes) : MemStream() { data.assign(bytes.begin(), bytes.end()); }

    // canSeek is turned into the handle's flags here, so a test must set it before attaching.
    void Attach(iffparse::IFFHandle* iff) {
        iff->iff_Stream = reinterpret_cast<IPTR>(this);
        iffparse::InitIFF(iff, canSeek ? LONG(iffparse::IFFF_RSEEK) : 0, &hook);
    }
    std::string Bytes() const { return std::string(data.begin(), data.end()); }

    static IPTR Entry(utility::Hook* hook, APTR, APTR message) {
        auto* s = static_cast<MemStream*>(hook->h_Data);
        auto* cmd = static_cast<iffparse::IFFStreamCmd*>(message);
        switch (cmd->sc_Command) {
            case iffparse::IFFCMD_READ: {
                // A read near the end is cut to the bytes left, and gives 0 at the end. The
                // position must not lie past the end, since the subtraction is unsigned.
                size_t n = std::min(size_t(cmd->sc_NBytes), s->data.size() - s->pos);
                if (n) std::memcpy(cmd->sc_Buf, s->data.data() + s->pos, n);
                s->pos += n;
                return n;
            }
            case iffparse::IFFCMD_WRITE: {
                size_t n = size_t(cmd->sc_NBytes);
                if (s->writeLimit >= 0) {
                    // A write over the limit is refused whole: no byte is stored, and neither the
                    // limit nor the position moves.
                    if (long(n) > s->writeLimit) return IPTR(-1);
                    s->writeLimit -= long(n);
                }
                // Grows only past the end, so a write after a seek back overwrites in place, as
                // when a size field is filled in later.
                if (s->pos + n > s->data.size()) s->data.resize(s->pos + n);
                std::memcpy(s->data.data() + s->pos, cmd->sc_Buf, n);
                s->pos += n;
                return n;
            }
            case iffparse::IFFCMD_SEEK:
                if (!s->canSeek) return 1;
                // The offset is signed and relative to the current position.
                s->pos = size_t(long(s->pos) + cmd->sc_NBytes);
                return 0;
            case iffparse::IFFCMD_FLUSH:
                ++s->flushes;
                return 0;
            default:
                return 0;
        }
    }
};

// Big-endian helpers to build streams by hand.
inline std::string BE32(uint32_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) s[size_t(i)] = char((v >> (24 - 8 * i)) & 0xFF);
    return s;
}
// The size field leaves out the pad: "NAME" with "abc" gives size 3 but takes 8 + 3 + 1 = 12
// bytes.
inline std::string Chunk(const std::string& id, const std::string& body) {
    std::string s = id + BE32(uint32_t(body.size())) + body;
    if (body.size() & 1) s += '\0';
    return s;
}
// The type counts as part of the body, as do the pads of inner chunks: a FORM around a two-byte
// chunk has size 4 + 8 + 2 = 14.
inline std::string Group(const std::string& id, const std::string& type, const std::string& body) {
    return Chunk(id, type + body);
}
