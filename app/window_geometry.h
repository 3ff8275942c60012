// The geometry of the copy's own window: placement, fractions of the screen
// and full screen, and the two ways the main window is closed. The boxes are
// computed from the screen the window is on.
#pragma once

#include "app/app_services.h"
#include "platform/exec/types.h"
#include "platform/intuition/window.h"

struct WindowBox {
    LONG left, top, width, height;
    bool operator==(const WindowBox&) const = default;
};

// The screen as the formulas see it: width, height and the title bar height
// under which windows are placed.
struct ScreenMetrics {
    LONG width, height, titleBar;
    LONG Usable() const { return height - titleBar; }
};

// ---- the formulas -------------------------------------------------------------------
WindowBox CenteredBox(const ScreenMetrics& screen, LONG width, LONG height);
// The window a part of the screen: numerator/denominator of each side, centred.
WindowBox FractionBox(const ScreenMetrics& screen, LONG numerator, LONG denominator);
WindowBox FullScreenBox(const ScreenMetrics& screen);

enum class Arrangement { TileVertically, TileHorizontally, FourCorners };
// The box of the k-th copy (from 0, in the order the copies are listed).
WindowBox ArrangedBox(Arrangement arrangement, LONG k, const ScreenMetrics& screen);
// The box of the pf-th other copy (from 1) cascaded from this window's box.
WindowBox CascadedBox(const WindowBox& thisWindow, LONG pf);
// The box a script asked for, moved and sized so that part of the window
// stays on the screen: no larger than the screen, its top edge on it and at
// least kVisibleEdge pixels of it (or all of a smaller window) on each axis.
inline constexpr LONG kVisibleEdge = 32;
WindowBox OnScreenBox(const ScreenMetrics& screen, const WindowBox& asked);

// ---- the window ------------------------------------------------------------------------
// The record of the open main window; nullptr while it is closed.
intuition::Window* MainWindowRecord();
// The metrics of ActiveScreen and the box of the open window; FALSE when
// there is no open window (the operations below then do nothing).
BOOL ActiveScreenMetrics(ScreenMetrics* screen);
BOOL MainWindowBox(WindowBox* box);
// MoveWindow to FullScreen, the operations on this box, are declared in
// app_services.h with the other services scripts reach.

// ---- closing the window -------------------------------------------------------------
// CloseMainWindow (resident mode: the window goes for good, the copy stays)
// is declared in app_services.h.
// Closes the window before a rebuild: tabs, preferences and the drawer
// notification are kept; the images are the caller's.
void CloseMainWindowUpdate();
