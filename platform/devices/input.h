// input.device: the qualifier keys held at the moment. The GUI layer keeps
// the state current with SetCurrentQualifier from its key and mouse events.
#pragma once

#include "platform/exec/io.h"

namespace devices {

constexpr UWORD IEQUALIFIER_LSHIFT = 0x0001;
constexpr UWORD IEQUALIFIER_RSHIFT = 0x0002;
constexpr UWORD IEQUALIFIER_CAPSLOCK = 0x0004;
constexpr UWORD IEQUALIFIER_CONTROL = 0x0008;
constexpr UWORD IEQUALIFIER_LALT = 0x0010;
constexpr UWORD IEQUALIFIER_RALT = 0x0020;
constexpr UWORD IEQUALIFIER_LCOMMAND = 0x0040;
constexpr UWORD IEQUALIFIER_RCOMMAND = 0x0080;

UWORD PeekQualifier();
void SetCurrentQualifier(UWORD qualifier);  // any thread

}  // namespace devices
