// Objects are data; Qt widgets are views of them.
//
// A class that shows itself with its own Qt widget registers a view factory.
// When a window opens, the host asks each gadget's class chain for a factory
// and makes one view per gadget; a class without one (a gadgetclass or
// imageclass subclass that draws itself) is shown by the generic host widget
// (hostwidget.h), which routes paint, size and input to its methods.
#pragma once

#include "platform/intuition/gadgetclass.h"

class QWidget;

namespace intuition {

class GadgetView {
public:
    GadgetView(Object* o, Window* win);
    virtual ~GadgetView();
    GadgetView(const GadgetView&) = delete;
    GadgetView& operator=(const GadgetView&) = delete;

    Object* object() const { return object_; }
    Gadget* gadget() const { return reinterpret_cast<Gadget*>(object_); }
    Window* window() const { return window_; }

    virtual QWidget* widget() = 0;
    // The program changed these attributes (already stored in the object by
    // OM_SET/OM_UPDATE): bring the widget in step. Called on the main thread.
    virtual void attributesChanged(const TagItem* tags) = 0;
    // A RastPort over the widget for classes that draw themselves (nullptr
    // when the widget draws itself); released through releaseRastPort.
    virtual graphics::RastPort* obtainRastPort() { return nullptr; }
    virtual void releaseRastPort(graphics::RastPort*) {}
    // The program made the gadget active (ActivateGadget): by default the
    // widget takes the keyboard focus.
    virtual void activate();
    // The GadgetInfo to pass to the object's methods.
    GadgetInfo* gadgetInfo();

private:
    Object* object_;
    Window* window_;
    GadgetInfo info_;
};

using ViewFactory = GadgetView* (*)(Object* o, Window* win, QWidget* parent);
// Registers how objects of `cl` (and of its subclasses without their own) are shown.
void SetClassViewFactory(Class* cl, ViewFactory factory);
// The nearest factory up the class chain, or nullptr.
ViewFactory FindViewFactory(Class* cl);
// The object's live view, or nullptr when it is not shown.
GadgetView* ObjectView(Object* o);
// Makes the view of an object for an opening window: its class's factory, else
// the generic host widget for gadgetclass/imageclass subclasses.
GadgetView* CreateView(Object* o, Window* win, QWidget* parent);

}  // namespace intuition
