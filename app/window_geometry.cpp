// The copy's own window: the boxes of the geometry operations, computed from
// the screen the window is on, and the system's change of the window box.
#include "app/window_geometry.h"

#include <algorithm>

#include "app/app_services.h"
#include "platform/intuition/windowclass.h"
#include "prefs/prefs_dictionary.h"
#include "prefs/prefs_record.h"
#include "support/screens.h"
#include "window/window_services.h"


WindowBox CenteredBox(const ScreenMetrics& screen, LONG width, LONG height) {
    return {screen.width / 2 - width / 2, screen.titleBar + screen.Usable() / 2 - height / 2, width, height};
}

WindowBox FractionBox(const ScreenMetrics& screen, LONG numerator, LONG denominator) {
    // Each side is divided first, as the whole operation divides without remainder.
    const LONG width = (screen.width / denominator) * numerator;
    const LONG height = (screen.Usable() / denominator) * numerator;
    return CenteredBox(screen, width, height);
}

WindowBox FullScreenBox(const ScreenMetrics& screen) { return {0, screen.titleBar, screen.width, screen.Usable()}; }

WindowBox ArrangedBox(Arrangement arrangement, LONG k, const ScreenMetrics& screen) {
    const LONG halfWidth = screen.width / 2, halfHeight = screen.Usable() / 2, T = screen.titleBar;
    switch (arrangement) {
        case Arrangement::TileVertically:
            return {k % 2 ? halfWidth : 0, T, halfWidth, screen.Usable()};
        case Arrangement::TileHorizontally:
            return {0, k % 2 ? T + halfHeight : T, screen.width, halfHeight};
        case Arrangement::FourCorners:
            return {k % 2 ? halfWidth : 0, k % 4 >= 2 ? T + halfHeight : T, halfWidth, halfHeight};
    }
    return {};
}

WindowBox CascadedBox(const WindowBox& thisWindow, LONG pf) {
    return {thisWindow.left + 10 * pf, thisWindow.top + 10 * pf, thisWindow.width, thisWindow.height};
}

namespace {

// The visible part on one axis: where the window may start from its size and the screen's.
LONG KeptInside(LONG start, LONG size, LONG screenSize) {
    const LONG visible = std::min(size, kVisibleEdge);
    return std::clamp(start, visible - size, std::max(visible - size, screenSize - visible));
}

}  // namespace

WindowBox OnScreenBox(const ScreenMetrics& screen, const WindowBox& asked) {
    const LONG width = std::clamp(asked.width, LONG(1), std::max(LONG(1), screen.width));
    const LONG height = std::clamp(asked.height, LONG(1), std::max(LONG(1), screen.height));
    // The top edge holds the drag bar: it never goes above the screen.
    const LONG top = std::max(LONG(0), KeptInside(asked.top, height, screen.height));
    return {KeptInside(asked.left, width, screen.width), top, width, height};
}

namespace {

// The system takes 16-bit signed coordinates: every box is brought onto the
// screen first, so none wraps.
void SetWindowBox(const WindowBox& asked) {
    intuition::Window* win = MainWindowRecord();
    ScreenMetrics screen;
    if (!win || !ActiveScreenMetrics(&screen)) return;
    const WindowBox box = OnScreenBox(screen, asked);
    intuition::ChangeWindowBox(win, static_cast<WORD>(box.left), static_cast<WORD>(box.top),
                               static_cast<WORD>(box.width), static_cast<WORD>(box.height));
}

template <typename Compute>
void SetScreenBox(Compute compute) {
    ScreenMetrics screen;
    WindowBox box;
    if (ActiveScreenMetrics(&screen) && MainWindowBox(&box)) SetWindowBox(compute(screen, box));
}

}  // namespace

intuition::Window* MainWindowRecord() {
    IPTR window = 0;
    if (MainWindow) intuition::GetAttr(intuition::WINDOW_Window, MainWindow, &window);
    return reinterpret_cast<intuition::Window*>(window);
}

BOOL ActiveScreenMetrics(ScreenMetrics* screen) {
    if (!ActiveScreen) return FALSE;
    // TopEdge is an 8-bit value read as signed.
    *screen = {ActiveScreen->Width, ActiveScreen->Height, static_cast<LONG>(static_cast<BYTE>(TopEdge))};
    return TRUE;
}

BOOL MainWindowBox(WindowBox* box) {
    intuition::Window* win = MainWindowRecord();
    if (!win) return FALSE;
    *box = {win->LeftEdge, win->TopEdge, win->Width, win->Height};
    return TRUE;
}

void MoveWindow(LONG x, LONG y) {
    WindowBox box;
    if (MainWindowBox(&box)) SetWindowBox({x, y, box.width, box.height});
}

void SizeWindow(LONG width, LONG height) {
    WindowBox box;
    if (MainWindowBox(&box)) SetWindowBox({box.left, box.top, width, height});
}

void ChangeWindow(LONG x, LONG y, LONG width, LONG height) {
    if (MainWindowRecord()) SetWindowBox({x, y, width, height});
}

void CenterWindow() {
    SetScreenBox([](const ScreenMetrics& s, const WindowBox& w) { return CenteredBox(s, w.width, w.height); });
}

void ThreeFourthsScreenSize() {
    SetScreenBox([](const ScreenMetrics& s, const WindowBox&) { return FractionBox(s, 3, 4); });
}

void FiveEighthsScreenSize() {
    SetScreenBox([](const ScreenMetrics& s, const WindowBox&) { return FractionBox(s, 5, 8); });
}

void OneHalfScreenSize() {
    SetScreenBox([](const ScreenMetrics& s, const WindowBox&) { return FractionBox(s, 1, 2); });
}

void FullScreen() {
    if (!MainWindowRecord()) return;
    if (!GoFullScreen) {
        // Keeps the window box for the way back (when the preferences keep it at all).
        CollectPrefs();
        SetScreenBox([](const ScreenMetrics& s, const WindowBox&) { return FullScreenBox(s); });
        GoFullScreen = TRUE;
        return;
    }
    if (intuition::DoMethod(MainWindow, intuition::WM_ISOPEN) && Prefs)
        SetWindowBox({Prefs->WindowX, Prefs->WindowY, Prefs->WindowWidth, Prefs->WindowHeight});
    GoFullScreen = FALSE;
}
