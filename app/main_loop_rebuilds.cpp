// The closes and rebuilds of the window that the main loop starts: screen
// messages, screen jumps and the return from the Preferences window. The
// tabs are remembered before every close and reopened by the open block.
#include "app/app_services.h"
#include "app/main_loop.h"
#include "app/main_loop_parts.h"
#include "app/screens.h"
#include "app/setup.h"
#include "app/startup.h"
#include "app/window_open_block.h"
#include "browse/tabs.h"
#include "platform/dos/dates.h"
#include "platform/exec/exec.h"
#include "platform/intuition/screennotify.h"
#include "prefs/prefs_dictionary.h"
#include "prefswindow/prefs_window_services.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "window/menu_dynamic.h"
#include "window/menu_strip.h"
#include "window/window_services.h"

namespace {

// Ticks of a fiftieth of a second: 20 make a pause of 0.4 seconds between letting go of the
// closing screen and asking for the reopen.
constexpr LONG SCREEN_GONE_TICKS = 20;

// The window closed with its tabs remembered; the images are the caller's.
void CloseForRebuild() {
    // Marks the close as one to come back from: after the Workbench reopens, ScreenMessage
    // rebuilds the window only when this is set.
    ScrNotChange = TRUE;
    CollectPrefs();
    GetOpenTabs();
    FreeAllTabs(FALSE);
    CloseMainWindowUpdate();
}

// The images go in every case here, because ReopenAtColumnSets sets LoadImages to have them loaded
// again.
void CloseForScreenChange() {
    CloseForRebuild();
    ReleaseActiveScreen();
    DisposeBitMapImages();
}

void ReopenAtColumnSets() {
    LoadImages = TRUE;
    SecondRun = TRUE;
    RequestOpenBlock(OpenBlockEntry::ColumnSets);
}

bool WindowShown() { return !WindowClosed && !Iconified; }

// A Workbench close only closes the window, and the reopen waits for SNOTIFY_AFTER_OPENWB. The
// close of another screen closes the window and asks for its rebuild in one go.
void ScreenMessage(ULONG type, APTR screen) {
    switch (type) {
        case intuition::SNOTIFY_BEFORE_CLOSEWB:
            if (WindowShown()) CloseForScreenChange();
            break;
        case intuition::SNOTIFY_AFTER_OPENWB:
            if (ScrNotChange && WindowClosed && !Iconified) ReopenAtColumnSets();
            break;
        case intuition::SNOTIFY_BEFORE_CLOSESCREEN:
            // A screen the window is not on may close without any effect here.
            if (!WindowShown() || screen != ActiveScreen) break;
            CloseForScreenChange();
            DefaultPubScreenID[0] = '\0';  // on to the default public screen
            dos::Delay(SCREEN_GONE_TICKS);
            ReopenAtColumnSets();
            break;
        default: break;
    }
}

LONG ScreenDepth(intuition::Screen* screen) {
    IPTR depth = 0;
    // A non-zero result counts as failure and gives -1, which ScreenJump reads as depth unknown.
    if (intuition::GetScreenAttr(screen, intuition::SA_Depth, &depth, sizeof depth) != 0) return -1;
    return static_cast<LONG>(depth);
}

}  // namespace

void ServeScreenMessages() {
    while (exec::Message* msg = exec::GetMsg(ScrNotPort)) {
        auto* note = reinterpret_cast<intuition::ScreenNotifyMessage*>(msg);
        // Type and object are read before ReplyMsg, since the message belongs to its sender again
        // after the reply.
        const ULONG type = note->snm_Type;
        APTR screen = note->snm_Object;
        exec::ReplyMsg(msg);
        ScreenMessage(type, screen);
        if (OpenBlockAsked()) return;  // later messages find the window closed
    }
}

void ScreenJump() {
    if (!JumpToScreen || WindowClosed) return;
    JumpToScreenDepth = ScreenDepth(JumpToScreen);
    CONST_STRPTR name = nullptr;
    intuition::GetScreenAttr(JumpToScreen, intuition::SA_PubName, &name, sizeof name);
    char target[sizeof DefaultPubScreenID];
    // The name is text held by the screen, so it is copied before the close begins. A screen
    // without a public name gives an empty target.
    BoundedCopy(target, name ? name : "", sizeof target);
    CloseForRebuild();
    // The images are kept when the depth stays the same, say 32 to 32, and loaded again for 32 to
    // 16. The sign is tested first, because -1 cast to ULONG would be a huge depth that differs
    // from the current one.
    if (JumpToScreenDepth >= 0 && static_cast<ULONG>(JumpToScreenDepth) != CurrentScreenDepth) {
        DisposeBitMapImages();
        LoadImages = TRUE;
    }
    ReleaseActiveScreen();
    BoundedCopy(DefaultPubScreenID, target, sizeof DefaultPubScreenID);
    RequestOpenBlock(OpenBlockEntry::ScreenAndMenus);
}

void ScreenJumpByName() {
    if (WindowClosed) return;
    CloseForRebuild();
    ReleaseActiveScreen();
    RequestOpenBlock(OpenBlockEntry::ScreenAndMenus);
}

// TRUE means that the end or a rebuild has been asked for; FALSE, after a cancel, means that the
// window stays and only its menus are brought up to date.
BOOL AfterPreferencesWindow() {
    if (done2) {
        QuitNoSave = TRUE;
        RequestShutDown();
        return TRUE;
    }
    ScrNotChange = TRUE;
    if (CancelPrefs) {
        ScrNotChange = FALSE;
        AtPreferences = FALSE;
        CancelPrefs = FALSE;
        UpdateEntireMenuStrip();
        return FALSE;
    }
    SetPreviewTextFonts();
    SetWorkingDateFormat();
    FreeMainMenuStrip();
    FreeContextMenus();
    DisposeHiddenChoosers();
    GetOpenTabs();
    FreeAllTabs(FALSE);
    CloseMainWindowUpdate();
    ReleaseActiveScreen();
    DisposeBitMapImages();
    LoadImages = TRUE;
    ReloadPrefs = FALSE;
    SecondRun = TRUE;
    // Runs after the old window and menus are gone and before the open block is asked for, so the
    // rebuild starts with the new locale.
    SetupLocale();
    RequestOpenBlock(OpenBlockEntry::ScreenAndMenus);
    return TRUE;
}
