#include "app/arexx_deferred.h"

#include <deque>

namespace {
// Only the main thread defers and takes (handlers run inside its event step).
std::deque<LONG> waiting;
void (*workRunner)() = nullptr;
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

void SetDeferredWorkRunner(void (*runner)()) { workRunner = runner; }

void RunDeferredWorkFirst() {
    if (workRunner && !waiting.empty()) workRunner();
}
