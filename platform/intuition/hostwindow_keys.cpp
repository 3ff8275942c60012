// The keys a window keeps while it works (busy, or told to keep them) and
// gives afterwards: in the order typed, one at a time, each once the
// program has taken what the one before made, and each to whatever takes
// keys by then. A key may open a requester or an edit in place; the keys
// typed after it were meant for that, as they would have been had the
// window answered at once.
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QShortcutEvent>
#include <QTimer>
#include <QWindow>

#include "platform/intuition/hostwindow.h"
#include "platform/intuition/window_internal.h"

namespace intuition::detail {

namespace {

constexpr int kLookAgainMs = 10;  // while the program has not taken the last key yet

// The enabled item with that Amiga key, not under a disabled menu: the one
// Qt's shortcuts would have picked had the key come at once.
QAction* ItemByKey(const QList<QAction*>& actions, const QKeySequence& key) {
    for (QAction* a : actions) {
        if (!a->isEnabled() || a->isSeparator()) continue;
        if (QMenu* sub = a->menu()) {
            if (QAction* found = ItemByKey(sub->actions(), key)) return found;
        } else if (a->shortcut() == key) {
            return a;
        }
    }
    return nullptr;
}

// Input the program has still to take: a key, a pick or a gadget's end
// made by the last key given decides where the next one goes.
bool InputWaiting(Window* win) {
    WindowHost* h = HostOf(win);
    if (!h) return false;
    std::lock_guard<std::mutex> lock(h->lock);
    for (const QueuedMessage& q : h->queue) {
        switch (q.msg.Class) {
        case IDCMP_RAWKEY:
        case IDCMP_VANILLAKEY:
        case IDCMP_MENUPICK:
        case IDCMP_GADGETUP: return true;
        default: break;
        }
    }
    return false;
}

}  // namespace

bool HostWindow::keepsKeys() const { return !giving_ && (busy_ || keepKeys_ || !heldKeys_.empty()); }

// Amiga keys reach the menus as shortcuts, not as keys: one for an item of
// this window's menus is kept as its key.
bool HostWindow::holdMenuKey(QObject* watched, QEvent* e) {
    if (e->type() != QEvent::Shortcut || !keepsKeys() || !menuBar_) return false;
    const QKeySequence key = static_cast<QShortcutEvent*>(e)->key();
    if (key.isEmpty() || ItemByKey(menuBar_->actions(), key) != watched) return false;
    const QKeyCombination typed = key[0];
    const QKeyEvent press(QEvent::KeyPress, typed.key(), typed.keyboardModifiers());
    holdKey(&press);
    return true;
}

void HostWindow::setKeepKeys(bool keep) {
    keepKeys_ = keep;
    if (!keep) releaseHeldKeys();
}

// Keys typed while a requester or progress window stands over this one were
// meant for that one, and a Delete must not act when the copy is done.
void HostWindow::holdKey(const QKeyEvent* e) {
    constexpr size_t kMostHeld = 64;  // a key held down repeats: keep the first ones
    if (heldKeys_.size() < kMostHeld && !transientShown()) heldKeys_.emplace_back(e->clone());
}

// From the event loop, not here: the program is inside its own code when it
// unblocks, and a field must not change under it.
void HostWindow::releaseHeldKeys() { giveHeldKeysLater(0); }

void HostWindow::giveHeldKeysLater(int ms) {
    if (givingDue_ || heldKeys_.empty()) return;
    givingDue_ = true;
    QTimer::singleShot(ms, this, [this] {
        givingDue_ = false;
        giveNextHeldKey();
    });
}

// One key a turn: what the last one posted (an edit ended, a pick) is
// queued before the next is looked at.
void HostWindow::giveNextHeldKey() {
    if (heldKeys_.empty() || keepKeys_) return;
    QWidget* over = shownTransient();
    auto* overHost = dynamic_cast<HostWindow*>(over);
    const bool waits = (busy_ && !over) || InputWaiting(over ? (overHost ? overHost->record() : nullptr) : rec_);
    if (!waits) {
        std::unique_ptr<QKeyEvent> key = std::move(heldKeys_.front());
        heldKeys_.erase(heldKeys_.begin());
        give(key.get(), over);
    }
    giveHeldKeysLater(waits ? kLookAgainMs : 0);
}

// To the field or list that has the focus now, in the requester over the
// window if one opened; a menu's Amiga key picks its item.
void HostWindow::give(QKeyEvent* key, QWidget* over) {
    if (!over && key->type() == QEvent::KeyPress && pickMenuByKey(key)) return;
    QWidget* top = over ? over : this;
    QWidget* focus = top->focusWidget();
    giving_ = true;
    QCoreApplication::sendEvent(focus && focus->isVisible() ? focus : top, key);
    giving_ = false;
}

bool HostWindow::pickMenuByKey(const QKeyEvent* key) {
    if (!menuBar_ || !(key->modifiers() & Qt::MetaModifier)) return false;
    const QKeySequence typed(QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key())));
    QAction* item = ItemByKey(menuBar_->actions(), typed);
    if (!item) return false;
    item->trigger();
    return true;
}

// The topmost window shown over this one (a requester), if any.
QWidget* HostWindow::shownTransient() const {
    QWindow* self = windowHandle();
    if (!self) return nullptr;
    QWidget* top = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        QWindow* handle = w->windowHandle();
        if (w != this && w->isVisible() && handle && handle->transientParent() == self && !qobject_cast<QMenu*>(w))
            top = w;
    }
    return top;
}

}  // namespace intuition::detail
