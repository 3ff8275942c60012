// Input descriptions: the text form of a hot key or other input event
// ("rawkey -capslock lcommand e") parsed into an IX record, and matching
// of input events against it.
//
//   [class] {[-]qualifier} [[-]upstroke] [key]
//
// The class is "rawkey" (the default) or "rawmouse". Qualifiers named must
// be held; "-name" means "held or not". Shift, Caps Lock, Control, Alt and
// Command keys that are not named must not be held. "upstroke" matches the
// release only, "-upstroke" press and release. A rawkey needs its key.
#pragma once

#include "platform/exec/types.h"
#include "platform/intuition/inputevent.h"

namespace commodities {

constexpr UBYTE IX_VERSION = 2;

// The qualifiers an IX compares unless told otherwise.
constexpr UWORD IX_NORMALQUALS = 0x00FF;  // both shifts, Caps Lock, Control, both Alts, both Commands

// ix_QualSame: qualifiers that stand for each other
constexpr UWORD IXSYM_SHIFT = 1;  // either Shift
constexpr UWORD IXSYM_CAPS = 2;   // either Shift or Caps Lock
constexpr UWORD IXSYM_ALT = 4;    // either Alt

struct IX {
    UBYTE ix_Version = IX_VERSION;
    UBYTE ix_Class = intuition::IECLASS_NULL;
    UWORD ix_Code = 0;
    UWORD ix_CodeMask = 0xFFFF;
    UWORD ix_Qualifier = 0;
    UWORD ix_QualMask = IX_NORMALQUALS;
    UWORD ix_QualSame = 0;
};

// 0 when the description is valid (ix filled), -1 when not (ix untouched).
LONG ParseIX(CONST_STRPTR description, IX* ix);
// Whether an event matches.
BOOL MatchIX(const intuition::InputEvent* event, const IX* ix);

// The X11 key symbol of an IX's key (0 when it has none); the grabs use it.
ULONG KeySymOfIX(const IX* ix);

}  // namespace commodities
