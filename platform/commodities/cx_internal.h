// The object tree shared by the objects, the messages, the routing and the
// hot-key grabs. Everything here is guarded by TreeLock().
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/commodities/commodities.h"

namespace commodities {

struct CxObj {
    ULONG type = CX_INVALID;
    bool active = true;
    LONG error = 0;
    CxObj* parent = nullptr;
    std::vector<CxObj*> children;

    // broker
    std::string name, title, descr;
    UWORD flags = 0;
    BYTE pri = 0;
    exec::MsgPort* port = nullptr;
    int uniqueLock = -1;  // held while the broker lives, when it asked to be unique

    // filter
    bool hasIX = false;
    IX ix;
    std::string description;

    // sender
    LONG id = 0;

    // translator
    bool swallow = true;
    intuition::InputEvent replacement;
};

namespace detail {

std::recursive_mutex& TreeLock();
// Every live broker, in priority order (highest first).
std::vector<CxObj*>& Brokers();
// Sends a message; under TreeLock.
void SendCxMessage(exec::MsgPort* port, ULONG type, LONG id, const intuition::InputEvent* event);
// The filters that are in effect now: active, under an active broker.
std::vector<const CxObj*> EffectiveFilters();
// Brings the host's hot-key grabs in line with the effective filters.
void UpdateHotKeyGrabs();

}  // namespace detail

}  // namespace commodities
