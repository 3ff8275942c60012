// Colour maps and shared pens.
#include "platform/graphics/colormap.h"

#include <array>
#include <climits>
#include <mutex>

namespace graphics {

namespace {

// Pens 0..7 hold the classic grey scheme and belong to the system.
constexpr LONG kSystemPens = 8;
constexpr std::array<ULONG, kSystemPens> kScheme = {0xFFAAAAAA, 0xFF000000, 0xFFFFFFFF, 0xFF6688BB,
                                                     0xFF999999, 0xFFBBBBBB, 0xFFBBAA99, 0xFFFFBBAA};

// The mutex guards the three arrays, which run in parallel and are indexed by pen number. It is
// not recursive, so code holding it must not call PenARGB or another function here that locks the
// same map.
struct Entries {
    std::mutex lock;
    std::array<ULONG, 256> argb{};
    std::array<LONG, 256> users{};      // shared holders; -1 exclusive
    // System pens are handed out by ObtainBestPenA without being counted, refused by ObtainPen and
    // ignored by ReleasePen.
    std::array<bool, 256> system{};
};

// The entries hang off a plain pointer, so functions taking a const ColorMap can still lock the
// mutex.
Entries& Of(const ColorMap* cm) { return *static_cast<Entries*>(cm->host); }

ULONG Top8(ULONG c) { return c >> 24; }
// Repeats the byte in all four positions: 0xAA becomes 0xAAAAAAAA, and full 0xFF becomes
// 0xFFFFFFFF.
ULONG Spread(ULONG c8) { return c8 * 0x01010101u; }
ULONG Pack(ULONG r, ULONG g, ULONG b) { return 0xFF000000u | (Top8(r) << 16) | (Top8(g) << 8) | Top8(b); }

// Squared distance over red, green and blue, leaving alpha out. The largest value is 3 * 255 * 255
// = 195075, which a LONG holds easily.
LONG Distance(ULONG a, ULONG b) {
    LONG dr = static_cast<LONG>((a >> 16) & 0xFF) - static_cast<LONG>((b >> 16) & 0xFF);
    LONG dg = static_cast<LONG>((a >> 8) & 0xFF) - static_cast<LONG>((b >> 8) & 0xFF);
    LONG db = static_cast<LONG>(a & 0xFF) - static_cast<LONG>(b & 0xFF);
    return dr * dr + dg * dg + db * db;
}

}  // namespace

ColorMap* GetColorMap(LONG entries) {
    auto* cm = new ColorMap();
    // A size outside 1..256 falls back to 256. The arrays always have 256 slots, so a map with
    // Count 4 can still store all eight system pens.
    cm->Count = static_cast<UWORD>(entries > 0 && entries <= 256 ? entries : 256);
    auto* e = new Entries();
    for (LONG i = 0; i < kSystemPens; ++i) {
        e->argb[i] = kScheme[i];
        e->system[i] = true;
        // A count of 1 hides the pen from searches for free entries, yet lets ObtainBestPenA match
        // it as a shared colour.
        e->users[i] = 1;
    }
    cm->host = e;
    return cm;
}

void FreeColorMap(ColorMap* cm) {
    if (!cm) return;
    delete &Of(cm);
    delete cm;
}

ColorMap* DefaultColorMap() {
    static ColorMap* cm = GetColorMap(256);
    return cm;
}

void GetRGB32(const ColorMap* cm, ULONG firstColor, ULONG nColors, ULONG* table) {
    if (!cm || !table) return;
    Entries& e = Of(cm);
    std::lock_guard<std::mutex> lock(e.lock);
    for (ULONG i = 0; i < nColors; ++i) {
        // Indices past the end read as 0 instead of ending the loop, so the table must have room
        // for 3 * nColors values.
        ULONG argb = firstColor + i < cm->Count ? e.argb[firstColor + i] : 0;
        table[3 * i] = Spread((argb >> 16) & 0xFF);
        table[3 * i + 1] = Spread((argb >> 8) & 0xFF);
        table[3 * i + 2] = Spread(argb & 0xFF);
    }
}

void SetRGB32CM(ColorMap* cm, ULONG n, ULONG r, ULONG g, ULONG b) {
    if (!cm || n >= cm->Count) return;
    Entries& e = Of(cm);
    std::lock_guard<std::mutex> lock(e.lock);
    e.argb[n] = Pack(r, g, b);
}

void SetRGB32(ViewPort* vp, ULONG n, ULONG r, ULONG g, ULONG b) {
    if (vp) SetRGB32CM(vp->ColorMap, n, r, g, b);
}

ULONG PenARGB(const ColorMap* cm, LONG pen) {
    if (!cm) cm = DefaultColorMap();
    if (pen < 0 || pen >= cm->Count) return 0xFF000000;
    Entries& e = Of(cm);
    std::lock_guard<std::mutex> lock(e.lock);
    return e.argb[pen];
}

LONG ObtainBestPenA(ColorMap* cm, ULONG r, ULONG g, ULONG b, const utility::TagItem* tags) {
    if (!cm) return -1;
    bool failIfBad = false;
    for (const utility::TagItem* t = tags; t && t->ti_Tag != utility::TAG_END; ++t) {
        if (t->ti_Tag == OBP_FailIfBad) failIfBad = t->ti_Data != 0;
    }
    ULONG want = Pack(r, g, b);
    Entries& e = Of(cm);
    std::lock_guard<std::mutex> lock(e.lock);
    // A match anywhere in the map beats a free entry, so the first free one is only remembered
    // until the scan ends. The lock is held from search to claim, which keeps two callers from
    // taking the same entry.
    LONG free = -1;
    for (LONG i = 0; i < cm->Count; ++i) {
        // Free and exclusive entries are skipped even when their stored colour happens to match.
        if (e.users[i] > 0 && e.argb[i] == want) {
            if (!e.system[i]) ++e.users[i];
            return i;
        }
        if (free < 0 && e.users[i] == 0) free = i;
    }
    if (free >= 0) {
        e.argb[free] = want;
        e.users[free] = 1;
        return free;
    }
    if (failIfBad) return -1;
    LONG best = -1;
    LONG bestDistance = INT32_MAX;
    for (LONG i = 0; i < cm->Count; ++i) {
        if (e.users[i] <= 0) continue;
        LONG d = Distance(e.argb[i], want);
        if (d < bestDistance) bestDistance = d, best = i;
    }
    if (best >= 0 && !e.system[best]) ++e.users[best];
    return best;
}

LONG ObtainPen(ColorMap* cm, LONG n, ULONG r, ULONG g, ULONG b, ULONG flags) {
    if (!cm || n >= cm->Count) return -1;
    Entries& e = Of(cm);
    std::lock_guard<std::mutex> lock(e.lock);
    if (n < 0) {
        for (LONG i = 0; i < cm->Count; ++i) {
            if (e.users[i] == 0) {
                n = i;
                break;
            }
        }
        if (n < 0) return -1;
    }
    if (e.system[n]) return -1;
    bool exclusive = flags & PEN_EXCLUSIVE;
    // A pen in use can only be joined as shared, by a caller asking for the colour it already has.
    // An exclusive holder shuts everyone else out.
    if (e.users[n] != 0 && (exclusive || e.users[n] < 0 || e.argb[n] != Pack(r, g, b))) return -1;
    if (!(flags & PEN_NO_SETCOLOR)) e.argb[n] = Pack(r, g, b);
    e.users[n] = exclusive ? -1 : e.users[n] + 1;
    return n;
}

void ReleasePen(ColorMap* cm, LONG n) {
    if (!cm || n < 0 || n >= cm->Count) return;
    Entries& e = Of(cm);
    std::lock_guard<std::mutex> lock(e.lock);
    // Ignoring free pens keeps an extra release from pushing the count to -1, which would mark the
    // pen exclusive.
    if (e.system[n] || e.users[n] == 0) return;
    e.users[n] = e.users[n] < 0 ? 0 : e.users[n] - 1;
}

LONG PenUseCount(const ColorMap* cm, LONG n) {
    if (!cm || n < 0 || n >= cm->Count) return 0;
    Entries& e = Of(cm);
    std::lock_guard<std::mutex> lock(e.lock);
    return e.users[n];
}

}  // namespace graphics
