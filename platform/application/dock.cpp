// Dock icons: a registration without REGAPP_NoIcon shows a tray icon named
// after the application; clicking it unhides a hidden application and
// brings a shown one to the front. Where no tray or no widget application
// exists, only the registration's state says it (ApplicationHasDockIcon).
#include <QApplication>
#include <QIcon>
#include <QSystemTrayIcon>
#include <QThread>
#include <map>

#include "platform/application/dock.h"
#include "platform/application/application.h"

namespace application::detail {

namespace {

std::map<ULONG, QSystemTrayIcon*>& Icons() {
    static auto* icons = new std::map<ULONG, QSystemTrayIcon*>;
    return *icons;
}

// Only the GUI thread touches the tray.
template <class F>
void OnGuiThread(F f) {
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app) return;
    if (QThread::currentThread() == app->thread()) {
        f();
    } else {
        QMetaObject::invokeMethod(app, f, Qt::QueuedConnection);
    }
}

}  // namespace

void ShowDockIcon(ULONG appID, const std::string& name) {
    OnGuiThread([appID, label = QString::fromStdString(name)] {
        if (!QSystemTrayIcon::isSystemTrayAvailable() || Icons().count(appID)) return;
        QIcon icon = QApplication::windowIcon();
        if (icon.isNull()) icon = QIcon::fromTheme("system-file-manager");
        auto* tray = new QSystemTrayIcon(icon);
        tray->setToolTip(label);
        QObject::connect(tray, &QSystemTrayIcon::activated, tray, [appID](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
                ClickApplicationDockIcon(appID);
        });
        tray->show();
        Icons()[appID] = tray;
    });
}

void RemoveDockIcon(ULONG appID) {
    OnGuiThread([appID] {
        auto it = Icons().find(appID);
        if (it == Icons().end()) return;
        delete it->second;
        Icons().erase(it);
    });
}

}  // namespace application::detail
