// Input events as gadgets and window hooks see them.
#pragma once

#include "platform/exec/types.h"

namespace intuition {

struct TimeVal {
    ULONG Seconds = 0;
    ULONG Microseconds = 0;
};

// Events can be chained through ie_NextEvent, with null ending the chain. Look at ie_Class before
// reading ie_Code, ie_X or ie_Y, as their meaning depends on it.
struct InputEvent {
    InputEvent* ie_NextEvent = nullptr;
    UBYTE ie_Class = 0;
    UBYTE ie_SubClass = 0;
    UWORD ie_Code = 0;
    UWORD ie_Qualifier = 0;
    WORD ie_X = 0;  // mouse position or wheel step, by class
    WORD ie_Y = 0;
    TimeVal ie_TimeStamp;
};

// ie_Class
constexpr UBYTE IECLASS_NULL = 0x00;
constexpr UBYTE IECLASS_RAWKEY = 0x01;
constexpr UBYTE IECLASS_RAWMOUSE = 0x02;
constexpr UBYTE IECLASS_TIMER = 0x06;
constexpr UBYTE IECLASS_MOUSEWHEEL = 0x16;

// ie_Code for mouse buttons; the release of a button adds IECODE_UP_PREFIX.
constexpr UWORD IECODE_UP_PREFIX = 0x80;
// Press codes have bit 0x80 clear, so or-ing the prefix in is the same as adding it: left goes
// from 0x68 to 0xE8.
constexpr UWORD IECODE_LBUTTON = 0x68;
constexpr UWORD IECODE_RBUTTON = 0x69;
constexpr UWORD IECODE_MBUTTON = 0x6A;
constexpr UWORD IECODE_FIFTHBUTTON = 0x78;
constexpr UWORD IECODE_FOURTHBUTTON = 0x7E;
// This value has the release bit set too, so compare against it before testing for
// IECODE_UP_PREFIX.
constexpr UWORD IECODE_NOBUTTON = 0xFF;
constexpr UWORD SELECTDOWN = IECODE_LBUTTON;
constexpr UWORD SELECTUP = IECODE_LBUTTON | IECODE_UP_PREFIX;
constexpr UWORD MENUDOWN = IECODE_RBUTTON;
constexpr UWORD MENUUP = IECODE_RBUTTON | IECODE_UP_PREFIX;
constexpr UWORD MIDDLEDOWN = IECODE_MBUTTON;
constexpr UWORD MIDDLEUP = IECODE_MBUTTON | IECODE_UP_PREFIX;       // 0xEA
constexpr UWORD FOURTHUP = IECODE_FOURTHBUTTON | IECODE_UP_PREFIX;  // 0xFE
constexpr UWORD FIFTHUP = IECODE_FIFTHBUTTON | IECODE_UP_PREFIX;    // 0xF8

// Qualifier bits
constexpr UWORD IEQUALIFIER_LSHIFT = 0x0001;
// Left and right keys have separate bits; to accept either shift, test against both, 0x0003.
constexpr UWORD IEQUALIFIER_RSHIFT = 0x0002;
constexpr UWORD IEQUALIFIER_CAPSLOCK = 0x0004;
constexpr UWORD IEQUALIFIER_CONTROL = 0x0008;
constexpr UWORD IEQUALIFIER_LALT = 0x0010;
constexpr UWORD IEQUALIFIER_RALT = 0x0020;
constexpr UWORD IEQUALIFIER_LCOMMAND = 0x0040;
constexpr UWORD IEQUALIFIER_RCOMMAND = 0x0080;
constexpr UWORD IEQUALIFIER_NUMERICPAD = 0x0100;
constexpr UWORD IEQUALIFIER_REPEAT = 0x0200;
// Buttons held share the word with the keys: left button plus left shift gives 0x4001.
constexpr UWORD IEQUALIFIER_MIDBUTTON = 0x1000;
constexpr UWORD IEQUALIFIER_RBUTTON = 0x2000;
constexpr UWORD IEQUALIFIER_LEFTBUTTON = 0x4000;

}  // namespace intuition
