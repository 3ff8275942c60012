/*
 * Lets exec's main thread wait and run Qt events in one place. EnsureGui creates the application
 * if needed and registers Pump, which drains the main-thread queue, waits in Qt's event
 * dispatcher, then drains the queue again. An event filter on the application passes qualifier
 * changes to input.device on the way. ModalLoop and ProcessPendingGuiEvents drive the same queue
 * and dispatcher directly, the first waiting for events and the second not.
 */
#include "platform/intuition/qtbridge.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/devices/input.h"
#include "platform/exec/exec.h"
#include "platform/intuition/diskchange.h"
#include "platform/intuition/keymap.h"
#include "platform/intuition/mainthread.h"
#include "platform/intuition/screen_internal.h"

namespace intuition {

namespace {

QApplication* gOwnApp = nullptr;

// Keeps input.device's qualifier state in step with every key and button.
class QualifierFeed : public QObject {
public:
    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            // For a modifier key's own event Qt already gives the state after it.
            auto* ke = static_cast<QKeyEvent*>(e);
            // A key event carries no mouse buttons, so they come from the application's own state.
            devices::SetCurrentQualifier(QualifierFromModifiers(ke->modifiers(), QGuiApplication::mouseButtons()));
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease: {
            auto* me = static_cast<QMouseEvent*>(e);
            devices::SetCurrentQualifier(QualifierFromModifiers(me->modifiers(), me->buttons()));
            break;
        }
        default:
            break;
        }
        // False lets the event go on to its receiver; the filter only watches.
        return false;
    }
};

void Pump() {
    ProcessMainThreadQueue();
    if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance()) {
        d->processEvents(QEventLoop::WaitForMoreEvents);
    }
    ProcessMainThreadQueue();
}

}  // namespace

void RegisterQtPump() {
    static QualifierFeed* feed = nullptr;
    if (!feed && QCoreApplication::instance()) {
        feed = new QualifierFeed();
        // Qt ignores an event filter that lives in another thread than the object it watches.
        feed->moveToThread(QCoreApplication::instance()->thread());
        QCoreApplication::instance()->installEventFilter(feed);
    }
    // This answers the calling thread's dispatcher, so the call belongs on the main thread once
    // the application exists.
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    exec::RegisterMainThreadPump(exec::MainThreadPump{
        &Pump,
        [dispatcher] {
            // wakeUp may be called from any thread and ends the wait inside Pump.
            if (dispatcher) dispatcher->wakeUp();
        }});
}

void EnsureGui() {
    if (!QCoreApplication::instance()) {
        // QApplication keeps references to argc and argv for its whole life, so they must be
        // static.
        static int argc = 1;
        static char name[] = "Orvane";
        static char* argv[] = {name, nullptr};
        gOwnApp = new QApplication(argc, argv);
        RegisterQtPump();
        // Disks mounted and unmounted reach the program's windows, as on the desktop.
        StartDiskChangeWatcher(nullptr);
    }
}

namespace {

const char* gStartFailure = nullptr;
QtMessageHandler gPassedOn = nullptr;
struct HeldMessage {
    QtMsgType type;
    std::string category, text;
};
std::vector<HeldMessage> gHeld;

void HoldStartMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        // Qt would abort after a fatal message. Leaving here prints only the caller's line, and
        // the messages held so far are dropped with the process.
        std::fprintf(stderr, "%s\n", gStartFailure);
        std::_Exit(1);
    }
    gHeld.push_back({type, context.category ? context.category : "", text.toStdString()});
}

}  // namespace

void EnsureGuiOrExit(const char* failure) {
    if (QCoreApplication::instance()) return;
    gStartFailure = failure;
    gPassedOn = qInstallMessageHandler(HoldStartMessage);
    EnsureGui();
    // The earlier handler must be back before the replay, or the messages would go straight into
    // gHeld again while it is being walked.
    qInstallMessageHandler(gPassedOn);
    for (const HeldMessage& m : gHeld) {
        const QMessageLogContext context(nullptr, 0, nullptr, m.category.c_str());
        qt_message_output(m.type, context, QString::fromStdString(m.text));
    }
    gHeld.clear();
}

void ModalLoop(const std::function<bool()>& done) {
    EnsureGui();
    // The condition is tested before the first wait, so a loop that is already done returns
    // without blocking.
    while (!done()) {
        ProcessMainThreadQueue();
        QAbstractEventDispatcher::instance()->processEvents(QEventLoop::WaitForMoreEvents);
    }
}

void ProcessPendingGuiEvents() {
    if (!QCoreApplication::instance()) return;
    ProcessMainThreadQueue();
    QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents);
}

}  // namespace intuition
