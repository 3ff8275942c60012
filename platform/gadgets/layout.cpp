/*
 * Keeps an ordered list of child gadgets and images for each layout object and shows it as a tree
 * of Qt widgets. Tags and LM_ methods edit the list in LayoutData; the view reads that list and
 * builds a box, a label grid or a splitter from it. Attribute changes only mark the data dirty,
 * and the widgets are replaced later by attributesChanged or RethinkLayout, while the LM_ methods
 * rebuild an existing view themselves. Dragging a splitter bar goes the other way and writes new
 * weights into the list. LayoutClass must have run before Data can find a record.
 */
#include "platform/gadgets/layout.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QSplitter>
#include <algorithm>
#include <string>
#include <vector>

#include "platform/gadgets/bevel.h"
#include "platform/gadgets/viewbase.h"
#include "platform/intuition/mainthread.h"
#include "platform/intuition/window.h"

namespace gadgets {

using namespace intuition;

namespace layout_class {
namespace {

struct LayoutData {
    IPTR orientation = LAYOUT_ORIENT_HORIZ;
    bool spaceInner = true;
    bool spaceOuter = false;
    // A negative value means not set, and the spaceInner or spaceOuter default applies. An
    // explicit 0 is kept: inner at -1 with spaceInner gives 4 pixels, inner at 0 gives none.
    LONG inner = -1, left = -1, right = -1, top = -1, bottom = -1;
    IPTR hAlign = LALIGN_LEFT;
    IPTR vAlign = LALIGN_TOP;
    bool evenSize = false;
    bool fixedHoriz = true, fixedVert = true;
    bool deferLayout = false;
    IPTR bevelStyle = BVS_NONE;
    std::string label;
    std::vector<LayoutChild> children;
    // Held as an index because the vector may move its elements as it grows; -1 means no child is
    // chosen.
    int current = -1;    // the child CHILD_ tags apply to
    bool dirty = false;  // children or looks changed since the view was built
};

Class* gLayoutClass = nullptr;
LayoutData* Data(Object* o) { return DataOf<LayoutData>(gLayoutClass, o); }

// The label belongs to the layout and goes even when noDispose is set; that flag protects only the
// child object. Both pointers are cleared, so a second call on the same entry does nothing.
void DisposeChild(LayoutChild& c) {
    if (c.label) DisposeObject(c.label);
    c.label = nullptr;
    if (!c.noDispose && c.object) DisposeObject(c.object);
    c.object = nullptr;
}

int IndexOf(LayoutData* d, Object* child) {
    for (size_t i = 0; i < d->children.size(); ++i) {
        if (d->children[i].object == child) return static_cast<int>(i);
    }
    return -1;
}

// Lets an image given through the plain add-child tag or method be recognised by its class, so
// that it gets an ImageView and not a gadget view.
bool IsImage(Object* o) {
    Class* img = FindClass("imageclass");
    return o && img && IsA(o, img);
}

// Applies CHILD_ attributes to one child; answers how many it took.
bool TakeChildAttr(LayoutData* d, LayoutChild& c, Tag tag, IPTR v) {
    switch (tag) {
    case CHILD_MinWidth: c.minWidth = static_cast<LONG>(v); return true;
    case CHILD_MinHeight: c.minHeight = static_cast<LONG>(v); return true;
    case CHILD_MaxWidth: c.maxWidth = static_cast<LONG>(v); return true;
    case CHILD_MaxHeight: c.maxHeight = static_cast<LONG>(v); return true;
    case CHILD_WeightedWidth: c.weightedWidth = static_cast<LONG>(v); return true;
    case CHILD_WeightedHeight: c.weightedHeight = static_cast<LONG>(v); return true;
    case CHILD_NoDispose: c.noDispose = v != 0; return true;
    case CHILD_Label:
        // Setting the label that is already there must not dispose it. A null value disposes the
        // old label and leaves the child without one.
        if (c.label && c.label != reinterpret_cast<Object*>(v)) DisposeObject(c.label);
        c.label = reinterpret_cast<Object*>(v);
        return true;
    case CHILD_ReplaceObject: {
        auto* obj = reinterpret_cast<Object*>(v);
        // A null or unchanged object counts as taken but leaves the child alone; without the test,
        // replacing an object by itself would dispose it and then keep the dead pointer.
        if (!obj || obj == c.object) return true;
        if (!c.noDispose && c.object) DisposeObject(c.object);
        // Only the object and its image flag change. The entry keeps its place, limits, weights
        // and label.
        c.object = obj;
        c.isImage = IsImage(obj);
        return true;
    }
    // These are accepted without effect, so they still count as taken and do not end the caller's
    // tag handling as unknown.
    case CHILD_ScaleHeight:
    case CHILD_ScaleWidth:
    case CHILD_CacheDomain:
    case CHILD_WeightMinimum:
    case CHILD_NominalSize:
    case CHILD_DataType:
        return true;
    default:
        (void)d;
        return false;
    }
}

// Appends when `before` is negative or past the end, otherwise inserts in front of that index.
// Either way the new child becomes current, so the CHILD_ tags that follow describe it. A null
// object changes nothing, and the earlier child stays current.
void AddChild(LayoutData* d, Object* obj, bool image, int before = -1) {
    if (!obj) return;
    LayoutChild c;
    c.object = obj;
    c.isImage = image || IsImage(obj);
    if (before < 0 || before >= static_cast<int>(d->children.size())) {
        d->children.push_back(c);
        d->current = static_cast<int>(d->children.size()) - 1;
    } else {
        d->children.insert(d->children.begin() + before, c);
        d->current = before;
    }
}

void RemoveChild(LayoutData* d, Object* obj) {
    int i = IndexOf(d, obj);
    if (i < 0) return;
    // The entry is copied out and erased before its objects are disposed, so that anything running
    // during the disposal no longer finds the child in the list.
    LayoutChild c = d->children[i];
    d->children.erase(d->children.begin() + i);
    // Indexes after the erased entry have shifted, so the old choice could name another child.
    d->current = -1;
    DisposeChild(c);
}

// Works through the tags strictly in order, because adding or choosing a child decides where later
// CHILD_ tags go. With add A, weighted width 0, add B, the weight lands on A and B keeps its
// defaults. Returns the number of tags recognised.
IPTR TakeAttrs(LayoutData* d, const TagItem* tags) {
    IPTR taken = 0;
    const TagItem* state = tags;
    while (const TagItem* t = utility::NextTagItem(&state)) {
        IPTR v = t->ti_Data;
        bool looks = true;
        // Counts the tag in advance; the default branch takes it back if no child attribute
        // matches.
        ++taken;
        switch (t->ti_Tag) {
        case LAYOUT_Orientation: d->orientation = v; break;
        case LAYOUT_FixedHoriz: d->fixedHoriz = v != 0; break;
        case LAYOUT_FixedVert: d->fixedVert = v != 0; break;
        case LAYOUT_HorizAlignment: d->hAlign = v; break;
        case LAYOUT_VertAlignment: d->vAlign = v; break;
        case LAYOUT_EvenSize: d->evenSize = v != 0; break;
        case LAYOUT_InnerSpacing: d->inner = static_cast<LONG>(v); break;
        case LAYOUT_TopSpacing: d->top = static_cast<LONG>(v); break;
        case LAYOUT_BottomSpacing: d->bottom = static_cast<LONG>(v); break;
        case LAYOUT_LeftSpacing: d->left = static_cast<LONG>(v); break;
        case LAYOUT_RightSpacing: d->right = static_cast<LONG>(v); break;
        case LAYOUT_SpaceInner: d->spaceInner = v != 0; break;
        case LAYOUT_SpaceOuter: d->spaceOuter = v != 0; break;
        case LAYOUT_BevelStyle: d->bevelStyle = v; break;
        case LAYOUT_Label: d->label = v ? reinterpret_cast<const char*>(v) : ""; break;
        // Stored for reading back only; it changes nothing on screen, so the view is not marked
        // for rebuilding.
        case LAYOUT_DeferLayout: d->deferLayout = v != 0; looks = false; break;
        case LAYOUT_AddChild: AddChild(d, reinterpret_cast<Object*>(v), false); break;
        case LAYOUT_AddImage: AddChild(d, reinterpret_cast<Object*>(v), true); break;
        case LAYOUT_RemoveChild: RemoveChild(d, reinterpret_cast<Object*>(v)); break;
        // An object that is not a child sets current to -1, and the CHILD_ tags after it are then
        // ignored and not counted.
        case LAYOUT_ModifyChild: d->current = IndexOf(d, reinterpret_cast<Object*>(v)); break;
        case LAYOUT_WeightBar:
            // The bar follows the last child in the list, which need not be the current one after
            // an insert or a modify. With no children yet the tag has no effect.
            if (v && !d->children.empty()) d->children.back().weightBarAfter = true;
            break;
        case LAYOUT_BevelState:
        case LAYOUT_ShrinkWrap:
        case LAYOUT_LabelPlace:
        case LAYOUT_TextPen:
        case LAYOUT_FillPen:
        case LAYOUT_BackFill:
        case LAYOUT_AlignLabels:
        case LAYOUT_TabGroup:
            break;
        default:
            looks = false;
            // Tags unknown to the layout itself are offered to the current child. The range test
            // comes first because current is -1 until a child is added or chosen.
            if (d->current >= 0 && d->current < static_cast<int>(d->children.size()) &&
                TakeChildAttr(d, d->children[d->current], t->ti_Tag, v)) {
                looks = true;
            } else {
                --taken;
            }
            break;
        }
        if (looks) d->dirty = true;
    }
    return taken;
}

// ---- the view -------------------------------------------------------------

// Draws the layout's frame around its contents.
class FrameBody : public QWidget {
public:
    FrameBody(IPTR style, QWidget* parent) : QWidget(parent), style_(style) {}

protected:
    void paintEvent(QPaintEvent*) override {
        if (style_ == BVS_NONE) return;
        QPainter p(this);
        QColor dark = palette().color(QPalette::Dark), light = palette().color(QPalette::Light);
        QRect r = rect();
        if (style_ == BVS_SBAR_HORIZ) {
            // A dark and a light line side by side form an upright groove in the middle: at width
            // 10, x is 5, the dark line is at 4 and the light one at 5.
            int x = r.width() / 2;
            p.setPen(dark);
            p.drawLine(x - 1, 1, x - 1, r.height() - 2);
            p.setPen(light);
            p.drawLine(x, 1, x, r.height() - 2);
            return;
        }
        // The groove lies in the top two pixel rows, which margins() keeps free of children.
        if (style_ == BVS_SBAR_VERT) {
            p.setPen(dark);
            p.drawLine(0, 0, r.width() - 1, 0);
            p.setPen(light);
            p.drawLine(0, 1, r.width() - 1, 1);
            return;
        }
        // Dark above and left with light below and right looks sunken; the remaining styles swap
        // the two colours and look raised.
        bool recessed = style_ == BVS_FIELD || style_ == BVS_DISPLAY || style_ == BVS_DROPBOX;
        p.setPen(recessed ? dark : light);
        p.drawLine(r.left(), r.top(), r.right(), r.top());
        p.drawLine(r.left(), r.top(), r.left(), r.bottom());
        p.setPen(recessed ? light : dark);
        p.drawLine(r.right(), r.top(), r.right(), r.bottom());
        p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    }

private:
    IPTR style_;
};

// A splitter whose first layout follows the children's weights and whose
// drags write the new weights back into the layout's children.
class WeightSplitter : public QSplitter {
public:
    // Entry k of `indexes` is the list position of the child shown by the splitter's widget k. The
    // layout is kept as an object and its data looked up at each use, so no pointer into the
    // children vector is held.
    WeightSplitter(Qt::Orientation o, Object* layout, std::vector<int> indexes, QWidget* parent)
        : QSplitter(o, parent), layout_(layout), indexes_(std::move(indexes)) {
        // Stops a drag from folding a child away to nothing.
        setChildrenCollapsible(false);
        setHandleWidth(6);
        QObject::connect(this, &QSplitter::splitterMoved, this, [this](int, int) { readBack(); });
    }

protected:
    // The children share the room by their weights at every size, as they
    // did before a drag; a drag changes the weights themselves.
    void resizeEvent(QResizeEvent* e) override {
        QSplitter::resizeEvent(e);
        if (!childrenStillThere()) return;
        QList<int> sizes;
        // QSplitter scales these numbers to the room it has, so only their ratio matters: weights
        // 1 and 3 become 100 and 300, and 800 pixels split into 200 and 600, limits aside. A
        // weight of 0 is raised to 1 so the child still gets a share.
        for (int i : indexes_) sizes << std::max<LONG>(1, weightOf(i)) * 100;
        setSizes(sizes);
    }

private:
    // While the layout's children are taken out or disposed, the widgets
    // they leave resize the splitter: its indexes no longer name children.
    bool childrenStillThere() {
        LayoutData* d = Data(layout_);
        if (!d) return false;
        for (int i : indexes_)
            if (i < 0 || static_cast<size_t>(i) >= d->children.size()) return false;
        return true;
    }
    // Returns a reference into the children vector, so readBack can store through it. Call it only
    // after childrenStillThere has answered true, as it does no range check.
    LONG& weightOf(int i) {
        LayoutChild& c = Data(layout_)->children[i];
        return orientation() == Qt::Horizontal ? c.weightedWidth : c.weightedHeight;
    }
    // Turns the pixel sizes after a drag into weights with the same total. Weights 50 and 50 with
    // sizes 300 and 100 give (300 * 100 + 200) / 400 = 75 for the first, and 25 is left for the
    // second.
    void readBack() {
        if (!childrenStillThere()) return;
        QList<int> s = sizes();
        LONG total = 0, sumSizes = 0;
        for (size_t k = 0; k < indexes_.size(); ++k) {
            total += weightOf(indexes_[k]);
            sumSizes += s.value(static_cast<int>(k));
        }
        // Avoids dividing by zero, and leaves the weights alone when all of them are 0, as there
        // is no total to share out.
        if (sumSizes <= 0 || total <= 0 || indexes_.empty()) return;
        // Rounded shares; the last child takes what is left so the sum stays.
        LONG given = 0;
        for (size_t k = 0; k + 1 < indexes_.size(); ++k) {
            // The product is formed in long long because size times weight may not fit a LONG.
            // Adding half the divisor rounds to the nearest weight.
            LONG w = static_cast<LONG>((static_cast<long long>(s.value(static_cast<int>(k))) * total + sumSizes / 2) /
                                       sumSizes);
            weightOf(indexes_[k]) = w;
            given += w;
        }
        // Several shares rounded up can pass the total; the clamp then keeps the last weight from
        // going negative.
        weightOf(indexes_.back()) = std::max<LONG>(0, total - given);
    }

    Object* layout_;
    std::vector<int> indexes_;
};

// An image child: its picture at its own size, on the window's background.
class ImageView : public QLabel, public GadgetView {
public:
    ImageView(Object* o, Window* win, QWidget* parent) : QLabel(parent), GadgetView(o, win) {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // Loads the first picture by the same path that later attribute changes use.
        attributesChanged(nullptr);
    }
    QWidget* widget() override { return this; }
    void attributesChanged(const TagItem*) override { setPixmap(ImagePixmap(object())); }
};

class LayoutView : public BoxView {
public:
    // The outer layout must exist before rebuild(), which puts the body into it. The children's
    // widgets are therefore in place when the constructor returns.
    LayoutView(Object* o, Window* win, QWidget* parent) : BoxView(o, win, parent) {
        outer_ = new QVBoxLayout(this);
        outer_->setContentsMargins(0, 0, 0, 0);
        rebuild();
    }

    // The enabled state is cheap and set each time. The widgets are replaced only when dirty,
    // because a rebuild destroys and recreates the view of each child.
    void attributesChanged(const TagItem*) override {
        setEnabled(!(gadget()->Flags & GFLG_DISABLED));
        if (Data(object())->dirty) rebuild();
    }

    // Replaces the whole body instead of patching it. Deleting the old body also deletes the
    // widgets inside it, since Qt parents own their children; the child objects themselves stay in
    // the list. Must run on the main thread, as it creates and deletes widgets.
    void rebuild() {
        LayoutData* d = Data(object());
        d->dirty = false;
        if (body_) {
            body_->hide();
            delete body_;
        }
        body_ = makeBody(d);
        outer_->addWidget(body_);
        fill(d, body_);
        // Qt keeps a widget hidden when it is added to a parent that is already visible, so the
        // new body has to be shown explicitly.
        body_->show();
        updateGeometry();
    }

private:
    // A label needs a group box to carry its title, so it overrides whatever bevel style is set.
    QWidget* makeBody(LayoutData* d) {
        if (d->bevelStyle == BVS_GROUP || !d->label.empty()) {
            auto* g = new QGroupBox(QString::fromUtf8(d->label.c_str()), this);
            return g;
        }
        return new FrameBody(d->bevelStyle, this);
    }

    // Each side is its own spacing, or the default if unset, plus the frame thickness. With
    // spaceOuter on, left unset, top 10 and a frame of 2, left becomes 6 and top 12. A group box
    // adds no thickness here because Qt already keeps the contents inside its frame.
    QMargins margins(LayoutData* d) const {
        int def = d->spaceOuter ? 4 : 0;
        int frame = (d->bevelStyle == BVS_NONE || d->bevelStyle == BVS_GROUP || !d->label.empty())
                        ? 0 : BevelThickness(d->bevelStyle);
        auto pick = [&](LONG v) { return (v >= 0 ? static_cast<int>(v) : def) + frame; };
        QMargins m(pick(d->left), pick(d->top), pick(d->right), pick(d->bottom));
        if (d->bevelStyle == BVS_SBAR_VERT) m.setTop(std::max(m.top(), 2));
        return m;
    }

    QWidget* labelWidget(const LayoutChild& c, QWidget* parent) {
        if (!c.label) return nullptr;
        auto* l = new QLabel(parent);
        l->setPixmap(ImagePixmap(c.label));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    }

    // Builds the widget for one child and applies its weights and limits. Returns nullptr when no
    // view can be made, so callers must test for it.
    QWidget* childWidget(const LayoutChild& c, QWidget* parent) {
        GadgetView* v = c.isImage ? new ImageView(c.object, win(), parent) : CreateView(c.object, win(), parent);
        if (!v) return nullptr;
        QWidget* w = v->widget();
        bool vert = Data(object())->orientation == LAYOUT_ORIENT_VERT;
        QSizePolicy sp = w->sizePolicy();
        // Weight 0 pins the child to its preferred width. A weighted child in a horizontal layout
        // must not stay Fixed, or its stretch could not widen it; in a vertical layout a Fixed
        // width is left as it is.
        if (c.weightedWidth == 0) sp.setHorizontalPolicy(QSizePolicy::Fixed);
        else if (sp.horizontalPolicy() == QSizePolicy::Fixed && !vert) sp.setHorizontalPolicy(QSizePolicy::Preferred);
        if (c.weightedHeight == 0) sp.setVerticalPolicy(QSizePolicy::Fixed);
        w->setSizePolicy(sp);
        // Negative limits mean not set. The maximum is raised to the minimum where the two
        // conflict, so the minimum wins.
        if (c.minWidth >= 0) w->setMinimumWidth(c.minWidth);
        if (c.minHeight >= 0) w->setMinimumHeight(c.minHeight);
        if (c.maxWidth >= 0) w->setMaximumWidth(std::max(c.maxWidth, c.minWidth));
        if (c.maxHeight >= 0) w->setMaximumHeight(std::max(c.maxHeight, c.minHeight));
        return w;
    }

    // Places a child across the layout's direction. An empty result makes Qt fill the whole cell,
    // which is what a weighted child wants. With minimum and maximum width both 80 it cannot fill,
    // so in a vertical layout it is aligned instead; with 80 and 200 it stretches up to its limit.
    Qt::Alignment crossAlignment(LayoutData* d, const LayoutChild& c) const {
        if (d->orientation == LAYOUT_ORIENT_VERT) {
            // A child of one fixed width is placed by the alignment, weighted or not.
            const bool fixedWidth = c.maxWidth >= 0 && c.maxWidth <= c.minWidth;
            if (c.weightedWidth != 0 && !fixedWidth) return {};
            return d->hAlign == LALIGN_CENTER ? Qt::AlignHCenter : d->hAlign == LALIGN_RIGHT ? Qt::AlignRight : Qt::AlignLeft;
        }
        const bool fixedHeight = c.maxHeight >= 0 && c.maxHeight <= c.minHeight;
        if (c.weightedHeight != 0 && !fixedHeight) return {};
        return d->vAlign == LALIGN_CENTER ? Qt::AlignVCenter : d->vAlign == LALIGN_BOTTOM ? Qt::AlignBottom : Qt::AlignTop;
    }

    int spacing(LayoutData* d) const { return d->inner >= 0 ? static_cast<int>(d->inner) : d->spaceInner ? 4 : 0; }

    // Picks the arrangement: any weight bar leads to the splitter, otherwise labels in a vertical
    // layout lead to the grid, where they line up in one column. The rest go into a plain box.
    void fill(LayoutData* d, QWidget* body) {
        bool vert = d->orientation == LAYOUT_ORIENT_VERT;
        bool bars = std::any_of(d->children.begin(), d->children.end(), [](const LayoutChild& c) { return c.weightBarAfter; });
        bool labels = std::any_of(d->children.begin(), d->children.end(), [](const LayoutChild& c) { return c.label; });
        if (bars) return fillSplitter(d, body, vert);
        if (vert && labels) return fillGrid(d, body);
        auto* box = new QBoxLayout(vert ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, body);
        box->setContentsMargins(margins(d));
        box->setSpacing(spacing(d));
        IPTR align = vert ? d->vAlign : d->hAlign;
        // Spare room goes to weighted children if there are any. Only when there are none do empty
        // stretches hold the children at the asked side.
        bool anyWeight = std::any_of(d->children.begin(), d->children.end(), [&](const LayoutChild& c) {
            return (vert ? c.weightedHeight : c.weightedWidth) != 0;
        });
        bool leading = !anyWeight && align != LALIGN_LEFT;  // LALIGN_TOP is the same value
        if (leading) box->addStretch(1);
        std::vector<QWidget*> made;
        for (const LayoutChild& c : d->children) {
            QWidget* w = childWidget(c, body);
            if (!w) continue;
            if (QWidget* l = labelWidget(c, body)) {
                // Label and gadget share one cell so the box treats them as a single child. The
                // cell copies the gadget's size policy, so that a fixed or growing child behaves
                // the same with a label as without.
                auto* cell = new QWidget(body);
                auto* h = new QHBoxLayout(cell);
                h->setContentsMargins(0, 0, 0, 0);
                h->setSpacing(4);
                h->addWidget(l);
                w->setParent(cell);
                h->addWidget(w, 1);
                cell->setSizePolicy(w->sizePolicy());
                w = cell;
            }
            LONG weight = vert ? c.weightedHeight : c.weightedWidth;
            // Weights act as Qt stretch factors, capped at 10000; weights 1 and 2 share the spare
            // room as one to two. Even sizing ignores the weights and gives each child the factor
            // 1.
            box->addWidget(w, d->evenSize ? 1 : static_cast<int>(std::min<LONG>(weight, 10000)), crossAlignment(d, c));
            made.push_back(w);
        }
        // Centred children get a stretch at both ends, left or top aligned ones only behind, and
        // right or bottom aligned ones only the leading stretch added above.
        if (!anyWeight && align == LALIGN_CENTER) box->addStretch(1);
        else if (!anyWeight && !leading) box->addStretch(1);
        if (d->evenSize) evenOut(made, vert);
    }

    // Needs two passes, as the largest preferred size must be known before it can become the
    // minimum for all: heights 20 and 35 both get a minimum of 35.
    static void evenOut(const std::vector<QWidget*>& ws, bool vert) {
        int most = 0;
        for (QWidget* w : ws) most = std::max(most, vert ? w->sizeHint().height() : w->sizeHint().width());
        for (QWidget* w : ws) {
            if (vert) w->setMinimumHeight(most);
            else w->setMinimumWidth(most);
        }
    }

    void fillGrid(LayoutData* d, QWidget* body) {
        auto* grid = new QGridLayout(body);
        grid->setContentsMargins(margins(d));
        grid->setVerticalSpacing(spacing(d));
        grid->setHorizontalSpacing(4);
        int row = 0;
        bool anyWeight = false;
        for (const LayoutChild& c : d->children) {
            QWidget* w = childWidget(c, body);
            if (!w) continue;
            // A child without a label leaves column 0 empty, so its gadget still lines up with the
            // others. Rows advance only for children that got a widget, which leaves no gaps.
            if (QWidget* l = labelWidget(c, body)) grid->addWidget(l, row, 0);
            grid->addWidget(w, row, 1, crossAlignment(d, c));
            grid->setRowStretch(row, static_cast<int>(std::min<LONG>(c.weightedHeight, 10000)));
            anyWeight = anyWeight || c.weightedHeight != 0;
            ++row;
        }
        // The gadget column takes the spare width and the labels keep their own.
        grid->setColumnStretch(1, 1);
        // With no weighted child, an empty row after the last one soaks up the spare height and
        // keeps the others at the top.
        if (!anyWeight) grid->setRowStretch(row, 1);
    }

    void fillSplitter(LayoutData* d, QWidget* body, bool vert) {
        auto* box = new QVBoxLayout(body);
        box->setContentsMargins(margins(d));
        std::vector<int> all;
        for (size_t i = 0; i < d->children.size(); ++i) all.push_back(static_cast<int>(i));
        auto* split = new WeightSplitter(vert ? Qt::Vertical : Qt::Horizontal, object(), all, body);
        for (int i : all) {
            QWidget* w = childWidget(d->children[i], split);
            // Without the placeholder, later widgets would move up one position, and a drag would
            // store their sizes as the weights of the wrong children.
            if (!w) w = new QWidget(split);  // keeps the weights in step with the children
            split->addWidget(w);
            LONG weight = vert ? d->children[i].weightedHeight : d->children[i].weightedWidth;
            split->setStretchFactor(split->count() - 1, static_cast<int>(std::min<LONG>(weight, 10000)));
        }
        // Handles only where the program asked for a bar.
        for (size_t k = 0; k + 1 < all.size(); ++k) {
            // Qt's handle k + 1 lies between widgets k and k + 1; handle 0 is never visible. A
            // disabled handle stays in place as a gap but cannot be dragged.
            if (!d->children[all[k]].weightBarAfter) split->handle(static_cast<int>(k) + 1)->setEnabled(false);
        }
        box->addWidget(split);
    }

    QVBoxLayout* outer_ = nullptr;
    QWidget* body_ = nullptr;
};

GadgetView* MakeLayoutView(Object* o, Window* win, QWidget* parent) { return new LayoutView(o, win, parent); }

// Does nothing for a layout that has no view yet, since the view reads the list when it is
// created. Called off the main thread, it hands the work over and looks the view up again there,
// because the earlier pointer may be stale by then.
void Rebuild(Object* o) {
    if (auto* v = dynamic_cast<LayoutView*>(ObjectView(o))) {
        if (OnMainThread()) v->rebuild();
        else RunOnMainThread([o] {
            if (auto* again = dynamic_cast<LayoutView*>(ObjectView(o))) again->rebuild();
        });
    }
}

// Each case first makes the affected child current, then the shared tail applies the attributes to
// it and rebuilds. Returns FALSE, with the list unchanged, for a null object to add or a child
// that is not in the list.
IPTR ChildMethod(Object* o, Msg msg) {
    LayoutData* d = Data(o);
    switch (msg->MethodID) {
    case LM_ADDCHILD:
    case LM_ADDIMAGE: {
        auto* m = reinterpret_cast<lmAddChild*>(msg);
        if (!m->lm_Object) return FALSE;
        AddChild(d, m->lm_Object, msg->MethodID == LM_ADDIMAGE);
        break;
    }
    case LM_INSERTCHILD: {
        auto* m = reinterpret_cast<lmInsertChild*>(msg);
        if (!m->lm_Object) return FALSE;
        // If the child to insert before is not in the list, IndexOf gives -1 and the new child is
        // appended.
        AddChild(d, m->lm_Object, false, m->lm_Before ? IndexOf(d, m->lm_Before) : -1);
        break;
    }
    case LM_MODIFYCHILD: {
        auto* m = reinterpret_cast<lmModifyChild*>(msg);
        d->current = IndexOf(d, m->lm_Object);
        if (d->current < 0) return FALSE;
        break;
    }
    case LM_REMOVECHILD: {
        auto* m = reinterpret_cast<lmRemoveChild*>(msg);
        if (IndexOf(d, m->lm_Object) < 0) return FALSE;
        RemoveChild(d, m->lm_Object);
        Rebuild(o);
        // Returns here because no current child is left to take attributes.
        return TRUE;
    }
    }
    auto* m = reinterpret_cast<lmAddChild*>(msg);
    const TagItem* state = m->lm_ObjectAttrs;
    while (const TagItem* t = utility::NextTagItem(&state)) {
        if (d->current >= 0) TakeChildAttr(d, d->children[d->current], t->ti_Tag, t->ti_Data);
    }
    // TakeChildAttr does not set the dirty flag itself, so the view is rebuilt directly and not
    // through a dirty check.
    Rebuild(o);
    return TRUE;
}

IPTR Dispatch(Class* cl, Object* o, Msg msg) {
    switch (msg->MethodID) {
    case OM_NEW:
        return NewWithData<LayoutData>(cl, o, msg, &TakeAttrs);
    case OM_SET:
    case OM_UPDATE:
        // Adds the layout's count of recognised tags to the superclass's result. Changes made here
        // only mark the data dirty; no widget is touched by TakeAttrs.
        return DoSuperMethodA(cl, o, msg) + TakeAttrs(Data(o), reinterpret_cast<opSet*>(msg)->ops_AttrList);
    case OM_GET: {
        auto* m = reinterpret_cast<opGet*>(msg);
        LayoutData* d = Data(o);
        switch (m->opg_AttrID) {
        case LAYOUT_Orientation: *m->opg_Storage = d->orientation; return TRUE;
        case LAYOUT_ChildCount: *m->opg_Storage = d->children.size(); return TRUE;
        case LAYOUT_BevelStyle: *m->opg_Storage = d->bevelStyle; return TRUE;
        // Widening through the signed type keeps -1, the unset value, as -1 for a reader that
        // takes the result as signed.
        case LAYOUT_InnerSpacing: *m->opg_Storage = static_cast<IPTR>(static_cast<SIPTR>(d->inner)); return TRUE;
        case LAYOUT_DeferLayout: *m->opg_Storage = d->deferLayout; return TRUE;
        }
        return DoSuperMethodA(cl, o, msg);
    }
    case OM_DISPOSE: {
        LayoutData* d = Data(o);
        std::vector<LayoutChild> children;
        // The list is emptied before any child goes, so a splitter resized by vanishing widgets
        // finds its indexes out of range and leaves the data alone. The record itself must outlive
        // this loop and is released last.
        children.swap(d->children);
        for (LayoutChild& c : children) DisposeChild(c);
        return DisposeWithData<LayoutData>(cl, o, msg);
    }
    case LM_ADDCHILD:
    case LM_ADDIMAGE:
    case LM_INSERTCHILD:
    case LM_MODIFYCHILD:
    case LM_REMOVECHILD:
        return ChildMethod(o, msg);
    default:
        return DoSuperMethodA(cl, o, msg);
    }
}

}  // namespace
}  // namespace layout_class

Class* LayoutClass() {
    using namespace layout_class;
    // The static makes the class once, on the first call, and fills gLayoutClass at the same time,
    // which Data needs to find a layout's record.
    static Class* cl = gLayoutClass = MakePublicClass("layout.gadget", "gadgetclass", &Dispatch, &MakeLayoutView);
    return cl;
}

ULONG LayoutChildCount(Object* layout) {
    // The class is checked before Data is used, since another class's object has no layout record.
    // Null and foreign objects count as having no children.
    return layout && IsA(layout, LayoutClass()) ? static_cast<ULONG>(layout_class::Data(layout)->children.size()) : 0;
}

const LayoutChild* LayoutChildAt(Object* layout, ULONG index) {
    if (!layout || !IsA(layout, LayoutClass())) return nullptr;
    layout_class::LayoutData* d = layout_class::Data(layout);
    // Points into the children vector, so it holds only until a child is added or removed, or the
    // layout is disposed.
    return index < d->children.size() ? &d->children[index] : nullptr;
}

const LayoutChild* FindLayoutChild(Object* layout, Object* child) {
    if (!layout || !IsA(layout, LayoutClass())) return nullptr;
    layout_class::LayoutData* d = layout_class::Data(layout);
    int i = layout_class::IndexOf(d, child);
    return i >= 0 ? &d->children[i] : nullptr;
}

// Brings pending changes to the screen: rebuilds if dirty, then recomputes sizes at once by
// activating the top-level layout instead of waiting for Qt's event loop. A layout without a view
// stays dirty and is left alone.
void RethinkLayout(Gadget* layout, Window*, intuition::Requester*, BOOL) {
    auto* o = reinterpret_cast<Object*>(layout);
    if (!o || !IsA(o, LayoutClass())) return;
    auto* v = dynamic_cast<layout_class::LayoutView*>(ObjectView(o));
    if (!v) return;
    if (layout_class::Data(o)->dirty) v->rebuild();
    v->updateGeometry();
    if (QWidget* top = v->QWidget::window(); top && top->layout()) top->layout()->activate();
}

// The layout argument is not used; the child is activated directly, and the result is that of
// ActivateGadget.
BOOL ActivateLayoutGadget(Gadget*, Window* win, intuition::Requester* req, Object* gadget) {
    return intuition::ActivateGadget(reinterpret_cast<Gadget*>(gadget), win, req);
}

}  // namespace gadgets
