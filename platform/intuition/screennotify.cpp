/*
 * Tells registered message ports when screens are about to close and when the Workbench screen is
 * back. StartScreenNotifyTagList records a port and connects Qt's monitor signals; the handlers
 * for those signals turn a monitor change into calls to tell(), which posts a message to the
 * registrations whose flags include the event. A message stays owned here until its receiver
 * replies, and replies are collected only when tell() or EndScreenNotify next runs.
 * gNotificationsLock covers both the registrations and the messages in flight.
 */
#include "platform/intuition/screennotify.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/exec/reply_sink.h"
#include "platform/intuition/mainthread.h"
#include "platform/intuition/qtbridge.h"
#include "platform/intuition/screen_internal.h"
#include "platform/intuition/screennotify_internal.h"
#include "platform/utility/tagitem.h"

namespace intuition {

namespace {

struct Notification {
    exec::MsgPort* port;
    ULONG flags;
    LONG priority;
    APTR userData;
    // Messages posted and not yet swept back. The record must outlive them, because each Sent
    // points to it.
    int outstanding = 0;
};

struct Sent {
    ScreenNotifyMessage msg;
    Notification* from;
};

std::mutex gNotificationsLock;
std::vector<std::unique_ptr<Notification>> gNotifications;  // highest priority first
std::unordered_map<ScreenNotifyMessage*, std::unique_ptr<Sent>> gSent;
// Null before watchHostScreens() has set it and again once that monitor has gone; screensOn() then
// places Workbench on no monitor.
QScreen* gWorkbenchMonitor = nullptr;
bool gWorkbenchClosed = false;

exec::MsgPort* replyPort() {
    static exec::MsgPort* port = exec::CreateReplySink();
    return port;
}

// Frees the answered messages; under gNotificationsLock.
void sweep() {
    while (exec::Message* m = exec::GetMsg(replyPort())) {
        // The cast holds because snm_Message is the first member, so a reply has the address under
        // which its message was stored.
        auto it = gSent.find(reinterpret_cast<ScreenNotifyMessage*>(m));
        if (it == gSent.end()) continue;
        // Counted down before the erase, which destroys the Sent that leads to the notification.
        --it->second->from->outstanding;
        gSent.erase(it);
    }
}

void tell(ULONG type, Screen* screen) {
    std::lock_guard guard(gNotificationsLock);
    sweep();
    for (auto& n : gNotifications) {
        if (!(n->flags & type)) continue;
        auto sent = std::make_unique<Sent>();
        sent->from = n.get();
        sent->msg.snm_Message.mn_ReplyPort = replyPort();
        sent->msg.snm_Message.mn_Length = sizeof(ScreenNotifyMessage);
        sent->msg.snm_Type = type;
        sent->msg.snm_Object = screen;
        sent->msg.snm_UserData = n->userData;
        ++n->outstanding;
        // Taken before the move empties `sent`. gSent has to own the message before PutMsg hands
        // out its address.
        ScreenNotifyMessage* msg = &sent->msg;
        gSent.emplace(msg, std::move(sent));
        exec::PutMsg(n->port, &msg->snm_Message);
    }
}

// The public screens shown on a monitor: the Workbench screen on its
// monitor, an own screen on the monitor its window is on.
std::vector<Screen*> screensOn(QScreen* monitor) {
    std::vector<Screen*> out;
    exec::List* list = LockPubScreenList();
    for (exec::Node* n = list->lh_Head; n->ln_Succ; n = n->ln_Succ) {
        Screen* s = reinterpret_cast<PubScreenNode*>(n)->psn_Screen;
        QWidget* own = OwnScreenWidget(s);
        // An own screen follows its window, wherever that is now. Of the screens without a window
        // here, only Workbench can match.
        bool on = own ? own->screen() == monitor : s == WorkbenchScreen() && monitor == gWorkbenchMonitor;
        if (on) out.push_back(s);
    }
    UnlockPubScreenList();
    return out;
}

// Connects the host's screen signals once, on the main thread.
void watchHostScreens() {
    static std::once_flag once;
    std::call_once(once, [] {
        RunOnMainThread([] {
            auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
            if (!app) return;
            gWorkbenchMonitor = QGuiApplication::primaryScreen();
            QObject::connect(app, &QGuiApplication::screenRemoved, app, detail::HostScreenRemoved);
            QObject::connect(app, &QGuiApplication::screenAdded, app, detail::HostScreenAdded);
            QObject::connect(app, &QGuiApplication::primaryScreenChanged, app, detail::HostScreenAdded);
        });
    });
}

}  // namespace

namespace detail {

void HostScreenRemoved(QScreen* monitor) {
    if (!monitor) return;
    // The list lock is released again before the first tell(). If Workbench's monitor goes, a
    // listener with flags 0x0A gets 0x02 for that screen and then 0x08, so gWorkbenchMonitor may
    // be cleared only after this loop.
    for (Screen* s : screensOn(monitor)) tell(SNOTIFY_BEFORE_CLOSESCREEN, s);
    if (monitor != gWorkbenchMonitor) return;
    tell(SNOTIFY_BEFORE_CLOSEWB, WorkbenchScreen());
    gWorkbenchMonitor = nullptr;
    gWorkbenchClosed = true;
}

void HostScreenClosing(Screen* screen) { tell(SNOTIFY_BEFORE_CLOSESCREEN, screen); }

void HostScreenAdded(QScreen* monitor) {
    // Two signals lead here and may report the same monitor; the first call clears
    // gWorkbenchClosed, so the second sends nothing.
    if (!monitor || !gWorkbenchClosed || monitor != QGuiApplication::primaryScreen()) return;
    gWorkbenchMonitor = monitor;
    gWorkbenchClosed = false;
    tell(SNOTIFY_AFTER_OPENWB, WorkbenchScreen());
}

}  // namespace detail

APTR StartScreenNotifyTagList(const utility::TagItem* tags) {
    auto* port = reinterpret_cast<exec::MsgPort*>(utility::GetTagData(SNA_MsgPort, 0, tags));
    if (!port) return nullptr;
    auto n = std::make_unique<Notification>();
    n->port = port;
    n->flags = static_cast<ULONG>(utility::GetTagData(SNA_Notify, 0, tags));
    n->priority = static_cast<LONG>(utility::GetTagData(SNA_Priority, 0, tags));
    n->userData = reinterpret_cast<APTR>(utility::GetTagData(SNA_UserData, 0, tags));
    Notification* raw = n.get();
    {
        std::lock_guard guard(gNotificationsLock);
        // Stops at the first lower priority, so equals keep their order of registration: with 5,
        // 0, 0 listed, a new 3 goes second and a new 0 goes last.
        auto at = std::find_if(gNotifications.begin(), gNotifications.end(),
                               [raw](const auto& o) { return o->priority < raw->priority; });
        gNotifications.insert(at, std::move(n));
    }
    // The lock is released by now, so the main thread can enter tell() even if this call waits for
    // it.
    watchHostScreens();
    return raw;
}

BOOL EndScreenNotify(APTR notification) {
    if (!notification) return TRUE;
    std::lock_guard guard(gNotificationsLock);
    sweep();
    // The caller's pointer is only compared, never followed, so ending a notification twice gives
    // TRUE.
    auto it = std::find_if(gNotifications.begin(), gNotifications.end(),
                           [notification](const auto& n) { return n.get() == notification; });
    if (it == gNotifications.end()) return TRUE;
    if ((*it)->outstanding > 0) return FALSE;
    gNotifications.erase(it);
    return TRUE;
}

}  // namespace intuition
