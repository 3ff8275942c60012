// Qt keys and modifiers → Amiga raw-key codes and qualifiers (the Amiga key
// is the Meta key).
#pragma once

#include <Qt>

#include "platform/exec/types.h"

namespace intuition {

constexpr UWORD IECODE_UP = 0x80;     // added to a raw key's code on release
constexpr UWORD RAWKEY_NONE = 0xFFFF; // a key without an Amiga counterpart

// The raw-key code of a Qt key (keypad keys need `keypad`).
UWORD RawKeyFromQt(int qtKey, bool keypad);
UWORD QualifierFromModifiers(Qt::KeyboardModifiers mods, Qt::MouseButtons buttons = Qt::NoButton);
// The qualifiers held now (from the GUI's modifier state).
UWORD CurrentQualifier();

}  // namespace intuition
