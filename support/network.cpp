/*
 * Gathers facts about the computer's network from the TCP/IP stack into global fields, and tests
 * whether the computer is online. A full read resets the fields, looks for the default gateway,
 * fills DNSServerList and then lets the interfaces write over the same globals in turn, so the
 * last one that answers is the one shown. The set-up has to create DNSServerList beforehand, or no
 * server records are collected. Lists and tables obtained from the stack are given back by the
 * function that took them.
 */
#include "support/network.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "app/app_services.h"
#include "platform/net/net.h"
#include "support/bounded_copy.h"

char Vek_GNI_DeviceName[GNI_TEXT];
char Vek_GNI_IPAddress[GNI_TEXT];
char Vek_GNI_SubnetMask[GNI_TEXT];
char Vek_GNI_DefaultGateway[GNI_TEXT];
char Vek_GNI_PrimaryDNS[GNI_TEXT];
char Vek_GNI_SecondaryDNS[GNI_TEXT];
char Vek_GNI_MACAddress[GNI_TEXT];
LONG Vek_GNI_BindType = 0;
LONG Vek_GNI_HardwareType = 0;
LONG Vek_GNI_LinkState = 0;
LONG Vek_GNI_LinkSpeed = 0;
LONG Vek_GNI_MTUSize = 0;
GenericList* DNSServerList = nullptr;
BOOL Vek_ComputerOnline = FALSE;

namespace {

constexpr size_t kMaxServerText = 15;  // a dotted IPv4 address at most

void SetText(char* field, const std::string& text) { BoundedCopy(field, text.c_str(), GNI_TEXT); }

// Runs at the start of a full read, so that old facts do not survive when no interface answers.
// Hardware type and link state start at 9, because 0 would claim Ethernet and a link that is down.
// The server list is emptied here since Vek_GetDNSServers only appends.
void ResetFacts() {
    SetText(Vek_GNI_DeviceName, "");
    for (char* dotted : {Vek_GNI_IPAddress, Vek_GNI_SubnetMask, Vek_GNI_DefaultGateway, Vek_GNI_PrimaryDNS,
                         Vek_GNI_SecondaryDNS})
        SetText(dotted, "0.0.0.0");
    SetText(Vek_GNI_MACAddress, "00:00:00:00:00:00");
    Vek_GNI_BindType = 0;
    Vek_GNI_HardwareType = 9;
    Vek_GNI_LinkState = 9;
    Vek_GNI_LinkSpeed = 0;
    Vek_GNI_MTUSize = 0;
    if (DNSServerList) Vek_ClearGenericList(DNSServerList);
}

LONG MapHardwareType(LONG wireType) {
    switch (wireType) {
        case net::S2WireType_Ethernet: return 0;
        case net::S2WireType_IEEE802: return 1;
        case net::S2WireType_Arcnet: return 2;
        case net::S2WireType_LocalTalk: return 3;
        case 12: return 4;  // DyLAN
        // Loopback and other types without a code of their own share the value that ResetFacts
        // sets.
        default: return 9;
    }
}

LONG MapLinkState(LONG state) {
    if (state == net::IFS_Down) return 0;
    if (state == net::IFS_Up) return 1;
    return 9;
}

// The stack's n-th name server (0 first) when it is short enough to be
// shown, else "".
std::string StackServer(exec::MinList* servers, int n) {
    if (!servers) return "";
    // The node without a successor is the list's end marker, not an entry. n counts down on the
    // way: for n = 1 the first server is skipped and the second is taken.
    for (exec::MinNode* node = servers->mlh_Head; node->mln_Succ; node = node->mln_Succ) {
        if (n-- > 0) continue;
        const char* address = reinterpret_cast<net::DomainNameServerNode*>(node)->dnsn_Address;
        // A server whose text is too long still uses up its position, so the result is "" and not
        // the next server in the list.
        return address && std::strlen(address) <= kMaxServerText ? address : "";
    }
    return "";
}

std::string MacText(const UBYTE* mac) {
    char text[GNI_TEXT];
    // Six two-digit bytes and five colons make 17 characters, within the 24 a text fact can hold.
    std::snprintf(text, sizeof text, "%02X:%02X:%02X:%02X:%02X:%02X", mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]);
    return text;
}

// One interface's facts into the globals; false when it does not answer.
bool ReadInterface(CONST_STRPTR name, exec::MinList* servers) {
    net::SockAddrIn address, netmask, dns1, dns2;
    LONG bindType = 0, hardwareType = 0, addressBits = 0, state = 0, mtu = 0;
    UBYTE mac[16] = {};
    UQUAD bps = 0;
    // All the facts are asked for in one query, and the globals are written only once it has
    // succeeded. An interface that fails therefore leaves the facts of the one before it, or the
    // reset values, in place.
    if (net::QueryInterfaceTags(name, {{net::IFQ_Address, reinterpret_cast<IPTR>(&address)},
                                       {net::IFQ_NetMask, reinterpret_cast<IPTR>(&netmask)},
                                       {net::IFQ_PrimaryDNSAddress, reinterpret_cast<IPTR>(&dns1)},
                                       {net::IFQ_SecondaryDNSAddress, reinterpret_cast<IPTR>(&dns2)},
                                       {net::IFQ_AddressBindType, reinterpret_cast<IPTR>(&bindType)},
                                       {net::IFQ_HardwareType, reinterpret_cast<IPTR>(&hardwareType)},
                                       {net::IFQ_HardwareAddressSize, reinterpret_cast<IPTR>(&addressBits)},
                                       {net::IFQ_HardwareAddress, reinterpret_cast<IPTR>(mac)},
                                       {net::IFQ_BPS, reinterpret_cast<IPTR>(&bps)},
                                       {net::IFQ_State, reinterpret_cast<IPTR>(&state)},
                                       {net::IFQ_MTU, reinterpret_cast<IPTR>(&mtu)}}) != 0)
        return false;
    SetText(Vek_GNI_DeviceName, name);
    SetText(Vek_GNI_IPAddress, net::DottedAddress(address.sin_addr));
    SetText(Vek_GNI_SubnetMask, net::DottedAddress(netmask.sin_addr));
    // An interface without a name server of its own (address 0) falls back on the stack's list:
    // entry 0 for the primary, entry 1 for the secondary.
    SetText(Vek_GNI_PrimaryDNS, dns1.sin_addr ? net::DottedAddress(dns1.sin_addr) : StackServer(servers, 0));
    SetText(Vek_GNI_SecondaryDNS, dns2.sin_addr ? net::DottedAddress(dns2.sin_addr) : StackServer(servers, 1));
    Vek_GNI_BindType = bindType;
    Vek_GNI_HardwareType = MapHardwareType(hardwareType);
    // The size is counted in bits: 48 of them are the six bytes that MacText prints. With another
    // size the address stays at zeros.
    SetText(Vek_GNI_MACAddress, addressBits == 48 ? MacText(mac) : "00:00:00:00:00:00");
    // Whole megabits, rounded down: 100000000 bit/s gives 100, and a rate below 1000000 gives 0.
    Vek_GNI_LinkSpeed = static_cast<LONG>(bps / 1000000);
    Vek_GNI_LinkState = MapLinkState(state);
    Vek_GNI_MTUSize = mtu;
    return true;
}

// Asks for a single fact, so that InterfaceIsOnline can stop at the first one that fails or does
// not fit. T has to match what the stack stores for the tag, because only the address of value is
// passed on.
template <typename T>
bool Query(CONST_STRPTR name, utility::Tag tag, T* value) {
    return net::QueryInterfaceTags(name, {{tag, reinterpret_cast<IPTR>(value)}}) == 0;
}

// Up, with an IPv4 address and traffic; the loopback interface always has
// traffic on a host and says nothing about being online.
bool InterfaceIsOnline(CONST_STRPTR name) {
    net::SockAddrIn address;
    LONG state = 0, hardwareType = 0;
    UQUAD in = 0, out = 0;
    return Query(name, net::IFQ_Address, &address) && Query(name, net::IFQ_HardwareType, &hardwareType) &&
           hardwareType != net::S2WireType_Loopback && Query(name, net::IFQ_State, &state) &&
           state == net::IFS_Up && Query(name, net::IFQ_GetBytesIn, &in) &&
           Query(name, net::IFQ_GetBytesOut, &out) && (in != 0 || out != 0);
}

}  // namespace

BOOL Vek_SetupNetworkInformation() {
    // An existing list is kept with its records, so a repeated set-up loses nothing.
    if (!DNSServerList) DNSServerList = Vek_CreateGenericList();
    return DNSServerList ? TRUE : FALSE;
}

void Vek_ShutDownNetworkInformation() {
    if (DNSServerList) Vek_DeleteGenericList(DNSServerList);
    DNSServerList = nullptr;
}

namespace {

// The gateway of a routing message when it is the default route: up, a
// gateway route, destination 0.0.0.0 and an IPv4 gateway behind it.
bool DefaultRouteGateway(const UBYTE* message, const net::RouteMessageHeader& header, ULONG& gatewayAddress) {
    if (header.rtm_version != net::RTM_VERSION || !(header.rtm_flags & net::RTF_UP) ||
        !(header.rtm_flags & net::RTF_GATEWAY))
        return false;
    net::SockAddrIn destination, gateway;
    // Each length test comes before the copy it covers, so nothing behind the end of the message
    // is read. The addresses are copied out because the message bytes need not be aligned for the
    // structures.
    if (sizeof header + sizeof destination > header.rtm_msglen) return false;
    std::memcpy(&destination, message + sizeof header, sizeof destination);
    // addresses are packed by their stored length, rounded to 4 (0 counts as 4)
    const size_t step = destination.sin_len ? (destination.sin_len + 3u) & ~3u : 4u;
    // The gateway starts step bytes behind the header: a stored length of 16 gives (16 + 3) & ~3 =
    // 16, a length of 5 gives 8, and 0 gives 4.
    if (sizeof header + step + sizeof gateway > header.rtm_msglen) return false;
    std::memcpy(&gateway, message + sizeof header + step, sizeof gateway);
    if (destination.sin_family != net::AF_INET_ || destination.sin_addr != 0 || gateway.sin_family != net::AF_INET_)
        return false;
    gatewayAddress = gateway.sin_addr;
    return true;
}

}  // namespace

BOOL Vek_GetDefaultGateway() {
    APTR table = net::GetRouteInfo(0, 0);
    if (!table) return FALSE;
    // Stays in place when the table holds no default route. Without a table the function has
    // already returned, and the earlier text is kept.
    SetText(Vek_GNI_DefaultGateway, "###.###.###.###");
    for (const auto* p = static_cast<const UBYTE*>(table);;) {
        net::RouteMessageHeader header;
        std::memcpy(&header, p, sizeof header);
        // a length of 0 ends the table; one shorter than a header cannot go on
        if (header.rtm_msglen < sizeof header) break;
        ULONG gateway = 0;
        if (DefaultRouteGateway(p, header, gateway)) {
            SetText(Vek_GNI_DefaultGateway, net::DottedAddress(gateway));
            break;
        }
        // The length is at least that of a header here, so the walk moves forward with each
        // message.
        p += header.rtm_msglen;
    }
    net::FreeRouteInfo(table);
    return TRUE;
}

BOOL Vek_GetDNSServers() {
    exec::MinList* servers = net::ObtainDomainNameServerList();
    if (!servers) return FALSE;
    // Without DNSServerList the walk ends at once, yet the result is TRUE, because it tells only
    // whether the stack gave its list.
    for (exec::MinNode* node = servers->mlh_Head; node->mln_Succ && DNSServerList; node = node->mln_Succ) {
        const char* address = reinterpret_cast<net::DomainNameServerNode*>(node)->dnsn_Address;
        if (!address || std::strlen(address) > kMaxServerText) continue;
        auto* record = static_cast<DNSServerNode*>(Vek_CreateGenericListNode(sizeof(DNSServerNode), ""));
        if (!record) break;
        BoundedCopy(record->Address, address, sizeof record->Address);
        Vek_AddGenericListNode(DNSServerList, record, GL_ADD_TAIL);
    }
    net::ReleaseDomainNameServerList(servers);
    return TRUE;
}

BOOL Vek_GetNetworkInformation() {
    if (!Vek_FoundBSDSocketLibrary4) return FALSE;
    ResetFacts();
    Vek_GetDefaultGateway();
    Vek_GetDNSServers();
    if (net::HasInterfaceAPI()) {
        // Obtained again because Vek_GetDNSServers has already released its own. It is held until
        // the last interface has been read, since ReadInterface may take fallback servers from it.
        exec::MinList* servers = net::ObtainDomainNameServerList();
        if (exec::List* interfaces = net::ObtainInterfaceList()) {
            for (exec::Node* node = interfaces->lh_Head; node->ln_Succ; node = node->ln_Succ)
                ReadInterface(node->ln_Name, servers);
            net::ReleaseInterfaceList(interfaces);
        }
        net::ReleaseDomainNameServerList(servers);
    }
    return TRUE;
}

BOOL Vek_IsComputerOnline() {
    // Vek_ComputerOnline is left alone here, so it keeps the answer of the last test that could
    // run.
    if (!Vek_FoundBSDSocketLibrary4) return FALSE;
    Vek_ComputerOnline = FALSE;
    if (net::HasInterfaceAPI()) {
        if (exec::List* interfaces = net::ObtainInterfaceList()) {
            // One interface that is online settles the answer, so the walk stops there.
            for (exec::Node* node = interfaces->lh_Head; node->ln_Succ && !Vek_ComputerOnline; node = node->ln_Succ)
                if (InterfaceIsOnline(node->ln_Name)) Vek_ComputerOnline = TRUE;
            net::ReleaseInterfaceList(interfaces);
        }
    }
    return Vek_ComputerOnline;
}
