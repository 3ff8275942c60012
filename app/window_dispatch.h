// The main window's input as the main loop hands it on: each result of the
// window's input method (class and value) mapped to the operation it runs,
// by gadget id, by menu id and by mouse button; and going to a typed path.
#pragma once

#include "platform/exec/types.h"

// One result of the window's input method (WMHI_ class | value); the event's
// code is in Code.
void DispatchWindowResult(ULONG result);

// Shows the path in CurrentPath: typed into the path field, asked for by
// CHANGEPATH or by an opened document. A path that cannot be shown says so
// and puts the previous one back.
void GoToCurrentPath();

// ---- what the handlers share ------------------------------------------------
extern LONG MenuType;                   // the last pick's menu: 0 the menu strip, 1 a context menu
extern LONG FilmstripEvent;             // the filmstrip's last click: 1 double, 2 single
extern LONG FilmstripSelected;          // the picture clicked last

// Going to CurrentPath with previous as the path put back when it cannot be
// shown (GoToCurrentPath takes the one the path field still shows).
void GoToCurrentPathFrom(CONST_STRPTR previous);
// The parts of the dispatch, each reading Code and Qualifier.
void DispatchGadgetUp(ULONG gadgetId);
void DispatchMainMenuPicks();
void DispatchMouseButtons();
void HandleFilmstripClick();
// Sets the filmstrip's current picture and its scroller's top.
void SetFilmstripPicture(LONG index);
