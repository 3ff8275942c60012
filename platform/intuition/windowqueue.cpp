// A window's input queue: filled from Qt events (main thread) and, for
// notifications, from any thread; emptied by the program's input loop.
#include <chrono>
#include <set>

#include "platform/devices/input.h"
#include "platform/exec/exec.h"
#include "platform/intuition/gadgetclass.h"
#include "platform/intuition/object_internal.h"
#include "platform/intuition/scripted.h"
#include "platform/intuition/window_internal.h"

namespace intuition::detail {

// Null for no window and for one without a host; the queue calls below then do nothing.
WindowHost* HostOf(Window* win) { return win ? static_cast<WindowHost*>(win->host) : nullptr; }

namespace {
// Guards gOpen alone; the messages of a window are under its host's own lock.
std::mutex gOpenLock;
std::set<Window*> gOpen;
}  // namespace

// Runs fn with gOpenLock held. The mutex is not recursive, so fn must not attach or detach a host.
void ForEachOpenWindow(const std::function<void(Window*)>& fn) {
    std::lock_guard<std::mutex> lock(gOpenLock);
    for (Window* w : gOpen) fn(w);
}

// Must run in the task that will read the input: FindTask(nullptr) names the caller, and Push
// signals that task. A second call keeps the existing host and its queue.
void AttachWindowHost(Window* win) {
    if (win->host) return;
    auto* h = new WindowHost();
    h->task = exec::FindTask(nullptr);
    h->sigBit = exec::AllocSignal(-1);
    h->ownSignal = h->sigBit >= 0;
    // With no bit free the window shares SIGB_INTUITION; ownSignal stays false so that
    // DetachWindowHost does not free it.
    if (!h->ownSignal) h->sigBit = static_cast<BYTE>(exec::SIGB_INTUITION);
    win->host = h;
    std::lock_guard<std::mutex> lock(gOpenLock);
    gOpen.insert(win);
}

void DetachWindowHost(Window* win) {
    WindowHost* h = HostOf(win);
    if (!h) return;
    {
        std::lock_guard<std::mutex> lock(gOpenLock);
        // Taken out of the set before the host is deleted, so ForEachOpenWindow cannot hand out a
        // window whose host is going away. Messages still queued are dropped with the host.
        gOpen.erase(win);
    }
    if (h->ownSignal) exec::FreeSignal(h->sigBit);
    delete h;
    win->host = nullptr;
}

namespace {

// Splits the microseconds since the clock's epoch: 1234567 gives Seconds 1 and Micros 234567.
void Stamp(IntuiMessage& m) {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    auto us = std::chrono::duration_cast<std::chrono::microseconds>(now).count();
    m.Seconds = static_cast<ULONG>(us / 1000000);
    m.Micros = static_cast<ULONG>(us % 1000000);
}

// Every Queue function ends here. A time stamp or a qualifier the caller has set is kept; only
// zero ones are filled in.
void Push(Window* win, QueuedMessage q) {
    WindowHost* h = HostOf(win);
    if (!h) return;
    q.msg.IDCMPWindow = win;
    if (!q.msg.Seconds && !q.msg.Micros) Stamp(q.msg);
    // A pick or a gadget's release carries the qualifiers held at the click.
    const bool picked = q.msg.Class == IDCMP_GADGETUP || q.msg.Class == IDCMP_MENUPICK;
    if (picked && !q.msg.Qualifier) q.msg.Qualifier = devices::PeekQualifier();
    {
        std::lock_guard<std::mutex> lock(h->lock);
        // Taken now: a later pop-up must not change what this pick reports.
        if (q.msg.Class == IDCMP_MENUPICK) q.menuContext = h->popupContext;
        h->queue.push_back(std::move(q));
    }
    // Signalled after the message is in and the lock is released, so the woken task finds both
    // ready.
    exec::Signal(h->task, 1u << h->sigBit);
}

}  // namespace

// The context stays in force for each later menu pick until it is set again.
void SetPopupContext(Window* win, APTR context) {
    WindowHost* h = HostOf(win);
    if (!h) return;
    std::lock_guard<std::mutex> lock(h->lock);
    h->popupContext = context;
}

// Belongs to the message last taken, so it must be read before the next GetIntuiMessage.
APTR TakenMenuContext(Window* win) {
    WindowHost* h = HostOf(win);
    if (!h) return nullptr;
    std::lock_guard<std::mutex> lock(h->lock);
    return h->current.menuContext;
}

// The tags are passed on as they are; the list must bring its own end tag, since the reader gets
// only a pointer.
void QueueIdcmpUpdate(Window* win, IntuiMessage msg, std::vector<utility::TagItem> tags) {
    QueuedMessage q;
    q.msg = msg;
    q.tags = std::move(tags);
    Push(win, std::move(q));
}

void QueueWheel(Window* win, IntuiMessage msg, const IntuiWheelData& wheel) {
    QueuedMessage q;
    q.msg = msg;
    q.wheel = wheel;
    Push(win, std::move(q));
}

}  // namespace intuition::detail

namespace intuition {

using detail::HostOf;

void QueueIntuiMessage(Window* win, const IntuiMessage& msg) {
    detail::QueuedMessage q;
    q.msg = msg;
    detail::Push(win, std::move(q));
}

void QueueGadgetUp(Window* win, Gadget* g, UWORD code) {
    IntuiMessage m;
    m.Class = IDCMP_GADGETUP;
    m.Code = code;
    m.IAddress = g;
    QueueIntuiMessage(win, m);
}

void QueueGadgetUp(Window* win, Gadget* g, UWORD code, std::function<bool()> whenTaken) {
    detail::QueuedMessage q;
    q.msg.Class = IDCMP_GADGETUP;
    q.msg.Code = code;
    q.msg.IAddress = g;
    q.whenTaken = std::move(whenTaken);
    // Noted at queueing time, so that on taking, IsLive can tell this gadget from a later object
    // at the same address.
    q.gadgetSerial = detail::SerialOf(reinterpret_cast<Object*>(g));
    detail::Push(win, std::move(q));
}

// A cancel becomes a click on the close gadget, another answer a gadget release whose IAddress is
// a gadget record carried in the message itself.
void QueueScriptedWindowAnswer(Window* win, const ScriptedAnswer& answer) {
    detail::QueuedMessage q;
    if (answer.cancel) {
        q.msg.Class = IDCMP_CLOSEWINDOW;
    } else {
        q.msg.Class = IDCMP_GADGETUP;
        q.stand.GadgetID = static_cast<UWORD>(answer.number);
        q.scripted = true;
    }
    detail::Push(win, std::move(q));
}

ULONG WindowSignalMask(Window* win) {
    detail::WindowHost* h = HostOf(win);
    return h ? 1u << h->sigBit : 0;
}

// Never waits. A message whose whenTaken answers false is swallowed and the next one tried, so
// *msg may have been overwritten even when the result is FALSE.
BOOL GetIntuiMessage(Window* win, IntuiMessage* msg) {
    detail::WindowHost* h = HostOf(win);
    if (!h || !msg) return FALSE;
    for (;;) {
        std::function<bool()> whenTaken;
        {
            std::lock_guard<std::mutex> lock(h->lock);
            if (h->queue.empty()) return FALSE;
            // Moved first, pointers set afterwards: wheel and stand are members of current, so
            // their addresses hold only once the message is in place.
            h->current = std::move(h->queue.front());
            h->queue.pop_front();
            // Data the record points to lives in the host's copy until the next take.
            if (h->current.msg.Class == IDCMP_IDCMPUPDATE) h->current.msg.IAddress = h->current.tags.data();
            if (h->current.msg.Class == IDCMP_EXTENDEDMOUSE) h->current.msg.IAddress = &h->current.wheel;
            if (h->current.scripted) h->current.msg.IAddress = &h->current.stand;
            *msg = h->current.msg;
            if (h->current.whenTaken &&
                detail::IsLive(static_cast<Object*>(h->current.msg.IAddress), h->current.gadgetSerial))
                whenTaken = std::move(h->current.whenTaken);
        }
        // Called without the lock, so the callback may itself queue messages or ask for the
        // pending count.
        if (!whenTaken || whenTaken()) return TRUE;
    }
}

// Counts waiting messages, including those whose whenTaken may yet turn them down.
ULONG PendingIntuiMessages(Window* win) {
    detail::WindowHost* h = HostOf(win);
    if (!h) return 0;
    std::lock_guard<std::mutex> lock(h->lock);
    return static_cast<ULONG>(h->queue.size());
}

}  // namespace intuition
