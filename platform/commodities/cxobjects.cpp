// Making, attaching, switching and deleting commodity objects.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "platform/commodities/cx_internal.h"
#include "platform/dos/namespace.h"

namespace commodities {

namespace detail {

std::recursive_mutex& TreeLock() {
    // Allocated once and never deleted, so the lock stays usable while other statics are being
    // destroyed at exit.
    static auto* lock = new std::recursive_mutex;
    return *lock;
}

std::vector<CxObj*>& Brokers() {
    static auto* brokers = new std::vector<CxObj*>;
    return *brokers;
}

namespace {

void collectFilters(const CxObj* obj, std::vector<const CxObj*>& out) {
    for (const CxObj* child : obj->children) {
        // An inactive object hides everything below it, so a nested filter counts only if each
        // object between it and the broker is active.
        if (!child->active) continue;
        if (child->type == CX_FILTER && child->hasIX) out.push_back(child);
        collectFilters(child, out);
    }
}

}  // namespace

// The pointers lead into the live tree, so the caller must hold TreeLock for as long as it uses
// them.
std::vector<const CxObj*> EffectiveFilters() {
    std::vector<const CxObj*> out;
    for (const CxObj* b : Brokers())
        if (b->active) collectFilters(b, out);
    return out;
}

}  // namespace detail

namespace {

using detail::TreeLock;

std::string lower(std::string s) {
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // bytes above 127 give where char is signed.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Ignores case. When several brokers share the name, the first in priority order is found. The
// caller holds TreeLock.
CxObj* brokerNamed(const std::string& name) {
    for (CxObj* b : detail::Brokers())
        if (lower(b->name) == lower(name)) return b;
    return nullptr;
}

// A unique name holds an exclusive lock on a file named after it in the
// session's runtime directory, so that other program copies see it too.
int lockName(const std::string& name) {
    // Answers the open descriptor that holds the lock, -1 when the lock file cannot be set up, or
    // -2 when the lock is not obtained, which CxBroker treats as a taken name.
    std::string runtime = dos::SessionRuntimeDir();
    if (runtime.empty()) return -1;
    std::string dir = runtime + "/commodities";
    ::mkdir(runtime.c_str(), 0700);
    ::mkdir(dir.c_str(), 0700);
    std::string file = dir + "/";
    char hex[3];
    // Hex digits keep a '/' or other odd byte in the name out of the path, and lowering first
    // makes the lock ignore case as brokerNamed does: "Ab" gives "6162.lock".
    for (unsigned char c : lower(name)) {
        std::snprintf(hex, sizeof hex, "%02x", c);
        file += hex;
    }
    int fd = ::open((file + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return -1;
    // LOCK_NB makes a taken name fail at once instead of waiting for the other program to finish.
    // The file itself stays behind; only the lock on it counts.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -2;
    }
    return fd;
}

// The size includes room for a terminator, so a limit of 24 keeps at most 23 characters. Null
// becomes an empty string.
std::string bounded(CONST_STRPTR text, LONG size) {
    std::string s = text ? text : "";
    if (s.size() >= static_cast<size_t>(size)) s.resize(static_cast<size_t>(size) - 1);
    return s;
}

CxObj* newObject(ULONG type) {
    auto* o = new CxObj;
    o->type = type;
    return o;
}

// Takes obj out of its parent's list and out of the broker list, whichever holds it. The grabs are
// not updated here, so callers do that once the tree has its final shape.
void detach(CxObj* obj) {
    if (obj->parent) {
        auto& list = obj->parent->children;
        list.erase(std::remove(list.begin(), list.end(), obj), list.end());
        obj->parent = nullptr;
    }
    auto& brokers = detail::Brokers();
    brokers.erase(std::remove(brokers.begin(), brokers.end(), obj), brokers.end());
}

void destroy(CxObj* obj) {
    detach(obj);
    // Children outlive their parent here; clearing the link keeps a later detach from reaching
    // into freed memory. Closing the descriptor below releases the unique name.
    for (CxObj* child : obj->children) child->parent = nullptr;
    if (obj->uniqueLock >= 0) ::close(obj->uniqueLock);
    delete obj;
}

void destroyAll(CxObj* obj) {
    // Works on a copy, because destroying a child removes it from obj->children while the loop is
    // running.
    std::vector<CxObj*> children = obj->children;
    for (CxObj* child : children) destroyAll(child);
    destroy(obj);
}

}  // namespace

CxObj* CxBroker(const NewBroker* nb, LONG* error) {
    auto fail = [error](LONG code) -> CxObj* {
        if (error) *error = code;
        return nullptr;
    };
    if (!nb || !nb->nb_Name || !*nb->nb_Name) return fail(CBERR_SYSERR);
    if (nb->nb_Version != NB_VERSION) return fail(CBERR_VERSION);
    std::lock_guard guard(TreeLock());
    std::string name = bounded(nb->nb_Name, CBENAMELEN);
    int lock = -1;
    // The values are tested as bits: 3 refuses a duplicate and tells the first broker, while
    // NBU_NOTIFY alone, 2, refuses nothing.
    if (nb->nb_Unique & NBU_UNIQUE) {
        CxObj* first = brokerNamed(name);
        // The list is searched first because a broker made without NBU_UNIQUE holds no lock file.
        // When another process holds the name, first stays null and no message is sent.
        lock = first ? -2 : lockName(name);
        if (lock == -2) {
            if ((nb->nb_Unique & NBU_NOTIFY) && first && first->port)
                detail::SendCxMessage(first->port, CXM_COMMAND, CXCMD_UNIQUE, nullptr);
            return fail(CBERR_DUP);
        }
        if (lock < 0) return fail(CBERR_SYSERR);
    }
    CxObj* b = newObject(CX_BROKER);
    b->active = false;  // a broker starts switched off
    b->name = name;
    b->title = bounded(nb->nb_Title, CBETITLELEN);
    b->descr = bounded(nb->nb_Descr, CBEDESCRLEN);
    b->flags = nb->nb_Flags;
    b->pri = nb->nb_Pri;
    b->port = nb->nb_Port;
    b->uniqueLock = lock;
    auto& brokers = detail::Brokers();
    // Inserts before the first broker of lower priority, so equals keep their order of creation: a
    // new 3 among 5, 3, 0 lands just before the 0.
    auto at = std::find_if(brokers.begin(), brokers.end(), [b](const CxObj* o) { return o->pri < b->pri; });
    brokers.insert(at, b);
    if (error) *error = CBERR_OK;
    return b;
}

CxObj* CxFilter(CONST_STRPTR description) {
    CxObj* f = newObject(CX_FILTER);
    if (description) {
        f->description = description;
        // Only a parsed description sets hasIX, and route() passes nothing to a filter without it.
        // The object is returned even on an error, so the caller still has to delete it.
        if (ParseIX(description, &f->ix) == 0) f->hasIX = true;
        else f->error |= COERR_BADFILTER;
    }
    return f;
}

CxObj* CxSender(exec::MsgPort* port, LONG id) {
    CxObj* s = newObject(CX_SEND);
    s->port = port;
    s->id = id;
    return s;
}

CxObj* CxTranslate(const intuition::InputEvent* replacement) {
    CxObj* t = newObject(CX_TRANSLATE);
    t->swallow = replacement == nullptr;
    if (replacement) t->replacement = *replacement;
    return t;
}

CxObj* HotKey(CONST_STRPTR description, exec::MsgPort* port, LONG id) {
    CxObj* filter = CxFilter(description);
    // The sender has to come before the translator: route() walks the list in order and stops at
    // the swallow, so the reverse order would never send a message.
    AttachCxObj(filter, CxSender(port, id));
    AttachCxObj(filter, CxTranslate(nullptr));
    return filter;
}

ULONG CxObjType(const CxObj* obj) { return obj ? obj->type : CX_INVALID; }

LONG CxObjError(const CxObj* obj) {
    if (!obj) return COERR_ISNULL;
    std::lock_guard guard(TreeLock());
    return obj->error;
}

void ClearCxObjError(CxObj* obj) {
    if (!obj) return;
    std::lock_guard guard(TreeLock());
    obj->error = 0;
}

void AttachCxObj(CxObj* head, CxObj* obj) {
    if (!head) {
        // The object is deleted with all that hangs on it, so the caller must not use it after
        // attaching to a null head.
        if (obj) DeleteCxObjAll(obj);
        return;
    }
    std::lock_guard guard(TreeLock());
    if (!obj) {
        head->error |= COERR_NULLATTACH;
        return;
    }
    // Brokers live only in the broker list. The error is noted on head, and obj remains as it was.
    if (obj->type == CX_BROKER) {
        head->error |= COERR_BADTYPE;
        return;
    }
    // Leaving the old list first keeps an object in one list at a time, so attaching it again
    // moves it to the end of the new one.
    detach(obj);
    obj->parent = head;
    head->children.push_back(obj);
    detail::UpdateHotKeyGrabs();
}

// The removed object is not deleted; it belongs to the caller again, along with its children.
void RemoveCxObj(CxObj* obj) {
    if (!obj || obj->type == CX_BROKER) return;
    std::lock_guard guard(TreeLock());
    detach(obj);
    detail::UpdateHotKeyGrabs();
}

LONG ActivateCxObj(CxObj* obj, LONG active) {
    if (!obj) return 0;
    std::lock_guard guard(TreeLock());
    LONG before = obj->active ? 1 : 0;
    obj->active = active != 0;
    detail::UpdateHotKeyGrabs();
    return before;
}

void DeleteCxObj(CxObj* obj) {
    if (!obj) return;
    std::lock_guard guard(TreeLock());
    // Objects attached to obj are not deleted but left without a parent, so the caller needs its
    // own pointers to free them.
    destroy(obj);
    detail::UpdateHotKeyGrabs();
}

void DeleteCxObjAll(CxObj* obj) {
    if (!obj) return;
    std::lock_guard guard(TreeLock());
    destroyAll(obj);
    detail::UpdateHotKeyGrabs();
}

BOOL BrokerCommand(CONST_STRPTR name, LONG command) {
    if (!name) return FALSE;
    std::lock_guard guard(TreeLock());
    CxObj* b = brokerNamed(name);
    if (!b || !b->port) return FALSE;
    bool showHide = command == CXCMD_APPEAR || command == CXCMD_DISAPPEAR;
    if (showHide && !(b->flags & COF_SHOW_HIDE)) return FALSE;
    // TRUE tells only that the message was sent; the broker's own state is not changed here, even
    // for CXCMD_DISABLE or CXCMD_KILL.
    detail::SendCxMessage(b->port, CXM_COMMAND, command, nullptr);
    return TRUE;
}

}  // namespace commodities
