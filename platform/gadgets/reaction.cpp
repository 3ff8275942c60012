/*
 * Holds the helpers the gadget classes share for publishing a class, announcing a value and
 * testing an object's class, and registers the whole set of classes.
 */
#include "platform/gadgets/reaction.h"

#include "platform/gadgets/allclasses.h"

namespace gadgets {

using namespace intuition;

Class* MakePublicClass(const char* name, const char* superName, Dispatcher dispatcher, ViewFactory factory) {
    Class* cl = MakeClass(name, superName, nullptr, sizeof(void*), 0);
    if (!cl) return nullptr;
    SetDispatcher(cl, dispatcher);
    // A class without a view, such as the requester, passes a null factory.
    if (factory) SetClassViewFactory(cl, factory);
    // Published last, when the dispatcher and factory are already in place.
    AddClass(cl);
    return cl;
}

void NotifyValue(Object* o, GadgetInfo* gi, Tag attr, LONG value) {
    NotifyAttrs(o, gi, 0, attr, value, GA_ID, reinterpret_cast<Gadget*>(o)->GadgetID, utility::TAG_END);
}

bool IsA(Object* o, Class* cl) {
    if (!o || !cl) return false;
    // Walks from the object's own class up through its superclasses, so an object of a subclass
    // matches too.
    for (Class* c = OCLASS(o); c; c = c->cl_Super) {
        if (c == cl) return true;
    }
    return false;
}

void InitGadgetClasses() {
    LayoutClass();
    PageClass();
    SpaceClass();
    ButtonClass();
    StringClass();
    IntegerClass();
    CheckBoxClass();
    RadioButtonClass();
    ChooserClass();
    ClickTabClass();
    ScrollerClass();
    SliderClass();
    SpeedBarClass();
    FuelGaugeClass();
    DateBrowserClass();
    ColorWheelClass();
    GradientSliderClass();
    TextEditorClass();
    RequesterClass();
    ARexxClass();
    BitMapClass();
    BevelClass();
    LabelClass();
    GlyphClass();
}

}  // namespace gadgets
