// The Qt view of a listbrowser: a table model over the object's rows (only the
// rows on screen are ever painted, and the view keeps nothing per row but
// its height) and a delegate that draws cells the way
// the nodes describe them. Clicks are taken here, written into the nodes and
// queued as gadget-ups; Qt's own selection model is not used.
#include <QAbstractTableModel>
#include <QHash>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QToolTip>
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "platform/gadgets/listbrowser_view.h"
#include "platform/gadgets/image_render.h"
#include "platform/gadgets/viewbase.h"
#include "platform/graphics/colormap.h"
#include "platform/graphics/text.h"
#include "platform/intuition/object_internal.h"
#include "platform/intuition/screen.h"
#include "platform/intuition/window.h"
#include "platform/utility/hooks.h"

namespace gadgets::lb {

using namespace intuition;

namespace view_widgets {
namespace {

constexpr int kIndent = 16;   // per generation, and the branch marker's box
constexpr int kCheckBox = 16;
constexpr int kPad = 3;

const Cell* CellOf(const NodeRec* r, int column) {
    return column >= 0 ? r->cell(static_cast<size_t>(column)) : nullptr;
}

QString CellText(const Cell* c) {
    if (!c) return {};
    if (LONG* integer = c->integer()) return QString::number(*integer);
    return c->text() ? QString::fromUtf8(c->text()) : QString();
}

class View;

// Rows the view is told of in one turn.
constexpr size_t kRowsAtOnce = 65536;

ULONG rowsAskedFor = 0;
ULONG rowsGivenANewHeight = 0;

class Model : public QAbstractTableModel {
public:
    explicit Model(Data* d) : d_(d) {}
    QModelIndex index(int row, int column, const QModelIndex& p = {}) const override {
        ++rowsAskedFor;
        return QAbstractTableModel::index(row, column, p);
    }
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : rows_; }
    int columnCount(const QModelIndex& p = {}) const override {
        return p.isValid() ? 0 : std::max<int>(1, static_cast<int>(titles_.size()));
    }
    QVariant data(const QModelIndex& i, int role) const override {
        if (!i.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
        return CellText(CellOf(node(i.row()), i.column()));
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o != Qt::Horizontal || role != Qt::DisplayRole || titles_.empty()) return {};
        return section < static_cast<int>(titles_.size()) ? titles_[section] : QString();
    }
    Qt::ItemFlags flags(const QModelIndex& i) const override {
        if (!i.isValid()) return Qt::NoItemFlags;
        Qt::ItemFlags f = Qt::ItemIsEnabled;
        const Cell* c = CellOf(node(i.row()), i.column());
        if (d_->editable && c && c->editable) f |= Qt::ItemIsEditable;
        return f;
    }
    NodeRec* node(int row) const { return Rec(d_->all[d_->shown[row]]); }
    LONG ordinal(int row) const { return d_->shown[row]; }
    // The first rows at once; a large list's others follow in the next
    // turns of the loop: the header gives each row a slot, and a million
    // slots held the loop for a turn.
    void reset() {
        beginResetModel();
        rows_ = static_cast<int>(std::min(d_->shown.size(), kRowsAtOnce));
        copyTitles();
        endResetModel();
    }
    // The next rows not told of yet; TRUE while more wait.
    bool addSome() {
        const auto total = static_cast<int>(d_->shown.size());
        if (rows_ >= total) return false;
        const int to = static_cast<int>(std::min<size_t>(size_t(total), size_t(rows_) + kRowsAtOnce));
        beginInsertRows({}, rows_, to - 1);
        rows_ = to;
        endInsertRows();
        return rows_ < total;
    }
    // The rows as the views were last told of them: the gadget's rows change
    // before its views hear of it.
    int rows() const { return rows_; }
    // Titles changed in place and set again keep the number of columns.
    void refreshTitles() {
        if (static_cast<int>(titles_.size()) != ColumnCount(d_->columns)) return reset();
        copyTitles();
        if (!titles_.empty()) Q_EMIT headerDataChanged(Qt::Horizontal, 0, static_cast<int>(titles_.size()) - 1);
    }

private:
    // Qt asks for titles whenever a header is laid out, also while the
    // window closes, after the program may have freed its column set: the
    // model answers from its own copy, taken when the set was given.
    void copyTitles() {
        titles_.clear();
        for (int c = 0, n = ColumnCount(d_->columns); c < n; ++c)
            titles_.push_back(d_->columns[c].ci_Title ? QString::fromUtf8(d_->columns[c].ci_Title) : QString());
    }

    Data* d_;
    std::vector<QString> titles_;
    int rows_ = 0;
};

class Delegate : public QStyledItemDelegate {
public:
    Delegate(View* v, Data* d) : view_(v), d_(d) {}
    void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& i) const override;
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {-1, rowHeight}; }
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& i) const override;
    void setEditorData(QWidget* editor, const QModelIndex& i) const override {
        static_cast<QLineEdit*>(editor)->setText(i.data(Qt::EditRole).toString());
    }
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& i) const override;
    int rowHeight = 16;

private:
    View* view_;
    Data* d_;
};

class View : public QTableView, public GadgetView {
public:
    View(Object* o, Window* win, QWidget* parent)
        : QTableView(parent), GadgetView(o, win), d_(DataOf(o)), model_(d_), delegate_(this, d_) {
        setModel(&model_);
        setItemDelegate(&delegate_);
        // A flat table whose rows share one height: laying out a million
        // rows costs no walk of them (a tree view makes an item per row).
        setShowGrid(false);
        setWordWrap(false);
        setCornerButtonEnabled(false);
        verticalHeader()->hide();
        verticalHeader()->setMinimumSectionSize(1);
        verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        verticalHeader()->setDefaultSectionSize(delegate_.rowHeight);
        horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        horizontalHeader()->setHighlightSections(false);
        // A title pressed selects no column (the program's own selection is used).
        setSelectionBehavior(QAbstractItemView::SelectRows);
        setSelectionMode(QAbstractItemView::NoSelection);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
        setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        setMouseTracking(false);
        horizontalHeader()->setStretchLastSection(false);
        horizontalHeader()->setSectionsMovable(false);
        horizontalHeader()->setSectionsClickable(true);
        horizontalHeader()->viewport()->installEventFilter(this);
        QObject::connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int s) { titleClicked(s); });
        QObject::connect(horizontalHeader(), &QHeaderView::sectionResized, this,
                         [this](int s, int, int w) { userResized(s, w); });
        QObject::connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) { scrolled(v); });
        syncAll();
    }

    QWidget* widget() override { return this; }

    // A list activated while one of its cells is being edited keeps the
    // edit: taking the focus from the editor would end it at once.
    void activate() override {
        if (state() == QAbstractItemView::EditingState) return;
        GadgetView::activate();
    }

    void attributesChanged(const TagItem* tags) override {
        const TagItem* state = tags;
        bool columns = false, scroll = false, edit = false, showSel = false;
        while (const TagItem* t = utility::NextTagItem(&state)) {
            switch (t->ti_Tag) {
            case LISTBROWSER_ColumnInfo:
            case LISTBROWSER_ColumnTitles:
            case LISTBROWSER_TitleClickable:
            case LISTBROWSER_SortColumn:
            case LISTBROWSER_AutoFit:
            case LISTBROWSER_VirtualWidth: columns = true; break;
            case LISTBROWSER_Labels:
            case LISTBROWSER_Top:
            case LISTBROWSER_Position:
            case LISTBROWSER_MakeVisible: scroll = true; break;
            case LISTBROWSER_EditNode: edit = true; break;
            case LISTBROWSER_Selected:
            case LISTBROWSER_SelectedNode: showSel = d_->showSelected; break;
            default: break;
            }
        }
        if (columns) fitCache_.clear();
        // Another column set may have another number of columns: the model starts again.
        if (utility::FindTagItem(LISTBROWSER_ColumnInfo, tags)) seen_ = d_->generation - 1;
        if (columns && !reloadIfChanged()) {
            model_.refreshTitles();
            syncColumns();
        }
        reloadIfChanged();
        applyLook();
        if (scroll) syncScroll(utility::FindTagItem(LISTBROWSER_MakeVisible, tags) != nullptr);
        if (showSel && d_->selected >= 0) makeRowVisible(d_->selected);
        if (edit) startEdit();
        viewport()->update();
    }

    void rowsChanged() {
        fitCache_.clear();  // a cell's text may have changed
        // A cell's picture may be taller now (a label given another line).
        if (!reloadIfChanged()) {
            applyRowHeight(measureRowHeight());
        }
        viewport()->update();
    }
    void repaintRows() { viewport()->update(); }

    QPixmap pixmap(Object* image, bool selected);
    QColor penColor(LONG pen) const {
        graphics::ColorMap* cm = GadgetView::window() && GadgetView::window()->WScreen ? GadgetView::window()->WScreen->ViewPort.ColorMap : nullptr;
        return QColor::fromRgba(graphics::PenARGB(cm ? cm : graphics::DefaultColorMap(), pen));
    }

    // The field holds only the start of a longer text: left as it was, the
    // cell keeps its whole text.
    void commitEdit(const QModelIndex& i, const QString& text, int fieldLength) {
        const LONG ordinal = model_.ordinal(i.row());
        const QString whole = CellText(CellOf(model_.node(i.row()), i.column()));
        const bool leftAsItWas = whole.size() > fieldLength && text == whole.left(fieldLength);
        if (!leftAsItWas && !CommitEdit(d_, ordinal, i.column(), text.toStdString())) return;
        d_->editNode = -1;
        queue(LBRE_EDIT, i.column(), ordinal);
    }

protected:
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) {
            e->ignore();
            return;
        }
        pressed_ = -1;
        noteMouse(e->position().toPoint());
        const QModelIndex i = indexAt(e->position().toPoint());
        if (!i.isValid()) return;
        const LONG ordinal = model_.ordinal(i.row());
        NodeRec* r = model_.node(i.row());
        const int x = e->position().toPoint().x() - visualRect(i).left();
        if (i.column() == 0 && d_->hierarchical && (r->flags & LBFLG_HASCHILDREN) &&
            x >= BranchLeft(r) && x < BranchLeft(r) + kIndent) {
            const ULONG ev = ToggleBranch(d_, ordinal);
            reloadIfChanged();
            if (ev) queue(ev, 0, ordinal);
            return;
        }
        if (!Selectable(r)) return;
        if (i.column() == 0 && r->checkBox && x >= ContentLeft(r) && x < ContentLeft(r) + kCheckBox) {
            r->checked = !r->checked;
            ClickRow(d_, ordinal, false, false);
            viewport()->update();
            queue(r->checked ? LBRE_CHECKED : LBRE_UNCHECKED, 0, ordinal);
            return;
        }
        const auto mods = e->modifiers();
        ClickRow(d_, ordinal, mods & Qt::ShiftModifier, mods & (Qt::ControlModifier | Qt::MetaModifier));
        viewport()->update();
        pressed_ = ordinal;
        pressedColumn_ = i.column();
    }

    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton || pressed_ < 0) return;
        noteMouse(e->position().toPoint());
        queue(LBRE_NORMAL, pressedColumn_, pressed_);
        pressed_ = -1;
    }

    void mouseDoubleClickEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return;
        pressed_ = -1;
        noteMouse(e->position().toPoint());
        const QModelIndex i = indexAt(e->position().toPoint());
        if (!i.isValid() || !Selectable(model_.node(i.row()))) return;
        queue(LBRE_DOUBLECLICK, i.column(), model_.ordinal(i.row()));
    }

    void mouseMoveEvent(QMouseEvent*) override {}

    // Keys belong to the window: the program moves the selection itself.
    void keyPressEvent(QKeyEvent* e) override { e->ignore(); }
    void keyReleaseEvent(QKeyEvent* e) override { e->ignore(); }

    void wheelEvent(QWheelEvent* e) override {
        if (!d_->autoWheel) {
            e->ignore();
            return;
        }
        QTableView::wheelEvent(e);
    }

    void moveEvent(QMoveEvent* e) override {
        QTableView::moveEvent(e);
        WriteGadgetBox(this, gadget(), GadgetView::window());
    }

    void resizeEvent(QResizeEvent* e) override {
        QTableView::resizeEvent(e);
        WriteGadgetBox(this, gadget(), GadgetView::window());
        d_->pageRows = std::max(1, viewport()->height() / std::max(1, delegate_.rowHeight));
        layoutColumns();
    }

    // The list's own font, or one the window passes down, may come after the
    // columns were fitted: widths measured in the font before cut the texts.
    void changeEvent(QEvent* e) override {
        QTableView::changeEvent(e);
        if (e->type() != QEvent::FontChange) return;
        fitCache_.clear();
        if (d_->columns) layoutColumns();
    }

    bool viewportEvent(QEvent* e) override {
        if (e->type() == QEvent::ToolTip && d_->hintHook) {
            auto* he = static_cast<QHelpEvent*>(e);
            const QModelIndex i = indexAt(he->pos());
            IPTR text = 0;
            if (i.isValid()) {
                LBHintMsg m{d_->all[model_.ordinal(i.row())], model_.ordinal(i.row()), i.column()};
                text = utility::CallHookPkt(d_->hintHook, object(), &m);
            }
            if (text) {
                QToolTip::showText(he->globalPos(), QString::fromUtf8(reinterpret_cast<const char*>(text)), viewport());
            } else {
                QToolTip::hideText();
            }
            return true;
        }
        return QTableView::viewportEvent(e);
    }

    bool eventFilter(QObject* watched, QEvent* e) override {
        // A drag of a column edge ends with the button's release: one event for it.
        if (watched == horizontalHeader()->viewport() && e->type() == QEvent::MouseButtonRelease && resized_ >= 0) {
            const LONG column = resized_;
            resized_ = -1;
            queue(LBRE_COLUMNADJUST, column, std::max<LONG>(0, d_->selected));
        }
        return QTableView::eventFilter(watched, e);
    }

private:
    static int BranchLeft(const NodeRec* r) { return (std::max<int>(1, r->generation) - 1) * kIndent; }
    int ContentLeft(const NodeRec* r) const { return d_->hierarchical ? BranchLeft(r) + kIndent : 0; }
    friend class Delegate;

    void noteMouse(QPoint viewportPos) {
        const QPoint p = viewport()->mapTo(this, viewportPos);
        d_->mouseX = p.x();
        d_->mouseY = p.y();
    }

    void queue(ULONG event, LONG column, LONG ordinal) {
        d_->relEvent = event;
        d_->relColumn = column;
        Gadget* g = gadget();
        NotifyAttrs(object(), gadgetInfo(), 0, LISTBROWSER_Selected, d_->selected, GA_ID, g->GadgetID, utility::TAG_END);
        if (!GadgetView::window() || !(g->Activation & GACT_RELVERIFY)) return;
        QueueGadgetUp(GadgetView::window(), g, static_cast<UWORD>(ordinal), TakenEvent(event, column, ordinal));
    }

    // Clicks that come quicker than the program takes them (the two of a
    // double-click) each report their own event and row; a record about a
    // row the program has since replaced is dropped.
    std::function<bool()> TakenEvent(ULONG event, LONG column, LONG ordinal) const {
        const bool aboutRow = event != LBRE_TITLECLICK && event != LBRE_COLUMNADJUST;
        exec::Node* row = aboutRow && ordinal >= 0 && ordinal < static_cast<LONG>(d_->all.size()) ? d_->all[ordinal] : nullptr;
        return [d = d_, event, column, row, selected = d_->selected, selectedNode = d_->selectedNode,
                x = d_->mouseX, y = d_->mouseY] {
            if (row && std::find(d->all.begin(), d->all.end(), row) == d->all.end()) return false;
            d->relEvent = event;
            d->relColumn = column;
            d->selected = selected;
            d->selectedNode = selectedNode;
            d->mouseX = x;
            d->mouseY = y;
            return true;
        };
    }

    void titleClicked(int section) {
        syncSortIndicator();  // the header flips its arrow by itself; the program decides
        if (!d_->titleClickable) return;
        if (d_->columns && section < ColumnCount(d_->columns) && !(d_->columns[section].ci_Flags & CIF_SORTABLE)) return;
        queue(LBRE_TITLECLICK, section, section);
    }

    void userResized(int section, int width) {
        if (syncing_ || !d_->columns || section >= ColumnCount(d_->columns)) return;
        ColumnInfo& c = d_->columns[section];
        if (!(c.ci_Flags & CIF_WEIGHTED)) c.ci_Width = static_cast<WORD>(width);
        resized_ = section;
    }

    void scrolled(int value) {
        if (syncing_ || value < 0 || value >= static_cast<int>(d_->shown.size())) return;
        d_->top = d_->shown[value];
        NotifyAttrs(object(), gadgetInfo(), 0, LISTBROWSER_Top, d_->top, GA_ID, gadget()->GadgetID, utility::TAG_END);
    }

    bool reloadIfChanged() {
        if (seen_ == d_->generation) return false;
        seen_ = d_->generation;
        syncing_ = true;
        pixmaps_.clear();
        fitCache_.clear();
        // The header resizes each row it holds to a new height, one at a
        // time: the height goes to the fewer rows, the old ones or the new.
        if (d_->shown.size() < size_t(model_.rows())) {
            model_.reset();
            applyRowHeight(measureRowHeight());
        } else {
            applyRowHeight(measureRowHeight());
            model_.reset();
        }
        syncing_ = false;
        syncColumns();
        if (size_t(model_.rows()) < d_->shown.size()) addRowsLater();
        return true;
    }

    void addRowsLater() {
        QTimer::singleShot(0, this, [this, generation = d_->generation] {
            // Rows changed meanwhile are read again whole.
            if (generation != d_->generation || seen_ != generation) return;
            if (model_.addSome()) addRowsLater();
        });
    }

    // A row asked for that the view was not told of yet: the rest at once.
    void addRowsUpTo(int row) {
        while (row >= model_.rows() && model_.addSome()) {
        }
    }

    void syncAll() {
        seen_ = d_->generation - 1;
        reloadIfChanged();
        applyLook();
        syncScroll(d_->makeVisible >= 0);
    }

    void applyLook() {
        setFrameShape(d_->borderless ? QFrame::NoFrame : QFrame::StyledPanel);
        setVerticalScrollBarPolicy(d_->verticalProp ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(d_->horizontalProp ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        setDisabled(gadget()->Flags & GFLG_DISABLED);
        if (d_->font) setFont(FontOf(d_->font));
        applyRowHeight(measureRowHeight());
    }

    // Every row takes the new height. The header tells each row's change
    // apart (the view would queue a repaint per row): held back, the view is
    // laid out and painted once instead.
    void applyRowHeight(int h) {
        delegate_.rowHeight = h;
        QHeaderView* rows = verticalHeader();
        if (rows->defaultSectionSize() == h) return;
        rowsGivenANewHeight += ULONG(rows->count());
        {
            const QSignalBlocker quiet(rows);
            rows->setDefaultSectionSize(h);
        }
        updateGeometries();
        viewport()->update();
    }

    int measureRowHeight() { return std::max(fontMetrics().height(), TallestPicture(d_)) + 2 + d_->spacing; }

    void syncSortIndicator() {
        const int n = ColumnCount(d_->columns);
        int arrow = -1;
        if (d_->sortColumn >= 0 && d_->sortColumn < n && (d_->columns[d_->sortColumn].ci_Flags & CIF_SORTARROW)) {
            arrow = d_->sortColumn;
        }
        for (int c = 0; arrow < 0 && c < n; ++c) {
            if (d_->columns[c].ci_Flags & CIF_SORTARROW) arrow = c;
        }
        horizontalHeader()->setSortIndicatorShown(arrow >= 0);
        if (arrow >= 0) {
            horizontalHeader()->setSortIndicator(arrow, (d_->columns[arrow].ci_Flags & CIF_SORTDESCEND) ? Qt::DescendingOrder
                                                                                                : Qt::AscendingOrder);
        }
    }

    void syncColumns() {
        syncing_ = true;
        horizontalHeader()->setHidden(!d_->columnTitles);
        const int n = ColumnCount(d_->columns);
        for (int c = 0; c < n; ++c) {
            const bool fixed = (d_->columns[c].ci_Flags & CIF_FIXED) || d_->autoFit;
            horizontalHeader()->setSectionResizeMode(c, fixed ? QHeaderView::Fixed : QHeaderView::Interactive);
        }
        syncSortIndicator();
        syncing_ = false;
        layoutColumns();
    }

    int fitWidth(int column) {
        if (column < static_cast<int>(fitCache_.size()) && fitCache_[column] >= 0) return fitCache_[column];
        int w = 0;
        // Fractional widths rounded up: a text a fraction of a pixel wider
        // than its column is drawn cut, with an ellipsis.
        const QFontMetricsF fm(font());
        auto advance = [&fm](const QString& text) { return static_cast<int>(std::ceil(fm.horizontalAdvance(text))); };
        for (exec::Node* n : d_->all) {
            const NodeRec* r = Rec(n);
            const Cell* c = CellOf(r, column);
            if (!c) continue;
            int cw = 2 * kPad;
            if (Object* image = c->image()) cw += reinterpret_cast<Image*>(image)->Width + kPad;
            if (c->text() || c->integer()) cw += advance(CellText(c));
            if (column == 0) cw += ContentLeft(r) + (r->checkBox ? kCheckBox : 0);
            w = std::max(w, cw);
        }
        if (d_->columns && d_->columns[column].ci_Title) {
            w = std::max(w, advance(QString::fromUtf8(d_->columns[column].ci_Title)) + 4 * kPad);
        }
        // Measured once per set of rows: a resize of the window does not walk them again.
        if (column >= static_cast<int>(fitCache_.size())) fitCache_.resize(column + 1, -1);
        fitCache_[column] = w;
        return w;
    }

    bool weighted(int column) const { return !d_->autoFit && (d_->columns[column].ci_Flags & CIF_WEIGHTED); }

    // A column of pixels: its width, its texts' where they fit themselves or
    // where it shows its cells whole and they need more.
    int fixedWidth(int column) {
        if (d_->autoFit) return fitWidth(column);
        const ColumnInfo& ci = d_->columns[column];
        const int width = std::max<int>(0, ci.ci_Width);
        return ci.ci_Flags & CIF_SHOWWHOLE ? std::max(width, fitWidth(column)) : width;
    }

    void layoutColumns() {
        const int n = model_.columnCount();
        const int room = viewport()->width();
        syncing_ = true;
        if (!d_->columns) {
            setColumnWidth(0, std::max(room, d_->virtualWidth));
            syncing_ = false;
            return;
        }
        int fixed = 0, weights = 0;
        for (int c = 0; c < n; ++c) {
            if (weighted(c)) weights += std::max<int>(0, d_->columns[c].ci_Width);
            else fixed += fixedWidth(c);
        }
        const int left = std::max(0, std::max(room, d_->virtualWidth) - fixed);
        int total = 0;
        for (int c = 0; c < n; ++c) {
            const ColumnInfo& ci = d_->columns[c];
            const int w =
                weighted(c) ? (weights ? left * std::max<int>(0, ci.ci_Width) / weights : 0) : fixedWidth(c);
            setColumnWidth(c, w);
            total += w;
        }
        if (d_->virtualWidth > total && n > 0) setColumnWidth(n - 1, columnWidth(n - 1) + d_->virtualWidth - total);
        syncing_ = false;
    }

    int rowOf(LONG ordinal) const {
        auto it = std::lower_bound(d_->shown.begin(), d_->shown.end(), ordinal);
        return it != d_->shown.end() && *it == ordinal ? static_cast<int>(it - d_->shown.begin()) : -1;
    }

    void makeRowVisible(LONG ordinal) {
        const int row = rowOf(ordinal);
        if (row < 0) return;
        addRowsUpTo(row);
        scrollTo(model_.index(row, 0), QAbstractItemView::EnsureVisible);
        const int v = verticalScrollBar()->value();
        if (v >= 0 && v < static_cast<int>(d_->shown.size())) d_->top = d_->shown[v];
    }

    void syncScroll(bool makeVisible) {
        // Rows attached a moment ago are laid out first: until then the scroll
        // bar keeps the old rows' range, which would cut the top row short.
        auto it = std::lower_bound(d_->shown.begin(), d_->shown.end(), d_->top);
        addRowsUpTo(static_cast<int>(it - d_->shown.begin()) + PageRows(d_));
        executeDelayedItemsLayout();
        updateGeometries();
        syncing_ = true;
        verticalScrollBar()->setValue(static_cast<int>(it - d_->shown.begin()));
        syncing_ = false;
        if (makeVisible && d_->makeVisible >= 0) makeRowVisible(d_->makeVisible);
        if (d_->hscroll) {
            QScrollBar* h = horizontalScrollBar();
            switch (d_->hscroll) {
            case LBP_SHIFTLEFT: h->setValue(h->value() - h->singleStep()); break;
            case LBP_SHIFTRIGHT: h->setValue(h->value() + h->singleStep()); break;
            case LBP_LEFTEDGE: h->setValue(h->minimum()); break;
            case LBP_RIGHTEDGE: h->setValue(h->maximum()); break;
            case LBP_PAGELEFT: h->setValue(h->value() - h->pageStep()); break;
            case LBP_PAGERIGHT: h->setValue(h->value() + h->pageStep()); break;
            default: break;
            }
            d_->hscroll = 0;
        }
    }

    void startEdit() {
        const int row = rowOf(d_->editNode);
        if (row < 0 || !d_->editable) return;
        addRowsUpTo(row);
        const QModelIndex i = model_.index(row, d_->editColumn);
        if (!(model_.flags(i) & Qt::ItemIsEditable)) return;
        scrollTo(i);
        edit(i);
    }

    Data* d_;
    Model model_;
    Delegate delegate_;
    ULONG seen_ = 0;
    bool syncing_ = false;
    LONG pressed_ = -1;
    LONG pressedColumn_ = 0;
    LONG resized_ = -1;
    // Each picture with the serial of the image it was drawn from: an image
    // disposed while its rows stay (a result row dressed again) leaves its
    // address to the next image made, which must not show the old picture.
    struct Drawn {
        uint64_t serial;
        QPixmap pixmap;
    };
    QHash<QPair<Object*, bool>, Drawn> pixmaps_;
    std::vector<int> fitCache_;  // AutoFit widths per column, -1 not measured
};

QPixmap View::pixmap(Object* image, bool selected) {
    const auto key = qMakePair(image, selected);
    const uint64_t serial = intuition::detail::IsObject(image) ? intuition::detail::SerialOf(image) : 0;
    auto it = pixmaps_.find(key);
    if (it != pixmaps_.end() && it->serial == serial) return it->pixmap;
    QPixmap pm = RenderImageObject(image, selected ? IDS_SELECTED : IDS_NORMAL, gadgetInfo()->gi_DrInfo);
    pixmaps_.insert(key, {serial, pm});
    return pm;
}

void Delegate::paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& i) const {
    auto* model = static_cast<const Model*>(i.model());
    const NodeRec* r = model->node(i.row());
    const Cell* c = CellOf(r, i.column());
    const bool custom = r->flags & LBFLG_CUSTOMPENS;
    QRect box = opt.rect;
    p->save();
    // Deep indentation or a wide picture must not spill into the next column.
    p->setClipRect(opt.rect, Qt::IntersectClip);
    if (r->selected()) {
        p->fillRect(box, opt.palette.highlight());
    } else if (custom && c && c->bgPen >= 0) {
        p->fillRect(box, view_->penColor(c->bgPen));
    } else if (d_->striping == LBS_ROWS && (i.row() & 1)) {
        p->fillRect(box, opt.palette.alternateBase());
    }
    if (!r->selected() && custom && c && c->fillPen() >= 0)
        p->fillRect(box.adjusted(0, 1, 0, -1), view_->penColor(c->fillPen()));
    if (d_->vertSeparators) p->setPen(opt.palette.mid().color()), p->drawLine(box.topRight(), box.bottomRight());
    if (d_->horizSeparators) p->setPen(opt.palette.mid().color()), p->drawLine(box.bottomLeft(), box.bottomRight());
    if (i.column() == 0 && d_->hierarchical) {
        const int bl = View::BranchLeft(r);
        if (r->flags & LBFLG_HASCHILDREN) {
            QStyleOption o;
            o.rect = QRect(box.left() + bl, box.top(), kIndent, box.height());
            o.palette = opt.palette;
            o.state = QStyle::State_Enabled | QStyle::State_Children;
            if (r->flags & LBFLG_SHOWCHILDREN) o.state |= QStyle::State_Open;
            view_->style()->drawPrimitive(QStyle::PE_IndicatorBranch, &o, p, view_);
        }
        box.setLeft(box.left() + bl + kIndent);
    }
    if (i.column() == 0 && r->checkBox) {
        QStyleOptionButton o;
        o.rect = QRect(box.left(), box.top() + (box.height() - kCheckBox) / 2, kCheckBox, kCheckBox);
        o.state = QStyle::State_Enabled | (r->checked ? QStyle::State_On : QStyle::State_Off);
        view_->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &o, p, view_);
        box.setLeft(box.left() + kCheckBox + kPad);
    }
    if (!c) {
        p->restore();
        return;
    }
    box.adjust(kPad, 0, -kPad, 0);
    const Qt::Alignment h = c->justify == LCJ_RIGHT    ? Qt::AlignRight
                            : c->justify == LCJ_CENTRE ? Qt::AlignHCenter
                                                       : Qt::AlignLeft;
    Object* selImage = c->selImage();
    Object* img = r->selected() && selImage ? selImage : c->image();
    if (img) {
        const QPixmap pm = view_->pixmap(img, r->selected() && !selImage);
        if (!pm.isNull()) {
            QRect at = QStyle::alignedRect(Qt::LeftToRight, h | Qt::AlignVCenter, pm.size(), box);
            p->drawPixmap(at.topLeft(), pm);
            if (!(h & Qt::AlignHCenter)) box.setLeft(at.right() + 1 + kPad);
        }
    }
    const QString text = CellText(c);
    if (!text.isEmpty()) {
        QFont f = opt.font;
        f.setBold(c->softStyle & graphics::FSF_BOLD);
        f.setItalic(c->softStyle & graphics::FSF_ITALIC);
        f.setUnderline(c->softStyle & graphics::FSF_UNDERLINED);
        p->setFont(f);
        QColor fg = r->selected() ? opt.palette.highlightedText().color() : opt.palette.text().color();
        if (custom && c->fgPen >= 0 && !r->selected()) fg = view_->penColor(c->fgPen);
        p->setPen(fg);
        p->drawText(box, static_cast<int>(h | Qt::AlignVCenter),
                    QFontMetrics(f).elidedText(text, Qt::ElideRight, box.width()));
    }
    p->restore();
}

// The key that ends an edit ends it and nothing more: the line edit lets
// Return go on, and the list would pass it to the window as its own key.
class CellEditor : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void keyPressEvent(QKeyEvent* e) override {
        QLineEdit::keyPressEvent(e);
        if (EndsEdit(e->key())) e->accept();
    }

private:
    static bool EndsEdit(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape; }
};

QWidget* Delegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& i) const {
    auto* e = new CellEditor(parent);
    const Cell* c = CellOf(static_cast<const Model*>(i.model())->node(i.row()), i.column());
    if (c && c->maxChars() > 0) e->setMaxLength(c->maxChars());
    return e;
}

void Delegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& i) const {
    auto* e = static_cast<QLineEdit*>(editor);
    view_->commitEdit(i, e->text(), e->maxLength());
}

}  // namespace
}  // namespace view_widgets

GadgetView* MakeView(Object* o, Window* win, QWidget* parent) { return new view_widgets::View(o, win, parent); }

void RowsChanged(GadgetView* view) { static_cast<view_widgets::View*>(view)->rowsChanged(); }

void RowsRepaint(GadgetView* view) { static_cast<view_widgets::View*>(view)->repaintRows(); }

ULONG RowsTheViewsAskedFor() { return view_widgets::rowsAskedFor; }

ULONG RowsGivenANewHeight() { return view_widgets::rowsGivenANewHeight; }

}  // namespace gadgets::lb
