// Modal requesters over the program's window and the busy pointer that puts
// a window to sleep for the length of an operation.
//
// Outside text (file names, server answers) is only ever passed as an
// argument of the format ("%s"), never as the format itself.
#pragma once

#include "platform/exec/types.h"
#include "platform/intuition/boopsi.h"
#include "platform/intuition/window.h"

// Set during the ordered set-up: requesters then show the busy pointer on
// their parent window while they are open.
extern BOOL Vek_AutoLockWindow;
// The DOS error code callers of Vek_IOError keep for their report.
extern LONG Vek_IOErr;

// mode 1 blocks once more, 0 releases once, -1 releases every block; the
// count lives in the window object's WINDOW_UserData. NULL does nothing.
void Vek_BlockWindow(intuition::Object* windowObject, LONG mode);

// Shows a requester with the formatted body (at most 2047 bytes). Answers
// 1, 2, ... for the buttons from the left and 0 for the rightmost; -99 when
// the requester cannot be made. A NULL window opens it without a parent.
LONG Vek_EasyRequest(intuition::Object* windowObject, intuition::Window* window, CONST_STRPTR title, ULONG image,
                     ULONG flag, CONST_STRPTR format, CONST_STRPTR buttons, ...)
    __attribute__((format(printf, 6, 8)));

// The same with the DOS error text of errorCode under the formatted message,
// after an empty line; the whole body is at most 1023 bytes.
LONG Vek_IOError(intuition::Object* windowObject, intuition::Window* window, CONST_STRPTR title, ULONG image,
                 ULONG flag, LONG errorCode, CONST_STRPTR format, CONST_STRPTR buttons, ...)
    __attribute__((format(printf, 7, 9)));
