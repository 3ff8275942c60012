/*
 * Shows a program's list of nodes as a row of buttons and separators, starting at a chosen node
 * and hiding what does not fit. Tags change SpeedBarData, and an attribute change makes the view
 * delete its widgets and build them again from the nodes. place() then lays them out and writes
 * the visible count back, which scrolling and OM_GET rely on. A click goes to pressed(), which
 * records the node and reports its number. The list stays the program's own, and rebuild() and
 * pressed() hold the node mutex while they use its nodes.
 */
#include "platform/gadgets/speedbar.h"

#include <QFrame>
#include <QToolButton>
#include <algorithm>
#include <vector>

#include "platform/gadgets/labelnode.h"
#include "platform/gadgets/viewbase.h"

namespace gadgets {

using namespace intuition;
using detail::LabelNode;
using detail::NodeKind;

namespace speedbar_class {
namespace {

struct SpeedBarData {
    exec::List* buttons = nullptr;
    LONG top = 0;
    LONG visible = 0;  // -1 until laid out: all
    // Tells whether visible holds a measured count; until then Visible() answers with all nodes
    // from top on.
    bool laidOut = false;
    IPTR buttonType = SBTYPE_BOTH;
    exec::Node* selected = nullptr;
    const graphics::TextAttr* font = nullptr;
};
Class* gClass = nullptr;
SpeedBarData* Data(Object* o) { return DataOf<SpeedBarData>(gClass, o); }

// Counts by walking the list each time, separators included, so top and visible are in nodes
// rather than in clickable buttons.
LONG Total(SpeedBarData* d) {
    LONG n = 0;
    detail::ForEachNode(d->buttons, [&](exec::Node*) { ++n; });
    return n;
}
LONG Visible(SpeedBarData* d) { return d->laidOut ? d->visible : Total(d) - d->top; }

// Lets top go as far as the last node, so that one may stand alone: 10 nodes allow 0 to 9. An
// empty list gives 0.
void ClampTop(SpeedBarData* d) {
    LONG total = Total(d);
    d->top = std::clamp<LONG>(d->top, 0, std::max<LONG>(0, total - 1));
}

// Changes every node with this number and does not stop at the first. It writes only to the nodes;
// the widgets follow at the next rebuild().
void SelectNumber(SpeedBarData* d, LONG number, bool on) {
    detail::ForEachNode(d->buttons, [&](exec::Node* n) {
        LabelNode* ln = detail::AsLabelNode(n, NodeKind::SpeedButton);
        if (ln && ln->number == number) ln->selected = on;
    });
}

// Tags take effect one by one in list order. Top, the scroll tags and the button selection work on
// the list attached at that moment, so SPEEDBAR_Buttons has to stand before them when both are
// given.
IPTR TakeAttrs(SpeedBarData* d, const TagItem* tags) {
    IPTR n = 0;
    const TagItem* state = tags;
    while (const TagItem* t = utility::NextTagItem(&state)) {
        IPTR v = t->ti_Data;
        ++n;
        switch (t->ti_Tag) {
        case SPEEDBAR_Buttons:
            d->buttons = reinterpret_cast<exec::List*>(v);
            // The node pressed last belonged to the former list and may no longer exist.
            d->selected = nullptr;
            break;
        case SPEEDBAR_Top: d->top = static_cast<LONG>(v); ClampTop(d); break;
        // Scrolling left past the start ends at 0 through the clamp.
        case SPEEDBAR_ScrollLeft: d->top -= static_cast<LONG>(v); ClampTop(d); break;
        case SPEEDBAR_ScrollRight:
            // Never past the point where the last button shows.
            if (d->laidOut && d->top + d->visible >= Total(d)) break;
            // The test above looks at the position before the move. With 10 nodes, 4 visible and
            // top 5, the last is still hidden, so scrolling by 1 gives 6; from there 6 + 4 reaches
            // 10 and further calls do nothing.
            d->top += static_cast<LONG>(v);
            ClampTop(d);
            break;
        case SPEEDBAR_OnButton: SelectNumber(d, static_cast<LONG>(v), true); break;
        case SPEEDBAR_OffButton: SelectNumber(d, static_cast<LONG>(v), false); break;
        case SPEEDBAR_ButtonType: d->buttonType = v; break;
        case SPEEDBAR_Font: d->font = reinterpret_cast<const graphics::TextAttr*>(v); break;
        case SPEEDBAR_Orientation:
        case SPEEDBAR_Background:
        case SPEEDBAR_Window:
        case SPEEDBAR_StrumBar:
        case SPEEDBAR_Help:
        case SPEEDBAR_BevelStyle:
        case SPEEDBAR_HorizPadding:
        case SPEEDBAR_VertPadding:
        case SPEEDBAR_EvenSize: break;
        default: --n; break;
        }
    }
    return n;
}


// A sunken line between groups of buttons, as wide as asked; its height is
// the bar's, given when the bar places it.
class SeparatorLine : public QFrame {
public:
    SeparatorLine(int width, QWidget* parent) : QFrame(parent), width_(width) {
        setFrameStyle(QFrame::VLine | QFrame::Sunken);
        setLineWidth(1);
    }
    // The height of 0 is a signal to place(), which puts in a height taken from the bar.
    QSize sizeHint() const override { return QSize(width_, 0); }

private:
    int width_;
};

class SpeedBarView : public BoxView {
public:
    SpeedBarView(Object* o, Window* win, QWidget* parent) : BoxView(o, win, parent) {
        // Fixed in height, so the bar does not grow downwards when the layout has room to spare.
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        attributesChanged(nullptr);
    }

    void attributesChanged(const TagItem*) override {
        setEnabled(!(gadget()->Flags & GFLG_DISABLED));
        rebuild();
    }

    QSize sizeHint() const override {
        int w = 0, h = 0;
        for (QWidget* b : items_) {
            // The 2 is the gap place() leaves after each item; both have to agree for a bar of
            // this width to show them all.
            w += b->sizeHint().width() + 2;
            h = std::max(h, b->sizeHint().height());
        }
        return QSize(w, std::max(h, 8));
    }
    // A width of 0 lets the layout make the bar narrower than its buttons; place() hides what no
    // longer fits.
    QSize minimumSizeHint() const override { return QSize(0, sizeHint().height()); }

protected:
    void resizeEvent(QResizeEvent* e) override {
        BoxView::resizeEvent(e);
        place();
    }

private:
    void rebuild() {
        // Held for the whole walk, so that code taking the same mutex cannot change the list or a
        // node while the widgets are made from it.
        detail::NodeLock lock(detail::NodeMutex());
        SpeedBarData* d = Data(object());
        // Deleting the buttons also ends their click connections, which hold pointers to the old
        // nodes.
        qDeleteAll(items_);
        items_.clear();
        detail::ForEachNode(d->buttons, [&](exec::Node* n) { items_.push_back(makeItem(d, n)); });
        updateGeometry();
        place();
    }

    QWidget* makeItem(SpeedBarData* d, exec::Node* n) {
        LabelNode* ln = detail::AsLabelNode(n, NodeKind::SpeedButton);
        // The spacing counts on both sides: 3 makes a separator 6 + 2 * 3 = 12 wide.
        if (ln && ln->separator) return new SeparatorLine(6 + 2 * static_cast<int>(ln->spacing), this);
        auto* b = new QToolButton(this);
        b->setAutoRaise(true);
        b->setFont(FontOf(d->font));
        // A node that is no speed-button node still gets a button, with its list name as the text.
        if (!ln) {
            b->setText(QString::fromUtf8(n->ln_Name ? n->ln_Name : ""));
        } else {
            bool text = ln->hasText && d->buttonType != SBTYPE_IMAGE;
            bool image = ln->image && d->buttonType != SBTYPE_TEXT;
            if (image) {
                // Without a picture for the selected state the normal one is drawn in that state.
                // Disabled goes before selected when both are set.
                QPixmap pm = ImagePixmap(ln->selected && ln->selImage ? ln->selImage : ln->image,
                                         ln->disabled ? IDS_DISABLED : ln->selected ? IDS_SELECTED : IDS_NORMAL);
                b->setIcon(QIcon(pm));
                b->setIconSize(pm.size());
            }
            if (text) b->setText(QString::fromUtf8(ln->text.c_str()));
            b->setToolButtonStyle(image && text ? Qt::ToolButtonTextBesideIcon
                                  : image     ? Qt::ToolButtonIconOnly
                                              : Qt::ToolButtonTextOnly);
            b->setEnabled(!ln->disabled);
            // Must come before setChecked(), which Qt ignores on a button that is not checkable. A
            // selected node without toggle therefore shows only through its picture.
            b->setCheckable(ln->toggle);
            b->setChecked(ln->selected);
            if (ln->hasHint) b->setToolTip(QString::fromUtf8(ln->hint.c_str()));
            if (ln->spacing > 0) b->setContentsMargins(ln->spacing, 0, ln->spacing, 0);
        }
        // The handler keeps the bare node pointer, so a node must not be freed while its button
        // exists. With b as the context, the connection ends with the button.
        QObject::connect(b, &QToolButton::clicked, b, [this, n](bool checked) { pressed(n, checked); });
        return b;
    }

    // Shows the buttons from Top that fit whole; the rest are hidden.
    void place() {
        SpeedBarData* d = Data(object());
        LONG total = static_cast<LONG>(items_.size());
        // Clamped against the widgets rather than the list, so a resize can place them without
        // touching the nodes.
        d->top = std::clamp<LONG>(d->top, 0, std::max<LONG>(0, total - 1));
        int x = 0;
        LONG visible = 0;
        bool full = false;
        for (LONG i = 0; i < total; ++i) {
            QWidget* w = items_[i];
            QSize s = w->sizeHint();
            if (s.height() <= 0) s.setHeight(std::max(0, height() - 4));  // a separator: the bar's height
            // Once one item does not fit, all later ones are hidden too, even narrower ones, which
            // keeps the shown row without holes. At width 100 with items 40 wide, they start at 0
            // and 42; the third would end at 124, so visible is 2.
            if (i < d->top || full || x + s.width() > width()) {
                if (i >= d->top) full = true;
                w->hide();
                continue;
            }
            w->setGeometry(x, (height() - s.height()) / 2, s.width(), s.height());
            w->show();
            x += s.width() + 2;
            ++visible;
        }
        d->visible = visible;
        // A bar without width has measured nothing, so its count of 0 is not taken as an answer.
        d->laidOut = width() > 0;
    }

    void pressed(exec::Node* n, bool checked) {
        detail::NodeLock lock(detail::NodeMutex());
        SpeedBarData* d = Data(object());
        LabelNode* ln = detail::AsLabelNode(n, NodeKind::SpeedButton);
        // Recorded before the gadget-up, so a program that reacts to it can ask for
        // SPEEDBAR_SelectedNode.
        d->selected = n;
        // Written back to the node, because the next rebuild() sets the button's state from there.
        if (ln && ln->toggle) ln->selected = checked;
        gadgetUp(static_cast<UWORD>(ln ? ln->number : 0));
    }

    std::vector<QWidget*> items_;
};

IPTR Dispatch(Class* cl, Object* o, Msg msg) {
    switch (msg->MethodID) {
    case OM_NEW:
        return NewWithData<SpeedBarData>(cl, o, msg, &TakeAttrs);
    case OM_SET:
    case OM_UPDATE:
        // Returns the superclass's count plus the tags taken here. No notification is sent, so a
        // program that scrolls the bar reads Top and Visible back through OM_GET.
        return DoSuperMethodA(cl, o, msg) + TakeAttrs(Data(o), reinterpret_cast<opSet*>(msg)->ops_AttrList);
    case OM_GET: {
        auto* m = reinterpret_cast<opGet*>(msg);
        SpeedBarData* d = Data(o);
        switch (m->opg_AttrID) {
        case SPEEDBAR_Buttons: *m->opg_Storage = reinterpret_cast<IPTR>(d->buttons); return TRUE;
        case SPEEDBAR_Top: *m->opg_Storage = static_cast<IPTR>(d->top); return TRUE;
        case SPEEDBAR_Visible: *m->opg_Storage = static_cast<IPTR>(Visible(d)); return TRUE;
        case SPEEDBAR_Total: *m->opg_Storage = static_cast<IPTR>(Total(d)); return TRUE;
        case SPEEDBAR_SelectedNode: *m->opg_Storage = reinterpret_cast<IPTR>(d->selected); return TRUE;
        }
        return DoSuperMethodA(cl, o, msg);
    }
    case OM_DISPOSE:
        return DisposeWithData<SpeedBarData>(cl, o, msg);
    default:
        return DoSuperMethodA(cl, o, msg);
    }
}

GadgetView* MakeView(Object* o, Window* win, QWidget* parent) { return new SpeedBarView(o, win, parent); }

}  // namespace
}  // namespace speedbar_class

exec::Node* AllocSpeedButtonNodeA(UWORD number, const TagItem* tags) {
    // Hands over the setter, so that the tags given at creation are read by the same code as later
    // changes.
    return detail::AllocLabelNode(NodeKind::SpeedButton, number, &SetSpeedButtonNodeAttrsA, tags);
}

void FreeSpeedButtonNode(exec::Node* node) { detail::FreeLabelNode(node, NodeKind::SpeedButton); }

// The lambda writes into the node alone. makeItem() copies text, picture and state into the
// widget, so a button already built keeps its look until rebuild() runs.
void SetSpeedButtonNodeAttrsA(exec::Node* node, const TagItem* tags) {
    detail::SetNodeTags(node, NodeKind::SpeedButton, tags, [](LabelNode* n, Tag tag, IPTR v) {
        switch (tag) {
        case SBNA_UserData: n->userData = v; break;
        case SBNA_Spacing: n->spacing = static_cast<WORD>(v); break;
        case SBNA_Toggle: n->toggle = v != 0; break;
        case SBNA_MXGroup: n->mxGroup = static_cast<LONG>(v); break;
        // Held as a pointer, so the image object has to live as long as a node that uses it can be
        // drawn.
        case SBNA_Image: n->image = reinterpret_cast<Object*>(v); break;
        case SBNA_SelImage: n->selImage = reinterpret_cast<Object*>(v); break;
        case SBNA_Disabled: n->disabled = v != 0; break;
        case SBNA_Hint: detail::SetNodeHint(n, reinterpret_cast<const char*>(v)); break;
        case SBNA_Number: n->number = static_cast<WORD>(v); break;
        case SBNA_Separator: n->separator = v != 0; break;
        case SBNA_Highlight: n->highlight = static_cast<WORD>(v); break;
        case SBNA_Selected: n->selected = v != 0; break;
        case SBNA_Text: detail::SetNodeText(n, reinterpret_cast<const char*>(v)); break;
        }
    });
}

// Each tag's data is the place the answer is written to. The cases answer from the node, so a
// toggle the user has pressed reads back in its new state.
void GetSpeedButtonNodeAttrsA(exec::Node* node, const TagItem* tags) {
    detail::GetNodeTags(node, NodeKind::SpeedButton, tags, [](LabelNode* n, Tag tag, IPTR* out) {
        switch (tag) {
        case SBNA_UserData: *out = n->userData; break;
        case SBNA_Spacing: *out = static_cast<IPTR>(n->spacing); break;
        case SBNA_Toggle: *out = n->toggle; break;
        case SBNA_Image: *out = reinterpret_cast<IPTR>(n->image); break;
        case SBNA_SelImage: *out = reinterpret_cast<IPTR>(n->selImage); break;
        case SBNA_Disabled: *out = n->disabled; break;
        case SBNA_Hint: *out = detail::NodeHintOut(n); break;
        case SBNA_Number: *out = static_cast<IPTR>(n->number); break;
        case SBNA_Separator: *out = n->separator; break;
        case SBNA_Highlight: *out = static_cast<IPTR>(n->highlight); break;
        case SBNA_Selected: *out = n->selected; break;
        case SBNA_Text: *out = detail::NodeTextOut(n); break;
        }
    });
}

Class* SpeedBarClass() {
    using namespace speedbar_class;
    // The static runs once, so gClass is set with the first call and later calls return the same
    // class.
    static Class* cl = gClass = MakePublicClass("speedbar.gadget", "gadgetclass", &Dispatch, &MakeView);
    return cl;
}

}  // namespace gadgets
