/*
 * A number field built on QSpinBox, kept in step with the object's data in both directions. What
 * the user types or steps arrives through valueChanged, is stored and is notified at once;
 * gadget-up follows when the edit is finished or a step is done. What the program sets is stored
 * by TakeAttrs, announced by the dispatcher, and copied into the widget by attributesChanged with
 * the widget's signals blocked, so that it does not come back as user input.
 */
#include "platform/gadgets/integer.h"

#include <QLineEdit>
#include <QSpinBox>
#include <algorithm>
#include <functional>

#include "platform/gadgets/viewbase.h"

namespace gadgets {

using namespace intuition;

namespace integer_class {
namespace {

struct IntegerData {
    LONG number = 0;
    LONG minimum = -0x7FFFFFFF;
    LONG maximum = 0x7FFFFFFF;
    LONG maxChars = 10;
    LONG minVisible = 0;
    LONG step = 1;
    bool arrows = false;
    bool readOnly = false;
};
Class* gClass = nullptr;
IntegerData* Data(Object* o) { return DataOf<IntegerData>(gClass, o); }

IPTR TakeAttrs(IntegerData* d, const TagItem* tags, bool* numberSet) {
    IPTR n = 0;
    const TagItem* state = tags;
    while (const TagItem* t = utility::NextTagItem(&state)) {
        LONG v = static_cast<LONG>(t->ti_Data);
        ++n;
        switch (t->ti_Tag) {
        case INTEGER_Number: d->number = v; if (numberSet) *numberSet = true; break;
        case INTEGER_MaxChars: d->maxChars = v; break;
        case INTEGER_Minimum: d->minimum = v; break;
        case INTEGER_Maximum: d->maximum = v; break;
        case INTEGER_Arrows: d->arrows = v != 0; break;
        case INTEGER_MinVisible: d->minVisible = v; break;
        case INTEGER_SkipVal: d->step = std::max<LONG>(v, 1); break;
        case GA_ReadOnly: d->readOnly = v != 0; break;
        default: --n; break;
        }
    }
    // Done after the loop so that the order of number and limits in the tag list does not matter:
    // Number 50 with Maximum 20 gives 20. Crossed limits leave the number alone, since std::clamp
    // is undefined for them.
    if (d->minimum <= d->maximum) d->number = std::clamp(d->number, d->minimum, d->maximum);
    return n;
}

class SpinBox : public QSpinBox {
public:
    using QSpinBox::QSpinBox;
    std::function<void()> stepped;
    QLineEdit* edit() const { return lineEdit(); }
    // The base class steps first and emits valueChanged on the way, so the object already holds
    // the new number when stepped reports gadget-up.
    void stepBy(int steps) override {
        QSpinBox::stepBy(steps);
        if (stepped) stepped();
    }
};

class IntegerView : public BoxView {
public:
    IntegerView(Object* o, Window* win, QWidget* parent) : BoxView(o, win, parent) {
        spin_ = new SpinBox(this);
        FillWith(this, spin_);
        setFocusProxy(spin_);
        QObject::connect(spin_, &QSpinBox::valueChanged, spin_, [this](int v) { changed(v); });
        QObject::connect(spin_, &QSpinBox::editingFinished, spin_, [this] {
            // Qt emits editingFinished for Return and for loss of focus. Return, with the focus
            // still here, always reports gadget-up; leaving the field does so only if the number
            // has changed since the last such report.
            if (spin_->hasFocus() || !reported_) gadgetUp(0);
            reported_ = true;
        });
        spin_->stepped = [this] { gadgetUp(0); };
        attributesChanged(nullptr);
    }

    void attributesChanged(const TagItem*) override {
        IntegerData* d = Data(object());
        setEnabled(!(gadget()->Flags & GFLG_DISABLED));
        // Both setRange and setValue can change the value and emit valueChanged, which would reach
        // changed() and notify. The range must come before the value, because the spin box forces
        // a value into the range it has at that moment.
        QSignalBlocker block(spin_);
        spin_->setRange(d->minimum, std::max(d->minimum, d->maximum));
        spin_->setSingleStep(d->step);
        spin_->setValue(d->number);
        spin_->setReadOnly(d->readOnly);
        spin_->setButtonSymbols(d->arrows && !d->readOnly ? QAbstractSpinBox::UpDownArrows : QAbstractSpinBox::NoButtons);
        // A minus sign needs a place of its own when negative numbers are allowed. The defaults
        // give 10 + 1 = 11, just enough for -2147483647.
        spin_->edit()->setMaxLength(std::max<LONG>(d->maxChars, 1) + (d->minimum < 0 ? 1 : 0));
        if (d->minVisible > 0) {
            spin_->setMinimumWidth(spin_->fontMetrics().averageCharWidth() * static_cast<int>(d->minVisible) + 12 +
                                   (d->arrows ? 16 : 0));
        }
    }

    void activate() override {
        spin_->setFocus(Qt::OtherFocusReason);
        spin_->selectAll();
    }

private:
    // With Qt's default keyboard tracking this runs while the user is still typing, so listeners
    // also see the numbers in between. The number is stored before notifying, so a listener that
    // asks for it gets the new one.
    void changed(int v) {
        Data(object())->number = v;
        reported_ = false;
        notify(0, INTEGER_Number, static_cast<LONG>(v));
    }

    SpinBox* spin_;
    bool reported_ = true;
};

IPTR Dispatch(Class* cl, Object* o, Msg msg) {
    switch (msg->MethodID) {
    case OM_NEW:
        return NewWithData<IntegerData>(cl, o, msg,
                                        [](IntegerData* d, const TagItem* tags) { TakeAttrs(d, tags, nullptr); });
    case OM_SET:
    case OM_UPDATE: {
        auto* m = reinterpret_cast<opSet*>(msg);
        bool numberSet = false;
        IPTR r = DoSuperMethodA(cl, o, msg) + TakeAttrs(Data(o), m->ops_AttrList, &numberSet);
        // A number set by the program reaches interconnected objects.
        if (numberSet) NotifyAttrs(o, m->ops_GInfo, 0, INTEGER_Number, Data(o)->number, GA_ID,
                                   reinterpret_cast<Gadget*>(o)->GadgetID, utility::TAG_END);
        return r;
    }
    case OM_GET: {
        auto* m = reinterpret_cast<opGet*>(msg);
        IntegerData* d = Data(o);
        switch (m->opg_AttrID) {
        case INTEGER_Number: *m->opg_Storage = static_cast<IPTR>(static_cast<SIPTR>(d->number)); return TRUE;
        case INTEGER_Minimum: *m->opg_Storage = static_cast<IPTR>(static_cast<SIPTR>(d->minimum)); return TRUE;
        case INTEGER_Maximum: *m->opg_Storage = static_cast<IPTR>(static_cast<SIPTR>(d->maximum)); return TRUE;
        case INTEGER_MaxChars: *m->opg_Storage = static_cast<IPTR>(d->maxChars); return TRUE;
        }
        return DoSuperMethodA(cl, o, msg);
    }
    case OM_DISPOSE:
        return DisposeWithData<IntegerData>(cl, o, msg);
    default:
        return DoSuperMethodA(cl, o, msg);
    }
}

GadgetView* MakeView(Object* o, Window* win, QWidget* parent) { return new IntegerView(o, win, parent); }

}  // namespace
}  // namespace integer_class

Class* IntegerClass() {
    using namespace integer_class;
    static Class* cl = gClass = MakePublicClass("integer.gadget", "gadgetclass", &Dispatch, &MakeView);
    return cl;
}

}  // namespace gadgets
