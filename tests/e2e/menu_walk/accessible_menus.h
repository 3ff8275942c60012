// The program's menu strip as assistive technology sees it: read over the
// accessibility bus (AT-SPI) of a private session bus, and its items pressed
// there as a screen reader does. What is walked is the menus the program
// really shows, whatever they hold. (Qt leaves pop-up menus out of the tree.)
#pragma once

#include <sys/types.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QString>
#include <QStringList>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>
#include <filesystem>

#include "common/private_session_bus.h"

namespace e2e {

// One item of a menu: its labels from the menu title down ("Go", "Back").
struct MenuItemRef {
    QString service;
    QString object;
    QStringList labels;
    bool enabled = false;
    bool submenu = false;
    std::string Name() const { return labels.join(" > ").toStdString(); }
};

class AccessibleMenus {
  public:
    // Connects to the accessibility bus the session bus names (started on
    // demand); whether it could within 60 s.
    bool Connect() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            QDBusMessage call = QDBusMessage::createMethodCall("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress");
            QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 10000);
            if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
                const QString address = reply.arguments().at(0).toString();
                bus_ = QDBusConnection::connectToBus(address, "orvane-a11y-" + QString::number(++connections_));
                if (bus_->isConnected()) return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }

    // The titles of the process's first menu strip, empty while it has none.
    QStringList StripTitles(pid_t pid) {
        QStringList titles;
        for (const Node& title : Titles(pid)) titles << Label(title);
        return titles;
    }

    // The items of the strip's menu with that title, top to bottom,
    // submenus after their item.
    std::vector<MenuItemRef> StripItems(pid_t pid, const QString& menuTitle) {
        std::vector<MenuItemRef> items;
        for (const Node& title : Titles(pid)) {
            if (Label(title) != menuTitle) continue;
            for (const Node& menu : Children(title)) {
                if (Role(menu) == kPopupMenu) Collect(menu, {menuTitle}, items);
            }
        }
        return items;
    }

    // The item of the strip with these labels from the menu title down, as
    // StripItems gives it; nullopt while there is none. Only the branch the
    // labels name is read, not the whole menu: every node read is a call
    // the program answers.
    std::optional<MenuItemRef> StripItem(pid_t pid, const QStringList& labels) {
        if (labels.size() < 2) return std::nullopt;
        for (const Node& title : Titles(pid)) {
            if (Label(title) != labels[0]) continue;
            for (const Node& menu : Children(title)) {
                if (Role(menu) != kPopupMenu) continue;
                if (std::optional<MenuItemRef> item = FindItem(menu, labels, 1)) return item;
            }
        }
        return std::nullopt;
    }

    // Presses the item (its action "Press"); whether the program took it.
    bool Press(const MenuItemRef& item) {
        QDBusMessage call = QDBusMessage::createMethodCall(item.service, item.object, "org.a11y.atspi.Action", "DoAction");
        call << 0;
        QDBusMessage reply = bus_->call(call, QDBus::Block, 30000);
        return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() &&
               reply.arguments().at(0).toBool();
    }

    // The text of the field named `field` in the process's window titled
    // `window` (a requester's "Drawer" field); nullopt while there is none.
    std::optional<QString> FieldText(pid_t pid, const QString& window, const QString& field) {
        const std::optional<Node> app = AppOf(pid);
        if (!app) return std::nullopt;
        for (const Node& top : Children(*app)) {
            if (Label(top) != window) continue;
            if (std::optional<Node> edit = FindNamed(top, field, 3)) {
                QDBusMessage reply = Call(*edit, "org.a11y.atspi.Text", "GetText", {0, -1});
                if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
                    return reply.arguments().at(0).toString();
            }
        }
        return std::nullopt;
    }

  private:
    struct Node {
        QString service;
        QString object;
    };

    // The menu titles of the strip; the strip itself is looked for once per
    // process (it stays while its menus are rebuilt).
    std::vector<Node> Titles(pid_t pid) {
        std::vector<Node> titles;
        if (barPid_ != pid || !bar_) {
            const std::optional<Node> app = AppOf(pid);
            bar_ = app ? FindRole(*app, kMenuBar, 8) : std::nullopt;
            barPid_ = pid;
        }
        if (!bar_) return titles;
        for (const Node& title : Children(*bar_)) {
            if (Role(title) == kMenuItem) titles.push_back(title);
        }
        if (titles.empty()) bar_.reset();  // gone with its window: looked for again next time
        return titles;
    }
    // The roles and states of AT-SPI that the walk needs.
    static constexpr unsigned kMenuBar = 34, kMenuItem = 35, kPopupMenu = 41, kCheckMenuItem = 8,
                              kRadioMenuItem = 45, kLabel = 29, kEnabled = 8;

    QDBusMessage Call(const Node& n, const char* interface, const char* method, const QVariantList& args = {}) {
        QDBusMessage call = QDBusMessage::createMethodCall(n.service, n.object, interface, method);
        call.setArguments(args);
        return bus_->call(call, QDBus::Block, 30000);
    }
    std::vector<Node> Children(const Node& n) {
        std::vector<Node> children;
        QDBusMessage reply = Call(n, "org.a11y.atspi.Accessible", "GetChildren");
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return children;
        const QDBusArgument list = reply.arguments().at(0).value<QDBusArgument>();
        list.beginArray();
        while (!list.atEnd()) {
            QString service;
            QDBusObjectPath path;
            list.beginStructure();
            list >> service >> path;
            list.endStructure();
            children.push_back({service, path.path()});
        }
        list.endArray();
        return children;
    }
    unsigned Role(const Node& n) {
        QDBusMessage reply = Call(n, "org.a11y.atspi.Accessible", "GetRole");
        return reply.arguments().isEmpty() ? 0 : reply.arguments().at(0).toUInt();
    }
    unsigned long long State(const Node& n) {
        QDBusMessage reply = Call(n, "org.a11y.atspi.Accessible", "GetState");
        if (reply.arguments().isEmpty()) return 0;
        const QDBusArgument words = reply.arguments().at(0).value<QDBusArgument>();
        unsigned long long state = 0;
        int shift = 0;
        words.beginArray();
        while (!words.atEnd()) {
            uint word = 0;
            words >> word;
            if (shift < 64) state |= static_cast<unsigned long long>(word) << shift;
            shift += 32;
        }
        words.endArray();
        return state;
    }
    // The shown label without its shortcut text.
    QString Label(const Node& n) {
        QDBusMessage reply = Call(n, "org.freedesktop.DBus.Properties", "Get",
                                  {QString("org.a11y.atspi.Accessible"), QString("Name")});
        if (reply.arguments().isEmpty()) return {};
        const QString name = reply.arguments().at(0).value<QDBusVariant>().variant().toString();
        return name.section('\t', 0, 0);
    }
    std::optional<Node> AppOf(pid_t pid) {
        for (const Node& app : Children({"org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root"})) {
            QDBusMessage call = QDBusMessage::createMethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                               "org.freedesktop.DBus", "GetConnectionUnixProcessID");
            call << app.service;
            QDBusMessage reply = bus_->call(call, QDBus::Block, 10000);
            if (!reply.arguments().isEmpty() && static_cast<pid_t>(reply.arguments().at(0).toUInt()) == pid) return app;
        }
        return std::nullopt;
    }
    std::optional<Node> FindRole(const Node& from, unsigned role, int depth) {
        if (depth < 0) return std::nullopt;
        for (const Node& c : Children(from)) {
            if (Role(c) == role) return c;
            if (std::optional<Node> found = FindRole(c, role, depth - 1)) return found;
        }
        return std::nullopt;
    }
    // A field by its name: not the label in front of it, which shares the name.
    std::optional<Node> FindNamed(const Node& from, const QString& name, int depth) {
        if (depth < 0) return std::nullopt;
        for (const Node& c : Children(from)) {
            if (Role(c) != kLabel && Label(c) == name) return c;
            if (std::optional<Node> found = FindNamed(c, name, depth - 1)) return found;
        }
        return std::nullopt;
    }
    static bool IsItem(unsigned role) { return role == kMenuItem || role == kCheckMenuItem || role == kRadioMenuItem; }
    // The item labels[depth..] names below the menu, the first one in the
    // order Collect gives them.
    std::optional<MenuItemRef> FindItem(const Node& menu, const QStringList& labels, qsizetype depth) {
        for (const Node& c : Children(menu)) {
            if (Label(c) != labels[depth] || !IsItem(Role(c))) continue;
            std::vector<Node> subs;
            for (const Node& s : Children(c)) {
                if (Role(s) == kPopupMenu) subs.push_back(s);
            }
            if (depth + 1 == labels.size()) {
                return MenuItemRef{c.service, c.object, labels, (State(c) & (1ull << kEnabled)) != 0, !subs.empty()};
            }
            for (const Node& s : subs) {
                if (std::optional<MenuItemRef> item = FindItem(s, labels, depth + 1)) return item;
            }
        }
        return std::nullopt;
    }
    void Collect(const Node& menu, const QStringList& above, std::vector<MenuItemRef>& items) {
        for (const Node& c : Children(menu)) {
            const unsigned role = Role(c);
            if (!IsItem(role)) continue;
            MenuItemRef item{c.service, c.object, above, (State(c) & (1ull << kEnabled)) != 0, false};
            item.labels << Label(c);
            std::vector<Node> subs;
            for (const Node& s : Children(c)) {
                if (Role(s) == kPopupMenu) subs.push_back(s);
            }
            item.submenu = !subs.empty();
            items.push_back(item);
            for (const Node& s : subs) Collect(s, item.labels, items);
        }
    }

    std::optional<QDBusConnection> bus_;
    int connections_ = 0;
    std::optional<Node> bar_;
    pid_t barPid_ = 0;
};

// Runs the tests with the accessibility bus and its registry for this
// process only (a private session bus and runtime directory).
inline int RunWithPrivateAccessibilityBus(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    char runtime[] = "/tmp/orvane-a11y-XXXXXX";
    if (!::mkdtemp(runtime)) return 1;
    ::setenv("XDG_RUNTIME_DIR", runtime, 1);
    ::setenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1", 1);
    ::testing::AddGlobalTestEnvironment(new orv_test::BusEnvironment(true));
    const int result = RUN_ALL_TESTS();
    std::filesystem::remove_all(runtime);
    return result;
}

}  // namespace e2e
