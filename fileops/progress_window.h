// The shared progress window of long operations: two text lines, one or two
// gauges and Cancel. The operation drives it; every setter also polls the
// window, and a Cancel seen there sets ProgDone. ProgressWindowLevel and
// ProgressWindowText are declared in fileops_services.h.
#pragma once

#include "fileops/fileops_services.h"
#include "platform/exec/types.h"
#include "platform/intuition/boopsi.h"
#include "platform/intuition/window.h"

extern intuition::Window* ProgressWindow;      // nullptr while none is on screen (see ProgressWindowOpen)
extern intuition::Object* ProgressObjects[7];  // 0 window, 1 root, 2 line 1, 3 line 2, 4 gauge 2, 5 gauge 1, 6 Cancel
extern WORD ProgDone;                          // 1 once Cancel, the close gadget or Esc was seen
extern LONG ProgTotal;                         // items of the running operation
extern LONG ProgComplete;                      // items done

// Opens the window; 1 when it is open, -1 (after "Could not open window.")
// when it could not be made, with nothing left open. reserved is ignored.
// It comes on screen at the first poll 200 ms on, before any other window
// or requester opens, or once the operation has answered (ProgressClose).
LONG ProgressWindowReq(CONST_STRPTR label1, CONST_STRPTR reserved, CONST_STRPTR text1, CONST_STRPTR text2,
                       BOOL twoGauges, BOOL cancelDisabled);
// Whether an operation's window is open, on screen yet or not.
bool ProgressWindowOpen();
// Puts an open window on screen now; harmless when it is or none is open.
void ProgressWindowOnScreen();
void ProgressWindowLabel(LONG line, CONST_STRPTR text);
// The setters draw at most every 100 ms; this puts what waits on show now
// (the window on screen too): the last texts and levels of a finished
// operation, or what a question stands over.
void ProgressWindowShowNow();
// The same without putting the window on screen.
void ProgressWindowSetWaiting();
// Handles the window's pending input without waiting.
void ProgressWindowCheckCancel();
// For a question asked over the window by a loop of its own: reads the
// window's input only (the asking loop runs the GUI's events) and sets
// ProgDone on Cancel, the close gadget or Esc; true when one came.
bool ProgressWindowCancelledMeanwhile();
// Harmless when no window is open.
void ProgressWindowClose();
// Takes the pending input of a progress window (this one or another) without
// waiting; true when Cancel, the close gadget or Esc was among it.
bool TakeProgressInput(intuition::Object* windowObject, LONG cancelId);
// The pause before a full gauge's window closes (a fifth of a second);
// tests set it to 0.
extern ULONG ProgressCloseDelayMs;
void ProgressWindowDelay();
