/*
 * Turns the bytes of an IFF catalog into a CatalogData whose texts are UTF-8. The IFF parser pulls
 * the bytes through a hook that reads from memory, and stops at the four kinds of chunk wanted
 * here. Strings are gathered raw and converted only after the last chunk, so the code set chunk
 * may come before or after them. A file that does not parse to its end is refused as a whole.
 */
#include "platform/locale/catalog_reader.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include <iconv.h>

#include "platform/iffparse/iffparse.h"

namespace locale {

using namespace iffparse;

namespace {

constexpr LONG ID_CTLG = MAKE_ID('C', 'T', 'L', 'G');
constexpr LONG ID_FVER = MAKE_ID('F', 'V', 'E', 'R');
constexpr LONG ID_LANG = MAKE_ID('L', 'A', 'N', 'G');
constexpr LONG ID_CSET = MAKE_ID('C', 'S', 'E', 'T');
constexpr LONG ID_STRS = MAKE_ID('S', 'T', 'R', 'S');

// Code sets by their IANA MIBenum; 0 is the traditional default, Latin-1.
constexpr ULONG kUtf8 = 106;

// The hook's read position; pos never exceeds size.
struct Memory {
    const UBYTE* data;
    size_t size;
    size_t pos = 0;
};

// Answers the number of bytes copied, which is less than asked for near the end and 0 at it.
// Commands other than reading need no work.
IPTR MemoryHook(utility::Hook* hook, APTR, APTR message) {
    auto* m = static_cast<Memory*>(hook->h_Data);
    auto* cmd = static_cast<IFFStreamCmd*>(message);
    if (cmd->sc_Command != IFFCMD_READ) return 0;
    size_t n = std::min(size_t(cmd->sc_NBytes), m->size - m->pos);
    if (n) std::memcpy(cmd->sc_Buf, m->data + m->pos, n);
    m->pos += n;
    return n;
}

// Big-endian whatever the host's order: 00 00 01 02 gives 258. The bytes are widened before the
// shift, as a high first byte would overflow an int.
ULONG BE32(const UBYTE* p) {
    return (ULONG(p[0]) << 24) | (ULONG(p[1]) << 16) | (ULONG(p[2]) << 8) | ULONG(p[3]);
}

// "$VER: name 2.5 (1.1.2026)" -> 2, 5
void ParseVersion(const std::string& text, CatalogData& out) {
    // Skips the name, which ends at the first space, and reads the number after it. A search that
    // finds nothing continues from the text's end, so it fails again and leaves the version as it
    // was.
    size_t at = text.find("$VER:");
    if (at == std::string::npos) return;
    size_t p = text.find_first_not_of(' ', at + 5);
    p = text.find(' ', p == std::string::npos ? text.size() : p);
    p = text.find_first_not_of(' ', p == std::string::npos ? text.size() : p);
    auto number = [&](UWORD& value) {
        unsigned long v = 0;
        bool any = false;
        // Stops once the limit is reached, so v cannot overflow: 70000 is read in full, then
        // clamped to 65535.
        while (p < text.size() && text[p] >= '0' && text[p] <= '9' && v < 65535) {
            v = v * 10 + unsigned(text[p++] - '0');
            any = true;
        }
        if (any) value = UWORD(std::min(v, 65535ul));
        return any;
    };
    if (p == std::string::npos || !number(out.version)) return;
    if (p < text.size() && text[p] == '.') {
        ++p;
        number(out.revision);
    }
}

// Text without a NUL is taken at its full length.
std::string UpToNul(const UBYTE* data, size_t len) {
    if (len == 0) return {};  // an empty chunk has no data pointer to search
    const void* nul = std::memchr(data, 0, len);
    return std::string(reinterpret_cast<const char*>(data), nul ? size_t(static_cast<const UBYTE*>(nul) - data) : len);
}

std::string Latin1ToUtf8(const std::string& in) {
    std::string out;
    for (unsigned char c : in) {
        if (c < 0x80) {
            out += char(c);
        } else {
            // Two bytes hold every value from 0x80 up: 0xE4 becomes C3 A4.
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// The ISO 8859 parts by MIBenum (4 is part 1, 5 part 2, ...), and 8859-15.
const char* IconvName(ULONG mib) {
    static const char* const k8859[] = {"ISO-8859-2", "ISO-8859-3", "ISO-8859-4", "ISO-8859-5",
                                        "ISO-8859-6", "ISO-8859-7", "ISO-8859-8", "ISO-8859-9"};
    // 5 picks the first entry, 12 the last. Nullptr makes ToUtf8 take the text as Latin-1.
    if (mib >= 5 && mib <= 12) return k8859[mib - 5];
    if (mib == 111) return "ISO-8859-15";
    return nullptr;
}

// Each failure falls back to Latin-1, which cannot fail because every byte has a character there.
std::string ToUtf8(const std::string& in, ULONG codeSet) {
    if (codeSet == kUtf8) return in;
    const char* name = IconvName(codeSet);
    if (!name) return Latin1ToUtf8(in);
    iconv_t cd = iconv_open("UTF-8", name);
    if (cd == iconv_t(-1)) return Latin1ToUtf8(in);
    // Room enough for the result, as a character of these sets needs at most three bytes in UTF-8.
    // The copy gives iconv the writable pointer it wants.
    std::string src = in, out(in.size() * 4 + 4, '\0');
    char* s = src.data();
    char* d = out.data();
    size_t sl = src.size(), dl = out.size();
    size_t r = iconv(cd, &s, &sl, &d, &dl);
    iconv_close(cd);
    if (r == size_t(-1)) return Latin1ToUtf8(in);
    // dl is the room left over: 3 bytes in give a buffer of 16, and with 11 left the text is 5
    // long.
    out.resize(out.size() - dl);
    return out;
}

// Each record is an id, a length and the text, padded to a multiple of four. False means a record
// runs past the chunk; raw then keeps the earlier ones.
bool ReadStrings(const std::vector<UBYTE>& chunk, std::map<LONG, std::string>& raw) {
    size_t p = 0;
    while (p < chunk.size()) {
        if (chunk.size() - p < 8) return false;
        auto id = static_cast<LONG>(BE32(&chunk[p]));
        size_t len = BE32(&chunk[p + 4]);
        p += 8;
        // Compared with what remains rather than by adding to p, so a huge length cannot wrap
        // round.
        if (len > chunk.size() - p) return false;
        // emplace keeps the first text of a repeated id.
        raw.emplace(id, UpToNul(chunk.data() + p, len));
        // A length of 5 moves on by 8; the last record may lack its padding.
        size_t padded = (len + 3) & ~size_t(3);
        p += std::min(padded, chunk.size() - p);
    }
    return true;
}

// The caller must check cn_Size first, since the buffer is sized by it. A short read counts as
// failure.
bool ReadChunk(IFFHandle* iff, std::vector<UBYTE>& out) {
    ContextNode* cn = CurrentChunk(iff);
    out.resize(size_t(cn->cn_Size));
    return ReadChunkBytes(iff, out.data(), cn->cn_Size) == cn->cn_Size;
}

}  // namespace

bool ReadCatalog(const void* data, size_t size, CatalogData& out) {
    out = CatalogData{};
    // The parser reaches memory and hook by pointer, so both must outlive the handle.
    Memory memory{static_cast<const UBYTE*>(data), size};
    utility::Hook hook{};
    hook.h_Entry = MemoryHook;
    hook.h_Data = &memory;
    IFFHandle* iff = AllocIFF();
    if (!iff) return false;
    InitIFF(iff, 0, &hook);
    bool ok = OpenIFF(iff, IFFF_READ) == 0;
    // Pairs of form type and chunk id, hence the count of 4.
    const LONG stops[] = {ID_CTLG, ID_FVER, ID_CTLG, ID_LANG, ID_CTLG, ID_CSET, ID_CTLG, ID_STRS};
    ok = ok && StopChunks(iff, stops, 4) == 0;
    std::map<LONG, std::string> raw;
    bool sawForm = false;
    LONG err = 0;
    while (ok && (err = ParseIFF(iff, IFFPARSE_SCAN)) == 0) {
        ContextNode* cn = CurrentChunk(iff);
        sawForm = true;
        std::vector<UBYTE> chunk;
        // A size beyond the whole file is refused before anything is allocated.
        if (size_t(cn->cn_Size) > size || !ReadChunk(iff, chunk)) {
            ok = false;
            break;
        }
        switch (cn->cn_ID) {
            case ID_FVER: ParseVersion(UpToNul(chunk.data(), chunk.size()), out); break;
            case ID_LANG: out.language = UpToNul(chunk.data(), chunk.size()); break;
            case ID_CSET: out.codeSet = chunk.size() >= 4 ? BE32(chunk.data()) : 0; break;
            case ID_STRS: ok = ReadStrings(chunk, raw); break;
            default: break;
        }
    }
    // Only the end of the file is a good end; another error, or no wanted chunk at all, refuses
    // the catalog.
    ok = ok && err == IFFERR_EOF && sawForm;
    CloseIFF(iff);
    FreeIFF(iff);
    if (!ok) return false;
    // The code set is final only here, after the whole file has been read.
    for (auto& [id, text] : raw) out.strings.emplace(id, ToUtf8(text, out.codeSet));
    out.language = ToUtf8(out.language, out.codeSet);
    return true;
}

}  // namespace locale
