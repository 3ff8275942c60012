// The hidden header in front of every object, and class host state.
#pragma once

#include <string>

#include "platform/intuition/boopsi.h"
#include "platform/intuition/view.h"

namespace intuition::detail {

struct alignas(16) ObjectHeader {
    exec::MinNode node;           // OM_ADDTAIL / OM_REMOVE
    Class* cls = nullptr;         // the true class
    size_t size = 0;              // whole allocation
    GadgetView* view = nullptr;   // the live view, while shown
    Window* window = nullptr;     // the window the object is shown in
    uint64_t serial = 0;          // tells this object from a later one at the same address
};

// Whether the object made with `serial` still exists (for work queued from
// other threads, which may arrive after the object was disposed).
bool IsLive(const Object* o, uint64_t serial);
uint64_t SerialOf(const Object* o);
// Whether p is an object that exists now (any class).
bool IsObject(const void* p);

inline ObjectHeader* Header(const void* o) {
    return reinterpret_cast<ObjectHeader*>(const_cast<UBYTE*>(static_cast<const UBYTE*>(o)) - sizeof(ObjectHeader));
}
inline Object* FromHeader(ObjectHeader* h) {
    return reinterpret_cast<Object*>(reinterpret_cast<UBYTE*>(h) + sizeof(ObjectHeader));
}

struct ClassHost {
    std::string name;
    ViewFactory viewFactory = nullptr;
    Dispatcher dispatcher = nullptr;
};
ClassHost* HostOf(Class* cl);

// Calls the class's dispatcher.
IPTR CallDispatcher(Class* cl, Object* o, Msg msg);

// The built-in classes.
Class* RootClass();
Class* ImageClass();
Class* GadgetClass();
Class* IcClass();
// Whether `cl` is `base` or one of its subclasses.
bool IsSubclass(Class* cl, Class* base);

}  // namespace intuition::detail
