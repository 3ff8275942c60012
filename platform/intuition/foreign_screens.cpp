// Public screens of other processes: a lock by name that finds no screen of
// this process looks the name up among those other processes published; the
// screen is then held here as a record of our own tied to the other
// process's X window. It is watched, and when its process closes it or ends
// it leaves the public list and those who asked are told it is closing.
// While it is held here, this process is listed as its visitor, so that its
// process keeps it open.
#include <QCoreApplication>
#include <QTimer>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include "platform/intuition/mainthread.h"
#include "platform/intuition/pubscreen_registry.h"
#include "platform/intuition/screen_internal.h"
#include "platform/intuition/screennotify_internal.h"
#include "platform/intuition/x11_ties.h"

namespace intuition::detail {

namespace {

// How often a held screen of another process is looked at.
constexpr int kWatchIntervalMs = 500;

struct Foreign {
    std::string name;
    PublishedScreen published;
    bool gone = false;
};

// Under the public screen list's lock.
std::map<Screen*, Foreign>& Held() {
    static auto* held = new std::map<Screen*, Foreign>;
    return *held;
}

void CheckForeignScreens();

void Watch() {
    RunOnMainThread([] {
        static QTimer* timer = nullptr;
        if (timer || !QCoreApplication::instance()) return;
        timer = new QTimer(QCoreApplication::instance());
        timer->setInterval(kWatchIntervalMs);
        QObject::connect(timer, &QTimer::timeout, timer, CheckForeignScreens);
        timer->start();
    });
}

void CheckForeignScreens() {
    std::vector<Screen*> closing;
    LockPubScreenList();
    for (auto& [screen, foreign] : Held()) {
        if (foreign.gone || FindPublishedScreen(foreign.name) == foreign.published) continue;
        foreign.gone = true;
        RemoveFromPubList(screen);
        closing.push_back(screen);
    }
    UnlockPubScreenList();
    for (Screen* screen : closing) HostScreenClosing(screen);
}

}  // namespace

bool AddForeignScreen(CONST_STRPTR name) {
    if (!name || !*name || !OnXDisplay()) return false;
    // Listed before the look-up: a screen closing meanwhile is then either
    // kept for us or seen gone by the watch.
    if (!AddVisitor(name, ::getpid())) return false;
    std::optional<PublishedScreen> published = FindPublishedScreen(name);
    if (!published) {
        RemoveVisitor(name, ::getpid());
        return false;
    }
    LockPubScreenList();
    Screen* s = NewHostScreen(name, nullptr);
    s->Flags = CUSTOMSCREEN | PUBLICSCREEN;
    s->LeftEdge = static_cast<WORD>(published->left);
    s->TopEdge = static_cast<WORD>(published->top);
    s->Width = static_cast<WORD>(published->width);
    s->Height = static_cast<WORD>(published->height);
    Held()[s] = Foreign{name, *published, false};
    UnlockPubScreenList();
    Watch();
    return true;
}

unsigned long ForeignScreenXWindow(Screen* screen) {
    LockPubScreenList();
    auto it = Held().find(screen);
    const unsigned long window = it == Held().end() || it->second.gone ? 0 : it->second.published.xWindow;
    UnlockPubScreenList();
    return window;
}

bool IsForeignScreen(Screen* screen) {
    LockPubScreenList();
    const bool foreign = Held().count(screen) > 0;
    UnlockPubScreenList();
    return foreign;
}

void DropForeignScreen(Screen* screen) {
    LockPubScreenList();
    auto it = Held().find(screen);
    if (it != Held().end()) {
        RemoveVisitor(it->second.name, ::getpid());
        Held().erase(it);
        DeleteHostScreen(screen);
    }
    UnlockPubScreenList();
}

}  // namespace intuition::detail
