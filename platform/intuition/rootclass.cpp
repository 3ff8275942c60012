// rootclass: allocation, disposal and list membership of every object.
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <unordered_map>

#include "platform/intuition/object_internal.h"

namespace intuition::detail {

namespace {

// Guards the live table, the serial counter and the classes' object counts together.
std::mutex& CountLock() {
    static std::mutex m;
    return m;
}

std::unordered_map<const Object*, uint64_t>& Live() {
    static std::unordered_map<const Object*, uint64_t> live;
    return live;
}
// Starts at 1, so the 0 of a fresh header matches no object's serial.
uint64_t gNextSerial = 1;

// One zeroed block holds the header and then the instance data of the whole class chain; callers
// get the address just past the header. With cl_InstOffset 32 and cl_InstSize 8, 40 bytes follow
// the header.
Object* Allocate(Class* trueClass) {
    size_t instEnd = trueClass->cl_InstOffset + trueClass->cl_InstSize;
    size_t size = sizeof(ObjectHeader) + instEnd;
    void* mem = std::calloc(1, size);
    if (!mem) return nullptr;
    auto* h = new (mem) ObjectHeader();
    h->cls = trueClass;
    h->size = size;
    std::lock_guard<std::mutex> lock(CountLock());
    // An object counts for its own class and for every superclass.
    for (Class* c = trueClass; c; c = c->cl_Super) ++c->cl_ObjectCount;
    h->serial = gNextSerial++;
    Live()[FromHeader(h)] = h->serial;
    return FromHeader(h);
}

void Free(Object* o) {
    ObjectHeader* h = Header(o);
    delete h->view;  // a view outliving its object would show freed data
    {
        std::lock_guard<std::mutex> lock(CountLock());
        for (Class* c = h->cls; c; c = c->cl_Super) --c->cl_ObjectCount;
        // Must come before the memory is freed: a new object could get the same address, and a
        // late erase would remove its entry.
        Live().erase(o);
    }
    h->~ObjectHeader();
    std::free(h);
}

// exec list operations on the header-sentinel list layout.
void AddTailToList(exec::List* list, exec::MinNode* node) {
    // The list's tail fields are viewed as a node, so appending to an empty list needs no special
    // case.
    auto* tailSentinel = reinterpret_cast<exec::MinNode*>(&list->lh_Tail);
    auto* last = reinterpret_cast<exec::MinNode*>(list->lh_TailPred);
    node->mln_Succ = tailSentinel;
    node->mln_Pred = last;
    last->mln_Succ = node;
    list->lh_TailPred = reinterpret_cast<exec::Node*>(node);
}

void RemoveFromList(exec::MinNode* node) {
    // Null links mean the node is in no list; clearing them below makes a second OM_REMOVE
    // harmless.
    if (!node->mln_Succ || !node->mln_Pred) return;
    node->mln_Pred->mln_Succ = node->mln_Succ;
    node->mln_Succ->mln_Pred = node->mln_Pred;
    node->mln_Succ = node->mln_Pred = nullptr;
}

IPTR RootDispatcher(Class* /*cl*/, Object* o, Msg msg) {
    switch (msg->MethodID) {
    case OM_NEW:
        // For OM_NEW there is no object yet: o carries the class to create.
        return reinterpret_cast<IPTR>(Allocate(reinterpret_cast<Class*>(o)));
    case OM_DISPOSE:
        Free(o);
        return 0;
    case OM_ADDTAIL:
        AddTailToList(reinterpret_cast<opAddTail*>(msg)->opat_List, &Header(o)->node);
        return TRUE;
    case OM_REMOVE:
        RemoveFromList(&Header(o)->node);
        return TRUE;
    default:
        return 0;
    }
}

}  // namespace

// Looks up the address without reading through it, so o may already be freed. The serial rejects a
// newer object at the same address.
bool IsLive(const Object* o, uint64_t serial) {
    std::lock_guard<std::mutex> lock(CountLock());
    auto it = Live().find(o);
    return it != Live().end() && it->second == serial;
}

bool IsObject(const void* p) {
    std::lock_guard<std::mutex> lock(CountLock());
    return Live().count(static_cast<const Object*>(p)) != 0;
}

// Reads the header, so take the serial while the object still exists.
uint64_t SerialOf(const Object* o) { return Header(o)->serial; }

Class* RootClass() {
    static Class* cl = [] {
        Class* c = MakeClass("rootclass", nullptr, nullptr, 0, 0);
        // Set before AddClass, so the class is never listed without its dispatcher.
        SetDispatcher(c, &RootDispatcher);
        AddClass(c);
        return c;
    }();
    return cl;
}

}  // namespace intuition::detail
