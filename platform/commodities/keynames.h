// The key names of input descriptions: Amiga raw-key codes and the X11
// key symbols the hot-key grabs need.
#pragma once

#include <string>

#include "platform/exec/types.h"

namespace commodities {

constexpr UWORD kNoKey = 0xFFFF;

struct KeyName {
    std::string name;
    UWORD code;        // raw-key code
    ULONG keysym;      // X11 key symbol (0: none)
    UWORD keypadCode;  // with "numericpad": the keypad key's code (kNoKey: none)
    ULONG keypadSym;
};

// nullptr for a name that is no key.
const KeyName* FindKeyName(const std::string& lowerName);
// The X11 key symbol of a raw-key code (0: none).
ULONG KeySymOfRawKey(UWORD code);

}  // namespace commodities
