// The interface list and the interface queries: addresses from the
// interface source, link facts from <root>/sys/class/net/<name>/.
#include <cstdlib>
#include <cstring>
#include <net/if.h>
#include <optional>
#include <vector>

#include "platform/net/host.h"

namespace net {

namespace {

// Trailing newlines and blanks are cut, as sysfs ends its values with a newline; State compares
// whole words and SysNumber refuses leftover text.
std::optional<std::string> SysFact(const std::string& iface, const char* fact) {
    auto text = host::ReadFile("/sys/class/net/" + iface + "/" + fact);
    if (!text) return std::nullopt;
    while (!text->empty() && (text->back() == '\n' || text->back() == ' ')) text->pop_back();
    return text;
}

std::optional<long long> SysNumber(const std::string& iface, const char* fact) {
    auto text = SysFact(iface, fact);
    if (!text || text->empty()) return std::nullopt;
    char* end = nullptr;
    long long v = std::strtoll(text->c_str(), &end, 10);
    // Anything after the digits makes the whole value unknown instead of a partial number.
    if (*end) return std::nullopt;
    return v;
}

// A type of 1 or 772 passes through unchanged; 8 becomes 11.
LONG WireType(long long arphrd) {
    // Linux numbers its hardware like the network drivers do, except LocalTalk.
    if (arphrd == 8) return S2WireType_LocalTalk;
    return static_cast<LONG>(arphrd);
}

LONG State(const std::string& iface, unsigned flags) {
    // The operational state goes first because an interface can be up by its flags and still have
    // no carrier.
    auto oper = SysFact(iface, "operstate");
    if (oper && *oper == "up") return IFS_Up;
    if (oper && (*oper == "down" || *oper == "lowerlayerdown" || *oper == "notpresent" ||
                 *oper == "dormant"))
        return IFS_Down;
    // "unknown" (loopback, tunnels) or no sysfs: the interface flags decide.
    if (flags & IFF_UP) return (flags & IFF_RUNNING) ? IFS_Up : IFS_Down;
    return IFS_Down;
}

// 6 bytes of "aa:bb:cc:dd:ee:ff"; the count of bytes read.
int ParseMac(const std::string& text, UBYTE out[16]) {
    // Reads groups of one or two hex digits split by colons: "00:1a:2b:3c:4d:5e" gives 6. A
    // malformed group or separator makes the count 0, empty text does too, and reading stops at 16
    // bytes, the size of out.
    int count = 0;
    size_t pos = 0;
    while (pos < text.size() && count < 16) {
        char* end = nullptr;
        unsigned long v = std::strtoul(text.c_str() + pos, &end, 16);
        size_t used = static_cast<size_t>(end - (text.c_str() + pos));
        // used == 0 means no hex digit was found; without this test pos would not move on.
        if (used == 0 || used > 2 || v > 255) return 0;
        out[count++] = static_cast<UBYTE>(v);
        pos += used;
        if (pos < text.size()) {
            if (text[pos] != ':') return 0;
            ++pos;
        }
    }
    return count;
}

// What the host says about one interface, merged from its several address entries.
struct Facts {
    bool known = false;
    HostInterface addr;  // the first IPv4 entry, when there is one
};

Facts Find(const std::string& name) {
    Facts f;
    for (const HostInterface& h : host::Interfaces()) {
        if (h.name != name) continue;
        // The first entry of that name is taken whatever its family, so flags are there even for
        // an interface without IPv4. This has to come before known is set.
        if (!f.known) f.addr = h;
        f.known = true;
        // The first IPv4 entry replaces one without an address; later IPv4 entries are ignored.
        // The flags of both are joined, so none seen on the earlier entry is lost.
        if (h.hasIPv4 && !f.addr.hasIPv4) {
            unsigned flags = f.addr.flags | h.flags;
            f.addr = h;
            f.addr.flags = flags;
        }
    }
    return f;
}

// data is the tag's value, a pointer to a caller's SockAddrIn. The whole structure is reset first,
// so length, family and port are valid whatever it held before.
void PutAddress(IPTR data, ULONG address) {
    auto* sa = reinterpret_cast<SockAddrIn*>(data);
    *sa = SockAddrIn{};
    sa->sin_addr = address;
}

}  // namespace

bool HasInterfaceAPI() { return BSDSocketAvailable(); }

// The caller owns the list and gives it back to ReleaseInterfaceList. No stack gives nullptr,
// while a host without interfaces gives an empty list.
exec::List* ObtainInterfaceList() {
    if (!BSDSocketAvailable()) return nullptr;
    auto* list = new exec::List;
    host::InitList(list);
    std::vector<std::string> seen;
    for (const HostInterface& h : host::Interfaces()) {
        bool dup = false;
        // getifaddrs gives one entry per address, so a name comes up several times; the first one
        // fixes its place in the list.
        for (const auto& s : seen) dup = dup || s == h.name;
        if (dup) continue;
        seen.push_back(h.name);
        auto* node = new exec::Node{};
        node->ln_Name = new char[h.name.size() + 1];
        std::memcpy(node->ln_Name, h.name.c_str(), h.name.size() + 1);
        // Appends at the tail. The successor is the list's own lh_Tail field, which is null and
        // acts as the end node. In an empty list lh_TailPred points at lh_Head, so the same two
        // writes also set the head.
        node->ln_Succ = reinterpret_cast<exec::Node*>(&list->lh_Tail);
        node->ln_Pred = list->lh_TailPred;
        list->lh_TailPred->ln_Succ = node;
        list->lh_TailPred = node;
    }
    return list;
}

void ReleaseInterfaceList(exec::List* list) {
    if (!list) return;
    exec::Node* n = list->lh_Head;
    // The end node is the one whose successor is null; it lies inside the list and must not be
    // deleted.
    while (n->ln_Succ) {
        // The successor is read before the node that holds it is freed.
        exec::Node* next = n->ln_Succ;
        delete[] n->ln_Name;
        delete n;
        n = next;
    }
    delete list;
}

// Works through the tags in order and writes each answer through the pointer in ti_Data. A failed
// tag sets the result to -1 but does not stop the rest. With no tags at all, 0 just says that the
// interface exists.
LONG QueryInterfaceTags(CONST_STRPTR name, const utility::TagItem* tags) {
    if (!BSDSocketAvailable() || !name) return -1;
    Facts f = Find(name);
    if (!f.known) return -1;
    const std::string iface = name;
    LONG result = 0;
    for (const utility::TagItem* t = tags; t && t->ti_Tag != utility::TAG_END; ++t) {
        // A tag without a place to write is passed over and does not count as a failure.
        if (!t->ti_Data) continue;
        switch (t->ti_Tag) {
            case IFQ_Address:
                if (!f.addr.hasIPv4) result = -1;
                else PutAddress(t->ti_Data, f.addr.address);
                break;
            case IFQ_NetMask:
                if (!f.addr.hasIPv4) result = -1;
                else PutAddress(t->ti_Data, f.addr.netmask);
                break;
            case IFQ_PrimaryDNSAddress:
            case IFQ_SecondaryDNSAddress:
                // Linux keeps no name servers per interface: 0.0.0.0 tells
                // the caller to use the stack's list.
                PutAddress(t->ti_Data, 0);
                break;
            case IFQ_AddressBindType:
                *reinterpret_cast<LONG*>(t->ti_Data) = f.addr.dynamic ? IFABT_Dynamic : IFABT_Static;
                break;
            case IFQ_HardwareType:
                *reinterpret_cast<LONG*>(t->ti_Data) =
                    WireType(SysNumber(iface, "type").value_or(0xFFFF));
                break;
            case IFQ_HardwareAddressSize:
            case IFQ_HardwareAddress: {
                // The address always goes out as 16 bytes, zero-filled, so the caller's buffer
                // must hold 16 even for a 6-byte MAC. The size is in bits: 6 bytes answer 48.
                UBYTE mac[16] = {};
                auto text = SysFact(iface, "address");
                int bytes = text ? ParseMac(*text, mac) : 0;
                if (t->ti_Tag == IFQ_HardwareAddressSize)
                    *reinterpret_cast<LONG*>(t->ti_Data) = bytes * 8;
                else
                    std::memcpy(reinterpret_cast<void*>(t->ti_Data), mac, sizeof mac);
                break;
            }
            case IFQ_BPS: {
                // sysfs gives megabits per second: 1000 becomes 1000000000. It can be -1 when the
                // speed is not known, and that answers 0, as a missing file does.
                long long mbit = SysNumber(iface, "speed").value_or(0);
                *reinterpret_cast<UQUAD*>(t->ti_Data) = mbit > 0 ? UQUAD(mbit) * 1000000u : 0;
                break;
            }
            case IFQ_State:
                *reinterpret_cast<LONG*>(t->ti_Data) = State(iface, f.addr.flags);
                break;
            case IFQ_MTU:
                *reinterpret_cast<LONG*>(t->ti_Data) =
                    static_cast<LONG>(SysNumber(iface, "mtu").value_or(0));
                break;
            case IFQ_GetBytesIn:
                *reinterpret_cast<UQUAD*>(t->ti_Data) =
                    static_cast<UQUAD>(SysNumber(iface, "statistics/rx_bytes").value_or(0));
                break;
            case IFQ_GetBytesOut:
                *reinterpret_cast<UQUAD*>(t->ti_Data) =
                    static_cast<UQUAD>(SysNumber(iface, "statistics/tx_bytes").value_or(0));
                break;
            // An unknown tag leaves its target and the result untouched.
            default: break;
        }
    }
    return result;
}

LONG QueryInterfaceTags(CONST_STRPTR name, std::initializer_list<utility::TagItem> tags) {
    std::vector<utility::TagItem> list(tags);
    // Adds the end tag that the pointer version stops at, so callers of this one leave it out. The
    // copy lives until the call returns.
    list.push_back({utility::TAG_END, 0});
    return QueryInterfaceTags(name, list.data());
}

}  // namespace net
