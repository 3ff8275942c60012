// Network facts in the form of the TCP/IP stack's socket library: routing
// table, name servers, interface list and interface queries. Read from
// getifaddrs, <root>/proc/net/route, <root>/etc/resolv.conf and
// <root>/sys/class/net; tests point the root at a fixture tree and inject
// the interface addresses.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/exec/nodes.h"
#include "platform/exec/types.h"
#include "platform/utility/tagitem.h"

namespace net {

// ---- presence ----------------------------------------------------------
// Whether the socket library (version 4, with the interface queries) is
// there. On by default; tests switch it off to see the "no stack" paths.
bool BSDSocketAvailable();
void SetBSDSocketAvailable(bool available);

// ---- where facts come from (tests) ------------------------------------
// The directory below which /proc, /etc and /sys are read; "" means "/".
void SetRoot(const std::string& root);

// One address entry as getifaddrs gives it (IPv4 addresses in network order).
struct HostInterface {
    std::string name;
    unsigned flags = 0;       // IFF_UP, IFF_RUNNING, IFF_LOOPBACK ...
    bool hasIPv4 = false;
    ULONG address = 0;
    ULONG netmask = 0;
    bool dynamic = false;     // the address has a lease (not permanent)
};
using InterfaceSource = std::function<std::vector<HostInterface>()>;
// nullptr restores the real getifaddrs.
void SetInterfaceSource(InterfaceSource source);

// ---- addresses -----------------------------------------------------------
constexpr UBYTE AF_INET_ = 2;
// A socket address in the stack's layout: length byte, family, port, IPv4.
struct SockAddrIn {
    UBYTE sin_len = sizeof(SockAddrIn);
    UBYTE sin_family = AF_INET_;
    UWORD sin_port = 0;
    ULONG sin_addr = 0;     // network order
    UBYTE sin_zero[8] = {};
};
static_assert(sizeof(SockAddrIn) == 16);
// Dotted text of a network-order IPv4 address.
std::string DottedAddress(ULONG networkOrder);

// ---- routing table -------------------------------------------------------
constexpr UBYTE RTM_VERSION = 3;
constexpr UBYTE RTM_GET = 4;
constexpr LONG RTF_UP = 0x1;
constexpr LONG RTF_GATEWAY = 0x2;
constexpr LONG RTF_HOST = 0x4;
constexpr LONG RTA_DST = 0x1;
constexpr LONG RTA_GATEWAY = 0x2;
constexpr LONG RTA_NETMASK = 0x4;
// A routing message: this header, then one SockAddrIn per bit of rtm_addrs
// (destination, gateway, netmask). Messages follow each other; a message
// length of 0 ends the table.
struct RouteMessageHeader {
    UWORD rtm_msglen;
    UBYTE rtm_version;
    UBYTE rtm_type;
    UWORD rtm_index;
    UWORD rtm_pad;
    LONG rtm_flags;
    LONG rtm_addrs;
};
// The routing table (family 0 = all; only IPv4 exists here), nullptr when
// the stack is absent or gives none. Free with FreeRouteInfo.
APTR GetRouteInfo(LONG addressFamily, LONG flags);
void FreeRouteInfo(APTR table);

// ---- name servers ----------------------------------------------------------
struct DomainNameServerNode {
    exec::MinNode dnsn_MinNode;
    LONG dnsn_Size;          // sizeof the node
    STRPTR dnsn_Address;     // the server's address text
    LONG dnsn_UseCount;
};
// The name servers of resolv.conf in order; nullptr without a stack.
exec::MinList* ObtainDomainNameServerList();
void ReleaseDomainNameServerList(exec::MinList* list);

// ---- interfaces ------------------------------------------------------------
// Whether the interface queries below are offered.
bool HasInterfaceAPI();
// One exec::Node per interface (ln_Name its name), in the host's order.
exec::List* ObtainInterfaceList();
void ReleaseInterfaceList(exec::List* list);

constexpr utility::Tag IFQ_Dummy = utility::TAG_USER + 0x3000;
constexpr utility::Tag IFQ_Address = IFQ_Dummy + 1;             // SockAddrIn*
constexpr utility::Tag IFQ_NetMask = IFQ_Dummy + 2;             // SockAddrIn*
constexpr utility::Tag IFQ_PrimaryDNSAddress = IFQ_Dummy + 3;   // SockAddrIn*
constexpr utility::Tag IFQ_SecondaryDNSAddress = IFQ_Dummy + 4; // SockAddrIn*
constexpr utility::Tag IFQ_AddressBindType = IFQ_Dummy + 5;     // LONG*: IFABT_
constexpr utility::Tag IFQ_HardwareType = IFQ_Dummy + 6;        // LONG*: wire type
constexpr utility::Tag IFQ_HardwareAddressSize = IFQ_Dummy + 7; // LONG*: bits
constexpr utility::Tag IFQ_HardwareAddress = IFQ_Dummy + 8;     // UBYTE[16]
constexpr utility::Tag IFQ_BPS = IFQ_Dummy + 9;                 // UQUAD*: bits per second
constexpr utility::Tag IFQ_State = IFQ_Dummy + 10;              // LONG*: IFS_
constexpr utility::Tag IFQ_MTU = IFQ_Dummy + 11;                // LONG*
constexpr utility::Tag IFQ_GetBytesIn = IFQ_Dummy + 12;         // UQUAD*
constexpr utility::Tag IFQ_GetBytesOut = IFQ_Dummy + 13;        // UQUAD*

// Address binding as the host knows it: Linux says only whether the
// address expires (a lease) or is permanent.
constexpr LONG IFABT_Static = 0;
constexpr LONG IFABT_Dynamic = 1;
// Interface states (the stack's numbering).
constexpr LONG IFS_Unknown = 0;
constexpr LONG IFS_Down = 2;
constexpr LONG IFS_Up = 3;
// Wire types of the hardware (the numbering of network drivers).
constexpr LONG S2WireType_Ethernet = 1;
constexpr LONG S2WireType_IEEE802 = 6;
constexpr LONG S2WireType_Arcnet = 7;
constexpr LONG S2WireType_LocalTalk = 11;
constexpr LONG S2WireType_Loopback = 772;

// Answers every asked attribute of the interface; -1 (and nothing certain
// written) when the interface is unknown or lacks an asked fact (an
// interface without an IPv4 address cannot answer IFQ_Address).
LONG QueryInterfaceTags(CONST_STRPTR name, const utility::TagItem* tags);
LONG QueryInterfaceTags(CONST_STRPTR name, std::initializer_list<utility::TagItem> tags);

}  // namespace net
