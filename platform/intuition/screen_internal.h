#pragma once

#include "platform/intuition/screen.h"

namespace intuition {

// The desktop's public screen "Workbench" (made on first use).
Screen* WorkbenchScreen();
// Makes a screen record (public under `pubName` when given).
Screen* NewHostScreen(CONST_STRPTR pubName, graphics::ColorMap* colorMap);
void DeleteHostScreen(Screen* screen);
// The screen's DrawInfo without taking a reference (nullptr: Workbench).
DrawInfo* ScreenDrawInfo(Screen* screen);
// Takes the screen off the public list (it stays for those who hold it).
void RemoveFromPubList(Screen* screen);

}  // namespace intuition

class QWidget;

namespace intuition::detail {

// Another process's public screen of that name made known here (on the
// public list, not yet locked); false when no live process shows one.
bool AddForeignScreen(CONST_STRPTR name);
bool IsForeignScreen(Screen* screen);
// The X window showing another process's screen (0: none, or it has gone).
unsigned long ForeignScreenXWindow(Screen* screen);
// Forgets the record once nobody here holds it.
void DropForeignScreen(Screen* screen);

// Keeps a window just shown above the screen it is on: the desktop's
// transient-for hint, and raised now (no window manager may do it).
void KeepAboveScreen(QWidget* window, Screen* screen);

}  // namespace intuition::detail
