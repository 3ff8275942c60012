/*
 * Implements a labelled check box over gadgetclass, shown by a QCheckBox. The checked state has
 * one home, the GFLG_SELECTED bit in the gadget's Flags: attributes and user clicks both write it
 * through SetChecked, and the view and OM_GET read it from there. CheckBoxData holds just the
 * label settings.
 */
#include "platform/gadgets/checkbox.h"

#include <QCheckBox>

#include "platform/gadgets/viewbase.h"

namespace gadgets {

using namespace intuition;

namespace checkbox_class {
namespace {

// The strings are the program's own pointers, neither copied nor freed here, so they must outlive
// their use by the gadget.
struct CheckBoxData {
    const char* text = nullptr;
    const char* hint = nullptr;
    bool underscore = true;
};
Class* gClass = nullptr;
CheckBoxData* Data(Object* o) { return DataOf<CheckBoxData>(gClass, o); }

// Changes the one bit and keeps the other flags, such as the disabled one.
void SetChecked(Object* o, bool on) {
    Gadget* g = reinterpret_cast<Gadget*>(o);
    g->Flags = on ? (g->Flags | GFLG_SELECTED) : (g->Flags & ~GFLG_SELECTED);
}

// Takes the object as well as its data because CHECKBOX_Checked is stored in the gadget's Flags.
// The pen and text place tags are counted but have no effect.
IPTR TakeAttrs(Object* o, CheckBoxData* d, const TagItem* tags) {
    IPTR n = 0;
    const TagItem* state = tags;
    while (const TagItem* t = utility::NextTagItem(&state)) {
        switch (t->ti_Tag) {
        case GA_Text: d->text = reinterpret_cast<const char*>(t->ti_Data); break;  // counted by gadgetclass
        case GA_HintInfo: d->hint = reinterpret_cast<const char*>(t->ti_Data); ++n; break;
        case GA_Underscore: d->underscore = t->ti_Data != 0 && t->ti_Data != ~static_cast<IPTR>(0); ++n; break;
        case CHECKBOX_Checked: SetChecked(o, t->ti_Data != 0); ++n; break;
        case CHECKBOX_TextPen:
        case CHECKBOX_BackgroundPen:
        case CHECKBOX_TextPlace: ++n; break;
        }
    }
    return n;
}

class CheckBoxView : public BoxView {
public:
    CheckBoxView(Object* o, Window* win, QWidget* parent) : BoxView(o, win, parent) {
        box_ = new QCheckBox(this);
        FillWith(this, box_);
        setFocusProxy(box_);
        // Qt emits toggled for every change of the check mark, whether from the user or from
        // setChecked. The flag is updated before the notification, so a listener that reads the
        // gadget sees the new state.
        QObject::connect(box_, &QCheckBox::toggled, box_, [this](bool on) {
            SetChecked(object(), on);
            notify(0, GA_Selected, on ? TRUE : FALSE);
            gadgetUp(on ? 1 : 0);
        });
        attributesChanged(nullptr);
    }
    void attributesChanged(const TagItem*) override {
        CheckBoxData* d = Data(object());
        setEnabled(!(gadget()->Flags & GFLG_DISABLED));
        // Needed because setChecked below would otherwise run the toggled handler, and a state set
        // by the program would be reported back as a click with a gadget-up.
        QSignalBlocker block(box_);
        box_->setText(MnemonicText(d->text, d->underscore));
        box_->setChecked(gadget()->Flags & GFLG_SELECTED);
        box_->setToolTip(d->hint ? QString::fromUtf8(d->hint) : QString());
    }

private:
    QCheckBox* box_;
};

IPTR Dispatch(Class* cl, Object* o, Msg msg) {
    switch (msg->MethodID) {
    case OM_NEW: {
        // During OM_NEW the incoming o is not yet an instance, so the superclass has to create the
        // object before the data can be attached and the flag written. If that fails, 0 is
        // returned and nothing is attached.
        Object* obj = reinterpret_cast<Object*>(DoSuperMethodA(cl, o, msg));
        if (!obj) return 0;
        TakeAttrs(obj, NewData<CheckBoxData>(cl, obj), reinterpret_cast<opSet*>(msg)->ops_AttrList);
        return reinterpret_cast<IPTR>(obj);
    }
    case OM_SET:
    case OM_UPDATE:
        return DoSuperMethodA(cl, o, msg) + TakeAttrs(o, Data(o), reinterpret_cast<opSet*>(msg)->ops_AttrList);
    case OM_GET: {
        auto* m = reinterpret_cast<opGet*>(msg);
        // Answers with TRUE or FALSE and not with the raw flag bit.
        if (m->opg_AttrID == CHECKBOX_Checked) {
            *m->opg_Storage = (reinterpret_cast<Gadget*>(o)->Flags & GFLG_SELECTED) ? TRUE : FALSE;
            return TRUE;
        }
        return DoSuperMethodA(cl, o, msg);
    }
    case OM_DISPOSE:
        return DisposeWithData<CheckBoxData>(cl, o, msg);
    default:
        return DoSuperMethodA(cl, o, msg);
    }
}

GadgetView* MakeView(Object* o, Window* win, QWidget* parent) { return new CheckBoxView(o, win, parent); }

}  // namespace
}  // namespace checkbox_class

Class* CheckBoxClass() {
    using namespace checkbox_class;
    // Sets gClass on the first call, which Data depends on; the static keeps the class from being
    // registered twice.
    static Class* cl = gClass = MakePublicClass("checkbox.gadget", "gadgetclass", &Dispatch, &MakeView);
    return cl;
}

}  // namespace gadgets
