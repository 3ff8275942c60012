// The window object and its gadget table: CreateMainLayout builds the whole
// window in one pass, every gadget in its fixed slot of Objects.
#pragma once

#include "platform/exec/types.h"
#include "window/window_services.h"

extern char PathBuffer[1024];      // the path field's text
extern char PathUndoBuffer[1024];  // and its undo copy
extern char WindowTitle[100];      // "Orvane"

constexpr LONG PATH_MAX_CHARS = 1024;
constexpr LONG SEARCH_MAX_CHARS = 120;

// The saved window box made to fit a screen of width by height pixels whose
// title bar is topEdge high; the corrected values stay in the preferences.
void FitWindowBoxToScreen(LONG screenWidth, LONG screenHeight, LONG topEdge);
