#include "platform/gadgets/radiobutton.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/gadgets/labelnode.h"
#include "platform/gadgets/viewbase.h"

namespace gadgets {

using namespace intuition;
using detail::LabelNode;
using detail::NodeKind;

namespace {

struct RadioData {
    exec::List* labels = nullptr;
    LONG selected = 0;
    LONG spacing = 2;
};
Class* gClass = nullptr;
RadioData* Data(Object* o) { return DataOf<RadioData>(gClass, o); }

IPTR TakeAttrs(RadioData* d, const TagItem* tags, bool* selSet) {
    IPTR n = 0;
    const TagItem* state = tags;
    while (const TagItem* t = utility::NextTagItem(&state)) {
        ++n;
        switch (t->ti_Tag) {
        case RADIOBUTTON_Labels: d->labels = reinterpret_cast<exec::List*>(t->ti_Data); break;
        case RADIOBUTTON_Selected:
            d->selected = static_cast<LONG>(t->ti_Data);
            if (selSet) *selSet = true;
            break;
        case RADIOBUTTON_Spacing: d->spacing = static_cast<LONG>(t->ti_Data); break;
        case RADIOBUTTON_LabelPlace: break;
        default: --n; break;
        }
    }
    return n;
}

class RadioView : public BoxView {
public:
    RadioView(Object* o, Window* win, QWidget* parent) : BoxView(o, win, parent) {
        box_ = new QVBoxLayout(this);
        box_->setContentsMargins(0, 0, 0, 0);
        group_ = new QButtonGroup(this);
        QObject::connect(group_, &QButtonGroup::idClicked, group_, [this](int id) { picked(id); });
        attributesChanged(nullptr);
    }

    void attributesChanged(const TagItem*) override {
        RadioData* d = Data(object());
        setEnabled(!(gadget()->Flags & GFLG_DISABLED));
        for (QAbstractButton* b : group_->buttons()) {
            group_->removeButton(b);
            delete b;
        }
        box_->setSpacing(static_cast<int>(d->spacing));
        detail::NodeLock lock(detail::NodeMutex());
        int i = 0;
        detail::ForEachNode(d->labels, [&](exec::Node* n) {
            LabelNode* ln = detail::AsLabelNode(n, NodeKind::RadioButton);
            auto* b = new QRadioButton(MnemonicText(ln ? ln->text.c_str() : n->ln_Name), this);
            if (ln) b->setEnabled(!ln->disabled);
            group_->addButton(b, i);
            box_->addWidget(b);
            b->setChecked(i == d->selected);
            ++i;
        });
    }

private:
    void picked(int id) {
        Data(object())->selected = id;
        notify(0, RADIOBUTTON_Selected, static_cast<LONG>(id));
        gadgetUp(static_cast<UWORD>(id));
    }

    QVBoxLayout* box_;
    QButtonGroup* group_;
};

IPTR Dispatch(Class* cl, Object* o, Msg msg) {
    switch (msg->MethodID) {
    case OM_NEW: {
        Object* obj = reinterpret_cast<Object*>(DoSuperMethodA(cl, o, msg));
        if (!obj) return 0;
        TakeAttrs(NewData<RadioData>(cl, obj), reinterpret_cast<opSet*>(msg)->ops_AttrList, nullptr);
        return reinterpret_cast<IPTR>(obj);
    }
    case OM_SET:
    case OM_UPDATE: {
        auto* m = reinterpret_cast<opSet*>(msg);
        bool sel = false;
        IPTR r = DoSuperMethodA(cl, o, msg) + TakeAttrs(Data(o), m->ops_AttrList, &sel);
        if (sel) NotifyAttrs(o, m->ops_GInfo, 0, RADIOBUTTON_Selected, Data(o)->selected, GA_ID,
                             reinterpret_cast<Gadget*>(o)->GadgetID, utility::TAG_END);
        return r;
    }
    case OM_GET: {
        auto* m = reinterpret_cast<opGet*>(msg);
        if (m->opg_AttrID == RADIOBUTTON_Selected) { *m->opg_Storage = static_cast<IPTR>(Data(o)->selected); return TRUE; }
        if (m->opg_AttrID == RADIOBUTTON_Labels) { *m->opg_Storage = reinterpret_cast<IPTR>(Data(o)->labels); return TRUE; }
        return DoSuperMethodA(cl, o, msg);
    }
    case OM_DISPOSE:
        FreeData<RadioData>(cl, o);
        return DoSuperMethodA(cl, o, msg);
    default:
        return DoSuperMethodA(cl, o, msg);
    }
}

GadgetView* MakeView(Object* o, Window* win, QWidget* parent) { return new RadioView(o, win, parent); }

}  // namespace

exec::Node* AllocRadioButtonNodeA(UWORD position, const TagItem* tags) {
    LabelNode* n = detail::NewLabelNode(NodeKind::RadioButton);
    n->number = position;
    SetRadioButtonNodeAttrsA(&n->node, tags);
    return &n->node;
}

void FreeRadioButtonNode(exec::Node* node) { detail::FreeLabelNode(node, NodeKind::RadioButton); }

void SetRadioButtonNodeAttrsA(exec::Node* node, const TagItem* tags) {
    detail::NodeLock lock(detail::NodeMutex());
    LabelNode* n = detail::AsLabelNode(node, NodeKind::RadioButton);
    if (!n) return;
    const TagItem* state = tags;
    while (const TagItem* t = utility::NextTagItem(&state)) {
        switch (t->ti_Tag) {
        case RBNA_Label: detail::SetNodeText(n, reinterpret_cast<const char*>(t->ti_Data)); break;
        case RBNA_UserData: n->userData = t->ti_Data; break;
        case RBNA_Disabled: n->disabled = t->ti_Data != 0; break;
        }
    }
}

void GetRadioButtonNodeAttrsA(exec::Node* node, const TagItem* tags) {
    detail::NodeLock lock(detail::NodeMutex());
    LabelNode* n = detail::AsLabelNode(node, NodeKind::RadioButton);
    if (!n) return;
    const TagItem* state = tags;
    while (const TagItem* t = utility::NextTagItem(&state)) {
        auto* out = reinterpret_cast<IPTR*>(t->ti_Data);
        if (!out) continue;
        switch (t->ti_Tag) {
        case RBNA_Label: *out = reinterpret_cast<IPTR>(n->text.c_str()); break;
        case RBNA_UserData: *out = n->userData; break;
        case RBNA_Disabled: *out = n->disabled; break;
        }
    }
}

Class* RadioButtonClass() {
    static Class* cl = gClass = MakePublicClass("radiobutton.gadget", "gadgetclass", &Dispatch, &MakeView);
    return cl;
}

}  // namespace gadgets
