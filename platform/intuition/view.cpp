// Views: the link from an object to the Qt widget that shows it.
#include "platform/intuition/view.h"

#include <QWidget>

#include "platform/intuition/hostwidget.h"
#include "platform/intuition/object_internal.h"
#include "platform/intuition/screen_internal.h"
#include "platform/intuition/window.h"

namespace intuition {

GadgetView::GadgetView(Object* o, Window* win) : object_(o), window_(win) {
    detail::ObjectHeader* h = detail::Header(o);
    // The old view goes first: its destructor still finds itself in the header and clears both
    // fields, which are then filled for the new view.
    delete h->view;  // one view per object: a reopened window replaces the old one
    h->view = this;
    h->window = win;
}

GadgetView::~GadgetView() {
    detail::ObjectHeader* h = detail::Header(object_);
    // A view that is no longer the one in the header must not cut the link of its successor.
    if (h->view == this) {
        h->view = nullptr;
        h->window = nullptr;
    }
}

void GadgetView::activate() {
    if (QWidget* w = widget()) w->setFocus(Qt::OtherFocusReason);
}

GadgetInfo* GadgetView::gadgetInfo() {
    // Filled afresh in the view's own member, so the returned pointer lasts as long as the view
    // and its contents until the next call.
    info_ = GadgetInfo{};
    info_.gi_Window = window_;
    info_.gi_Screen = window_ ? window_->WScreen : nullptr;
    info_.gi_DrInfo = ScreenDrawInfo(info_.gi_Screen);
    if (info_.gi_DrInfo) {
        info_.gi_Pens.DetailPen = static_cast<UBYTE>(info_.gi_DrInfo->dri_Pens[DETAILPEN]);
        info_.gi_Pens.BlockPen = static_cast<UBYTE>(info_.gi_DrInfo->dri_Pens[BLOCKPEN]);
    }
    // Only a gadgetclass object can be read as a Gadget; for an image, gi_Domain keeps the value
    // of a fresh GadgetInfo.
    if (detail::IsSubclass(OCLASS(object_), detail::GadgetClass())) {
        const Gadget* g = gadget();
        info_.gi_Domain = IBox{0, 0, g->Width, g->Height};
    }
    info_.gi_Host = this;
    return &info_;
}

void SetClassViewFactory(Class* cl, ViewFactory factory) {
    if (cl) detail::HostOf(cl)->viewFactory = factory;
}

ViewFactory FindViewFactory(Class* cl) {
    for (; cl; cl = cl->cl_Super) {
        if (ViewFactory f = detail::HostOf(cl)->viewFactory) return f;
    }
    return nullptr;
}

GadgetView* ObjectView(Object* o) { return o ? detail::Header(o)->view : nullptr; }

GadgetView* CreateView(Object* o, Window* win, QWidget* parent) {
    if (!o) return nullptr;
    Class* cl = OCLASS(o);
    // A factory's answer is final: if it returns nullptr, the generic widget is not tried.
    if (ViewFactory f = FindViewFactory(cl)) return f(o, win, parent);
    if (detail::IsSubclass(cl, detail::GadgetClass()) || detail::IsSubclass(cl, detail::ImageClass())) {
        return CreateHostWidgetView(o, win, parent);
    }
    return nullptr;
}

}  // namespace intuition
