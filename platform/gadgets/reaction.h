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

// Makes and publishes a class whose slice is one state pointer.
Class* MakePublicClass(const char* name, const char* superName, intuition::Dispatcher dispatcher,
                       intuition::ViewFactory factory);

// Whether `o` is an object of `cl` or of a subclass.
bool IsA(Object* o, Class* cl);

// Registers every class of this library (each also registers itself on first use).
void InitGadgetClasses();

}  // namespace gadgets
