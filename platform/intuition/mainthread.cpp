/*
 * Keeps a locked first-in, first-out queue of functions that other threads want run on the main
 * thread. RunOnMainThread appends to it and posts a Qt event that makes the main thread drain it.
 * Without an application object the work waits until ProcessMainThreadQueue is next called there.
 */
#include "platform/intuition/mainthread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <deque>
#include <mutex>

#include "platform/exec/exec.h"

namespace intuition {

namespace {

std::mutex gQueueLock;
std::deque<std::function<void()>> gQueue;

}  // namespace

bool OnMainThread() { return exec::IsMainThread(); }

void RunOnMainThread(std::function<void()> fn) {
    if (OnMainThread()) {
        // Keep the order with work queued earlier by other threads.
        ProcessMainThreadQueue();
        fn();
        return;
    }
    {
        std::lock_guard<std::mutex> lock(gQueueLock);
        gQueue.push_back(std::move(fn));
    }
    if (QCoreApplication* app = QCoreApplication::instance()) {
        QMetaObject::invokeMethod(app, [] { ProcessMainThreadQueue(); }, Qt::QueuedConnection);
    }
}

void ProcessMainThreadQueue() {
    if (!OnMainThread()) return;
    for (;;) {
        std::function<void()> fn;
        {
            // The lock covers only taking the function out: one that calls RunOnMainThread while
            // it runs would otherwise lock the same mutex twice.
            std::lock_guard<std::mutex> lock(gQueueLock);
            if (gQueue.empty()) return;
            fn = std::move(gQueue.front());
            gQueue.pop_front();
        }
        fn();
    }
}

}  // namespace intuition
