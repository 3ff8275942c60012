/*
 * Implements a gadget that offers a list of labels as radio buttons, along with the functions that
 * make, change, read and free its label nodes. The state holds a pointer to the label list and the
 * chosen index; RadioView rebuilds its buttons from them at every attribute change. A choice
 * travels both ways: a click is written to the state and then announced, and a set of
 * RADIOBUTTON_Selected is stored, then announced from the dispatcher.
 */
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

namespace radiobutton_class {
namespace {

struct RadioData {
    // Just the pointer is kept and disposal does not free the list. It must stay valid while the
    // gadget refers to it, because each rebuild walks it again.
    exec::List* labels = nullptr;
    LONG selected = 0;
    LONG spacing = 2;
};
Class* gClass = nullptr;
RadioData* Data(Object* o) { return DataOf<RadioData>(gClass, o); }

// Returns the number of recognised tags; the default case takes back the count made at the top of
// the loop. selSet may be null, and is otherwise set when a selection was among the tags.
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
        // idClicked is emitted for clicks and not for setChecked(), so rebuilding the buttons does
        // not come back here as a choice.
        QObject::connect(group_, &QButtonGroup::idClicked, group_, [this](int id) { picked(id); });
        attributesChanged(nullptr);
    }

    // Rebuilds everything from the state and ignores the tags, which is why the constructor can
    // pass null.
    void attributesChanged(const TagItem*) override {
        RadioData* d = Data(object());
        setEnabled(!(gadget()->Flags & GFLG_DISABLED));
        // buttons() returns a list by value, so buttons can leave the group during the loop.
        for (QAbstractButton* b : group_->buttons()) {
            group_->removeButton(b);
            delete b;
        }
        box_->setSpacing(static_cast<int>(d->spacing));
        // Held until the method returns, so it covers the whole walk over the nodes.
        detail::NodeLock lock(detail::NodeMutex());
        int i = 0;
        detail::ForEachNode(d->labels, [&](exec::Node* n) {
            LabelNode* ln = detail::AsLabelNode(n, NodeKind::RadioButton);
            // A node that is not a radio-button label node is shown by its plain ln_Name and stays
            // enabled.
            auto* b = new QRadioButton(MnemonicText(ln ? ln->text.c_str() : n->ln_Name), this);
            if (ln) b->setEnabled(!ln->disabled);
            group_->addButton(b, i);
            box_->addWidget(b);
            // The button's id is its place in the list: with selected at 1, the second button is
            // checked. An index that matches no node leaves them all unchecked.
            b->setChecked(i == d->selected);
            ++i;
        });
    }

private:
    void picked(int id) {
        // Stored before anyone is told, so that an object reading RADIOBUTTON_Selected in answer
        // to the notification gets the new choice.
        Data(object())->selected = id;
        notify(0, RADIOBUTTON_Selected, static_cast<LONG>(id));
        gadgetUp(static_cast<UWORD>(id));
    }

    QVBoxLayout* box_;
    QButtonGroup* group_;
};

IPTR Dispatch(Class* cl, Object* o, Msg msg) {
    switch (msg->MethodID) {
    case OM_NEW:
        return NewWithData<RadioData>(cl, o, msg,
                                      [](RadioData* d, const TagItem* tags) { TakeAttrs(d, tags, nullptr); });
    case OM_SET:
    case OM_UPDATE: {
        auto* m = reinterpret_cast<opSet*>(msg);
        bool sel = false;
        IPTR r = DoSuperMethodA(cl, o, msg) + TakeAttrs(Data(o), m->ops_AttrList, &sel);
        // Sent once after all tags are taken, with the final value, even if it equals the old one.
        if (sel) NotifyValue(o, m->ops_GInfo, RADIOBUTTON_Selected, Data(o)->selected);
        return r;
    }
    case OM_GET: {
        auto* m = reinterpret_cast<opGet*>(msg);
        if (m->opg_AttrID == RADIOBUTTON_Selected) { *m->opg_Storage = static_cast<IPTR>(Data(o)->selected); return TRUE; }
        if (m->opg_AttrID == RADIOBUTTON_Labels) { *m->opg_Storage = reinterpret_cast<IPTR>(Data(o)->labels); return TRUE; }
        return DoSuperMethodA(cl, o, msg);
    }
    case OM_DISPOSE:
        return DisposeWithData<RadioData>(cl, o, msg);
    default:
        return DoSuperMethodA(cl, o, msg);
    }
}

GadgetView* MakeView(Object* o, Window* win, QWidget* parent) { return new RadioView(o, win, parent); }

}  // namespace
}  // namespace radiobutton_class

exec::Node* AllocRadioButtonNodeA(UWORD position, const TagItem* tags) {
    // The setter is passed along so that creation and later changes can read the tags the same
    // way.
    return detail::AllocLabelNode(NodeKind::RadioButton, position, &SetRadioButtonNodeAttrsA, tags);
}

void FreeRadioButtonNode(exec::Node* node) { detail::FreeLabelNode(node, NodeKind::RadioButton); }

void SetRadioButtonNodeAttrsA(exec::Node* node, const TagItem* tags) {
    detail::SetNodeTags(node, NodeKind::RadioButton, tags, [](LabelNode* n, Tag tag, IPTR v) {
        switch (tag) {
        case RBNA_Label: detail::SetNodeText(n, reinterpret_cast<const char*>(v)); break;
        case RBNA_UserData: n->userData = v; break;
        case RBNA_Disabled: n->disabled = v != 0; break;
        }
    });
}

void GetRadioButtonNodeAttrsA(exec::Node* node, const TagItem* tags) {
    detail::GetNodeTags(node, NodeKind::RadioButton, tags, [](LabelNode* n, Tag tag, IPTR* out) {
        switch (tag) {
        // Points into the node's own string, so it holds only until the label changes or the node
        // is freed.
        case RBNA_Label: *out = reinterpret_cast<IPTR>(n->text.c_str()); break;
        case RBNA_UserData: *out = n->userData; break;
        case RBNA_Disabled: *out = n->disabled; break;
        }
    });
}

Class* RadioButtonClass() {
    using namespace radiobutton_class;
    static Class* cl = gClass = MakePublicClass("radiobutton.gadget", "gadgetclass", &Dispatch, &MakeView);
    return cl;
}

}  // namespace gadgets
