// The Qt top-level window behind an open window object: turns Qt events into
// queued input records, runs the 10 Hz ticks while active, holds input while
// busy (keys typed then arrive after, pointer input is dropped), and asks the context-menu hook before a context menu opens.
#pragma once

#include <memory>
#include <vector>

#include <QTimer>
#include <QWidget>

#include "platform/intuition/windowclass.h"

class QKeyEvent;
class QMenu;
class QVBoxLayout;

namespace intuition::detail {

class HostWindow : public QWidget {
public:
    HostWindow(Window* rec, Object* windowObject, QWidget* parent);
    ~HostWindow() override;

    Window* record() const { return rec_; }
    void setRoot(QWidget* root);
    // Never larger than its screen, as on the system: gadgets that need
    // more room than the screen has scroll inside the window.
    void keepInsideScreen();
    void setMenuBar(QMenuBar* bar);
    void setBusy(bool busy);
    // Keys typed are kept, as while busy, without the busy pointer and with
    // the pointer's input going on (WINDOW_KeepKeys).
    void setKeepKeys(bool keep);
    // Ticks run while the window is active and asks for them (IDCMP_INTUITICKS).
    void followTicks();
    // The pointer shown while the window is not busy (POINTERTYPE_).
    void setPointerType(ULONG type);
    bool busy() const { return busy_; }
    void setContextMenuHook(utility::Hook* hook) { contextHook_ = hook; }
    void setIconifiable(bool on) { iconifiable_ = on; }
    void setAppWindow(bool on);
    // Hint bubbles are shown only with gadget help on.
    void setGadgetHelp(bool on) { gadgetHelp_ = on; }
    // The title-bar pop-up: a button at the menu bar's right end whose menu
    // offers the public screens to jump to (when jumpScreens is on).
    void setTitleBarPopup(bool popup, bool jumpScreens);
    // Ties this window to the one it is opened over: the desktop keeps it
    // above that window.
    void setTransientFor(QWidget* over);
    // Keeps the record's box in step with the Qt window.
    void syncBox();

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    void queue(ULONG cls, UWORD code, UWORD qualifier, APTR address = nullptr);
    bool ownsWidget(QObject* o) const;
    void raiseTransients();
    bool transientShown() const;
    void placeTitleBarPopup();
    void scrollRoot();
    void fillTitleBarPopup(QMenu* menu);
    bool keepsKeys() const;
    bool holdMenuKey(QObject* watched, QEvent* e);
    void holdKey(const QKeyEvent* e);
    void releaseHeldKeys();
    void giveHeldKeysLater(int ms);
    void giveNextHeldKey();
    void give(QKeyEvent* key, QWidget* over);
    bool pickMenuByKey(const QKeyEvent* key);
    QWidget* shownTransient() const;

    Window* rec_;
    Object* object_;
    QVBoxLayout* layout_;
    QMenuBar* menuBar_ = nullptr;
    QWidget* root_ = nullptr;
    QTimer ticks_;
    bool busy_ = false;
    bool gadgetHelp_ = false;
    bool popup_ = false, jumpScreens_ = false;
    ULONG pointerType_ = 0;
    bool iconifiable_ = false;
    bool shown_ = false;
    utility::Hook* contextHook_ = nullptr;
    bool keepKeys_ = false;
    bool givingDue_ = false;
    bool giving_ = false;  // a kept key on its way to where keys go now  // a look at the kept keys is on its way
    std::vector<std::unique_ptr<QKeyEvent>> heldKeys_;
};

HostWindow* HostWindowOf(Window* win);

}  // namespace intuition::detail
