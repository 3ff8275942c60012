#include "platform/intuition/qtbridge.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEventLoop>

#include "platform/exec/exec.h"
#include "platform/intuition/mainthread.h"
#include "platform/intuition/screen_internal.h"

namespace intuition {

namespace {

QApplication* gOwnApp = nullptr;

void Pump() {
    ProcessMainThreadQueue();
    if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance()) {
        d->processEvents(QEventLoop::WaitForMoreEvents);
    }
    ProcessMainThreadQueue();
}

}  // namespace

void RegisterQtPump() {
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    exec::RegisterMainThreadPump(exec::MainThreadPump{
        &Pump,
        [dispatcher] {
            if (dispatcher) dispatcher->wakeUp();
        }});
}

void EnsureGui() {
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "Orvane";
        static char* argv[] = {name, nullptr};
        gOwnApp = new QApplication(argc, argv);
        RegisterQtPump();
    }
}

void ModalLoop(const std::function<bool()>& done) {
    EnsureGui();
    while (!done()) {
        ProcessMainThreadQueue();
        QAbstractEventDispatcher::instance()->processEvents(QEventLoop::WaitForMoreEvents);
    }
}

}  // namespace intuition
