/*
 * Lets the user pick a number by moving a knob along a bar coloured from a list of pens. Mouse and
 * keyboard input both end in Move, which limits the value, stores it in the object's data,
 * repaints and notifies. A value set by the program goes through TakeAttrs instead, and the
 * dispatcher sends the notification. Painting reads the object's data directly, so the view keeps
 * no copy of the value, just whether a drag is going on.
 */
#include "platform/gadgets/gradientslider.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/gadgets/viewbase.h"

namespace gadgets {

using namespace intuition;

namespace gradientslider_class {
namespace {

struct GradData {
    LONG max = 0xFFFF;
    LONG current = 0;
    LONG skip = 1;
    LONG knobPixels = 6;
    bool vertical = false;
    std::vector<LONG> pens;
};
Class* gClass = nullptr;
GradData* Data(Object* o) { return DataOf<GradData>(gClass, o); }

// Replaces the whole list. A null array leaves it empty, and the bar is then painted in the plain
// base colour.
void TakePens(GradData* d, IPTR array) {
    d->pens.clear();
    const auto* pen = reinterpret_cast<const UWORD*>(array);
    for (; pen && *pen != GRAD_PEN_END; ++pen) d->pens.push_back(*pen);
}

IPTR TakeAttrs(GradData* d, const TagItem* tags, bool* valueSet) {
    IPTR n = 0;
    const TagItem* state = tags;
    while (const TagItem* t = utility::NextTagItem(&state)) {
        const auto v = static_cast<LONG>(t->ti_Data);
        ++n;
        switch (t->ti_Tag) {
        case GRAD_MaxVal: d->max = std::clamp<LONG>(v, 0, 0xFFFF); break;
        case GRAD_CurVal: d->current = v; if (valueSet) *valueSet = true; break;
        case GRAD_SkipVal: d->skip = std::max<LONG>(1, v); break;
        case GRAD_KnobPixels: d->knobPixels = std::max<LONG>(2, v); break;
        case GRAD_Vertical: d->vertical = v != 0; break;
        case GRAD_PenArray: TakePens(d, t->ti_Data); break;
        default: --n; break;
        }
    }
    // Limiting the value after the loop makes the order of the tags irrelevant: GRAD_CurVal 200
    // and GRAD_MaxVal 100 give 100 either way round. It also pulls an older value down when the
    // maximum shrinks.
    d->current = std::clamp<LONG>(d->current, 0, d->max);
    return n;
}

class GradView : public BoxView {
public:
    GradView(Object* o, Window* win, QWidget* parent) : BoxView(o, win, parent) {
        setFocusPolicy(Qt::StrongFocus);
        attributesChanged(nullptr);
    }
    QSize sizeHint() const override { return Data(object())->vertical ? QSize(18, 120) : QSize(120, 18); }
    QSize minimumSizeHint() const override { return Data(object())->vertical ? QSize(14, 40) : QSize(40, 14); }
    void attributesChanged(const TagItem*) override {
        setEnabled(!(gadget()->Flags & GFLG_DISABLED));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const GradData* d = Data(object());
        QPainter p(this);
        const QRectF box = rect().adjusted(1, 1, -1, -1);
        QLinearGradient gradient(box.topLeft(), d->vertical ? box.bottomLeft() : box.topRight());
        const size_t count = d->pens.size();
        // The pens are spread evenly from 0 to 1, so three of them sit at 0, 0.5 and 1. A single
        // pen is put at 0 here, which avoids dividing by zero, and again at 1 below, giving a
        // solid bar.
        for (size_t i = 0; i < count; ++i)
            gradient.setColorAt(count == 1 ? 0.0 : static_cast<double>(i) / static_cast<double>(count - 1),
                                PenColor(win(), d->pens[i]));
        if (count == 1) gradient.setColorAt(1.0, PenColor(win(), d->pens[0]));
        p.fillRect(box, count ? QBrush(gradient) : palette().brush(QPalette::Base));
        p.setPen(palette().color(QPalette::Dark));
        p.drawRect(box);
        const QRectF knob = Knob(box, *d);
        p.fillRect(knob, palette().brush(QPalette::Button));
        p.setPen(palette().color(QPalette::ButtonText));
        p.drawRect(knob);
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return;
        dragging_ = true;
        Follow(e->position(), OPUF_INTERIM);
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (dragging_) Follow(e->position(), OPUF_INTERIM);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        // Letting go of another button must not end the drag. The last position is sent with no
        // flags, as the final value, before gadget-up reports it; the code fits a UWORD because
        // the maximum is at most 0xFFFF.
        if (!dragging_ || e->button() != Qt::LeftButton) return;
        dragging_ = false;
        Follow(e->position(), 0);
        gadgetUp(static_cast<UWORD>(Data(object())->current));
    }
    void keyPressEvent(QKeyEvent* e) override {
        const GradData* d = Data(object());
        const bool less = e->key() == Qt::Key_Up || e->key() == Qt::Key_Left;
        const bool more = e->key() == Qt::Key_Down || e->key() == Qt::Key_Right;
        if (!less && !more) return BoxView::keyPressEvent(e);
        // Up and left lower the value in both orientations, matching a vertical knob that has 0 at
        // the top. Move stops at the ends, and a key press there still notifies and reports
        // gadget-up.
        Move(d->current + (less ? -d->skip : d->skip), 0);
        gadgetUp(static_cast<UWORD>(Data(object())->current));
    }

private:
    static QRectF Knob(const QRectF& box, const GradData& d) {
        // A maximum of 0 is allowed, so the division is guarded and the knob rests at the start.
        const double share = d.max ? static_cast<double>(d.current) / d.max : 0.0;
        const double k = d.knobPixels;
        if (d.vertical) return {box.left(), box.top() + share * (box.height() - k), box.width(), k};
        return {box.left() + share * (box.width() - k), box.top(), k, box.height()};
    }
    void Follow(QPointF at, ULONG flags) {
        const GradData* d = Data(object());
        // The inverse of Knob: the travel is the box, one pixel in from each side, less the knob,
        // and half a knob is taken off so that its middle follows the pointer. With width 108, a
        // 6-pixel knob and maximum 100, the travel is 100 and x 54 gives 54 - 1 - 3 = 50. A tiny
        // widget still gets a travel of 1, never zero.
        const double length = std::max(1.0, (d->vertical ? height() : width()) - 2.0 - d->knobPixels);
        const double along = (d->vertical ? at.y() : at.x()) - 1.0 - d->knobPixels / 2.0;
        Move(static_cast<LONG>(std::lround(along / length * d->max)), flags);
    }
    void Move(LONG value, ULONG flags) {
        GradData* d = Data(object());
        value = std::clamp<LONG>(value, 0, d->max);
        // Interim moves that change nothing are dropped, but a final one (flags 0) goes out even
        // with the same value, so that listeners learn the drag has ended.
        if (value == d->current && flags) return;
        d->current = value;
        update();
        notify(flags, GRAD_CurVal, d->current);
    }
    bool dragging_ = false;
};

IPTR Dispatch(Class* cl, Object* o, Msg msg) {
    switch (msg->MethodID) {
    case OM_NEW:
        return NewWithData<GradData>(cl, o, msg, [](GradData* d, const TagItem* tags) { TakeAttrs(d, tags, nullptr); });
    case OM_SET:
    case OM_UPDATE: {
        auto* m = reinterpret_cast<opSet*>(msg);
        bool valueSet = false;
        IPTR r = DoSuperMethodA(cl, o, msg) + TakeAttrs(Data(o), m->ops_AttrList, &valueSet);
        // Sent after TakeAttrs has finished, so listeners get the limited value. Creation passes
        // nullptr for valueSet and so sends nothing.
        if (valueSet)
            NotifyAttrs(o, m->ops_GInfo, 0, GRAD_CurVal, Data(o)->current, GA_ID, reinterpret_cast<Gadget*>(o)->GadgetID,
                        utility::TAG_END);
        return r;
    }
    case OM_GET: {
        auto* m = reinterpret_cast<opGet*>(msg);
        const GradData* d = Data(o);
        switch (m->opg_AttrID) {
        case GRAD_CurVal: *m->opg_Storage = static_cast<IPTR>(d->current); return TRUE;
        case GRAD_MaxVal: *m->opg_Storage = static_cast<IPTR>(d->max); return TRUE;
        }
        return DoSuperMethodA(cl, o, msg);
    }
    case OM_DISPOSE: return DisposeWithData<GradData>(cl, o, msg);
    default: return DoSuperMethodA(cl, o, msg);
    }
}

GadgetView* MakeView(Object* o, Window* win, QWidget* parent) { return new GradView(o, win, parent); }

}  // namespace
}  // namespace gradientslider_class

Class* GradientSliderClass() {
    using namespace gradientslider_class;
    static Class* cl = gClass = MakePublicClass("gradientslider.gadget", "gadgetclass", &Dispatch, &MakeView);
    return cl;
}

}  // namespace gadgets
