// The file requester's rows as a Qt item model over FileRequesterModel's
// entries: a cell's text is made only when it is on show, so a drawer of
// many thousands of entries costs nothing to show again as more arrive.
#pragma once

#include <QAbstractTableModel>
#include <QIcon>

#include "platform/asl/file_requester_model.h"

class QStyle;

namespace asl::detail {

class FileRequesterRows : public QAbstractTableModel {
public:
    FileRequesterRows(const FileRequesterModel& entries, const QStyle* style, QObject* parent);

    // The entries changed: the rows are read again from them.
    void Refresh();
    // A text as wide as the widest the size (1) or date (2) column shows:
    // the columns are sized from it, not from every row of a large drawer.
    static QStringList WidestTexts(int column);

    int rowCount(const QModelIndex& parent) const override;
    int columnCount(const QModelIndex& parent) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    const FileRequesterModel& entries_;
    QIcon drawer_, file_, volume_, assign_;
};

}  // namespace asl::detail
