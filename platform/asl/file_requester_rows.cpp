/*
 * Presents the requester's entries as a flat table of three columns: name, size or kind, and date.
 * The rows are not copied: each count and cell is read from the model's entry list at the moment a
 * view asks. The model must therefore outlive this object, and Refresh has to follow a change to
 * its entries so that views ask again.
 */
#include "platform/asl/file_requester_rows.h"

#include <QDateTime>
#include <QLocale>
#include <QStyle>

namespace asl::detail {

namespace {

// What is not a file shows its kind in place of a size; a negative size leaves the cell empty.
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

}  // namespace

// The style is used only here to fetch the icons, while the reference to the entries is kept.
FileRequesterRows::FileRequesterRows(const FileRequesterModel& entries, const QStyle* style, QObject* parent)
    : QAbstractTableModel(parent),
      entries_(entries),
      drawer_(style->standardIcon(QStyle::SP_DirIcon)),
      file_(style->standardIcon(QStyle::SP_FileIcon)),
      volume_(style->standardIcon(QStyle::SP_DriveHDIcon)),
      assign_(style->standardIcon(QStyle::SP_DirLinkIcon)) {}

QStringList FileRequesterRows::WidestTexts(int column) {
    if (column == 1) {
        // Twelve digits, so the sample also includes the locale's group separators.
        return {QStringLiteral("Drawer"), QStringLiteral("Volume"), QStringLiteral("Assign"),
                QLocale().toString(Q_INT64_C(888888888888))};
    }
    // Two-digit days, months and hours, in whichever order the locale writes them.
    return {QLocale().toString(QDateTime(QDate(2088, 12, 28), QTime(23, 58)), QLocale::ShortFormat),
            QLocale().toString(QDateTime(QDate(2088, 12, 28), QTime(11, 58)), QLocale::ShortFormat)};
}

// A reset makes attached views drop their selection and current row, so a caller that wants them
// kept has to restore them.
void FileRequesterRows::Refresh() {
    beginResetModel();
    endResetModel();
}

int FileRequesterRows::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(entries_.Entries().size());
}

int FileRequesterRows::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 3; }

QVariant FileRequesterRows::data(const QModelIndex& index, int role) const {
    // An index taken before the entries shrank may point past the end; it gets an empty value.
    if (!index.isValid() || static_cast<size_t>(index.row()) >= entries_.Entries().size()) return {};
    const RequesterEntry& e = entries_.Entries()[static_cast<size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case 0: return QString::fromUtf8(e.name.c_str());
        case 1: return SizeText(e);
        default: return DateText(e);
        }
    case Qt::DecorationRole:
        if (index.column() != 0) return {};
        switch (e.kind) {
        case EntryKind::Drawer: return drawer_;
        case EntryKind::Volume: return volume_;
        case EntryKind::Assign: return assign_;
        default: return file_;
        }
    case Qt::TextAlignmentRole:
        return index.column() == 1 ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    default: return {};
    }
}

}  // namespace asl::detail
