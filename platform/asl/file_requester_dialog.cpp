// The file requester a person answers: the drawer's entries, the Pattern,
// Drawer and File fields, and OK, Volumes, Parent and Cancel. Everything it
// shows and answers is an Amiga path (FileRequesterModel reads through dos).
#include <algorithm>

#include <set>

#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSize>
#include <QStyle>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include "platform/asl/dialog_parts.h"
#include "platform/asl/file_requester_model.h"
#include "platform/asl/file_requester_rows.h"
#include "platform/dos/errors.h"

namespace asl::detail {

namespace {

QString Q(const std::string& text) { return QString::fromUtf8(text.c_str()); }
std::string S(const QString& text) { return text.toUtf8().toStdString(); }

// How often the rows of a drawer being read are brought up to date.
constexpr int kArrivalsEveryMs = 40;

// The size the requester had when last closed: it opens so again, over
// whichever window asks this time.
QSize& LastSize() {
    static QSize size(440, 480);
    return size;
}

class FileRequesterDialog : public QDialog {
public:
    FileRequesterDialog(const Settings& s, QWidget* parent) : QDialog(parent), settings_(s), model_(s) {
        setObjectName("fileRequester");
        setWindowTitle(Q(s.title));
        setWindowModality(Qt::WindowModal);
        Build();
        Show();
        resize(LastSize());
        PlaceOverParent(this);
        if (file_) {
            wantedRow_ = s.initialFile;
            ChooseWantedRow();
            file_->setText(Q(s.initialFile));
            file_->selectAll();
            file_->setFocus();
        } else {
            list_->setFocus();
        }
    }
    ~FileRequesterDialog() override {
        LastSize() = size();
        // The rows lean on model_, which goes before the widgets do.
        list_->setModel(nullptr);
    }

    const FileChoice& Choice() const { return choice_; }

private:
    void Build() {
        auto* column = new QVBoxLayout(this);
        list_ = new QTreeView;
        list_->setObjectName("list");
        rows_ = new FileRequesterRows(model_, style(), this);
        list_->setModel(rows_);
        list_->setHeaderHidden(true);
        list_->setRootIsDecorated(false);
        list_->setUniformRowHeights(true);
        list_->setSelectionMode(s().multiSelect && !s().drawersOnly ? QAbstractItemView::ExtendedSelection
                                                                  : QAbstractItemView::SingleSelection);
        list_->header()->setStretchLastSection(false);
        list_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column : {1, 2}) {
            list_->header()->setSectionResizeMode(column, QHeaderView::Fixed);
            list_->header()->resizeSection(column, WidthOf(FileRequesterRows::WidestTexts(column)));
        }
        column->addWidget(list_, 1);
        status_ = new QLabel;
        status_->setObjectName("status");
        status_->setWordWrap(true);
        column->addWidget(status_);

        auto* fields = new QFormLayout;
        if (s().doPatterns) pattern_ = AddField(fields, "Pattern", "patternField", Q(model_.Pattern()));
        drawer_ = AddField(fields, "Drawer", "drawerField", {});
        if (!s().drawersOnly) file_ = AddField(fields, "File", "fileField", {});
        column->addLayout(fields);

        auto* buttons = new QHBoxLayout;
        QPushButton* ok = AddButton(buttons, s().positive.empty() ? "_OK" : s().positive, "okButton");
        buttons->addStretch(1);
        QPushButton* volumes = AddButton(buttons, "_Volumes", "volumesButton");
        QPushButton* parent = AddButton(buttons, "_Parent", "parentButton");
        buttons->addStretch(1);
        QPushButton* cancel = AddButton(buttons, s().negative.empty() ? "_Cancel" : s().negative, "cancelButton");
        column->addLayout(buttons);

        connect(ok, &QPushButton::clicked, this, [this] { Confirm(); });
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
        connect(volumes, &QPushButton::clicked, this, [this] { Go([this] { model_.ShowVolumes(); }); });
        connect(parent, &QPushButton::clicked, this, [this] { Go([this] { model_.Parent(); }); });
        connect(drawer_, &QLineEdit::returnPressed, this, [this] { Go([this] { model_.Enter(S(drawer_->text())); }); });
        if (file_) connect(file_, &QLineEdit::returnPressed, this, [this] { FileTyped(); });
        if (pattern_) connect(pattern_, &QLineEdit::returnPressed, this, [this] { PatternTyped(); });
        connect(list_, &QTreeView::activated, this, [this](const QModelIndex& index) { RowActivated(index); });
        connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { RowsChosen(); });
        arrivals_.setInterval(kArrivalsEveryMs);
        connect(&arrivals_, &QTimer::timeout, this, [this] { TakeArrived(); });
    }

    int WidthOf(const QStringList& texts) const {
        int widest = 0;
        for (const QString& text : texts) widest = std::max(widest, list_->fontMetrics().horizontalAdvance(text));
        return widest + 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list_) + 8;
    }
    QLineEdit* AddField(QFormLayout* form, const char* label, const char* name, const QString& text) {
        auto* edit = new QLineEdit(text);
        edit->setObjectName(name);
        edit->setAccessibleName(label);
        form->addRow(QString("&") + label, edit);
        return edit;
    }
    // Return belongs to the field or row it is typed in, never to a default button.
    QPushButton* AddButton(QHBoxLayout* row, const std::string& text, const char* name) {
        auto* b = new QPushButton(ButtonText(text));
        b->setObjectName(name);
        b->setAutoDefault(false);
        b->setDefault(false);
        row->addWidget(b);
        return b;
    }

    const Settings& s() const { return settings_; }

    // Moves to another drawer (or the volume list); the rows of a drawer
    // being read follow as they arrive.
    template <typename F>
    void Go(F step) {
        wantedRow_.clear();
        step();
        Show();
    }

    // The one place the rows and the drawer field are rebuilt from the model.
    void Show() {
        rows_->Refresh();
        drawer_->setText(Q(model_.Drawer()));
        ShowReading();
    }

    // While a drawer is read, the pointer over its rows says so.
    void ShowReading() {
        ShowStatus(model_.Error() ? Fault(model_.Error()) : QString());
        if (model_.Reading()) {
            list_->viewport()->setCursor(Qt::BusyCursor);
            arrivals_.start();
        } else {
            list_->viewport()->unsetCursor();
            arrivals_.stop();
        }
        list_->setProperty("reading", model_.Reading());
    }

    // Rows that arrived are merged in; what was chosen and where the list
    // was scrolled stay.
    void TakeArrived() {
        const std::set<std::string> chosen = ChosenNames();
        const int scrolled = list_->verticalScrollBar()->value();
        if (model_.TakeArrived()) {
            rows_->Refresh();
            Choose(chosen);
            list_->verticalScrollBar()->setValue(scrolled);
            ChooseWantedRow();
        }
        ShowReading();
    }

    std::set<std::string> ChosenNames() const {
        std::set<std::string> names;
        for (size_t row : SelectedRows()) names.insert(model_.Entries()[row].name);
        return names;
    }
    void Choose(const std::set<std::string>& names) {
        if (names.empty()) return;
        QItemSelection selection;
        const std::vector<RequesterEntry>& entries = model_.Entries();
        for (size_t i = 0; i < entries.size(); ++i) {
            if (!names.count(entries[i].name)) continue;
            const QModelIndex at = rows_->index(static_cast<int>(i), 0);
            selection.select(at, at);
        }
        list_->selectionModel()->select(selection, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    // The initial file, when the drawer holds it, is the row chosen, also
    // when it arrives after the requester opened.
    void ChooseWantedRow() {
        if (wantedRow_.empty()) return;
        const std::vector<RequesterEntry>& entries = model_.Entries();
        for (size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].name != wantedRow_) continue;
            const QModelIndex at = rows_->index(static_cast<int>(i), 0);
            list_->setCurrentIndex(at);
            list_->scrollTo(at);
            wantedRow_.clear();
            return;
        }
    }

    static QString Fault(LONG code) {
        char text[120];
        dos::Fault(code, nullptr, text, sizeof text);
        QString shown = Q(text);
        if (!shown.isEmpty()) shown[0] = shown[0].toUpper();
        return shown;
    }
    void ShowStatus(const QString& text) {
        status_->setText(text);
        status_->setVisible(!text.isEmpty());
    }

    std::vector<size_t> SelectedRows() const {
        std::vector<size_t> rows;
        for (const QModelIndex& at : list_->selectionModel()->selectedRows())
            rows.push_back(static_cast<size_t>(at.row()));
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    // A file clicked goes into the File field, as the user would type it.
    void RowsChosen() {
        if (!file_) return;
        for (size_t row : SelectedRows()) {
            if (model_.Entries()[row].kind == EntryKind::File) {
                wantedRow_.clear();
                file_->setText(Q(model_.Entries()[row].name));
                return;
            }
        }
    }
    void RowActivated(const QModelIndex& index) {
        const size_t row = static_cast<size_t>(index.row());
        if (!index.isValid() || row >= model_.Entries().size()) return;
        if (model_.Entries()[row].kind == EntryKind::File) {
            Confirm();
            return;
        }
        Go([this, row] { model_.Open(row); });
    }
    void FileTyped() {
        const std::string drawer = model_.DrawerTypedAsFile(S(file_->text()));
        if (drawer.empty()) {
            Confirm();
            return;
        }
        file_->clear();
        Go([this, drawer] { model_.Enter(drawer); });
    }
    void PatternTyped() {
        if (!model_.SetPattern(S(pattern_->text()))) {
            ShowStatus(Fault(dos::ERROR_BAD_TEMPLATE));
            return;
        }
        Show();
    }
    void Confirm() {
        // A drawer typed but not yet entered is the drawer meant.
        if (S(drawer_->text()) != model_.Drawer()) {
            Go([this] { model_.Enter(S(drawer_->text())); });
            if (model_.Error()) return;
        }
        if (!model_.Answer(file_ ? S(file_->text()) : std::string(), SelectedRows(), choice_)) {
            // Nothing named yet (the volume list with no drawer before it) says nothing.
            if (!model_.Drawer().empty()) ShowStatus(Fault(dos::ERROR_PATH_TOO_LONG));
            return;
        }
        choice_.pattern = model_.Pattern();
        accept();
    }

    const Settings& settings_;
    FileRequesterModel model_;
    FileChoice choice_;
    FileRequesterRows* rows_ = nullptr;
    QTimer arrivals_;
    std::string wantedRow_;
    QTreeView* list_ = nullptr;
    QLabel* status_ = nullptr;
    QLineEdit* pattern_ = nullptr;
    QLineEdit* drawer_ = nullptr;
    QLineEdit* file_ = nullptr;
};

}  // namespace

bool RunFileDialog(const Settings& s, FileChoice& out) {
    FileRequesterDialog dialog(s, DialogParent(s));
    if (dialog.exec() != QDialog::Accepted) return false;
    out = dialog.Choice();
    return true;
}

}  // namespace asl::detail
