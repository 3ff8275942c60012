/*
 * Serves an input device whose unit 0 opens but whose requests all end with IOERR_NOCMD; the
 * useful part is one shared qualifier word that SetCurrentQualifier replaces and PeekQualifier
 * reads.
 */
#include "platform/devices/input.h"

#include <atomic>

#include "platform/devices/driver.h"

namespace devices {

namespace {

// Relaxed order is enough because readers need just this word, not other data written before it.
std::atomic<UWORD> currentQualifier{0};

BYTE OpenInput(exec::IORequest*, ULONG unit) { return unit == 0 ? 0 : exec::IOERR_OPENFAIL; }

// No commands are served: the program only peeks at the qualifiers.
void BeginInputIO(exec::IORequest* request) {
    request->io_Error = exec::IOERR_NOCMD;
    detail::TermIO(request);
}

// BeginInputIO ends each request at once, so none is left to abort.
BYTE AbortInputIO(exec::IORequest*) { return -1; }

}  // namespace

UWORD PeekQualifier() { return currentQualifier.load(std::memory_order_relaxed); }
void SetCurrentQualifier(UWORD qualifier) { currentQualifier.store(qualifier, std::memory_order_relaxed); }

const detail::Driver& detail::InputDriver() {
    static const Driver driver{"input.device", OpenInput, BeginInputIO, AbortInputIO};
    return driver;
}

}  // namespace devices
