// The host's presences of AppIcons and AppMenu items: system tray icons
// sharing one menu of the AppMenu items, or, where the desktop has no tray,
// small stand-in windows that also take dropped files.
#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QIcon>
#include <QMenu>
#include <QMimeData>
#include <QPixmap>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QToolButton>
#include <QUrl>
#include <map>

#include "platform/intuition/mainthread.h"
#include "platform/workbench/appobjects_internal.h"

namespace workbench::detail {

namespace {

// Falls back from the given image to the application's own icon, then to a themed one.
QIcon iconFrom(const QImage& image) {
    if (!image.isNull()) return QIcon(QPixmap::fromImage(image));
    QIcon own = QApplication::windowIcon();
    return own.isNull() ? QIcon::fromTheme("application-x-executable") : own;
}

// Stands in for a tray icon: the icon with its label in a small window.
class StandIn : public QToolButton {
public:
    // A null appIcon makes this the menu holder, which takes no drops and opens the menu on a
    // single click; with an AppIcon, a double click opens it instead.
    StandIn(AppIcon* appIcon, const QString& label, const QIcon& icon, QMenu* menu)
        : appIcon_(appIcon), menu_(menu) {
        setWindowFlags(Qt::Tool);
        setWindowTitle(label);
        setText(label);
        setIcon(icon);
        setIconSize(QSize(64, 64));
        setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        setAcceptDrops(appIcon != nullptr);
        QObject::connect(this, &QToolButton::clicked, this, [this] {
            if (!appIcon_ && menu_) menu_->popup(QCursor::pos());
        });
    }

protected:
    void mouseDoubleClickEvent(QMouseEvent*) override {
        if (appIcon_) OpenAppIcon(appIcon_);
    }
    void contextMenuEvent(QContextMenuEvent* e) override {
        if (menu_ && !menu_->isEmpty()) menu_->popup(e->globalPos());
    }
    void dragEnterEvent(QDragEnterEvent* e) override {
        // Any URL lets the drag in; dropEvent then passes on only those that are local files.
        if (e->mimeData()->hasUrls()) e->acceptProposedAction();
    }
    void dropEvent(QDropEvent* e) override {
        std::vector<std::string> paths;
        for (const QUrl& u : e->mimeData()->urls())
            if (u.isLocalFile()) paths.push_back(u.toLocalFile().toStdString());
        if (DropOnAppIcon(appIcon_, paths)) e->acceptProposedAction();
    }

private:
    AppIcon* appIcon_;
    // Becomes null if the menu is deleted, which is why each use tests it first.
    QPointer<QMenu> menu_;
};

// makePresence sets one of the two pointers, depending on whether the host has a tray. The struct
// is copied freely and has no destructor, so destroy must be called by hand.
struct Presence {
    QSystemTrayIcon* tray = nullptr;
    StandIn* standIn = nullptr;
    // The pointers are not reset, so the holder must drop or overwrite the Presence right after.
    void destroy() {
        delete tray;
        delete standIn;
    }
};

struct Tray {
    QMenu* menu = nullptr;
    std::map<AppIcon*, Presence> icons;
    Presence menuHolder;  // shown while there are menu items but no AppIcon
};

// Built on first use and not locked: the Show and Hide functions touch it only inside
// RunOnMainThread.
Tray& tray() {
    static Tray t;
    return t;
}

bool haveTray() { return QSystemTrayIcon::isSystemTrayAvailable(); }

QMenu* sharedMenu() {
    Tray& t = tray();
    if (!t.menu) t.menu = new QMenu;
    return t.menu;
}

Presence makePresence(AppIcon* appIcon, const QString& label, const QIcon& icon, QPoint place = {-1, -1}) {
    Presence p;
    if (haveTray()) {
        p.tray = new QSystemTrayIcon(icon);
        p.tray->setToolTip(label);
        p.tray->setContextMenu(sharedMenu());
        QObject::connect(p.tray, &QSystemTrayIcon::activated, p.tray, [appIcon](QSystemTrayIcon::ActivationReason r) {
            // Only a plain click is handled here; the context menu is already served through
            // setContextMenu.
            if (r != QSystemTrayIcon::Trigger) return;
            if (appIcon) OpenAppIcon(appIcon);
            else sharedMenu()->popup(QCursor::pos());
        });
        p.tray->show();
    } else {
        p.standIn = new StandIn(appIcon, label, icon, sharedMenu());
        if (place.x() >= 0 && place.y() >= 0) p.standIn->move(place);
        p.standIn->show();
    }
    return p;
}

// Keeps the rule that the holder exists just while the menu has items and no AppIcon is shown. It
// must run after each change to either: with two menu items and no icons the holder appears, and
// the first AppIcon removes it.
void updateMenuHolder() {
    Tray& t = tray();
    bool wanted = t.icons.empty() && t.menu && !t.menu->isEmpty();
    bool present = t.menuHolder.tray || t.menuHolder.standIn;
    if (wanted && !present) t.menuHolder = makePresence(nullptr, QApplication::applicationName(), iconFrom({}));
    if (!wanted && present) {
        t.menuHolder.destroy();
        t.menuHolder = {};
    }
}

}  // namespace

void ShowAppIcon(AppIcon* appIcon, const std::string& label, const QImage& image, QPoint place) {
    // Without a QApplication there is nothing to draw on, so the call does nothing.
    if (!qApp) return;
    QString text = QString::fromStdString(label);
    // The label, image and place are captured by value, so the main thread does not depend on the
    // caller's references.
    intuition::RunOnMainThread([appIcon, text, image, place] {
        tray().icons[appIcon] = makePresence(appIcon, text, iconFrom(image), place);
        updateMenuHolder();
    });
}

void HideAppIcon(AppIcon* appIcon) {
    if (!qApp) return;
    intuition::RunOnMainThread([appIcon] {
        auto it = tray().icons.find(appIcon);
        // Hiding an AppIcon that is not shown is harmless and changes nothing.
        if (it == tray().icons.end()) return;
        // The widgets go first, since erasing the entry alone would not delete them.
        it->second.destroy();
        tray().icons.erase(it);
        updateMenuHolder();
    });
}

void ShowAppMenu(const std::vector<std::pair<AppMenuItem*, std::string>>& items) {
    if (!qApp) return;
    intuition::RunOnMainThread([items] {
        QMenu* menu = sharedMenu();
        // Clearing deletes the old actions and with them their connections to earlier items.
        menu->clear();
        for (const auto& [item, text] : items) {
            QAction* a = menu->addAction(QString::fromStdString(text));
            AppMenuItem* picked = item;
            QObject::connect(a, &QAction::triggered, menu, [picked] { PickAppMenuItem(picked); });
        }
        updateMenuHolder();
    });
}

// The host's widgets, for tests that click and drop on them.
QWidget* StandInOf(AppIcon* appIcon) {
    auto it = tray().icons.find(appIcon);
    return it == tray().icons.end() ? nullptr : it->second.standIn;
}
QMenu* AppMenuOfTray() { return tray().menu; }
QWidget* MenuHolderStandIn() { return tray().menuHolder.standIn; }

}  // namespace workbench::detail
