// A port where answered messages collect without signalling anyone: a
// service that sends messages sweeps it to free what has been answered.
#pragma once

#include "platform/exec/ports.h"

namespace exec {

// A new such port; it lives as long as the process.
MsgPort* CreateReplySink();

}  // namespace exec
