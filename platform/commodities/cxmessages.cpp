// Commodity messages and the routing of input events through the brokers.
#include <memory>
#include <unordered_map>

#include "platform/commodities/cx_internal.h"
#include "platform/exec/reply_sink.h"

namespace commodities {

struct CxMsg {
    // Must stay the first member: sweep() casts the exec::Message pointer it gets back to a CxMsg
    // pointer and uses it as the map key.
    exec::Message cxm_Message;
    ULONG type = 0;
    LONG id = 0;
    bool hasEvent = false;
    intuition::InputEvent event;
};

namespace {

// Keeps each sent message alive until its reply is swept, keyed by its own address. The map is
// never destroyed, and its users hold TreeLock.
std::unordered_map<CxMsg*, std::unique_ptr<CxMsg>>& owned() {
    static auto* map = new std::unordered_map<CxMsg*, std::unique_ptr<CxMsg>>;
    return *map;
}

exec::MsgPort* replyPort() {
    static exec::MsgPort* port = exec::CreateReplySink();
    return port;
}

// Frees what has been answered; under TreeLock.
void sweep() {
    while (exec::Message* m = exec::GetMsg(replyPort())) owned().erase(reinterpret_cast<CxMsg*>(m));
}

// Offers the event to obj's list; TRUE when a translator swallowed it.
bool route(const CxObj* obj, intuition::InputEvent& event) {
    // List order matters: a sender ahead of a translator reports the event as it arrived, one
    // behind it reports the replacement. As the event is passed by reference, a replacement made
    // inside a filter's list also holds for the filter's later siblings.
    for (const CxObj* child : obj->children) {
        if (!child->active) continue;
        switch (child->type) {
        case CX_FILTER:
            if (child->hasIX && MatchIX(&event, &child->ix) && route(child, event)) return true;
            break;
        case CX_SEND:
            if (child->port) detail::SendCxMessage(child->port, CXM_IEVENT, child->id, &event);
            break;
        case CX_TRANSLATE:
            if (child->swallow) return true;
            event = child->replacement;
            break;
        default: break;
        }
    }
    return false;
}

}  // namespace

namespace detail {

void SendCxMessage(exec::MsgPort* port, ULONG type, LONG id, const intuition::InputEvent* event) {
    // Answered messages are freed only here and in PendingCxMessages, so a reply may wait in the
    // port until the next send.
    sweep();
    auto msg = std::make_unique<CxMsg>();
    msg->cxm_Message.mn_Length = sizeof(CxMsg);
    msg->cxm_Message.mn_ReplyPort = replyPort();
    msg->type = type;
    msg->id = id;
    if (event) {
        msg->hasEvent = true;
        msg->event = *event;
        // The message carries this one event; a kept link would point into the sender's chain,
        // which may be gone when the message is read.
        msg->event.ie_NextEvent = nullptr;
    }
    CxMsg* raw = msg.get();
    // Ownership is recorded before PutMsg, since the receiver may answer at once and the reply
    // must find its entry. The raw pointer is taken first because the move empties msg.
    owned().emplace(raw, std::move(msg));
    exec::PutMsg(port, &raw->cxm_Message);
}

}  // namespace detail

ULONG CxMsgType(const CxMsg* msg) { return msg ? msg->type : 0; }
LONG CxMsgID(const CxMsg* msg) { return msg ? msg->id : 0; }

// Points into the message itself, so it must not be used once the message has been answered: a
// later sweep frees it.
intuition::InputEvent* CxMsgData(const CxMsg* msg) {
    return msg && msg->hasEvent ? const_cast<intuition::InputEvent*>(&msg->event) : nullptr;
}

ULONG PendingCxMessages() {
    std::lock_guard guard(detail::TreeLock());
    sweep();
    return static_cast<ULONG>(owned().size());
}

BOOL RouteInputEvent(const intuition::InputEvent& event) {
    std::lock_guard guard(detail::TreeLock());
    intuition::InputEvent current = event;  // a translator's replacement goes on to the next broker
    // Brokers run from highest priority down, and the first swallow keeps the event from all those
    // after it.
    for (const CxObj* broker : detail::Brokers())
        if (broker->active && route(broker, current)) return TRUE;
    return FALSE;
}

}  // namespace commodities
