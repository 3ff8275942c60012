/*
 * Keeps a scroll position for each object and shows it as a Qt scroll bar. TakeAttrs() writes the
 * tags of OM_NEW, OM_SET and OM_UPDATE into ScrollerData, and attributesChanged() copies that
 * state into the bar with its signals held back. In the other direction the user's moves reach
 * moved(), which stores the position and sends it on. Both directions meet in ScrollerData::top.
 * ScrollerClass() has to run first, since it sets the gClass through which Data() finds the state.
 */
#include "platform/gadgets/scroller.h"

#include <QScrollBar>
#include <algorithm>

#include "platform/gadgets/viewbase.h"

namespace gadgets {

using namespace intuition;

namespace scroller_class {
namespace {

struct ScrollerData {
    LONG top = 0;
    LONG visible = 1;
    LONG total = 1;
    IPTR orientation = SORIENT_VERT;
    bool arrows = true;
    LONG delta = 1;
};
Class* gClass = nullptr;
ScrollerData* Data(Object* o) { return DataOf<ScrollerData>(gClass, o); }

// Holds top between 0 and the last position that still fills the view: total 100 and visible 30
// allow 0 to 70. When everything fits, the upper bound is 0 rather than negative, as std::clamp
// needs its bounds in order.
void Clamp(ScrollerData* d) {
    d->top = std::clamp<LONG>(d->top, 0, std::max<LONG>(0, d->total - d->visible));
}

IPTR TakeAttrs(ScrollerData* d, const TagItem* tags, bool* topSet) {
    IPTR n = 0;
    const TagItem* state = tags;
    while (const TagItem* t = utility::NextTagItem(&state)) {
        LONG v = static_cast<LONG>(t->ti_Data);
        ++n;
        switch (t->ti_Tag) {
        case SCROLLER_Top: d->top = v; if (topSet) *topSet = true; break;
        case SCROLLER_Visible: d->visible = std::max<LONG>(v, 0); break;
        case SCROLLER_Total: d->total = std::max<LONG>(v, 0); break;
        case SCROLLER_Orientation: d->orientation = t->ti_Data; break;
        case SCROLLER_Arrows: d->arrows = v != 0; break;
        case SCROLLER_ArrowDelta: d->delta = std::max<LONG>(v, 1); break;
        default: --n; break;
        }
    }
    // Clamped once after the whole list, so SCROLLER_Top may stand before the Total and Visible it
    // belongs to.
    Clamp(d);
    return n;
}

class ScrollerView : public BoxView {
public:
    ScrollerView(Object* o, Window* win, QWidget* parent) : BoxView(o, win, parent) {
        bar_ = new QScrollBar(this);
        FillWith(this, bar_);
        QObject::connect(bar_, &QScrollBar::valueChanged, bar_, [this](int v) { moved(v); });
        QObject::connect(bar_, &QScrollBar::sliderReleased, bar_, [this] { released(); });
        attributesChanged(nullptr);
    }

    void attributesChanged(const TagItem*) override {
        ScrollerData* d = Data(object());
        setEnabled(!(gadget()->Flags & GFLG_DISABLED));
        // Without the blocker setRange() and setValue() could emit valueChanged, and moved() would
        // report a program's change as the user's.
        QSignalBlocker block(bar_);
        bar_->setOrientation(d->orientation == SORIENT_HORIZ ? Qt::Horizontal : Qt::Vertical);
        bar_->setRange(0, std::max<LONG>(0, d->total - d->visible));
        bar_->setPageStep(std::max<LONG>(1, d->visible));
        bar_->setSingleStep(d->delta);
        bar_->setValue(d->top);
        updateGeometry();
    }

private:
    void moved(int v) {
        ScrollerData* d = Data(object());
        d->top = v;
        // While the slider is held each step is interim; a move by key, wheel or arrow is final
        // and gets its gadget-up at once.
        bool dragging = bar_->isSliderDown();
        notify(dragging ? OPUF_INTERIM : 0, SCROLLER_Top, d->top);
        if (!dragging) gadgetUp(static_cast<UWORD>(d->top));
    }
    // Ends a drag: its moves went out as interim and without a gadget-up, so the position is sent
    // once more as final.
    void released() {
        ScrollerData* d = Data(object());
        notify(0, SCROLLER_Top, d->top);
        gadgetUp(static_cast<UWORD>(d->top));
    }

    QScrollBar* bar_;
};

IPTR Dispatch(Class* cl, Object* o, Msg msg) {
    switch (msg->MethodID) {
    case OM_NEW:
        return NewWithData<ScrollerData>(cl, o, msg,
                                         [](ScrollerData* d, const TagItem* tags) { TakeAttrs(d, tags, nullptr); });
    case OM_SET:
    case OM_UPDATE: {
        auto* m = reinterpret_cast<opSet*>(msg);
        bool top = false;
        IPTR r = DoSuperMethodA(cl, o, msg) + TakeAttrs(Data(o), m->ops_AttrList, &top);
        // Sent when the list named SCROLLER_Top, with the clamped value rather than the one asked
        // for.
        if (top) NotifyAttrs(o, m->ops_GInfo, 0, SCROLLER_Top, Data(o)->top, GA_ID,
                             reinterpret_cast<Gadget*>(o)->GadgetID, utility::TAG_END);
        return r;
    }
    case OM_GET: {
        auto* m = reinterpret_cast<opGet*>(msg);
        ScrollerData* d = Data(o);
        switch (m->opg_AttrID) {
        case SCROLLER_Top: *m->opg_Storage = static_cast<IPTR>(d->top); return TRUE;
        case SCROLLER_Visible: *m->opg_Storage = static_cast<IPTR>(d->visible); return TRUE;
        case SCROLLER_Total: *m->opg_Storage = static_cast<IPTR>(d->total); return TRUE;
        case SCROLLER_Orientation: *m->opg_Storage = d->orientation; return TRUE;
        }
        return DoSuperMethodA(cl, o, msg);
    }
    case OM_DISPOSE:
        return DisposeWithData<ScrollerData>(cl, o, msg);
    default:
        return DoSuperMethodA(cl, o, msg);
    }
}

GadgetView* MakeView(Object* o, Window* win, QWidget* parent) { return new ScrollerView(o, win, parent); }

}  // namespace
}  // namespace scroller_class

Class* ScrollerClass() {
    using namespace scroller_class;
    static Class* cl = gClass = MakePublicClass("scroller.gadget", "gadgetclass", &Dispatch, &MakeView);
    return cl;
}

}  // namespace gadgets
