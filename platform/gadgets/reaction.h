// Shared ground of the gadget and image classes: attribute ranges and the
// class-making helpers. Every class keeps its C++ state behind one pointer in
// its instance slice, so the state can hold strings and containers.
#pragma once

#include "platform/intuition/boopsi.h"
#include "platform/intuition/gadgetclass.h"
#include "platform/intuition/view.h"

namespace gadgets {

using intuition::Class;
using intuition::Gadget;
using intuition::Image;
using intuition::Msg;
using intuition::Object;
using intuition::Window;
using utility::Tag;
using utility::TagItem;

// Attribute ranges. Each class has its own so that notifications between
// classes never mistake one attribute for another.
constexpr Tag REACTION_Dummy = utility::TAG_USER + 0x5000000;

// Node attributes of click-tab and speed-bar nodes share one range.
constexpr Tag NODE_Dummy = utility::TAG_USER + 0x10000;

// The state pointer kept in a class's instance slice.
template <class T>
T* DataOf(Class* cl, Object* o) {
    return *static_cast<T**>(intuition::INST_DATA(cl, o));
}
template <class T>
T* NewData(Class* cl, Object* o) {
    auto* d = new T;
    *static_cast<T**>(intuition::INST_DATA(cl, o)) = d;
    return d;
}
template <class T>
void FreeData(Class* cl, Object* o) {
    delete DataOf<T>(cl, o);
    *static_cast<T**>(intuition::INST_DATA(cl, o)) = nullptr;
}

// OM_NEW of a class whose state takes its first attributes with
// take(state, tags).
template <class T, class Take>
IPTR NewWithData(Class* cl, Object* o, Msg msg, Take&& take) {
    auto* obj = reinterpret_cast<Object*>(intuition::DoSuperMethodA(cl, o, msg));
    if (!obj) return 0;
    take(NewData<T>(cl, obj), reinterpret_cast<intuition::opSet*>(msg)->ops_AttrList);
    return reinterpret_cast<IPTR>(obj);
}

// OM_DISPOSE and methods a class leaves to its superclass.
template <class T>
IPTR DisposeWithData(Class* cl, Object* o, Msg msg) {
    FreeData<T>(cl, o);
    return intuition::DoSuperMethodA(cl, o, msg);
}

// Tells interconnected objects a new value of `attr`, with the gadget's ID.
void NotifyValue(Object* o, intuition::GadgetInfo* gi, Tag attr, LONG value);

// Makes and publishes a class whose slice is one state pointer.
Class* MakePublicClass(const char* name, const char* superName, intuition::Dispatcher dispatcher,
                       intuition::ViewFactory factory);

// Whether `o` is an object of `cl` or of a subclass.
bool IsA(Object* o, Class* cl);

// Registers every class of this library (each also registers itself on first use).
void InitGadgetClasses();

}  // namespace gadgets
