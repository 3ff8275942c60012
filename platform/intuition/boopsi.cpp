// Classes, the public class list, and object creation and dispatch.
#include <map>
#include <mutex>

#include "platform/intuition/mainthread.h"
#include "platform/intuition/object_internal.h"
#include "platform/intuition/tags_internal.h"
#include "platform/intuition/windowclass.h"

namespace intuition {

using detail::ClassHost;
using detail::Header;

namespace {

// Guards the public class map, the CLF_INLIST flag and the subclass counts. The mutex is not
// recursive, so no function here may call another one that locks it while holding it.
std::mutex& ClassListLock() {
    static std::mutex m;
    return m;
}
// Public classes by name (names are case-sensitive, as class ids are).
std::map<std::string, Class*>& PublicClasses() {
    static std::map<std::string, Class*> m;
    return m;
}

// The cast from hook to class holds only while cl_Dispatcher is the first member of IClass.
IPTR Trampoline(utility::Hook* hook, APTR object, APTR message) {
    Class* cl = reinterpret_cast<Class*>(hook);
    return detail::HostOf(cl)->dispatcher(cl, static_cast<Object*>(object), static_cast<Msg>(message));
}

constexpr ULONG kAlign = 16;
// Rounds up to a multiple of kAlign, which must be a power of two for the mask to work: 20 becomes
// 35 & ~15 = 32.
ULONG AlignUp(ULONG n) { return (n + kAlign - 1) & ~(kAlign - 1); }

}  // namespace

namespace detail {

ClassHost* HostOf(Class* cl) { return static_cast<ClassHost*>(cl->cl_HostState); }

IPTR CallDispatcher(Class* cl, Object* o, Msg msg) {
    if (!cl || !cl->cl_Dispatcher.h_Entry) return 0;
    return cl->cl_Dispatcher.h_Entry(&cl->cl_Dispatcher, o, msg);
}

// A class counts as a subclass of itself; a null cl gives false.
bool IsSubclass(Class* cl, Class* base) {
    for (; cl; cl = cl->cl_Super) {
        if (cl == base) return true;
    }
    return false;
}

}  // namespace detail

Class* OCLASS(const void* o) { return o ? Header(o)->cls : nullptr; }

Class* FindClass(ClassID classID) {
    if (!classID) return nullptr;
    // The built-in classes register themselves on first use.
    detail::GadgetClass();
    detail::ImageClass();
    detail::IcClass();
    WindowClass();
    std::lock_guard<std::mutex> lock(ClassListLock());
    auto it = PublicClasses().find(classID);
    return it == PublicClasses().end() ? nullptr : it->second;
}

// When superID is given, superPtr is ignored, even if the name is not found. Only "rootclass",
// with neither superclass argument, may be made without a superclass.
Class* MakeClass(ClassID classID, ClassID superID, Class* superPtr, ULONG instSize, ULONG /*flags*/) {
    Class* super = superID ? FindClass(superID) : superPtr;
    if (!super && !(superID == nullptr && superPtr == nullptr && classID && std::string(classID) == "rootclass")) {
        return nullptr;
    }
    auto* cl = new Class();
    auto* host = new ClassHost();
    if (classID) host->name = classID;
    cl->cl_HostState = host;
    // Points into the host's own copy of the name, so the caller's string need not outlive the
    // call, and cl_ID is valid until FreeClass deletes the host.
    cl->cl_ID = classID ? host->name.c_str() : nullptr;
    cl->cl_Super = super;
    // The slice starts after the superclass's slice, rounded up: a superclass at offset 16 with
    // size 20 ends at 36, so this one starts at 48.
    cl->cl_InstOffset = static_cast<UWORD>(super ? AlignUp(super->cl_InstOffset + super->cl_InstSize) : 0);
    cl->cl_InstSize = static_cast<UWORD>(instSize);
    if (super) {
        std::lock_guard<std::mutex> lock(ClassListLock());
        ++super->cl_SubclassCount;
    }
    return cl;
}

// The typed function is kept in the host state and h_Entry is pointed at Trampoline, which looks
// it up on each call.
void SetDispatcher(Class* cl, Dispatcher dispatcher) {
    detail::HostOf(cl)->dispatcher = dispatcher;
    cl->cl_Dispatcher.h_Entry = &Trampoline;
}

void AddClass(Class* cl) {
    if (!cl || !cl->cl_ID) return;
    std::lock_guard<std::mutex> lock(ClassListLock());
    // A class added under a name already in use replaces the earlier entry.
    PublicClasses()[cl->cl_ID] = cl;
    cl->cl_Flags |= CLF_INLIST;
}

void RemoveClass(Class* cl) {
    if (!cl || !(cl->cl_Flags & CLF_INLIST)) return;
    std::lock_guard<std::mutex> lock(ClassListLock());
    auto it = PublicClasses().find(cl->cl_ID);
    // The pointer is compared as well as the name, so removing a class whose entry was replaced
    // does not take out its successor.
    if (it != PublicClasses().end() && it->second == cl) PublicClasses().erase(it);
    cl->cl_Flags &= ~CLF_INLIST;
}

BOOL FreeClass(Class* cl) {
    if (!cl) return FALSE;
    {
        // The lock is released at the end of this block because RemoveClass takes it again.
        std::lock_guard<std::mutex> lock(ClassListLock());
        if (cl->cl_ObjectCount || cl->cl_SubclassCount) return FALSE;
    }
    // Must come before the deletes, since the lookup uses cl_ID, whose text lives in the host
    // state.
    RemoveClass(cl);
    if (cl->cl_Super) {
        std::lock_guard<std::mutex> lock(ClassListLock());
        --cl->cl_Super->cl_SubclassCount;
    }
    delete detail::HostOf(cl);
    delete cl;
    return TRUE;
}

Object* NewObjectA(Class* cl, ClassID classID, const TagItem* tags) {
    if (!cl) cl = FindClass(classID);
    if (!cl) return nullptr;
    opSet msg{OM_NEW, const_cast<TagItem*>(tags), nullptr};
    // OM_NEW travels with the true class in the object slot; rootclass
    // allocates the object for it.
    return reinterpret_cast<Object*>(
        detail::CallDispatcher(cl, reinterpret_cast<Object*>(cl), reinterpret_cast<Msg>(&msg)));
}

void DisposeObject(Object* o) {
    if (!o) return;
    // OM_DISPOSE has no arguments, so a single word holding the method id is the whole message.
    IPTR m = OM_DISPOSE;
    DoMethodA(o, reinterpret_cast<Msg>(&m));
}

IPTR DoMethodA(Object* o, Msg msg) {
    if (!o || !msg) return 0;
    return detail::CallDispatcher(OCLASS(o), o, msg);
}

// Here cl is the class whose dispatcher is running, not OCLASS(o). For an object of class C
// derived from B, passing C from within B's dispatcher would call B again without end.
IPTR DoSuperMethodA(Class* cl, Object* o, Msg msg) {
    if (!cl || !o || !msg) return 0;
    return detail::CallDispatcher(cl->cl_Super, o, msg);
}

IPTR CoerceMethodA(Class* cl, Object* o, Msg msg) {
    if (!cl || !o || !msg) return 0;
    return detail::CallDispatcher(cl, o, msg);
}

namespace {

// OM_SET on the main thread (without a GadgetInfo: SetAttrs never draws),
// then a shown object's view brought in step.
ULONG ApplySet(Object* o, const TagItem* tags) {
    opSet msg{OM_SET, const_cast<TagItem*>(tags), nullptr};
    ULONG r = static_cast<ULONG>(DoMethodA(o, reinterpret_cast<Msg>(&msg)));
    if (GadgetView* view = ObjectView(o)) view->attributesChanged(tags);
    return r;
}

}  // namespace

// Off the main thread the change is queued and 0 is returned, whatever OM_SET later answers. The
// tags are copied because the caller's list may be gone by then, and the serial tells this object
// from a newer one at the same address.
ULONG SetAttrsA(Object* o, const TagItem* tags) {
    if (!o) return 0;
    if (OnMainThread()) return ApplySet(o, tags);
    auto copy = detail::CopyTags(tags);
    uint64_t serial = detail::SerialOf(o);
    RunOnMainThread([o, serial, copy = std::move(copy)] {
        if (detail::IsLive(o, serial)) ApplySet(o, copy.data());  // disposed meanwhile: dropped
    });
    return 0;
}

// Unlike SetAttrsA, this dispatches on the calling thread and returns the dispatcher's own result.
ULONG GetAttr(ULONG attrID, Object* o, IPTR* storage) {
    if (!o || !storage) return 0;
    opGet msg{OM_GET, attrID, storage};
    return static_cast<ULONG>(DoMethodA(o, reinterpret_cast<Msg>(&msg)));
}

exec::MinNode* ObjectNode(Object* o) { return o ? &Header(o)->node : nullptr; }

// Inverse of ObjectNode; the cast requires node to sit at the very start of ObjectHeader.
Object* NodeObject(exec::MinNode* n) {
    return n ? detail::FromHeader(reinterpret_cast<detail::ObjectHeader*>(n)) : nullptr;
}

}  // namespace intuition
