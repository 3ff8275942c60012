/*
 * Checks how interfaces, routes, name servers and link files become the Vek_GNI_ globals and the
 * online answer, without depending on the real machine's network. SetUp points the platform layer
 * at a private directory and hands it a replaceable interface list; Write, Link and Routes lay
 * down files there in the layout of Linux's /etc, /sys and /proc. A test then changes files or the
 * list, calls the code and compares the globals through Current and Servers. Those globals and the
 * platform hooks are shared by the tests, so TearDown puts the hooks back.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <net/if.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/app_services.h"
#include "platform/net/net.h"
#include "support/memory.h"
#include "support/network.h"

namespace fs = std::filesystem;

namespace {

// A fixture machine below a private root: loopback, eth0 with an address,
// wlan0 without one; name servers, routes and link facts are files.
class NetworkFacts : public testing::Test {
  protected:
    // Memory is set up before the network information, and TearDown releases them in the opposite
    // order.
    void SetUp() override {
        char pattern[] = "/tmp/orvane-network-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root_ = pattern;
        net::SetRoot(root_);
        net::SetBSDSocketAvailable(true);
        Vek_FoundBSDSocketLibrary4 = TRUE;
        ASSERT_TRUE(Vek_MemorySetup(3720, 93000));
        ASSERT_TRUE(Vek_SetupNetworkInformation());
        interfaces_ = {
            {"lo", IFF_UP | IFF_RUNNING | IFF_LOOPBACK, true, inet_addr("127.0.0.1"), inet_addr("255.0.0.0"), false},
            {"eth0", IFF_UP | IFF_RUNNING, true, inet_addr("192.168.1.20"), inet_addr("255.255.255.0"), true},
            {"wlan0", 0, false, 0, 0, false},
        };
        // The lambda returns interfaces_ as it is at each call, so a test can change the list
        // after SetUp. It holds this, which is why TearDown must replace it before the fixture is
        // destroyed.
        net::SetInterfaceSource([this] { return interfaces_; });
        Write("etc/resolv.conf",
              "search example.org\nnameserver 192.168.1.1\nnameserver fe80::1%eth0\n"
              "nameserver 2001:db8:1234:5678::53\nnameserver 9.9.9.9\n");
        Link("lo", "772", "00:00:00:00:00:00", "unknown", nullptr, "65536", "100", "100");
        Link("eth0", "1", "52:54:00:ab:cd:ef", "up", "1000", "1500", "123456789012", "42");
        Link("wlan0", "1", "aa:bb:cc:dd:ee:ff", "down", nullptr, "1500", "0", "0");
        Routes(true);
    }
    void TearDown() override {
        Vek_ShutDownNetworkInformation();
        Vek_MemoryCleanup();
        net::SetInterfaceSource(nullptr);
        net::SetRoot("");
        net::SetBSDSocketAvailable(true);
        Vek_FoundBSDSocketLibrary4 = FALSE;
        fs::remove_all(root_);
    }
    void Write(const std::string& rel, const std::string& text) {
        fs::path p = fs::path(root_) / rel;
        fs::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
    void Link(const char* name, const char* type, const char* mac, const char* oper, const char* speed,
              const char* mtu, const char* rx, const char* tx) {
        const std::string d = std::string("sys/class/net/") + name + "/";
        Write(d + "type", std::string(type) + "\n");
        Write(d + "address", std::string(mac) + "\n");
        Write(d + "operstate", std::string(oper) + "\n");
        // With no speed given, a file from an earlier Link call for the same name has to go, or
        // eth0's 1000 from SetUp would survive into the link-down case.
        if (speed) Write(d + "speed", std::string(speed) + "\n");
        else fs::remove(fs::path(root_) / (d + "speed"));
        Write(d + "mtu", std::string(mtu) + "\n");
        Write(d + "statistics/rx_bytes", std::string(rx) + "\n");
        Write(d + "statistics/tx_bytes", std::string(tx) + "\n");
    }
    void Routes(bool withDefault) {
        std::string text = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
        text += "eth0\t0001A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n";
        if (withDefault) text += "eth0\t00000000\t0101A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n";
        Write("proc/net/route", text);
    }
    static std::vector<std::string> Servers() {
        std::vector<std::string> out;
        for (auto* n = Vek_FirstGenericListNode(DNSServerList); n; n = Vek_NextGenericListNode(DNSServerList))
            out.push_back(static_cast<DNSServerNode*>(n)->Address);
        return out;
    }

    std::string root_;
    std::vector<net::HostInterface> interfaces_;
};

struct Facts {
    std::string device, ip, mask, gateway, dns1, dns2, mac;
    LONG bind, hardware, link, speed, mtu;
    bool operator==(const Facts&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Facts& f) {
    return os << f.device << " " << f.ip << " " << f.mask << " gw " << f.gateway << " dns " << f.dns1 << ","
              << f.dns2 << " " << f.mac << " bind " << f.bind << " hw " << f.hardware << " link " << f.link
              << " speed " << f.speed << " mtu " << f.mtu;
}

// The initialisers go by position and must follow the member order of Facts; two swapped strings
// would still compile.
Facts Current() {
    return {Vek_GNI_DeviceName, Vek_GNI_IPAddress, Vek_GNI_SubnetMask, Vek_GNI_DefaultGateway,
            Vek_GNI_PrimaryDNS, Vek_GNI_SecondaryDNS, Vek_GNI_MACAddress, Vek_GNI_BindType,
            Vek_GNI_HardwareType, Vek_GNI_LinkState, Vek_GNI_LinkSpeed, Vek_GNI_MTUSize};
}

}  // namespace

// Of the interfaces that answer (lo, eth0; wlan0 has no address) the last
// one's facts stay; name servers come from the stack's list.
TEST_F(NetworkFacts, UpWithADefaultRoute) {
    ASSERT_TRUE(Vek_GetNetworkInformation());
    EXPECT_EQ(Current(), (Facts{"eth0", "192.168.1.20", "255.255.255.0", "192.168.1.1", "192.168.1.1",
                                "fe80::1%eth0", "52:54:00:AB:CD:EF", net::IFABT_Dynamic, 0, 1, 1000, 1500}));
    // Four servers are in the file but three are expected: 2001:db8:1234:5678::53 is left out of
    // the list, while fe80::1%eth0 stays with its zone.
    EXPECT_EQ(Servers(), (std::vector<std::string>{"192.168.1.1", "fe80::1%eth0", "9.9.9.9"}));
    EXPECT_TRUE(Vek_IsComputerOnline());
    EXPECT_TRUE(Vek_ComputerOnline);

    // a second reading starts afresh: the list does not grow
    ASSERT_TRUE(Vek_GetNetworkInformation());
    EXPECT_EQ(Servers().size(), 3u);
}

TEST_F(NetworkFacts, DownWithoutADefaultRoute) {
    // The interface list still gives eth0 IFF_UP and IFF_RUNNING; only its files change, so the
    // expected link state of 0 rests on them.
    Link("eth0", "1", "52:54:00:ab:cd:ef", "down", nullptr, "1500", "0", "0");
    Routes(false);
    Write("etc/resolv.conf", "nameserver 10.0.0.1\n");
    ASSERT_TRUE(Vek_GetNetworkInformation());
    // A route table with no default row gives the ### placeholder, unlike a missing table, which
    // gives 0.0.0.0. With one server in the file the secondary stays an empty string.
    EXPECT_EQ(Current(), (Facts{"eth0", "192.168.1.20", "255.255.255.0", "###.###.###.###", "10.0.0.1", "",
                                "52:54:00:AB:CD:EF", net::IFABT_Dynamic, 0, 0, 0, 1500}));
    EXPECT_FALSE(Vek_IsComputerOnline()) << "eth0 is down; the loopback does not count";
}

TEST_F(NetworkFacts, LoopbackOnlyIsOffline) {
    interfaces_.resize(1);
    EXPECT_FALSE(Vek_IsComputerOnline()) << "with traffic";
    Link("lo", "772", "00:00:00:00:00:00", "unknown", nullptr, "65536", "0", "0");
    EXPECT_FALSE(Vek_IsComputerOnline()) << "without traffic";
    ASSERT_TRUE(Vek_GetNetworkInformation());
    EXPECT_EQ(std::string(Vek_GNI_DeviceName), "lo");
    // The loopback's link type 772 is reported as hardware type 9, where eth0's type 1 is reported
    // as 0.
    EXPECT_EQ(Vek_GNI_HardwareType, 9);
    EXPECT_EQ(std::string(Vek_GNI_MACAddress), "00:00:00:00:00:00");
}

TEST_F(NetworkFacts, NoStackTouchesNothing) {
    ASSERT_TRUE(Vek_GetNetworkInformation());
    // This call sets the TRUE that Vek_ComputerOnline must still hold at the end. Without a stack
    // the function returns FALSE but leaves the global alone, so the global can be stale and the
    // return value is the current answer.
    ASSERT_TRUE(Vek_IsComputerOnline());
    const Facts before = Current();
    net::SetBSDSocketAvailable(false);
    Vek_FoundBSDSocketLibrary4 = FALSE;
    EXPECT_FALSE(Vek_GetNetworkInformation());
    EXPECT_EQ(Current(), before);
    EXPECT_FALSE(Vek_IsComputerOnline());
    EXPECT_TRUE(Vek_ComputerOnline) << "the last answer is kept";
}

TEST_F(NetworkFacts, MissingRouteTableAndNameServers) {
    fs::remove(fs::path(root_) / "proc/net/route");
    fs::remove(fs::path(root_) / "etc/resolv.conf");
    ASSERT_TRUE(Vek_GetNetworkInformation());
    EXPECT_EQ(std::string(Vek_GNI_DefaultGateway), "0.0.0.0");
    EXPECT_FALSE(Vek_GetDefaultGateway());
    EXPECT_EQ(std::string(Vek_GNI_PrimaryDNS), "");
    EXPECT_EQ(std::string(Vek_GNI_SecondaryDNS), "");
    EXPECT_TRUE(Servers().empty());
}
