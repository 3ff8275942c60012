/*
 * Supplies the host facts that the network queries are built on: files below a movable root, and
 * the list of interface addresses. A caller asks for the interfaces and gets them from the
 * injected source if one is set, otherwise from getifaddrs joined with the lease flags of a
 * netlink dump. The root and the source are shared state under one mutex, while the presence
 * switch is a separate atomic.
 */
#include "platform/net/host.h"

#include <atomic>
#include <cstring>
#include <fstream>
#include <ifaddrs.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <map>
#include <mutex>
#include <net/if.h>
#include <netinet/in.h>
#include <sstream>
#include <sys/socket.h>
#include <unistd.h>

namespace net {

namespace {

std::atomic<bool> gAvailable{true};
std::mutex gMutex;
std::string gRoot;
InterfaceSource gSource;

// Addresses that carry a lease, by (interface index, address); read from
// the kernel's address dump. Failure leaves them all static.
std::map<std::pair<unsigned, ULONG>, bool> LeasedAddresses() {
    std::map<std::pair<unsigned, ULONG>, bool> leased;
    int fd = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE);
    if (fd < 0) return leased;
    struct {
        nlmsghdr nh;
        ifaddrmsg ifa;
    } req{};
    req.nh.nlmsg_len = sizeof req;
    req.nh.nlmsg_type = RTM_GETADDR;
    req.nh.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
    req.ifa.ifa_family = AF_INET;
    if (::send(fd, &req, sizeof req, 0) < 0) {
        ::close(fd);
        return leased;
    }
    alignas(nlmsghdr) char buf[16384];
    // The dump can span several datagrams, so reading goes on until the done or error message, or
    // until recv gives nothing.
    for (bool done = false; !done;) {
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) break;
        // NLMSG_NEXT also lowers n by the size of the message it steps over, which is what ends
        // this loop.
        for (auto* nh = reinterpret_cast<nlmsghdr*>(buf); NLMSG_OK(nh, static_cast<unsigned>(n));
             nh = NLMSG_NEXT(nh, n)) {
            if (nh->nlmsg_type == NLMSG_DONE || nh->nlmsg_type == NLMSG_ERROR) {
                done = true;
                break;
            }
            if (nh->nlmsg_type != RTM_NEWADDR) continue;
            auto* ifa = static_cast<ifaddrmsg*>(NLMSG_DATA(nh));
            ULONG flags = ifa->ifa_flags;
            ULONG addr = 0;
            int len = IFA_PAYLOAD(nh);
            for (auto* rta = IFA_RTA(ifa); RTA_OK(rta, len); rta = RTA_NEXT(rta, len)) {
                // IFA_LOCAL wins in either order: it overwrites, while IFA_ADDRESS fills only an
                // empty addr. On a point-to-point link IFA_ADDRESS is the peer, not this host.
                if (rta->rta_type == IFA_LOCAL && RTA_PAYLOAD(rta) >= 4) std::memcpy(&addr, RTA_DATA(rta), 4);
                if (rta->rta_type == IFA_ADDRESS && RTA_PAYLOAD(rta) >= 4 && !addr) std::memcpy(&addr, RTA_DATA(rta), 4);
                // The header has room for 8 flag bits; this attribute carries the full 32 and
                // replaces them.
                if (rta->rta_type == IFA_FLAGS && RTA_PAYLOAD(rta) >= 4) std::memcpy(&flags, RTA_DATA(rta), 4);
            }
            leased[{ifa->ifa_index, addr}] = !(flags & IFA_F_PERMANENT);
        }
    }
    ::close(fd);
    return leased;
}

}  // namespace

bool BSDSocketAvailable() { return gAvailable.load(); }
void SetBSDSocketAvailable(bool available) { gAvailable.store(available); }

void SetRoot(const std::string& root) {
    std::lock_guard<std::mutex> lock(gMutex);
    gRoot = root;
}

void SetInterfaceSource(InterfaceSource source) {
    std::lock_guard<std::mutex> lock(gMutex);
    gSource = std::move(source);
}

namespace host {

std::string Path(const std::string& absolute) {
    // The mutex is not recursive, so a caller must not hold it here; ReadFile comes through this
    // method too.
    std::lock_guard<std::mutex> lock(gMutex);
    return gRoot.empty() ? absolute : gRoot + absolute;
}

std::optional<std::string> ReadFile(const std::string& absolute) {
    std::ifstream in(Path(absolute), std::ios::binary);
    if (!in) return std::nullopt;
    // An empty file gives an empty string; nullopt means it could not be opened or read.
    std::stringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

std::vector<HostInterface> Interfaces() {
    InterfaceSource source;
    {
        // The source is copied under the lock and called after it, so that a source which itself
        // calls SetRoot or Path does not deadlock.
        std::lock_guard<std::mutex> lock(gMutex);
        source = gSource;
    }
    return source ? source() : SystemInterfaces();
}

std::vector<HostInterface> SystemInterfaces() {
    std::vector<HostInterface> result;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return result;
    auto leased = LeasedAddresses();
    for (ifaddrs* ifa = list; ifa; ifa = ifa->ifa_next) {
        if (!ifa->ifa_name) continue;
        HostInterface entry;
        entry.name = ifa->ifa_name;
        entry.flags = ifa->ifa_flags;
        // Entries of other families are kept without an address, so an interface that has no IPv4
        // still shows up by name.
        if (ifa->ifa_addr && ifa->ifa_addr->sa_family == AF_INET) {
            entry.hasIPv4 = true;
            entry.address = reinterpret_cast<sockaddr_in*>(ifa->ifa_addr)->sin_addr.s_addr;
            if (ifa->ifa_netmask)
                entry.netmask = reinterpret_cast<sockaddr_in*>(ifa->ifa_netmask)->sin_addr.s_addr;
            // The key must match the one LeasedAddresses builds: interface index, then the address
            // in network order. An address missing from the dump counts as static.
            auto it = leased.find({::if_nametoindex(ifa->ifa_name), entry.address});
            entry.dynamic = it != leased.end() && it->second;
        }
        result.push_back(entry);
    }
    ::freeifaddrs(list);
    return result;
}

}  // namespace host

std::string DottedAddress(ULONG networkOrder) {
    const auto* b = reinterpret_cast<const UBYTE*>(&networkOrder);
    return std::to_string(b[0]) + "." + std::to_string(b[1]) + "." + std::to_string(b[2]) + "." +
           std::to_string(b[3]);
}

}  // namespace net
