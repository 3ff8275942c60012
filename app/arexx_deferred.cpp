#include "app/arexx_deferred.h"

#include <deque>

namespace {
// Only the main thread defers and takes (handlers run inside its event step).
std::deque<LONG> waiting;
}  // namespace

void DeferARexxCommand(LONG commandId) { waiting.push_back(commandId); }

LONG TakeDeferredARexxCommand() {
    if (waiting.empty()) return NoDeferredARexxCommand;
    LONG id = waiting.front();
    waiting.pop_front();
    return id;
}

BOOL DeferredARexxCommandsWaiting() { return !waiting.empty(); }

void ClearDeferredARexxCommands() { waiting.clear(); }
