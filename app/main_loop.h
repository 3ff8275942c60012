// What the main loop and the window open block share with the handlers of the
// rest of the program: the run flags of the copy, the requests to rebuild the
// window, and the steps a handler leaves to the loop.
//
// A handler never rebuilds the window itself: it asks for the open block at
// one of its entries and returns; the loop runs the block once the handler
// is done (and stops reading the window's input, whose window is gone).
#pragma once

#include "platform/exec/types.h"
#include "platform/intuition/screen.h"

// ---- run flags of the copy ---------------------------------------------------
// Declared with their owners: StartIconified, PathSpecified and Win_X..Win_H
// (app/arguments.h); ReopenTabs and Offset (browse/tabs.h); AtPreferences
// (prefswindow/prefs_window_services.h); done, done2, Changes, Iconified,
// QuitNoSave, ReloadPrefs and OpenWindowAtStart (app/app_services.h); OnWB
// (support/screens.h).
extern BOOL FirstRun;         // TRUE until the loop first waits (longer when the copy starts iconified)
extern BOOL SecondRun;        // set by every rebuild of the window, never cleared
extern BOOL WindowClosed;     // no window is open
extern BOOL LoadImages;       // the image table must be loaded before the window opens
extern BOOL ScrNotChange;     // the window is (being) closed for a change of screen
extern BOOL OpenAppMenuTabs;  // AppMenuMsg holds icons to open as tabs once the window is open
extern BOOL CancelPrefs;      // the Preferences window was left with Cancel

extern ULONG Signals;      // the signals of the last wait
extern ULONG SignalsMask;  // the window object's signal mask, read before each wait
extern APTR AppMenuMsg;    // the AppMenu message in hand (a workbench::AppMessage)
// The target of the last screen jump the window reported, and its depth.
extern intuition::Screen* JumpToScreen;
extern LONG JumpToScreenDepth;

// ---- rebuilding the window ---------------------------------------------------
// The entries of the window open block; a later entry skips the steps of the
// earlier ones.
enum class OpenBlockEntry : int {
    ScreenAndMenus = 0,  // A: screen, menu strip and context menus
    ColumnSets = 1,      // B: column sets and screen notification
    TabsAndImages = 2,   // C: tab strip and image table
    Window = 3,          // D: the window itself
};
// Asks the loop to run the open block from the entry once the handler in
// hand returns. Of two requests before that, the earlier entry wins.
void RequestOpenBlock(OpenBlockEntry entry);
// The loop's side: the entry asked for, cleared; FALSE when none was asked.
BOOL TakeOpenBlockRequest(OpenBlockEntry* entry);

// Uniconifying, the step several sources share: the copy's presence as an
// icon ends and the window is rebuilt at entry D (built anew at entry A when
// the copy was hidden without a window object).
void Uniconifying();
// Its second half, for the AppIcon whose handler has uniconified already.
void WindowBackAfterUniconify();
// The window reported a jump to the screen in JumpToScreen: the window is
// closed with its tabs remembered and rebuilt on that screen.
void ScreenJump();
// After the Preferences window has returned: a restart, a cancel, or the
// window rebuilt with the new settings. FALSE when the window stays as it was
// (cancelled): the caller carries on with the next menu pick.
BOOL AfterPreferencesWindow();

// ---- events the window's dispatch hands on -----------------------------------
// One intuition tick of the window: the lists' type-ahead sequence ends after
// ten ticks without a key.
void WindowTick();
