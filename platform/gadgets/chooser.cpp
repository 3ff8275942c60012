/*
 * Implements a chooser that lets the user pick one label from an Exec list, as a combo box, a
 * button with a menu, or a hidden gadget whose menu opens at the pointer. The object keeps the
 * list and the selected index; the view builds its rows or menu entries from them. Each user pick
 * ends in Picked, which checks the node, stores the index and then informs the others. A selection
 * set by the program goes through OM_SET and is notified there, without a gadget-up. Indexes count
 * every node of the list, separators included, and all functions here must keep to that.
 */
#include "platform/gadgets/chooser.h"

#include <QComboBox>
#include <QCursor>
#include <QMenu>
#include <QStandardItemModel>
#include <QToolButton>
#include <functional>

#include "platform/gadgets/labelnode.h"
#include "platform/gadgets/viewbase.h"
#include "platform/intuition/idcmp.h"
#include "platform/intuition/windowclass.h"

namespace gadgets {

using namespace intuition;
using detail::LabelNode;
using detail::NodeKind;

namespace chooser_class {
namespace {

// The list stays the program's: only its pointer is kept, so the list and its nodes must remain
// valid while the chooser uses them. The selected index is stored as given and may lie outside the
// list.
struct ChooserData {
    exec::List* labels = nullptr;
    LONG selected = 0;
    // False gives the combo box that shows the current label, true the button that shows the
    // title.
    bool dropDown = false;
    bool hidden = false;
    bool autoFit = false;
    // Zero or less means no limit.
    LONG maxLabels = 0;
    LONG width = 0;
    const char* title = nullptr;
    const char* hint = nullptr;
};
Class* gClass = nullptr;
ChooserData* Data(Object* o) { return DataOf<ChooserData>(gClass, o); }

// Returns the number of attributes taken. selSet, which may be null, is set to true when a
// selection tag was in the list, even if its value is the old one; it is never set to false, so
// the caller has to initialise it.
IPTR TakeAttrs(ChooserData* d, const TagItem* tags, bool* selSet) {
    IPTR n = 0;
    const TagItem* state = tags;
    while (const TagItem* t = utility::NextTagItem(&state)) {
        IPTR v = t->ti_Data;
        ++n;
        switch (t->ti_Tag) {
        // The two form tags are opposites over one field, so the later one in the list decides.
        case CHOOSER_PopUp: d->dropDown = v == 0; break;
        case CHOOSER_DropDown: d->dropDown = v != 0; break;
        case CHOOSER_Title: d->title = reinterpret_cast<const char*>(v); break;
        case CHOOSER_Labels: d->labels = reinterpret_cast<exec::List*>(v); break;
        case CHOOSER_Active:
        case CHOOSER_Selected:
            d->selected = static_cast<LONG>(v);
            if (selSet) *selSet = true;
            break;
        case CHOOSER_Width: d->width = static_cast<LONG>(v); break;
        case CHOOSER_AutoFit: d->autoFit = v != 0; break;
        case CHOOSER_MaxLabels: d->maxLabels = static_cast<LONG>(v); break;
        case CHOOSER_Hidden: d->hidden = v != 0; break;
        case GA_HintInfo: d->hint = reinterpret_cast<const char*>(v); break;
        case CHOOSER_Offset:
        case CHOOSER_LabelArray:
        case CHOOSER_Justification: break;
        default: --n; break;
        }
    }
    return n;
}

// Whether the node at `index` may be picked.
bool Pickable(ChooserData* d, LONG index) {
    // Held until the function returns, so Picked does not keep this lock while it notifies.
    detail::NodeLock lock(detail::NodeMutex());
    LONG i = 0;
    // Stays false when no node has that index, so negative or too large indexes are refused.
    bool ok = false;
    detail::ForEachNode(d->labels, [&](exec::Node* n) {
        if (i++ != index) return;
        LabelNode* ln = detail::AsLabelNode(n, NodeKind::Chooser);
        // A node that is not a chooser label node carries no such marks and can be picked.
        ok = !ln || (!ln->separator && !ln->disabled && !ln->readOnly);
    });
    return ok;
}

// Returns null when the index is outside the list.
exec::Node* NodeAt(ChooserData* d, LONG index) {
    exec::Node* found = nullptr;
    LONG i = 0;
    detail::ForEachNode(d->labels, [&](exec::Node* n) {
        if (i++ == index) found = n;
    });
    return found;
}

// What a pick does, with or without a view: the object keeps the index,
// interconnected objects (or the window's IDCMP) hear of it, and the window
// gets a gadget-up when the chooser reports releases.
void Picked(Object* o, Window* win, GadgetInfo* gi, LONG index) {
    ChooserData* d = Data(o);
    if (!Pickable(d, index)) return;
    // Stored before the notification so that a listener asking for CHOOSER_Selected gets the new
    // index.
    d->selected = index;
    Gadget* g = reinterpret_cast<Gadget*>(o);
    NotifyAttrs(o, gi, 0, CHOOSER_Selected, index, GA_ID, g->GadgetID, utility::TAG_END);
    if (win && (g->Activation & GACT_RELVERIFY)) QueueGadgetUp(win, g, static_cast<UWORD>(index));
}

// Fills `menu` with the labels; `pick` runs with the chosen index.
void FillMenu(QMenu* menu, ChooserData* d, const std::function<void(LONG)>& pick) {
    detail::NodeLock lock(detail::NodeMutex());
    LONG i = 0;
    LONG shown = 0;
    detail::ForEachNode(d->labels, [&](exec::Node* n) {
        // Taken before any early return, so that separators and nodes past the limit still use up
        // an index.
        LONG index = i++;
        // The limit cuts the menu short, and separators count towards it: with a limit of 3, the
        // list A, separator, B, C gives A, separator, B.
        if (d->maxLabels > 0 && shown >= d->maxLabels) return;
        ++shown;
        LabelNode* ln = detail::AsLabelNode(n, NodeKind::Chooser);
        if (ln && ln->separator) {
            menu->addSeparator();
            return;
        }
        QAction* a = menu->addAction(QIcon(ln ? ImagePixmap(ln->image) : QPixmap()),
                                     QString::fromUtf8(n->ln_Name ? n->ln_Name : ""));
        a->setEnabled(!ln || !(ln->disabled || ln->readOnly));
        // Captures pick by value because the menu outlives this call and the caller's function
        // object may be a temporary.
        QObject::connect(a, &QAction::triggered, menu, [pick, index] { pick(index); });
    });
}

// The pop-up of a chooser that is not shown in the window (a hidden chooser
// kept outside the layout), at the pointer.
void PopUpUnshown(Object* o, Window* win) {
    QWidget* parent = win ? WindowWidget(win) : nullptr;
    auto* menu = new QMenu(parent);
    // No one keeps a pointer to this menu, so it has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // There is no view to supply a GadgetInfo, so one is made on the stack when the pick happens.
    // The object and the window are captured as plain pointers and must stay valid while the menu
    // is open.
    FillMenu(menu, Data(o), [o, win](LONG index) {
        GadgetInfo gi;
        gi.gi_Window = win;
        gi.gi_Screen = win ? win->WScreen : nullptr;
        Picked(o, win, win ? &gi : nullptr, index);
    });
    menu->popup(QCursor::pos());
}

// Shows one of the three forms, chosen in the constructor. At most one of combo_ and button_ is
// set; both being null marks the hidden form.
class ChooserView : public BoxView {
public:
    ChooserView(Object* o, Window* win, QWidget* parent) : BoxView(o, win, parent) {
        ChooserData* d = Data(o);
        if (d->hidden) {
            setFixedSize(0, 0);
        } else if (d->dropDown) {
            button_ = new QToolButton(this);
            button_->setPopupMode(QToolButton::InstantPopup);
            FillWith(this, button_);
        } else {
            combo_ = new QComboBox(this);
            FillWith(this, combo_);
            setFocusProxy(combo_);
            QObject::connect(combo_, &QComboBox::activated, combo_, [this](int row) {
                // Uses the node index stored with the row, so the pick does not depend on how the
                // rows are laid out.
                picked(combo_->itemData(row).toInt());
            });
        }
        attributesChanged(nullptr);
    }

    void attributesChanged(const TagItem*) override {
        ChooserData* d = Data(object());
        setEnabled(!(gadget()->Flags & GFLG_DISABLED));
        setToolTip(d->hint ? QString::fromUtf8(d->hint) : QString());
        if (combo_) fillCombo(d);
        if (button_) {
            button_->setText(PlainText(d->title));
            // The menu is rebuilt on every attribute change, which is how new labels reach the
            // button.
            button_->setMenu(menu(d));
        }
    }

    void activate() override {
        if (combo_) return combo_->showPopup();
        if (button_) return button_->showMenu();
        // A hidden chooser pops its menu up at the pointer.
        QMenu* m = menu(Data(object()));
        m->popup(QCursor::pos());
    }

private:
    // Throws away all rows and builds them again. For the labels A, separator, B and a selection
    // of 2, B becomes the current row; a selection of 1 hits the separator, matches no row and
    // shows blank.
    void fillCombo(ChooserData* d) {
        detail::NodeLock lock(detail::NodeMutex());
        // Clearing and refilling moves Qt's current index several times; none of that should be
        // signalled as a change.
        QSignalBlocker block(combo_);
        combo_->clear();
        int current = -1;
        LONG i = 0;
        detail::ForEachNode(d->labels, [&](exec::Node* n) {
            LabelNode* ln = detail::AsLabelNode(n, NodeKind::Chooser);
            if (ln && ln->separator) {
                combo_->insertSeparator(combo_->count());
            } else {
                QPixmap pm = ln ? ImagePixmap(ln->image) : QPixmap();
                combo_->addItem(QIcon(pm), QString::fromUtf8(n->ln_Name ? n->ln_Name : ""), QVariant(int(i)));
                // The combo box has no call to disable a row, so this goes through its standard
                // item model.
                if (ln && (ln->disabled || ln->readOnly)) {
                    if (auto* model = qobject_cast<QStandardItemModel*>(combo_->model()))
                        model->item(combo_->count() - 1)->setEnabled(false);
                }
                if (i == d->selected) current = combo_->count() - 1;
            }
            ++i;
        });
        // A selection outside the labels shows blank and is kept.
        combo_->setCurrentIndex(current);
        // Here the limit only sets how many rows are visible at once; the others can be scrolled
        // to, unlike in the menu.
        if (d->maxLabels > 0) combo_->setMaxVisibleItems(static_cast<int>(d->maxLabels));
        combo_->setSizeAdjustPolicy(d->autoFit ? QComboBox::AdjustToContents
                                               : QComboBox::AdjustToMinimumContentsLengthWithIcon);
        if (!d->autoFit) combo_->setMinimumContentsLength(8);
    }

    // Replaces the previous menu, so a pointer returned earlier is no longer valid. The view is
    // the parent and deletes the last one.
    QMenu* menu(ChooserData* d) {
        delete menu_;
        menu_ = new QMenu(this);
        FillMenu(menu_, d, [this](LONG index) { picked(index); });
        return menu_;
    }

    void picked(LONG index) { Picked(object(), win(), gadgetInfo(), index); }

    QComboBox* combo_ = nullptr;
    QToolButton* button_ = nullptr;
    QMenu* menu_ = nullptr;
};

IPTR Dispatch(Class* cl, Object* o, Msg msg) {
    switch (msg->MethodID) {
    case OM_NEW:
        return NewWithData<ChooserData>(cl, o, msg,
                                        [](ChooserData* d, const TagItem* tags) { TakeAttrs(d, tags, nullptr); });
    case OM_SET:
    case OM_UPDATE: {
        auto* m = reinterpret_cast<opSet*>(msg);
        bool sel = false;
        // The new index is stored within this statement, and the notification below reads it from
        // the data.
        IPTR r = DoSuperMethodA(cl, o, msg) + TakeAttrs(Data(o), m->ops_AttrList, &sel);
        // Sent whenever a selection tag was present, even for an unchanged value.
        if (sel) NotifyValue(o, m->ops_GInfo, CHOOSER_Selected, Data(o)->selected);
        return r;
    }
    case OM_GET: {
        auto* m = reinterpret_cast<opGet*>(msg);
        ChooserData* d = Data(o);
        switch (m->opg_AttrID) {
        case CHOOSER_Active:
        // A selection of -1 reads back as all ones over the full width of the storage.
        case CHOOSER_Selected: *m->opg_Storage = static_cast<IPTR>(static_cast<SIPTR>(d->selected)); return TRUE;
        case CHOOSER_Labels: *m->opg_Storage = reinterpret_cast<IPTR>(d->labels); return TRUE;
        case CHOOSER_SelectedNode: *m->opg_Storage = reinterpret_cast<IPTR>(NodeAt(d, d->selected)); return TRUE;
        case CHOOSER_Hidden: *m->opg_Storage = d->hidden; return TRUE;
        case CHOOSER_DropDown: *m->opg_Storage = d->dropDown; return TRUE;
        }
        return DoSuperMethodA(cl, o, msg);
    }
    case GM_GOACTIVE: {
        // Activated by the program: the pop-up opens (also for a chooser
        // that is not part of the window's layout).
        GadgetInfo* gi = reinterpret_cast<gpInput*>(msg)->gpi_GInfo;
        // The cast gives null when the object has no view, and the menu is then opened on its own
        // if a window is known.
        if (auto* v = dynamic_cast<BoxView*>(ObjectView(o))) v->activate();
        else if (gi && gi->gi_Window) PopUpUnshown(o, gi->gi_Window);
        // Gives up the active state at once, because the Qt pop-up handles the input from here on.
        return GMR_NOREUSE;
    }
    case OM_DISPOSE:
        return DisposeWithData<ChooserData>(cl, o, msg);
    default:
        return DoSuperMethodA(cl, o, msg);
    }
}

GadgetView* MakeView(Object* o, Window* win, QWidget* parent) { return new ChooserView(o, win, parent); }

}  // namespace
}  // namespace chooser_class

exec::Node* AllocChooserNodeA(const TagItem* tags) {
    // Passes the public setter along, so creation and later changes interpret the tags in the same
    // way.
    return detail::AllocLabelNode(NodeKind::Chooser, 0, &SetChooserNodeAttrsA, tags);
}

void FreeChooserNode(exec::Node* node) { detail::FreeLabelNode(node, NodeKind::Chooser); }

void SetChooserNodeAttrsA(exec::Node* node, const TagItem* tags) {
    // Tags without a case are ignored. Text goes through SetNodeText, while images and user data
    // are stored as the bare values passed in.
    detail::SetNodeTags(node, NodeKind::Chooser, tags, [](LabelNode* n, Tag tag, IPTR v) {
        switch (tag) {
        case CNA_Text: detail::SetNodeText(n, reinterpret_cast<const char*>(v)); break;
        case CNA_Image: n->image = reinterpret_cast<Object*>(v); break;
        case CNA_SelImage: n->selImage = reinterpret_cast<Object*>(v); break;
        case CNA_UserData: n->userData = v; break;
        case CNA_Separator: n->separator = v != 0; break;
        case CNA_Disabled: n->disabled = v != 0; break;
        case CNA_ReadOnly: n->readOnly = v != 0; break;
        }
    });
}

void GetChooserNodeAttrsA(exec::Node* node, const TagItem* tags) {
    detail::GetNodeTags(node, NodeKind::Chooser, tags, [](LabelNode* n, Tag tag, IPTR* out) {
        // Leaves the output untouched for a tag without a case. The three marks are written as 0
        // or 1.
        switch (tag) {
        case CNA_Text: *out = detail::NodeTextOut(n); break;
        case CNA_Image: *out = reinterpret_cast<IPTR>(n->image); break;
        case CNA_SelImage: *out = reinterpret_cast<IPTR>(n->selImage); break;
        case CNA_UserData: *out = n->userData; break;
        case CNA_Separator: *out = n->separator; break;
        case CNA_Disabled: *out = n->disabled; break;
        case CNA_ReadOnly: *out = n->readOnly; break;
        }
    });
}

Class* ChooserClass() {
    using namespace chooser_class;
    // Registers the class on the first call and fills gClass, without which Data cannot find an
    // object's data.
    static Class* cl = gClass = MakePublicClass("chooser.gadget", "gadgetclass", &Dispatch, &MakeView);
    return cl;
}

}  // namespace gadgets
