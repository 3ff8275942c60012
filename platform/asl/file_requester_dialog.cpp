// The file requester a person answers: the drawer's entries, the Pattern,
// Drawer and File fields, and OK, Volumes, Parent and Cancel. Everything it
// shows and answers is an Amiga path (FileRequesterModel reads through dos).
#include <algorithm>

#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSize>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/asl/dialog_parts.h"
#include "platform/asl/file_requester_model.h"
#include "platform/dos/errors.h"

namespace asl::detail {

namespace {

QString Q(const std::string& text) { return QString::fromUtf8(text.c_str()); }
std::string S(const QString& text) { return text.toUtf8().toStdString(); }

QString SizeText(const RequesterEntry& e) {
    switch (e.kind) {
    case EntryKind::Drawer: return QStringLiteral("Drawer");
    case EntryKind::Volume: return QStringLiteral("Volume");
    case EntryKind::Assign: return QStringLiteral("Assign");
    default: return e.size < 0 ? QString() : QLocale().toString(static_cast<qlonglong>(e.size));
    }
}

QString DateText(const RequesterEntry& e) {
    // Assigns have no date, and a volume whose date is not known has day 0.
    if (e.kind == EntryKind::Assign || (e.date.ds_Days == 0 && e.date.ds_Minute == 0 && e.date.ds_Tick == 0)) return {};
    const timespec t = dos::UnixFromDateStamp(e.date);
    return QLocale().toString(QDateTime::fromSecsSinceEpoch(t.tv_sec), QLocale::ShortFormat);
}

QStyle::StandardPixmap IconOf(EntryKind kind) {
    switch (kind) {
    case EntryKind::Drawer: return QStyle::SP_DirIcon;
    case EntryKind::Volume: return QStyle::SP_DriveHDIcon;
    case EntryKind::Assign: return QStyle::SP_DirLinkIcon;
    default: return QStyle::SP_FileIcon;
    }
}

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
            ShowRowOf(s.initialFile);
            file_->setText(Q(s.initialFile));
            file_->selectAll();
            file_->setFocus();
        } else {
            list_->setFocus();
        }
    }
    ~FileRequesterDialog() override { LastSize() = size(); }

    const FileChoice& Choice() const { return choice_; }

private:
    void Build() {
        auto* column = new QVBoxLayout(this);
        list_ = new QTreeWidget;
        list_->setObjectName("list");
        list_->setColumnCount(3);
        list_->setHeaderHidden(true);
        list_->setRootIsDecorated(false);
        list_->setUniformRowHeights(true);
        list_->setSelectionMode(s().multiSelect && !s().drawersOnly ? QAbstractItemView::ExtendedSelection
                                                                  : QAbstractItemView::SingleSelection);
        list_->header()->setStretchLastSection(false);
        list_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
        list_->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
        list_->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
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
        connect(volumes, &QPushButton::clicked, this, [this] { Busy([this] { model_.ShowVolumes(); }); });
        connect(parent, &QPushButton::clicked, this, [this] { Busy([this] { model_.Parent(); }); });
        connect(drawer_, &QLineEdit::returnPressed, this, [this] { Busy([this] { model_.Enter(S(drawer_->text())); }); });
        if (file_) connect(file_, &QLineEdit::returnPressed, this, [this] { FileTyped(); });
        if (pattern_) connect(pattern_, &QLineEdit::returnPressed, this, [this] { PatternTyped(); });
        connect(list_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) { RowActivated(item); });
        connect(list_, &QTreeWidget::itemSelectionChanged, this, [this] { RowsChosen(); });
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

    // Reading a drawer may take a moment (a network drawer): the pointer says so.
    template <typename F>
    void Busy(F step) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        step();
        QApplication::restoreOverrideCursor();
        Show();
    }

    // The one place the rows and the drawer field are rebuilt from the model.
    void Show() {
        list_->clear();
        const std::vector<RequesterEntry>& entries = model_.Entries();
        QList<QTreeWidgetItem*> rows;
        rows.reserve(static_cast<qsizetype>(entries.size()));
        for (size_t i = 0; i < entries.size(); ++i) {
            const RequesterEntry& e = entries[i];
            auto* row = new QTreeWidgetItem({Q(e.name), SizeText(e), DateText(e)});
            row->setIcon(0, style()->standardIcon(IconOf(e.kind)));
            row->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
            row->setData(0, Qt::UserRole, static_cast<qulonglong>(i));
            rows.append(row);
        }
        list_->addTopLevelItems(rows);
        drawer_->setText(Q(model_.Drawer()));
        ShowStatus(model_.Error() ? Fault(model_.Error()) : QString());
    }

    // The initial file, when the drawer holds it, is the row chosen.
    void ShowRowOf(const std::string& name) {
        const QList<QTreeWidgetItem*> found = list_->findItems(Q(name), Qt::MatchExactly, 0);
        if (name.empty() || found.isEmpty()) return;
        list_->setCurrentItem(found.front());
        list_->scrollToItem(found.front());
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
        for (QTreeWidgetItem* item : list_->selectedItems()) rows.push_back(item->data(0, Qt::UserRole).toULongLong());
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    const RequesterEntry* EntryOf(QTreeWidgetItem* item) const {
        const size_t row = item->data(0, Qt::UserRole).toULongLong();
        return row < model_.Entries().size() ? &model_.Entries()[row] : nullptr;
    }

    // A file clicked goes into the File field, as the user would type it.
    void RowsChosen() {
        if (!file_) return;
        for (size_t row : SelectedRows()) {
            if (model_.Entries()[row].kind == EntryKind::File) {
                file_->setText(Q(model_.Entries()[row].name));
                return;
            }
        }
    }
    void RowActivated(QTreeWidgetItem* item) {
        const RequesterEntry* e = item ? EntryOf(item) : nullptr;
        if (!e) return;
        if (e->kind == EntryKind::File) {
            Confirm();
            return;
        }
        const size_t row = item->data(0, Qt::UserRole).toULongLong();
        Busy([this, row] { model_.Open(row); });
    }
    void FileTyped() {
        const std::string drawer = model_.DrawerTypedAsFile(S(file_->text()));
        if (drawer.empty()) {
            Confirm();
            return;
        }
        file_->clear();
        Busy([this, drawer] { model_.Enter(drawer); });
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
            Busy([this] { model_.Enter(S(drawer_->text())); });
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
    QTreeWidget* list_ = nullptr;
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
