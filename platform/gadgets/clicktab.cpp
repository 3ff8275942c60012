/*
 * Presents a program's list of nodes as a strip of tabs, pairing a gadget class with a Qt tab bar.
 * The dispatcher keeps the attributes in a ClickTabData for each object, and ClickTabView rebuilds
 * the whole bar from that data in attributesChanged. A click goes the other way: it is written to
 * the data first and then reported by notification and gadget-up. The current tab is stored as a
 * node number, which is matched against the list to find a node or a tab. The node functions at
 * the end edit the labels that the next rebuild shows.
 */
#include "platform/gadgets/clicktab.h"

#include <QKeyEvent>
#include <QTabBar>
#include <QToolButton>

#include "platform/gadgets/labelnode.h"
#include "platform/gadgets/page.h"
#include "platform/gadgets/viewbase.h"

namespace gadgets {

using namespace intuition;
using detail::LabelNode;
using detail::NodeKind;

namespace clicktab_class {
namespace {

struct ClickTabData {
    exec::List* labels = nullptr;
    // A node's number, not its place in the strip; the two differ as soon as a program numbers its
    // nodes itself.
    LONG current = 0;
    Object* closeImage = nullptr;
    Object* pageGroup = nullptr;
    exec::Node* closed = nullptr;
    bool underscore = true;
};
Class* gClass = nullptr;
ClickTabData* Data(Object* o) { return DataOf<ClickTabData>(gClass, o); }

// A node that is not a tab node has no number of its own and counts by its position from 0, so a
// plain node in third place answers 2.
LONG NumberOf(exec::Node* n, LONG position) {
    LabelNode* ln = detail::AsLabelNode(n, NodeKind::ClickTab);
    return ln ? ln->number : position;
}

// Gives nullptr when no node has the number. The walk runs on after a hit, and the test on found
// makes the first of several equal numbers win.
exec::Node* NodeOfNumber(ClickTabData* d, LONG number) {
    exec::Node* found = nullptr;
    LONG i = 0;
    detail::ForEachNode(d->labels, [&](exec::Node* n) {
        if (!found && NumberOf(n, i) == number) found = n;
        ++i;
    });
    return found;
}

LONG Count(ClickTabData* d) {
    LONG i = 0;
    detail::ForEachNode(d->labels, [&](exec::Node*) { ++i; });
    return i;
}

// Returns how many tags this class knows, for the caller to add to the superclass's result. Tags
// are taken in list order. curSet may be nullptr; otherwise it is raised when a tag names the
// current tab, so that the caller can notify.
IPTR TakeAttrs(ClickTabData* d, const TagItem* tags, bool* curSet) {
    IPTR n = 0;
    const TagItem* state = tags;
    while (const TagItem* t = utility::NextTagItem(&state)) {
        IPTR v = t->ti_Data;
        ++n;
        switch (t->ti_Tag) {
        case CLICKTAB_Labels: d->labels = reinterpret_cast<exec::List*>(v); break;
        case CLICKTAB_Current: d->current = static_cast<LONG>(v); if (curSet) *curSet = true; break;
        // The node is looked up in the labels held at this moment, so a new list must stand before
        // this tag in the same tag list. A node that is not found leaves the current number as it
        // was.
        case CLICKTAB_CurrentNode: {
            LONG i = 0;
            detail::ForEachNode(d->labels, [&](exec::Node* node) {
                if (node == reinterpret_cast<exec::Node*>(v)) d->current = NumberOf(node, i);
                ++i;
            });
            if (curSet) *curSet = true;
            break;
        }
        case CLICKTAB_CloseImage: d->closeImage = reinterpret_cast<Object*>(v); break;
        case CLICKTAB_PageGroup: d->pageGroup = reinterpret_cast<Object*>(v); break;
        // Both 0 and all ones switch the underscore off; other values switch it on.
        case GA_Underscore: d->underscore = v != 0 && v != ~static_cast<IPTR>(0); break;
        case CLICKTAB_Orientation:
        case CLICKTAB_LabelTruncate:
        case CLICKTAB_EvenSize: break;
        // Takes back the count made above, since the tag is not one of this class.
        default: --n; break;
        }
    }
    return n;
}

// Keys belong to the window: the tabs change by the mouse only, and the
// cursor keys with the focus on the strip still reach the program.
class KeylessTabBar : public QTabBar {
public:
    using QTabBar::QTabBar;

protected:
    // An ignored key event is passed on by Qt to the parent widget.
    void keyPressEvent(QKeyEvent* e) override { e->ignore(); }
};

class ClickTabView : public BoxView {
public:
    ClickTabView(Object* o, Window* win, QWidget* parent) : BoxView(o, win, parent) {
        bar_ = new KeylessTabBar(this);
        bar_->setExpanding(false);
        bar_->setDrawBase(true);
        FillWith(this, bar_);
        // tabBarClicked comes from the mouse alone and also for the tab that is already current,
        // unlike currentChanged, which setCurrentIndex would set off too.
        QObject::connect(bar_, &QTabBar::tabBarClicked, bar_, [this](int i) { clicked(i); });
        attributesChanged(nullptr);
    }

    // Starts from an empty bar each time, so changes in the list, the nodes or the object's
    // attributes all take the same path.
    void attributesChanged(const TagItem*) override {
        ClickTabData* d = Data(object());
        setEnabled(!(gadget()->Flags & GFLG_DISABLED));
        // Held to the end of the rebuild, so that code taking the same mutex cannot change the
        // nodes during the walk.
        detail::NodeLock lock(detail::NodeMutex());
        // Removing and adding tabs moves the bar's current index, which would otherwise emit
        // currentChanged for each step.
        QSignalBlocker block(bar_);
        while (bar_->count()) bar_->removeTab(0);
        // Runs parallel to the bar: each node adds one tab and one entry, so nodes_[tab] is the
        // node behind that tab. clicked() relies on this.
        nodes_.clear();
        QPixmap close = ImagePixmap(d->closeImage);
        LONG i = 0;
        detail::ForEachNode(d->labels, [&](exec::Node* n) {
            LabelNode* ln = detail::AsLabelNode(n, NodeKind::ClickTab);
            int tab = bar_->addTab(MnemonicText(n->ln_Name, d->underscore));
            if (ln) {
                if (ln->image) bar_->setTabIcon(tab, QIcon(ImagePixmap(ln->image)));
                bar_->setTabEnabled(tab, !ln->disabled);
                if (ln->hasHint) bar_->setTabToolTip(tab, QString::fromUtf8(ln->hint.c_str()));
            }
            // Without a close image no tab gets a button. With one, a tab node needs its
            // closeGadget flag, while a plain node gets the button regardless.
            if (!close.isNull() && (!ln || ln->closeGadget)) addClose(tab, n, close);
            if (NumberOf(n, i) == d->current) bar_->setCurrentIndex(tab);
            nodes_.push_back(n);
            ++i;
        });
        updateGeometry();
    }

private:
    void addClose(int tab, exec::Node* node, const QPixmap& pm) {
        auto* b = new QToolButton(bar_);
        b->setIcon(QIcon(pm));
        b->setIconSize(pm.size());
        b->setAutoRaise(true);
        bar_->setTabButton(tab, QTabBar::RightSide, b);
        // The button remembers its node, not its tab index, because the node is what
        // CLICKTAB_NodeClosed hands out.
        QObject::connect(b, &QToolButton::clicked, b, [this, node] { closeClicked(node); });
    }

    void clicked(int tab) {
        // Qt passes -1 for a click on the bar beside the tabs.
        if (tab < 0 || tab >= static_cast<int>(nodes_.size())) return;
        ClickTabData* d = Data(object());
        exec::Node* n = nodes_[tab];
        // Cleared before the gadget-up, so that a program asking for CLICKTAB_NodeClosed can tell
        // a selection from a click on a close image.
        d->closed = nullptr;
        d->current = NumberOf(n, tab);
        // The page object takes the position while the program gets the number: for the third tab
        // with number 12, the page is set to 2 and the notification carries 12.
        if (d->pageGroup) SetAttrs(d->pageGroup, PAGE_Current, static_cast<LONG>(tab), utility::TAG_END);
        notify(0, CLICKTAB_Current, d->current);
        gadgetUp(static_cast<UWORD>(d->current));
    }

    // Reports the node but leaves the tab, the list and the current number alone; taking the node
    // out is up to the program. The position is counted along only for nodes without a number of
    // their own.
    void closeClicked(exec::Node* n) {
        ClickTabData* d = Data(object());
        d->closed = n;
        LONG pos = 0, number = 0;
        for (exec::Node* m : nodes_) {
            if (m == n) number = NumberOf(n, pos);
            ++pos;
        }
        gadgetUp(static_cast<UWORD>(number));
    }

    QTabBar* bar_;
    std::vector<exec::Node*> nodes_;
};

IPTR Dispatch(Class* cl, Object* o, Msg msg) {
    switch (msg->MethodID) {
    case OM_NEW:
        // No curSet here: a new object stores its first current tab without a notification.
        return NewWithData<ClickTabData>(cl, o, msg,
                                         [](ClickTabData* d, const TagItem* tags) { TakeAttrs(d, tags, nullptr); });
    case OM_SET:
    case OM_UPDATE: {
        auto* m = reinterpret_cast<opSet*>(msg);
        bool cur = false;
        IPTR r = DoSuperMethodA(cl, o, msg) + TakeAttrs(Data(o), m->ops_AttrList, &cur);
        // Sent after the data is stored, once for the whole tag list, and with the number even
        // when the program set the tab by its node.
        if (cur) NotifyValue(o, m->ops_GInfo, CLICKTAB_Current, Data(o)->current);
        return r;
    }
    case OM_GET: {
        auto* m = reinterpret_cast<opGet*>(msg);
        ClickTabData* d = Data(o);
        switch (m->opg_AttrID) {
        // Widened through the signed type, so a negative number keeps its sign in the larger
        // storage.
        case CLICKTAB_Current: *m->opg_Storage = static_cast<IPTR>(static_cast<SIPTR>(d->current)); return TRUE;
        case CLICKTAB_CurrentNode: *m->opg_Storage = reinterpret_cast<IPTR>(NodeOfNumber(d, d->current)); return TRUE;
        case CLICKTAB_NodeClosed: *m->opg_Storage = reinterpret_cast<IPTR>(d->closed); return TRUE;
        case CLICKTAB_Total: *m->opg_Storage = static_cast<IPTR>(Count(d)); return TRUE;
        case CLICKTAB_Labels: *m->opg_Storage = reinterpret_cast<IPTR>(d->labels); return TRUE;
        }
        return DoSuperMethodA(cl, o, msg);
    }
    case OM_DISPOSE:
        return DisposeWithData<ClickTabData>(cl, o, msg);
    default:
        return DoSuperMethodA(cl, o, msg);
    }
}

GadgetView* MakeView(Object* o, Window* win, QWidget* parent) { return new ClickTabView(o, win, parent); }

}  // namespace
}  // namespace clicktab_class

exec::Node* AllocClickTabNodeA(const TagItem* tags) {
    // Handing over the setter lets allocation and later changes read the tags by the same rules.
    return detail::AllocLabelNode(NodeKind::ClickTab, 0, &SetClickTabNodeAttrsA, tags);
}

void FreeClickTabNode(exec::Node* node) { detail::FreeLabelNode(node, NodeKind::ClickTab); }

void SetClickTabNodeAttrsA(exec::Node* node, const TagItem* tags) {
    detail::SetNodeTags(node, NodeKind::ClickTab, tags, [](LabelNode* n, Tag tag, IPTR v) {
        switch (tag) {
        case TNA_Text: detail::SetNodeText(n, reinterpret_cast<const char*>(v)); break;
        case TNA_Number: n->number = static_cast<LONG>(v); break;
        case TNA_UserData: n->userData = v; break;
        // TNA_Enabled and TNA_Disabled drive one flag in opposite senses.
        case TNA_Enabled: n->disabled = v == 0; break;
        case TNA_Disabled: n->disabled = v != 0; break;
        case TNA_Image: n->image = reinterpret_cast<Object*>(v); break;
        case TNA_SelImage: n->selImage = reinterpret_cast<Object*>(v); break;
        case TNA_CloseGadget: n->closeGadget = v != 0; break;
        case TNA_HintInfo: detail::SetNodeHint(n, reinterpret_cast<const char*>(v)); break;
        case TNA_Spacing: n->spacing = static_cast<LONG>(v); break;
        case TNA_Highlight: n->highlight = static_cast<LONG>(v); break;
        }
    });
}

void GetClickTabNodeAttrsA(exec::Node* node, const TagItem* tags) {
    // A tag without a case here writes nothing through out.
    detail::GetNodeTags(node, NodeKind::ClickTab, tags, [](LabelNode* n, Tag tag, IPTR* out) {
        switch (tag) {
        case TNA_Text: *out = detail::NodeTextOut(n); break;
        case TNA_Number: *out = static_cast<IPTR>(static_cast<SIPTR>(n->number)); break;
        case TNA_UserData: *out = n->userData; break;
        case TNA_Enabled: *out = !n->disabled; break;
        case TNA_Disabled: *out = n->disabled; break;
        case TNA_Image: *out = reinterpret_cast<IPTR>(n->image); break;
        case TNA_CloseGadget: *out = n->closeGadget; break;
        case TNA_HintInfo: *out = detail::NodeHintOut(n); break;
        }
    });
}

Class* ClickTabClass() {
    using namespace clicktab_class;
    // The static makes the class once, at the first call, and fills gClass along with it; Data()
    // needs gClass to find an object's data.
    static Class* cl = gClass = MakePublicClass("clicktab.gadget", "gadgetclass", &Dispatch, &MakeView);
    return cl;
}

}  // namespace gadgets
