/*
 * Turns what happens to a top-level Qt window into Intuition messages on the window record's
 * queue, and keeps that record's box, flags and pointer position current. Events for the window's
 * widgets first pass an application-wide filter, which swallows or holds input while the window is
 * busy; what gets through reaches the widgets and then the handlers here. Most of these end in
 * queue(), which stamps the pointer position on the message. Closing and changing screens are only
 * requested this way, and the program decides. The drop handler, the menu bridge and the hook run
 * before a window opens are registered once for the whole process.
 */
#include "platform/intuition/hostwindow.h"

#include <algorithm>
#include <utility>

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QToolButton>
#include <QWindow>
#include <string>
#include <vector>

#include "platform/exec/exec.h"
#include "platform/intuition/keymap.h"
#include "platform/intuition/screen.h"
#include "platform/intuition/window_internal.h"
#include "platform/intuition/windowclass.h"

namespace intuition {

namespace {
// While this is null, dropped files are ignored.
AppWindowDropHandler gDropHandler = nullptr;
MenuBridge gMenuBridge;
}  // namespace

void RegisterAppWindowDropHandler(AppWindowDropHandler handler) { gDropHandler = handler; }

namespace {
void (*gBeforeWindowOpens)() = nullptr;
}  // namespace

// There is one slot: a later call replaces a hook that has not run yet, and a hook runs once per
// setting.
void SetBeforeWindowOpens(void (*hook)()) { gBeforeWindowOpens = hook; }

void RunBeforeWindowOpens() {
    // Taken first: the hook may open the window it was set for.
    if (void (*hook)() = std::exchange(gBeforeWindowOpens, nullptr)) hook();
}
void RegisterMenuBridge(const MenuBridge& bridge) { gMenuBridge = bridge; }
const MenuBridge& CurrentMenuBridge() { return gMenuBridge; }

}  // namespace intuition

namespace intuition::detail {

// The downcast relies on the host's widget being a HostWindow. The result is also null before the
// window is constructed and after it is destroyed.
HostWindow* HostWindowOf(Window* win) {
    WindowHost* h = HostOf(win);
    return h ? static_cast<HostWindow*>(h->widget) : nullptr;
}

// The record must already have its WindowHost, because the constructor stores itself there without
// a test.
HostWindow::HostWindow(Window* rec, Object* windowObject, QWidget* parent)
    : QWidget(parent, Qt::Window), rec_(rec), object_(windowObject), layout_(new QVBoxLayout(this)) {
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    // A tick every 100 ms, ten a second, while followTicks() keeps the timer running.
    ticks_.setInterval(100);
    QObject::connect(&ticks_, &QTimer::timeout, this, [this] {
        // Ticks do not pile up: one waits in the queue at most.
        WindowHost* h = HostOf(rec_);
        // Held for both the search and the push, so that nobody else holding the lock can change
        // the queue in between.
        std::lock_guard<std::mutex> lock(h->lock);
        for (const QueuedMessage& q : h->queue) {
            if (q.msg.Class == IDCMP_INTUITICKS) return;
        }
        QueuedMessage q;
        q.msg.Class = IDCMP_INTUITICKS;
        q.msg.IDCMPWindow = rec_;
        h->queue.push_back(q);
        // Signal takes a mask and not a bit number: sigBit 5 becomes 32.
        exec::Signal(h->task, 1u << h->sigBit);
    });
    // Installed on the application, so it sees events before the child widgets do.
    qApp->installEventFilter(this);
    HostOf(rec_)->widget = this;
}

HostWindow::~HostWindow() {
    qApp->removeEventFilter(this);
    // The host record may be gone before the widget, hence the test. Clearing the pointer makes
    // HostWindowOf() return nullptr from here on.
    if (WindowHost* h = HostOf(rec_)) h->widget = nullptr;
}

void HostWindow::setRoot(QWidget* root) {
    root_ = root;
    if (root) layout_->addWidget(root, 1);
}

void HostWindow::keepInsideScreen() {
    const Screen* scr = rec_->WScreen;
    if (!scr) return;
    // The room left for the content: a screen 1024 wide with borders of 4 and 4 leaves 1016. The
    // lower limit of 1 keeps the size valid when the borders use up the screen.
    const QSize room(std::max(1, scr->Width - rec_->BorderLeft - rec_->BorderRight),
                     std::max(1, scr->Height - rec_->BorderTop - rec_->BorderBottom));
    if (width() <= room.width() && height() <= room.height()) return;
    // The root moves into a scroll area first, so its own minimum size no longer holds the window
    // open. Then the window's minimum is lowered, as it would otherwise block the resize.
    scrollRoot();
    setMinimumSize(minimumSize().boundedTo(room));
    resize(size().boundedTo(room));
}

void HostWindow::scrollRoot() {
    if (!root_ || root_->parentWidget() != this) return;  // no root, or it scrolls already
    auto* area = new QScrollArea(this);
    area->setFrameShape(QFrame::NoFrame);
    // Lets the root grow with the window as before; scroll bars appear only when it needs more
    // room than there is.
    area->setWidgetResizable(true);
    layout_->removeWidget(root_);
    // This gives the root a new parent, which is what makes a second call return at the top.
    area->setWidget(root_);
    layout_->addWidget(area, 1);
}

void HostWindow::setMenuBar(QMenuBar* bar) {
    // A corner button is a child of the old bar and goes with it, so placeTitleBarPopup() has to
    // make a new one afterwards.
    delete menuBar_;
    menuBar_ = bar;
    layout_->setMenuBar(bar);
    placeTitleBarPopup();
}

void HostWindow::setTitleBarPopup(bool popup, bool jumpScreens) {
    popup_ = popup;
    jumpScreens_ = jumpScreens;
    placeTitleBarPopup();
}

// The host's title bar belongs to the desktop, so the pop-up sits at the
// right end of the menu bar (a bar of its own when the window has no menus).
// Without anything to offer there is no button.
void HostWindow::placeTitleBarPopup() {
    // The pop-up's sole entry is the screen list, so both settings are needed.
    const bool wanted = popup_ && jumpScreens_;
    if (!wanted) {
        if (menuBar_) delete menuBar_->cornerWidget(Qt::TopRightCorner);
        return;
    }
    // setMenuBar() calls back into this function, and that inner call already creates the button.
    // The outer call then finds a corner widget on the next line and returns.
    if (!menuBar_) setMenuBar(new QMenuBar(this));
    if (menuBar_->cornerWidget(Qt::TopRightCorner)) return;
    auto* button = new QToolButton(menuBar_);
    button->setObjectName(QStringLiteral("titleBarPopup"));
    button->setArrowType(Qt::DownArrow);
    button->setAutoRaise(true);
    button->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(button);
    // Filled each time it opens, so it shows the public screens of that moment.
    QObject::connect(menu, &QMenu::aboutToShow, button, [this, menu] { fillTitleBarPopup(menu); });
    button->setMenu(menu);
    menuBar_->setCornerWidget(button, Qt::TopRightCorner);
}

// "Jump to screen": every public screen but the window's own; a pick asks
// the program to move the window there (WMHI_JUMPSCREEN, WINDOW_JumpScreen).
void HostWindow::fillTitleBarPopup(QMenu* menu) {
    menu->clear();
    QMenu* screens = menu->addMenu(QStringLiteral("Jump to screen"));
    // The list stays locked while it is walked, so the loop must not return before the unlock.
    exec::List* list = LockPubScreenList();
    // An exec list ends in a tail node without a successor, so the ln_Succ test stops before that
    // node is taken for a screen.
    for (exec::Node* n = list ? list->lh_Head : nullptr; n && n->ln_Succ; n = n->ln_Succ) {
        auto* node = reinterpret_cast<PubScreenNode*>(n);
        if (!node->psn_Screen || !n->ln_Name) continue;
        Screen* target = node->psn_Screen;
        QAction* action = screens->addAction(QString::fromUtf8(n->ln_Name));
        // The window's own screen is listed too, but cannot be picked.
        action->setEnabled(target != rec_->WScreen);
        QObject::connect(action, &QAction::triggered, this,
                         [this, target] { queue(IDCMP_JUMPSCREEN, 0, 0, target); });
    }
    UnlockPubScreenList();
    screens->setEnabled(!screens->isEmpty());
}

void HostWindow::setBusy(bool busy) {
    // Must change before the rest: setPointerType() does nothing while busy_ is set, and the keys
    // are released only once the window is no longer busy.
    busy_ = busy;
    if (busy) setCursor(Qt::WaitCursor);
    else setPointerType(pointerType_);
    if (!busy) releaseHeldKeys();
}

void HostWindow::setPointerType(ULONG type) {
    // Remembered even while busy, so setBusy(false) can bring up the pointer type asked for in the
    // meantime.
    pointerType_ = type;
    if (busy_) return;
    if (type == POINTERTYPE_LINK) setCursor(Qt::PointingHandCursor);
    else unsetCursor();
}

void HostWindow::setAppWindow(bool on) { setAcceptDrops(on); }

void HostWindow::syncBox() {
    // The position includes the host's frame, but the size is the content plus the record's own
    // borders: 300 pixels with borders of 4 and 18 give a Width of 322.
    QRect frame = frameGeometry();
    rec_->LeftEdge = static_cast<WORD>(frame.left());
    rec_->TopEdge = static_cast<WORD>(frame.top());
    rec_->Width = static_cast<WORD>(width() + rec_->BorderLeft + rec_->BorderRight);
    rec_->Height = static_cast<WORD>(height() + rec_->BorderTop + rec_->BorderBottom);
}

void HostWindow::queue(ULONG cls, UWORD code, UWORD qualifier, APTR address) {
    IntuiMessage m;
    m.Class = cls;
    m.Code = code;
    m.Qualifier = qualifier;
    m.IAddress = address;
    // The pointer is read now, not taken from an event. Adding the borders turns widget
    // coordinates into window coordinates, and the record gets the same values as the message.
    QPoint p = mapFromGlobal(QCursor::pos());
    m.MouseX = static_cast<WORD>(p.x() + rec_->BorderLeft);
    m.MouseY = static_cast<WORD>(p.y() + rec_->BorderTop);
    rec_->MouseX = m.MouseX;
    rec_->MouseY = m.MouseY;
    QueueIntuiMessage(rec_, m);
}

void HostWindow::setTransientFor(QWidget* over) {
    winId();  // the handle must exist before it can be tied
    // Does nothing unless the other window already has a native handle.
    if (windowHandle() && over && over->windowHandle()) windowHandle()->setTransientParent(over->windowHandle());
}

// A window tied to this one comes back on top when this one is clicked, so a
// waiting requester is never lost behind the window it waits over.
void HostWindow::raiseTransients() {
    QWindow* self = windowHandle();
    if (!self) return;
    for (QWindow* w : QGuiApplication::topLevelWindows()) {
        // The same test as in transientShown(): visible, and tied directly to this window.
        if (w != self && w->isVisible() && w->transientParent() == self) w->raise();
    }
}

bool HostWindow::transientShown() const {
    QWindow* self = windowHandle();
    if (!self) return false;
    const auto windows = QGuiApplication::topLevelWindows();
    return std::any_of(windows.begin(), windows.end(),
                       [self](QWindow* w) { return w != self && w->isVisible() && w->transientParent() == self; });
}

// Takes in the window and the widgets inside it. Objects that are not widgets, and widgets in
// other top-level windows, are not its own.
bool HostWindow::ownsWidget(QObject* o) const {
    auto* w = qobject_cast<QWidget*>(o);
    return w && (w == this || w->window() == this);
}

bool HostWindow::eventFilter(QObject* watched, QEvent* e) {
    // Comes before the ownership test, so holdMenuKey() is also offered events meant for objects
    // outside this window.
    if (holdMenuKey(watched, e)) return true;
    if (!ownsWidget(watched)) return false;
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        // Comes before the busy test, so a click on a busy window still brings up the requester it
        // waits for.
        if (e->type() == QEvent::MouseButtonPress) raiseTransients();
        if (busy_) return true;
        auto* me = static_cast<QMouseEvent*>(e);
        UWORD code = 0;
        switch (me->button()) {
        case Qt::MiddleButton: code = IECODE_MBUTTON; break;
        case Qt::BackButton: code = IECODE_FOURTHBUTTON; break;
        case Qt::ForwardButton: code = IECODE_FIFTHBUTTON; break;
        // Left and right clicks queue nothing here and go on to the widget under the pointer.
        default: return false;
        }
        if (e->type() == QEvent::MouseButtonRelease) code |= IECODE_UP_PREFIX;
        if (e->type() != QEvent::MouseButtonDblClick) {
            queue(IDCMP_MOUSEBUTTONS, code, QualifierFromModifiers(me->modifiers(), me->buttons()));
        }
        // The message is an extra; the widget still gets the event.
        return false;
    }
    case QEvent::ToolTip: return !gadgetHelp_;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // Behind keys still kept, a key typed later comes later.
        if (!keepsKeys()) return false;
        holdKey(static_cast<QKeyEvent*>(e));
        return true;
    case QEvent::Shortcut:
    // Shortcuts are stopped along with the keys, or a key being held back could still set off a
    // menu command.
    case QEvent::ShortcutOverride: return keepsKeys();
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::Drop:
        // A busy window holds its input without looking disabled.
        return busy_;
    default:
        return false;
    }
}

void HostWindow::followTicks() {
    // Needs an active window that asked for ticks, so call this after either of the two flags has
    // changed.
    const bool wanted = (rec_->Flags & WFLG_WINDOWACTIVE) && (rec_->IDCMPFlags & IDCMP_INTUITICKS);
    if (!wanted) ticks_.stop();
    else if (!ticks_.isActive()) ticks_.start();
}

bool HostWindow::event(QEvent* e) {
    switch (e->type()) {
    case QEvent::WindowActivate:
        // The flag changes first because followTicks() reads it.
        rec_->Flags |= WFLG_WINDOWACTIVE;
        queue(IDCMP_ACTIVEWINDOW, 0, CurrentQualifier());
        followTicks();
        raiseTransients();
        break;
    case QEvent::WindowDeactivate:
        rec_->Flags &= ~WFLG_WINDOWACTIVE;
        followTicks();
        queue(IDCMP_INACTIVEWINDOW, 0, CurrentQualifier());
        break;
    case QEvent::WindowStateChange: {
        // Only a real change between minimised and not counts; maximising a normal window queues
        // nothing.
        bool was = static_cast<QWindowStateChangeEvent*>(e)->oldState() & Qt::WindowMinimized;
        if (isMinimized() && !was && iconifiable_) queue(IDCMP_ICONIFY, 0, 0);
        if (!isMinimized() && was && iconifiable_) queue(IDCMP_UNICONIFY, 0, 0);
        break;
    }
    case QEvent::Show:
        // The native handle is needed for the connection, and shown_ makes sure it is made once,
        // however often the window is hidden and shown.
        if (!shown_ && windowHandle()) {
            shown_ = true;
            QObject::connect(windowHandle(), &QWindow::screenChanged, this,
                             [this](QScreen*) { queue(IDCMP_JUMPSCREEN, 0, 0); });
        }
        break;
    default:
        break;
    }
    return QWidget::event(e);
}

void HostWindow::closeEvent(QCloseEvent* e) {
    // The program decides: the window stays until WM_CLOSE.
    e->ignore();
    // A close request made while the window is busy is dropped, not kept for later.
    if (!busy_) queue(IDCMP_CLOSEWINDOW, 0, CurrentQualifier());
}

void HostWindow::keyPressEvent(QKeyEvent* e) {
    // A window that asks for vanilla keys gets characters as such.
    if ((rec_->IDCMPFlags & IDCMP_VANILLAKEY) && !(e->modifiers() & Qt::MetaModifier) && e->text().size() == 1 &&
        e->text()[0].unicode() < 256 && e->text()[0].unicode() != 0x7F) {
        // Typing A queues code 65. Keys without a single character below 256, such as the arrows,
        // and the DEL character go on to the raw key path.
        queue(IDCMP_VANILLAKEY, e->text()[0].unicode(), QualifierFromModifiers(e->modifiers()));
        return;
    }
    // The keypad modifier is passed along because Qt uses the same key value for a digit on the
    // keypad and on the main block.
    UWORD raw = RawKeyFromQt(e->key(), e->modifiers() & Qt::KeypadModifier);
    if (raw == RAWKEY_NONE) return QWidget::keyPressEvent(e);
    UWORD q = QualifierFromModifiers(e->modifiers());
    if (e->isAutoRepeat()) q |= IEQUALIFIER_REPEAT;
    queue(IDCMP_RAWKEY, raw, q);
}

void HostWindow::keyReleaseEvent(QKeyEvent* e) {
    // Qt sends a release before each repeat. Dropping these gives a held key many downs and a
    // single up.
    if (e->isAutoRepeat()) return;
    UWORD raw = RawKeyFromQt(e->key(), e->modifiers() & Qt::KeypadModifier);
    if (raw == RAWKEY_NONE) return QWidget::keyReleaseEvent(e);
    // Releases go out as raw keys, even when the press was sent as a character.
    queue(IDCMP_RAWKEY, raw | IECODE_UP, QualifierFromModifiers(e->modifiers()));
}

void HostWindow::wheelEvent(QWheelEvent* e) {
    // Reaches here when no gadget under the pointer took the wheel.
    int steps = e->angleDelta().y() / 120;
    int hsteps = e->angleDelta().x() / 120;
    // Less than a full notch of 120 units in both directions queues nothing.
    if (!steps && !hsteps) return;
    IntuiMessage m;
    m.Class = IDCMP_EXTENDEDMOUSE;
    m.Code = IMSGCODE_INTUIWHEELDATA;
    m.Qualifier = QualifierFromModifiers(e->modifiers(), e->buttons());
    QPoint p = e->position().toPoint();
    m.MouseX = static_cast<WORD>(p.x() + rec_->BorderLeft);
    m.MouseY = static_cast<WORD>(p.y() + rec_->BorderTop);
    rec_->MouseX = m.MouseX;
    rec_->MouseY = m.MouseY;
    IntuiWheelData wheel;
    // Both axes are negated: a vertical delta of 240 gives WheelY -2.
    wheel.WheelX = static_cast<WORD>(-hsteps);
    wheel.WheelY = static_cast<WORD>(-steps);  // away from the user: up, negative
    QueueWheel(rec_, m, wheel);
}

void HostWindow::contextMenuEvent(QContextMenuEvent* e) {
    if (!contextHook_ || !contextHook_->h_Entry) return QWidget::contextMenuEvent(e);
    QPoint p = mapFromGlobal(e->globalPos());
    // Set before the hook runs, so the hook can find out from the record what lies under the
    // pointer.
    rec_->MouseX = static_cast<WORD>(p.x() + rec_->BorderLeft);
    rec_->MouseY = static_cast<WORD>(p.y() + rec_->BorderTop);
    ContextMenuMsg msg{0, nullptr, nullptr};
    contextHook_->h_Entry(contextHook_, rec_, &msg);
    // Set before the menu pops up, so the context is in place when an entry is picked. If the hook
    // offered no menu, an earlier context is cleared.
    SetPopupContext(rec_, msg.Menu ? msg.Context : nullptr);
    if (msg.Menu && CurrentMenuBridge().popup) CurrentMenuBridge().popup(msg.Menu, rec_, e->globalPos());
}

void HostWindow::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // May resize the window again, which brings another resizeEvent. That one finds the size
    // within the screen and stops there.
    keepInsideScreen();  // grown to what a changed layout needs
    // Comes before the message is queued, so a program reacting to IDCMP_NEWSIZE reads the new
    // box.
    syncBox();
    if (isVisible()) queue(IDCMP_NEWSIZE, 0, 0);
}

void HostWindow::moveEvent(QMoveEvent* e) {
    QWidget::moveEvent(e);
    syncBox();
    // Moves made before the window is shown update the record but send no message.
    if (isVisible()) queue(IDCMP_CHANGEWINDOW, 0, 0);
}

void HostWindow::dragEnterEvent(QDragEnterEvent* e) {
    // Qt delivers a drop only after the drag was accepted here.
    if (e->mimeData()->hasUrls()) e->acceptProposedAction();
}

void HostWindow::dropEvent(QDropEvent* e) {
    if (!gDropHandler) return;
    std::vector<std::string> paths;
    for (const QUrl& u : e->mimeData()->urls()) {
        // Links that are not local files are left out, and a drop without a local file is not
        // accepted.
        if (u.isLocalFile()) paths.push_back(u.toLocalFile().toStdString());
    }
    if (paths.empty()) return;
    std::vector<const char*> ptrs;
    // Pointers are taken only once paths is complete, since a growing vector can move its strings.
    // They stay valid until this function returns, so a handler that needs the names later must
    // copy them.
    for (const std::string& p : paths) ptrs.push_back(p.c_str());
    QPoint p = e->position().toPoint();
    gDropHandler(rec_, object_, ptrs.data(), static_cast<int>(ptrs.size()), p.x() + rec_->BorderLeft,
                 p.y() + rec_->BorderTop);
    e->acceptProposedAction();
}

}  // namespace intuition::detail
