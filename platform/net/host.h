// Where the network facts come from: the fixture root, the interface
// source and the presence switch, shared by the query files.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/net/net.h"

namespace net::host {

std::string Path(const std::string& absolute);  // below the current root
std::optional<std::string> ReadFile(const std::string& absolute);
std::vector<HostInterface> Interfaces();
// The default source: getifaddrs, with the lease flag from netlink.
std::vector<HostInterface> SystemInterfaces();

// MinList/List handling without depending on exec's list code.
inline void InitList(exec::List* list) {
    list->lh_Head = reinterpret_cast<exec::Node*>(&list->lh_Tail);
    list->lh_Tail = nullptr;
    list->lh_TailPred = reinterpret_cast<exec::Node*>(&list->lh_Head);
}
inline void InitList(exec::MinList* list) {
    list->mlh_Head = reinterpret_cast<exec::MinNode*>(&list->mlh_Tail);
    list->mlh_Tail = nullptr;
    list->mlh_TailPred = reinterpret_cast<exec::MinNode*>(&list->mlh_Head);
}

}  // namespace net::host
