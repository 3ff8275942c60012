#pragma once

#include "platform/exec/types.h"

namespace intuition::detail {

// Where the watcher's events go (tests); nullptr: every open window.
using DiskEventSink = void (*)(ULONG idcmpClass);
void SetDiskEventSink(DiskEventSink sink);

}  // namespace intuition::detail
