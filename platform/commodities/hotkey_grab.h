// Global hot keys: the effective filters' raw keys are grabbed on the X11
// display, and a grabbed key's press or release is routed through the
// brokers. Without a display, or when another program holds a key, the
// brokers work on without it and the failure is reported once.
#pragma once

#include "platform/exec/types.h"

namespace commodities {

// Receives the failure text (once per process). The default writes it to
// standard error; the program may show it instead.
using HotKeyFailureReporter = void (*)(const char* text);
void SetHotKeyFailureReporter(HotKeyFailureReporter reporter);

// Keys grabbed now (key code and modifier combinations counted once per key).
ULONG GrabbedHotKeys();

}  // namespace commodities
