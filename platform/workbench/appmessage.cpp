/*
 * Builds AppMessages and keeps them alive until the receiving program has answered. NewAppMessage
 * turns host paths into locks and names and enters the message in the owned() map; SendAppMessage
 * points its reply at replyPort() and posts it. Replies are collected by sweep(), which runs when
 * the next message is made or PendingAppMessages is called, so an answered message can linger
 * until then. gOwnedLock guards the map.
 */
#include <sys/stat.h>
#include <sys/time.h>

#include <memory>
#include <mutex>
#include <unordered_map>

#include "platform/dos/dos.h"
#include "platform/exec/lists.h"
#include "platform/workbench/appmessage_internal.h"
#include "platform/workbench/appobjects.h"

namespace workbench::detail {

namespace {

// Storage behind one message: am_ArgList points into args, and args[i].wa_Name into names[i].
// Neither vector may change once those pointers are set.
struct Owned {
    AppMessage msg;
    std::vector<WBArg> args;
    std::vector<std::string> names;
};

std::mutex gOwnedLock;
std::unordered_map<AppMessage*, std::unique_ptr<Owned>>& owned() {
    static auto* map = new std::unordered_map<AppMessage*, std::unique_ptr<Owned>>;
    return *map;
}

// Answers come back here; nobody waits on it, so it needs no signal.
exec::MsgPort* replyPort() {
    static exec::MsgPort* port = [] {
        auto* p = new exec::MsgPort;
        p->mp_Flags = exec::PA_IGNORE;
        exec::NewList(&p->mp_MsgList);
        p->mp_MsgList.lh_Type = exec::NT_MESSAGE;
        return p;
    }();
    return port;
}

void release(std::unique_ptr<Owned> o) {
    for (WBArg& a : o->args) dos::UnLock(a.wa_Lock);
}

// Frees what has been answered; under gOwnedLock.
void sweep() {
    while (exec::Message* m = exec::GetMsg(replyPort())) {
        // The cast holds because am_Message is the first member of AppMessage, so both share one
        // address, the map's key.
        auto it = owned().find(reinterpret_cast<AppMessage*>(m));
        if (it == owned().end()) continue;
        release(std::move(it->second));
        owned().erase(it);
    }
}

// The drawer lock and name of one object, as the Workbench hands icons over.
bool argOf(const std::string& host, Owned& o) {
    std::string amiga;
    LONG saved = dos::IoErr();
    // A path that can't be named is skipped, and IoErr goes back to its earlier value.
    if (!dos::HostToAmigaPath(host, amiga)) return dos::SetIoErr(saved), false;
    BPTR self = dos::Lock(amiga.c_str(), dos::SHARED_LOCK);
    if (!self) return dos::SetIoErr(saved), false;
    BPTR parent = dos::ParentDir(self);
    struct stat st;
    // Without a parent the object is a volume's root, which counts as a drawer and keeps the lock
    // on itself. A plain file passes its parent's lock and its own name instead.
    bool drawer = !parent || (::stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode));
    if (drawer) {
        dos::UnLock(parent);
        o.args.push_back({self, nullptr});
        o.names.emplace_back();
    } else {
        dos::UnLock(self);
        o.args.push_back({parent, nullptr});
        o.names.emplace_back(dos::FilePart(amiga.c_str()));
    }
    return true;
}

}  // namespace

AppMessage* NewAppMessage(UWORD type, ULONG id, IPTR userData, const std::vector<std::string>& hostPaths, LONG x,
                          LONG y) {
    auto o = std::make_unique<Owned>();
    for (const std::string& p : hostPaths) argOf(p, *o);
    if (!hostPaths.empty() && o->args.empty()) return nullptr;
    // Set only after the last path is in: a growing vector moves its strings, which would leave
    // earlier name pointers dangling.
    for (size_t i = 0; i < o->args.size(); ++i) o->args[i].wa_Name = o->names[i].data();
    AppMessage& m = o->msg;
    m.am_Message.mn_Length = sizeof(AppMessage);
    m.am_Type = type;
    m.am_ID = id;
    m.am_UserData = userData;
    m.am_NumArgs = static_cast<LONG>(o->args.size());
    m.am_ArgList = o->args.empty() ? nullptr : o->args.data();
    m.am_MouseX = static_cast<WORD>(x);
    m.am_MouseY = static_cast<WORD>(y);
    timeval now;
    gettimeofday(&now, nullptr);
    m.am_Seconds = static_cast<ULONG>(now.tv_sec);
    m.am_Micros = static_cast<ULONG>(now.tv_usec);
    // Taken before o is moved into the map; the Owned itself stays where it is on the heap.
    AppMessage* msg = &o->msg;
    std::lock_guard guard(gOwnedLock);
    sweep();
    owned().emplace(msg, std::move(o));
    return msg;
}

void SendAppMessage(exec::MsgPort* port, AppMessage* msg) {
    msg->am_Message.mn_ReplyPort = replyPort();
    exec::PutMsg(port, &msg->am_Message);
}

void FreeAppMessage(AppMessage* msg) {
    std::lock_guard guard(gOwnedLock);
    auto it = owned().find(msg);
    if (it == owned().end()) return;
    release(std::move(it->second));
    owned().erase(it);
}

}  // namespace workbench::detail

namespace workbench {

ULONG PendingAppMessages() {
    std::lock_guard guard(detail::gOwnedLock);
    // Answered messages go first, so the count is of those unanswered or not yet sent.
    detail::sweep();
    return static_cast<ULONG>(detail::owned().size());
}

}  // namespace workbench
