// The font and screen-mode requesters a person answers: Qt's own
// (non-native) dialogs. The file requester is file_requester_dialog.cpp.
#include <algorithm>
#include <climits>
#include <cstdlib>

#include <QFontDatabase>
#include <QFontDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QScreen>

#include "platform/asl/dialog_parts.h"
#include "platform/graphics/text.h"
#include "platform/intuition/windowclass.h"

namespace asl::detail {

QWidget* DialogParent(const Settings& s) { return s.window ? intuition::WindowWidget(s.window) : nullptr; }

QRect PlacedOver(const QRect& around, QSize size, const QRect& area) {
    size = size.boundedTo(area.size());
    return {intuition::PlacedInside(around.center() - QPoint(size.width() / 2, size.height() / 2), size, area), size};
}

void PlaceOverParent(QWidget* dialog) {
    QWidget* over = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
    QScreen* screen = over ? over->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QRect placed = PlacedOver(over && over->isVisible() ? over->frameGeometry() : area, dialog->size(), area);
    dialog->resize(placed.size());
    dialog->move(placed.topLeft());
}

QString ButtonText(const std::string& text) {
    QString t = QString::fromUtf8(text.c_str());
    t.replace('&', "&&");
    const int u = t.indexOf('_');
    if (u >= 0) t.replace(u, 1, '&');
    return t;
}

namespace {

// The family's own name for the stored style. The dialog looks the style up
// by name, and a plain font's name from QFont ("Normal") is none of those a
// family such as "Book" and "Oblique" gives: it then takes another one.
// Among the upright or slanted styles the one nearest the weight, of the
// usual width.
QString FamilyStyleName(const QString& family, UBYTE style) {
    const bool italic = style & graphics::FSF_ITALIC;
    const int weight = (style & graphics::FSF_BOLD) ? QFont::Bold : QFont::Normal;
    QString nearest;
    int nearestDistance = INT_MAX;
    for (const QString& name : QFontDatabase::styles(family)) {
        const QFont face = QFontDatabase::font(family, name, 12);
        if (face.italic() != italic) continue;
        const int stretch = face.stretch() == QFont::AnyStretch ? QFont::Unstretched : face.stretch();
        const int distance = std::abs(face.weight() - weight) * 1000 + std::abs(stretch - QFont::Unstretched);
        if (distance < nearestDistance) {
            nearest = name;
            nearestDistance = distance;
        }
    }
    return nearest;
}

// The font the requester opens on: the stored name, size and style.
QFont InitialFont(const Settings& s) {
    QString family = QString::fromUtf8(s.fontName.c_str());
    if (family.endsWith(".font", Qt::CaseInsensitive)) family.chop(5);
    QFont initial(family);
    // The dialog's sizes count in points: the stored size goes in as one, so
    // that the requester opens on the number the settings hold.
    initial.setPointSize(std::max<int>(1, s.fontSize));
    initial.setBold(s.fontStyle & graphics::FSF_BOLD);
    initial.setItalic(s.fontStyle & graphics::FSF_ITALIC);
    initial.setUnderline(s.fontStyle & graphics::FSF_UNDERLINED);
    if (const QString name = FamilyStyleName(family, s.fontStyle); !name.isEmpty())
        initial.setStyleName(name);
    return initial;
}

}  // namespace

bool RunFontDialog(const Settings& s, FontChoice& out) {
    const QFont initial = InitialFont(s);
    QFontDialog::FontDialogOptions options = QFontDialog::DontUseNativeDialog;
    if (s.fixedWidthOnly) options |= QFontDialog::MonospacedFonts;
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, initial, DialogParent(s), QString::fromUtf8(s.title.c_str()), options);
    if (!ok) return false;
    out.name = f.family().toStdString() + ".font";
    int size = f.pointSize() > 0 ? f.pointSize() : f.pixelSize();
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
    const QString pick = QInputDialog::getItem(DialogParent(s), QString::fromUtf8(s.title.c_str()), QString(), names,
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
