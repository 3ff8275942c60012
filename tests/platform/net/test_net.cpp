/*
 * Checks the network queries against a made-up machine, so that the results do not depend on the
 * host. SetRoot points the proc, sys and etc paths at a temporary directory and SetInterfaceSource
 * supplies the interfaces; both are global settings, which the fixture puts back after each of its
 * tests. A test changes the files or the interface list, asks for a table, a list or tagged
 * values, and hands tables and lists back through the matching release call. The last test leaves
 * the fixture out and asks the real machine.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <net/if.h>
#include <string>
#include <vector>

#include "platform/net/net.h"

using namespace net;
namespace fs = std::filesystem;

namespace {

// inet_addr gives the address in network byte order, the same form sin_addr has, so values can be
// passed on without swapping.
ULONG Ip(const char* dotted) { return inet_addr(dotted); }

// A fixture machine: loopback, eth0 up with an address and a default
// route, wlan0 down without an address.
class NetFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "orv-net-XXXXXX").string();
        root_ = mkdtemp(tmpl.data());
        SetRoot(root_.string());
        SetBSDSocketAvailable(true);
        // An interface has one entry without an IPv4 address and, if it has one, another entry
        // with it. The two eth0 entries are kept apart on purpose: the name list has to show eth0
        // once, in its first place, and an address query has to look past the entry that has none.
        // The last field is true only for the address of eth0, whose bind type is expected to be
        // IFABT_Dynamic.
        interfaces_ = {
            {"lo", IFF_UP | IFF_RUNNING | IFF_LOOPBACK, false, 0, 0, false},
            {"lo", IFF_UP | IFF_RUNNING | IFF_LOOPBACK, true, Ip("127.0.0.1"), Ip("255.0.0.0"), false},
            {"eth0", IFF_UP | IFF_RUNNING, false, 0, 0, false},
            {"wlan0", 0, false, 0, 0, false},
            {"eth0", IFF_UP | IFF_RUNNING, true, Ip("192.168.1.20"), Ip("255.255.255.0"), true},
        };
        // The lambda reads interfaces_ anew on each call, so a test can edit the vector after
        // SetUp and the next query sees it. It holds a pointer to the fixture, which is why
        // TearDown has to remove it.
        SetInterfaceSource([this] { return interfaces_; });
        // The comment and the search line are there to be skipped: only the three nameserver lines
        // may turn up in the list.
        Write("etc/resolv.conf", "# generated\nsearch example.org\nnameserver 192.168.1.1\n"
                                 "nameserver fe80::1%eth0\nnameserver 9.9.9.9\n");
        Sys("lo", "772", "00:00:00:00:00:00", "unknown", nullptr, "65536", "100", "100");
        Sys("eth0", "1", "52:54:00:ab:cd:ef", "up", "1000", "1500", "123456789012", "42");
        Sys("wlan0", "1", "aa:bb:cc:dd:ee:ff", "down", nullptr, "1500", "0", "0");
    }
    void TearDown() override {
        SetInterfaceSource(nullptr);
        SetRoot("");
        SetBSDSocketAvailable(true);
        fs::remove_all(root_);
    }
    void Write(const std::string& rel, const std::string& text) {
        fs::path p = root_ / rel;
        fs::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
    // Writes the files the kernel shows for an interface, each value ending in a newline as the
    // kernel does it. A null speed leaves that file out, which has to read as a speed of 0.
    void Sys(const char* name, const char* type, const char* mac, const char* oper,
             const char* speed, const char* mtu, const char* rx, const char* tx) {
        std::string d = std::string("sys/class/net/") + name + "/";
        Write(d + "type", std::string(type) + "\n");
        Write(d + "address", std::string(mac) + "\n");
        Write(d + "operstate", std::string(oper) + "\n");
        if (speed) Write(d + "speed", std::string(speed) + "\n");
        Write(d + "mtu", std::string(mtu) + "\n");
        Write(d + "statistics/rx_bytes", std::string(rx) + "\n");
        Write(d + "statistics/tx_bytes", std::string(tx) + "\n");
    }
    void DefaultRoute(bool present) {
        std::string text =
            "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
        // The kernel writes each address as a hex word in the byte order of a little-endian
        // machine, so 0101A8C0 read from its last pair is C0 A8 01 01, or 192.168.1.1. Flags 0003
        // mean up (1) plus gateway (2).
        if (present) text += "eth0\t00000000\t0101A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n";
        text += "eth0\t0001A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n";
        Write("proc/net/route", text);
    }

    fs::path root_;
    std::vector<HostInterface> interfaces_;
};

// The gateway of the first up gateway route to 0.0.0.0, walking the table
// the way the program does; "" when there is none.
std::string DefaultGateway(APTR table) {
    const auto* p = static_cast<const UBYTE*>(table);
    for (;;) {
        RouteMessageHeader h;
        // The messages lie one behind another in a plain byte buffer, so header and addresses are
        // copied out instead of being read through a cast pointer that might be misaligned.
        std::memcpy(&h, p, sizeof h);
        // A header with length 0 ends the table. This test has to come before the addresses are
        // read, as nothing is promised behind that last header.
        if (h.rtm_msglen == 0) return "";
        SockAddrIn dst, gw;
        std::memcpy(&dst, p + sizeof h, sizeof dst);
        std::memcpy(&gw, p + sizeof h + sizeof dst, sizeof gw);
        if (h.rtm_version == RTM_VERSION && (h.rtm_flags & RTF_UP) && (h.rtm_flags & RTF_GATEWAY) &&
            dst.sin_family == AF_INET_ && dst.sin_addr == 0 && gw.sin_family == AF_INET_)
            return DottedAddress(gw.sin_addr);
        // rtm_msglen covers the whole message, so this also steps over whatever follows the
        // gateway.
        p += h.rtm_msglen;
    }
}

std::vector<std::string> Names(exec::List* list) {
    std::vector<std::string> names;
    // The node whose ln_Succ is null is the tail marker of the list and not an entry. In an empty
    // list lh_Head leads straight to it, so the loop body does not run.
    for (exec::Node* n = list->lh_Head; n->ln_Succ; n = n->ln_Succ) names.push_back(n->ln_Name);
    return names;
}

}  // namespace

TEST_F(NetFixture, DefaultRouteAndItsAbsence) {
    DefaultRoute(true);
    APTR table = GetRouteInfo(0, 0);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(DefaultGateway(table), "192.168.1.1");
    FreeRouteInfo(table);

    DefaultRoute(false);
    table = GetRouteInfo(0, 0);
    // A table without a default route is still a table. Null is left for the case below, where the
    // route file cannot be read at all.
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(DefaultGateway(table), "");
    FreeRouteInfo(table);

    fs::remove(root_ / "proc/net/route");
    EXPECT_EQ(GetRouteInfo(0, 0), nullptr);
}

// A field the kernel would not write (a hex word with more after it) makes
// its line no route, whichever field it is; the lines around it stand.
TEST_F(NetFixture, RouteFieldsWithTrailingJunkAreRejected) {
    const std::string titles = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
    const std::string good = "eth0\t0001A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n";
    const char* junkLines[] = {
        "eth0\t000000x\t0101A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n",   // destination
        "eth0\t00000000\t0101A8;\t0003\t0\t0\t100\t00000000\t0\t0\t0\n",   // gateway
        "eth0\t00000000\t0101A8C0\t0003h\t0\t0\t100\t00000000\t0\t0\t0\n",  // flags
        "eth0\t00000000\t0101A8C0\t0003\t0\t0\t100\t0000000z\t0\t0\t0\n",   // mask
    };
    auto routes = [](APTR table) {
        int count = 0;
        RouteMessageHeader h;
        // The comma expression copies the header first and then tests its length, so the closing
        // header of length 0 ends the loop without being counted.
        for (auto* p = static_cast<const UBYTE*>(table); std::memcpy(&h, p, sizeof h), h.rtm_msglen; p += h.rtm_msglen)
            ++count;
        return count;
    };
    for (const char* junk : junkLines) {
        SCOPED_TRACE(junk);
        // The bad line stands before the good one, so a reader that gave up at the first error
        // would find 0 routes and one that took both would find 2. A lenient reading of 000000x as
        // 0 would turn that line into a default route, which the gateway check would show.
        Write("proc/net/route", titles + junk + good);
        APTR table = GetRouteInfo(0, 0);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(routes(table), 1);
        EXPECT_EQ(DefaultGateway(table), "");
        FreeRouteInfo(table);
    }
}

TEST_F(NetFixture, NameServersInFileOrder) {
    exec::MinList* list = ObtainDomainNameServerList();
    ASSERT_NE(list, nullptr);
    std::vector<std::string> servers;
    // The cast from link to entry relies on the link being the first member of
    // DomainNameServerNode. The zone suffix %eth0 has to survive as part of the address text.
    for (exec::MinNode* n = list->mlh_Head; n->mln_Succ; n = n->mln_Succ)
        servers.push_back(reinterpret_cast<DomainNameServerNode*>(n)->dnsn_Address);
    EXPECT_EQ(servers, (std::vector<std::string>{"192.168.1.1", "fe80::1%eth0", "9.9.9.9"}));
    ReleaseDomainNameServerList(list);
}

TEST_F(NetFixture, InterfaceFactsOfAnUpInterface) {
    exec::List* list = ObtainInterfaceList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"lo", "eth0", "wlan0"}));
    ReleaseInterfaceList(list);

    SockAddrIn addr, mask, dns1, dns2;
    LONG bind = -1, hwType = 0, hwBits = 0, state = 0, mtu = 0;
    UBYTE mac[16];
    UQUAD bps = 0, in = 0, out = 0;
    // Each answer is written through the pointer given as the tag's value, so the variable must
    // have the type the tag expects: LONG for state and MTU, UQUAD for speed and counters,
    // SockAddrIn for addresses. The buffer for the hardware address has room for 16 bytes.
    ASSERT_EQ(QueryInterfaceTags("eth0", {{IFQ_Address, IPTR(&addr)}, {IFQ_NetMask, IPTR(&mask)},
                                          {IFQ_PrimaryDNSAddress, IPTR(&dns1)},
                                          {IFQ_SecondaryDNSAddress, IPTR(&dns2)},
                                          {IFQ_AddressBindType, IPTR(&bind)},
                                          {IFQ_HardwareType, IPTR(&hwType)},
                                          {IFQ_HardwareAddressSize, IPTR(&hwBits)},
                                          {IFQ_HardwareAddress, IPTR(mac)}, {IFQ_BPS, IPTR(&bps)},
                                          {IFQ_State, IPTR(&state)}, {IFQ_MTU, IPTR(&mtu)},
                                          {IFQ_GetBytesIn, IPTR(&in)}, {IFQ_GetBytesOut, IPTR(&out)}}),
              0);
    EXPECT_EQ(DottedAddress(addr.sin_addr), "192.168.1.20");
    EXPECT_EQ(DottedAddress(mask.sin_addr), "255.255.255.0");
    // The name servers in resolv.conf belong to the whole machine, so the two DNS fields of an
    // interface stay 0 although the file lists three.
    EXPECT_EQ(dns1.sin_addr, 0u);
    EXPECT_EQ(dns2.sin_addr, 0u);
    EXPECT_EQ(bind, IFABT_Dynamic);
    EXPECT_EQ(hwType, S2WireType_Ethernet);
    EXPECT_EQ(hwBits, 48);
    const UBYTE want[6] = {0x52, 0x54, 0x00, 0xab, 0xcd, 0xef};
    EXPECT_EQ(std::memcmp(mac, want, 6), 0);
    // The speed file counts megabits per second and IFQ_BPS counts bits, so 1000 becomes
    // 1000000000.
    EXPECT_EQ(bps, 1000000000ull);
    EXPECT_EQ(state, IFS_Up);
    EXPECT_EQ(mtu, 1500);
    // This count does not fit in 32 bits, so a value cut short on the way would show.
    EXPECT_EQ(in, 123456789012ull);
    EXPECT_EQ(out, 42ull);
}

TEST_F(NetFixture, DownInterfaceAndLoopback) {
    SockAddrIn addr;
    LONG state = 0;
    // No IPv4 address: a query that asks for it fails, state alone answers.
    EXPECT_EQ(QueryInterfaceTags("wlan0", {{IFQ_Address, IPTR(&addr)}}), -1);
    ASSERT_EQ(QueryInterfaceTags("wlan0", {{IFQ_State, IPTR(&state)}}), 0);
    EXPECT_EQ(state, IFS_Down);
    // Loopback reports "unknown" as operstate; its flags say up.
    LONG type = 0;
    // Starts at 1, so that the 0 expected below must have been written by the query.
    UQUAD bps = 1;
    ASSERT_EQ(QueryInterfaceTags("lo", {{IFQ_State, IPTR(&state)}, {IFQ_HardwareType, IPTR(&type)},
                                        {IFQ_BPS, IPTR(&bps)}, {IFQ_Address, IPTR(&addr)}}),
              0);
    EXPECT_EQ(state, IFS_Up);
    EXPECT_EQ(type, S2WireType_Loopback);
    EXPECT_EQ(bps, 0u);  // no speed file
    EXPECT_EQ(DottedAddress(addr.sin_addr), "127.0.0.1");
    EXPECT_EQ(QueryInterfaceTags("nosuch0", {{IFQ_State, IPTR(&state)}}), -1);
}

// An interface whose driver tells no state ("unknown", as tunnels and some
// cards do) is up only when its flags say it runs as well.
TEST_F(NetFixture, AnUnknownStateIsTakenFromTheFlags) {
    struct Case {
        unsigned flags;
        LONG state;
    };
    // Being up is not enough here: with IFF_UP alone the state is down, and only IFF_UP together
    // with IFF_RUNNING gives IFS_Up.
    for (const Case& c : {Case{IFF_UP | IFF_RUNNING, IFS_Up}, Case{IFF_UP, IFS_Down}, Case{0, IFS_Down}}) {
        interfaces_ = {{"tun0", c.flags, true, Ip("10.8.0.2"), Ip("255.255.255.0"), false}};
        Sys("tun0", "65534", "", "unknown", nullptr, "1500", "0", "0");
        LONG state = -1;
        ASSERT_EQ(QueryInterfaceTags("tun0", {{IFQ_State, IPTR(&state)}}), 0);
        EXPECT_EQ(state, c.state) << "flags " << c.flags;
    }
}

// An interface with a second IPv4 address (an alias) answers with the first.
TEST_F(NetFixture, AnInterfaceWithTwoAddressesAnswersWithTheFirst) {
    // The alias has another mask as well as another address, so an answer mixing the address of
    // one entry with the mask of the other would be noticed.
    interfaces_.push_back({"eth0", IFF_UP | IFF_RUNNING, true, Ip("192.168.1.21"), Ip("255.255.0.0"), false});
    SockAddrIn addr, mask;
    ASSERT_EQ(QueryInterfaceTags("eth0", {{IFQ_Address, IPTR(&addr)}, {IFQ_NetMask, IPTR(&mask)}}), 0);
    EXPECT_EQ(DottedAddress(addr.sin_addr), "192.168.1.20");
    EXPECT_EQ(DottedAddress(mask.sin_addr), "255.255.255.0");
}

TEST_F(NetFixture, NoInterfacesAtAll) {
    interfaces_.clear();
    exec::List* list = ObtainInterfaceList();
    // A machine without interfaces gives an empty list and not null; null means that the stack is
    // missing, as the next test shows. The empty list still has to be released.
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(Names(list).empty());
    ReleaseInterfaceList(list);
    LONG state;
    EXPECT_EQ(QueryInterfaceTags("eth0", {{IFQ_State, IPTR(&state)}}), -1);
}

TEST_F(NetFixture, WithoutTheStackNothingAnswers) {
    DefaultRoute(true);
    // Route table, name servers and interfaces are all in place, so the null results below can
    // come only from this switch. TearDown turns it on again for the tests that follow.
    SetBSDSocketAvailable(false);
    EXPECT_FALSE(BSDSocketAvailable());
    EXPECT_FALSE(HasInterfaceAPI());
    EXPECT_EQ(GetRouteInfo(0, 0), nullptr);
    EXPECT_EQ(ObtainDomainNameServerList(), nullptr);
    EXPECT_EQ(ObtainInterfaceList(), nullptr);
    LONG state;
    EXPECT_EQ(QueryInterfaceTags("eth0", {{IFQ_State, IPTR(&state)}}), -1);
}

// Uses no fixture and therefore relies on the root and the interface source having been put back
// by the tests before it.
TEST(NetHost, RealMachineAnswersWithoutCrashing) {
    // Whatever this machine has: the list and a query of each entry work.
    exec::List* list = ObtainInterfaceList();
    ASSERT_NE(list, nullptr);
    for (exec::Node* n = list->lh_Head; n->ln_Succ; n = n->ln_Succ) {
        LONG state = -1;
        // Only the state is asked for, because an interface without an IPv4 address would fail a
        // query for its address. Its value differs between machines and is not checked.
        EXPECT_EQ(QueryInterfaceTags(n->ln_Name, {{IFQ_State, IPTR(&state)}}), 0);
    }
    ReleaseInterfaceList(list);
}
