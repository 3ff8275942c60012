// The routing table as routing messages, from <root>/proc/net/route.
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <vector>

#include "platform/net/host.h"

namespace net {

namespace {

// One line of the kernel's table, before it becomes a message.
struct Route {
    ULONG dest = 0, gateway = 0, mask = 0;  // network order
    LONG flags = 0;
};

bool ParseHex(const std::string& text, ULONG* out) {
    // Eight hex digits are 32 bits, the most that out can take.
    if (text.empty() || text.size() > 8) return false;
    char* end = nullptr;
    unsigned long v = std::strtoul(text.c_str(), &end, 16);
    if (*end) return false;
    // The kernel prints the stored (network-order) word as a host integer.
    uint32_t word = static_cast<uint32_t>(v);
    // Copying the bytes back restores network order: on a little-endian host "0100A8C0" is stored
    // as C0 A8 00 01, which is 192.168.0.1.
    std::memcpy(out, &word, 4);
    return true;
}

std::vector<Route> ReadRoutes(const std::string& text) {
    std::vector<Route> routes;
    std::istringstream in(text);
    std::string line;
    std::getline(in, line);  // the column titles
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string iface, dest, gateway, flags, refcnt, use, metric, mask;
        // The mask is the eighth column, so the ones between are read only to reach it; a shorter
        // line is skipped.
        if (!(fields >> iface >> dest >> gateway >> flags >> refcnt >> use >> metric >> mask)) continue;
        Route r;
        ULONG f = 0;
        if (!ParseHex(dest, &r.dest) || !ParseHex(gateway, &r.gateway) || !ParseHex(flags, &f) ||
            !ParseHex(mask, &r.mask))
            continue;
        // The flags word is a plain number, not an address.
        uint32_t word;
        std::memcpy(&word, &f, 4);
        // The low bits agree with the RTF_ constants: "0003" is RTF_UP with RTF_GATEWAY.
        r.flags = static_cast<LONG>(word);
        routes.push_back(r);
    }
    return routes;
}

void Append(std::vector<UBYTE>& out, const void* data, size_t size) {
    const auto* p = static_cast<const UBYTE*>(data);
    out.insert(out.end(), p, p + size);
}

}  // namespace

// Builds the table in a vector, then hands out a malloc copy that the caller frees with
// FreeRouteInfo. A readable file without routes gives a table of the end message alone, not
// nullptr.
APTR GetRouteInfo(LONG addressFamily, LONG /*flags*/) {
    if (!BSDSocketAvailable()) return nullptr;
    if (addressFamily != 0 && addressFamily != AF_INET_) return nullptr;
    auto text = host::ReadFile("/proc/net/route");
    if (!text) return nullptr;
    std::vector<UBYTE> out;
    for (const Route& r : ReadRoutes(*text)) {
        RouteMessageHeader h{};
        // Readers step by this length, so it has to cover the header and the three addresses
        // appended below.
        h.rtm_msglen = sizeof h + 3 * sizeof(SockAddrIn);
        h.rtm_version = RTM_VERSION;
        h.rtm_type = RTM_GET;
        h.rtm_flags = r.flags;
        h.rtm_addrs = RTA_DST | RTA_GATEWAY | RTA_NETMASK;
        Append(out, &h, sizeof h);
        // The order must follow the rising bits of rtm_addrs: destination, gateway, netmask.
        for (ULONG addr : {r.dest, r.gateway, r.mask}) {
            SockAddrIn sa;
            sa.sin_addr = addr;
            Append(out, &sa, sizeof sa);
        }
    }
    // A zeroed header has length 0, the mark that ends the table.
    RouteMessageHeader end{};
    Append(out, &end, sizeof end);
    auto* table = static_cast<UBYTE*>(std::malloc(out.size()));
    if (table) std::memcpy(table, out.data(), out.size());
    return table;
}

void FreeRouteInfo(APTR table) { std::free(table); }

}  // namespace net
