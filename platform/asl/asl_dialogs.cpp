// The requesters a person answers: Qt's own (non-native) dialogs over the
// host's folders, with every path turned into its Amiga form on the way out.
#include <QApplication>
#include <QFileDialog>
#include <QFontDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QPushButton>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QFileSystemModel>

#include "platform/asl/asl_internal.h"
#include "platform/dos/namespace.h"
#include "platform/dos/patterns.h"
#include "platform/intuition/windowclass.h"

namespace asl::detail {

namespace {

QWidget* Parent(const Settings& s) { return s.window ? intuition::WindowWidget(s.window) : nullptr; }

// "_OK" -> "&OK": the requester texts mark their keys the Amiga way.
QString ButtonText(const std::string& text) {
    QString t = QString::fromUtf8(text.c_str());
    t.replace('&', "&&");
    const int u = t.indexOf('_');
    if (u >= 0) t.replace(u, 1, '&');
    return t;
}

// Hides icon files and names that do not match the pattern (drawers always show).
class NameFilter : public QSortFilterProxyModel {
public:
    NameFilter(bool rejectIcons, std::string parsed) : rejectIcons_(rejectIcons), parsed_(std::move(parsed)) {}

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
        auto* fs = qobject_cast<QFileSystemModel*>(sourceModel());
        if (!fs) return true;
        const QModelIndex i = fs->index(row, 0, parent);
        if (fs->isDir(i)) return true;
        const QString name = fs->fileName(i);
        if (rejectIcons_ && name.endsWith(".info", Qt::CaseInsensitive)) return false;
        if (parsed_.empty()) return true;
        return dos::MatchPatternNoCase(parsed_.c_str(), name.toUtf8().constData());
    }

private:
    bool rejectIcons_;
    std::string parsed_;
};

bool ToAmiga(const QString& hostPath, std::string& amiga) {
    return dos::HostToAmigaPath(hostPath.toStdString(), amiga) != FALSE;
}

}  // namespace

bool RunFileDialog(const Settings& s, FileChoice& out) {
    QFileDialog dlg(Parent(s), QString::fromUtf8(s.title.c_str()));
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    // The program asks about replacing a file itself, as it would on the Amiga.
    dlg.setOption(QFileDialog::DontConfirmOverwrite);
    dlg.setAcceptMode(s.saveMode ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (s.drawersOnly) {
        dlg.setFileMode(QFileDialog::Directory);
        dlg.setOption(QFileDialog::ShowDirsOnly);
    } else if (s.saveMode) {
        dlg.setFileMode(QFileDialog::AnyFile);
    } else {
        dlg.setFileMode(s.multiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    }
    std::string parsed;
    if (s.doPatterns && !s.pattern.empty()) {
        parsed.resize(s.pattern.size() * 2 + 2);
        if (dos::ParsePatternNoCase(s.pattern.c_str(), parsed.data(), static_cast<LONG>(parsed.size())) < 0) {
            parsed.clear();
        } else {
            parsed.resize(std::char_traits<char>::length(parsed.c_str()));
        }
    }
    dlg.setProxyModel(new NameFilter(s.rejectIcons, parsed));
    std::string hostDrawer;
    if (!s.initialDrawer.empty() && dos::AmigaToHostPath(s.initialDrawer.c_str(), hostDrawer)) {
        dlg.setDirectory(QString::fromStdString(hostDrawer));
    }
    if (!s.initialFile.empty()) dlg.selectFile(QString::fromUtf8(s.initialFile.c_str()));
    if (!s.positive.empty()) dlg.setLabelText(QFileDialog::Accept, ButtonText(s.positive));
    if (!s.negative.empty()) dlg.setLabelText(QFileDialog::Reject, ButtonText(s.negative));
    dlg.setWindowModality(Qt::WindowModal);
    if (dlg.exec() != QDialog::Accepted) return false;
    const QStringList chosen = dlg.selectedFiles();
    if (chosen.isEmpty()) return false;
    for (const QString& host : chosen) {
        std::string amiga, drawer, file;
        if (s.drawersOnly) {
            if (!ToAmiga(host, drawer)) return false;
        } else {
            // The file may not exist yet (save mode): map its drawer, keep its name.
            const QFileInfo fi(host);
            if (!ToAmiga(fi.absolutePath(), drawer)) return false;
            file = fi.fileName().toStdString();
        }
        if (out.drawer.empty()) out.drawer = drawer;
        if (!file.empty()) out.files.push_back(file);
    }
    return true;
}

bool RunFontDialog(const Settings& s, FontChoice& out) {
    QString family = QString::fromUtf8(s.fontName.c_str());
    if (family.endsWith(".font", Qt::CaseInsensitive)) family.chop(5);
    QFont initial(family);
    initial.setPixelSize(std::max<int>(1, s.fontSize));
    QFontDialog::FontDialogOptions options = QFontDialog::DontUseNativeDialog;
    if (s.fixedWidthOnly) options |= QFontDialog::MonospacedFonts;
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, initial, Parent(s), QString::fromUtf8(s.title.c_str()), options);
    if (!ok) return false;
    out.name = f.family().toStdString() + ".font";
    int size = f.pixelSize() > 0 ? f.pixelSize() : QFontInfo(f).pixelSize();
    size = std::clamp<int>(size, s.minHeight, s.maxHeight);
    out.size = static_cast<UWORD>(size);
    return true;
}

bool RunScreenModeDialog(const Settings& s, ModeChoice& out) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    QStringList names;
    for (QScreen* sc : screens) {
        names << QString("%1: %2 x %3").arg(sc->name()).arg(sc->size().width()).arg(sc->size().height());
    }
    if (names.isEmpty()) return false;
    bool ok = false;
    const QString pick = QInputDialog::getItem(Parent(s), QString::fromUtf8(s.title.c_str()), QString(), names,
                                               std::min<int>(static_cast<int>(s.displayID), names.size() - 1), false, &ok);
    if (!ok) return false;
    const int i = static_cast<int>(names.indexOf(pick));
    out.id = static_cast<ULONG>(i);
    out.width = static_cast<ULONG>(screens[i]->size().width());
    out.height = static_cast<ULONG>(screens[i]->size().height());
    out.depth = static_cast<UWORD>(screens[i]->depth());
    return true;
}

}  // namespace asl::detail
