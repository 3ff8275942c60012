// Window input records: what a window's queue holds and its IDCMP classes.
#pragma once

#include <functional>

#include "platform/exec/types.h"

namespace intuition {

struct Window;
struct Gadget;

// IDCMP classes (bits, also used as the window's IDCMP mask)
constexpr ULONG IDCMP_SIZEVERIFY = 0x00000001;
constexpr ULONG IDCMP_NEWSIZE = 0x00000002;
constexpr ULONG IDCMP_REFRESHWINDOW = 0x00000004;
constexpr ULONG IDCMP_MOUSEBUTTONS = 0x00000008;
constexpr ULONG IDCMP_MOUSEMOVE = 0x00000010;
constexpr ULONG IDCMP_GADGETDOWN = 0x00000020;
constexpr ULONG IDCMP_GADGETUP = 0x00000040;
constexpr ULONG IDCMP_REQSET = 0x00000080;
constexpr ULONG IDCMP_MENUPICK = 0x00000100;
constexpr ULONG IDCMP_CLOSEWINDOW = 0x00000200;
constexpr ULONG IDCMP_RAWKEY = 0x00000400;
constexpr ULONG IDCMP_REQVERIFY = 0x00000800;
constexpr ULONG IDCMP_REQCLEAR = 0x00001000;
constexpr ULONG IDCMP_MENUVERIFY = 0x00002000;
constexpr ULONG IDCMP_NEWPREFS = 0x00004000;
constexpr ULONG IDCMP_DISKINSERTED = 0x00008000;
constexpr ULONG IDCMP_DISKREMOVED = 0x00010000;
constexpr ULONG IDCMP_ACTIVEWINDOW = 0x00040000;
constexpr ULONG IDCMP_INACTIVEWINDOW = 0x00080000;
constexpr ULONG IDCMP_DELTAMOVE = 0x00100000;
constexpr ULONG IDCMP_VANILLAKEY = 0x00200000;
constexpr ULONG IDCMP_INTUITICKS = 0x00400000;
constexpr ULONG IDCMP_IDCMPUPDATE = 0x00800000;
constexpr ULONG IDCMP_MENUHELP = 0x01000000;
constexpr ULONG IDCMP_CHANGEWINDOW = 0x02000000;
constexpr ULONG IDCMP_GADGETHELP = 0x04000000;
constexpr ULONG IDCMP_EXTENDEDMOUSE = 0x08000000;
constexpr ULONG IDCMP_JUMPSCREEN = 0x10000000;  // the window moved to another screen
constexpr ULONG IDCMP_ICONIFY = 0x20000000;     // host: the window asks to be iconified
constexpr ULONG IDCMP_UNICONIFY = 0x40000000;   // host: a minimized window was brought back

// One queued input record. IAddress is the gadget for gadget events, the
// attribute list for IDCMPUPDATE (valid until the next message is taken) and
// the wheel data for EXTENDEDMOUSE.
struct IntuiMessage {
    ULONG Class = 0;
    UWORD Code = 0;
    UWORD Qualifier = 0;
    APTR IAddress = nullptr;
    WORD MouseX = 0;  // window coordinates
    WORD MouseY = 0;
    ULONG Seconds = 0;
    ULONG Micros = 0;
    Window* IDCMPWindow = nullptr;
};

// EXTENDEDMOUSE's IAddress: the wheel step
constexpr UWORD IMSGCODE_INTUIWHEELDATA = 1u << 15;
struct IntuiWheelData {
    UWORD Version = 1;
    UWORD Reserved = 0;
    WORD WheelX = 0;
    WORD WheelY = 0;  // negative: up / towards the start
};

// Queues a record on the window's input queue and raises its signal.
// Safe from any thread.
void QueueIntuiMessage(Window* win, const IntuiMessage& msg);
// A gadget-up for a gadget of an open window: only user input does this.
void QueueGadgetUp(Window* win, Gadget* g, UWORD code);
// The same for a gadget whose attributes describe its last event (a list's
// event, column and row): whenTaken brings them back to this event's when
// the program takes the record, since later input may have changed them
// meanwhile; when it answers false (the event is about rows since
// replaced) the record is dropped. Not called once the gadget is disposed.
void QueueGadgetUp(Window* win, Gadget* g, UWORD code, std::function<bool()> whenTaken);

}  // namespace intuition
