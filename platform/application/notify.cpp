/*
 * Turns a tag list into a desktop notification on the D-Bus session bus. The call checks the
 * registration, the texts and the bus in turn, giving up with FALSE at the first that is lacking,
 * then builds one message and queues it. Whether the server reads markup is kept from its first
 * good answer and shared by later calls.
 */
#include "platform/application/notify.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>
#include <mutex>
#include <string>
#include <vector>

#include "platform/application/application.h"
#include "platform/dos/namespace.h"

namespace application {

namespace {

QString text(const utility::TagItem* tags, utility::Tag tag) {
    auto* s = reinterpret_cast<const char*>(utility::GetTagData(tag, 0, tags));
    return s ? QString::fromUtf8(s) : QString();
}

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";

// Asks the notification service what it can do; FALSE when there is none.
// Its answer is kept for the process.
bool serviceReads(QDBusConnection& bus, bool& markup) {
    // Held across the blocking query too, so a caller on another thread may have to wait until it
    // ends.
    static std::mutex lock;
    static bool known = false, knownMarkup = false;
    std::lock_guard guard(lock);
    if (!known) {
        QDBusMessage ask = QDBusMessage::createMethodCall(kService, kPath, kService, "GetCapabilities");
        QDBusMessage reply = bus.call(ask, QDBus::Block, 2000);
        // A failed query leaves known false, so the next notification asks again and can find a
        // service started later.
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return false;
        known = true;
        knownMarkup = reply.arguments().first().toStringList().contains("body-markup");
    }
    markup = knownMarkup;
    return true;
}

}  // namespace

ULONG Notify(ULONG appID, const utility::TagItem* tags) {
    CONST_STRPTR name = nullptr;
    if (!GetApplicationAttrs(appID, {{APPATTR_Name, reinterpret_cast<IPTR>(&name)}}) || !name) return FALSE;
    QString title = text(tags, APPNOTIFY_Title), body = text(tags, APPNOTIFY_Text);
    if (title.isEmpty() && body.isEmpty()) return FALSE;
    if (!QCoreApplication::instance()) return FALSE;
    QDBusConnection bus = QDBusConnection::sessionBus();
    bool markup = false;
    if (!bus.isConnected() || !serviceReads(bus, markup)) return FALSE;

    QVariantMap hints;
    QString icon;
    std::string host;
    auto* image = reinterpret_cast<const char*>(utility::GetTagData(APPNOTIFY_ImageFile, 0, tags));
    if (image && *image && dos::AmigaToHostPath(image, host)) {
        icon = QUrl::fromLocalFile(QString::fromStdString(host)).toString();
        hints.insert("image-path", icon);
    }
    // A missing tag counts as TRUE, so only an explicit FALSE adds the hint.
    if (!utility::GetTagData(APPNOTIFY_CloseOnDC, TRUE, tags)) hints.insert("resident", true);

    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kService, "Notify");
    // The body is plain text: a server that reads markup would take '<' and '&' in file names as tags.
    if (markup) body = body.toHtmlEscaped();
    // Order and types must match the D-Bus method, hence the explicit uint and int: 0 replaces no
    // earlier notification, the empty list offers no actions, and -1 leaves the timeout to the
    // server.
    call << QString::fromUtf8(name) << uint(0) << icon << title << body << QStringList() << hints << int(-1);
    // send does not wait for a reply, so TRUE does not prove that anything was shown.
    return bus.send(call) ? TRUE : FALSE;
}

ULONG Notify(ULONG appID, std::initializer_list<utility::TagArg> tags) {
    std::vector<utility::TagItem> list;
    for (const utility::TagArg& a : tags) list.push_back({a.tag, a.data});
    list.push_back({utility::TAG_END, 0});
    return Notify(appID, list.data());
}

}  // namespace application
