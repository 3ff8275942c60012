// The name servers of <root>/etc/resolv.conf.
#include <cstring>
#include <sstream>

#include "platform/net/host.h"

namespace net {

exec::MinList* ObtainDomainNameServerList() {
    if (!BSDSocketAvailable()) return nullptr;
    auto* list = new exec::MinList;
    host::InitList(list);
    auto text = host::ReadFile("/etc/resolv.conf");
    // An unreadable file gives an empty list; nullptr is kept for the absent stack.
    if (!text) return list;
    std::istringstream in(*text);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string key, address;
        // Takes the first two words of a line, so comments, other keywords and a bare "nameserver"
        // fall out. The address stays text and is not parsed.
        if (!(words >> key >> address) || key != "nameserver") continue;
        auto* node = new DomainNameServerNode{};
        node->dnsn_Size = sizeof(DomainNameServerNode);
        node->dnsn_Address = new char[address.size() + 1];
        std::memcpy(node->dnsn_Address, address.c_str(), address.size() + 1);
        exec::MinNode* n = &node->dnsn_MinNode;
        // Links the node in before the end node; in an empty list mlh_TailPred is the head, so
        // mlh_Head gets set.
        n->mln_Succ = reinterpret_cast<exec::MinNode*>(&list->mlh_Tail);
        n->mln_Pred = list->mlh_TailPred;
        list->mlh_TailPred->mln_Succ = n;
        list->mlh_TailPred = n;
    }
    return list;
}

void ReleaseDomainNameServerList(exec::MinList* list) {
    if (!list) return;
    exec::MinNode* n = list->mlh_Head;
    while (n->mln_Succ) {
        exec::MinNode* next = n->mln_Succ;
        // This cast needs dnsn_MinNode to stay the first member of the node.
        auto* node = reinterpret_cast<DomainNameServerNode*>(n);
        delete[] node->dnsn_Address;
        delete node;
        n = next;
    }
    delete list;
}

}  // namespace net
