// Work handed to the main thread: only the main thread touches Qt and the
// objects shown in windows, so changes from other threads are queued here
// and applied in the order they were made; the caller never waits.
#pragma once

#include <functional>

namespace intuition {

bool OnMainThread();
// Runs `fn` now on the main thread, else queues it for the main thread.
void RunOnMainThread(std::function<void()> fn);
// Applies everything queued so far (the Qt bridge calls this; tests may too).
void ProcessMainThreadQueue();

}  // namespace intuition
