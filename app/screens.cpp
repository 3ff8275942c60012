// Opening, activating and giving up the window's screen.
#include "app/screens.h"

#include <cstring>

#include "app/app_services.h"
#include "app/copies.h"
#include "app/screen_left_watch.h"
#include "platform/dos/dates.h"
#include "platform/intuition/qtbridge.h"
#include "prefs/prefs_record.h"
#include "prefswindow/prefs_window_services.h"
#include "support/catalog.h"
#include "support/requesters.h"
#include "support/screens.h"
#include "window/own_screen.h"
#include "window/window_services.h"

intuition::Screen* ActiveScreen = nullptr;
intuition::Screen* MainScreen = nullptr;
char DefaultPubScreenID[140] = "";
char ScreenTitle[100] = "Orvane";
ULONG CurrentScreenDepth = 0;

namespace {

// The own screen this copy opened and has not closed. It outlives this
// copy's hold while other copies' windows are on it.
intuition::Screen* openedScreen = nullptr;
// Whether MainScreen is held by a lock (the opener holds its screen without one).
bool lockedMainScreen = false;
// The screen whose pens are held, so that each obtain has one release.
intuition::Screen* pensScreen = nullptr;

void ReleaseHeldPens() {
    if (pensScreen) ReleasePens(pensScreen);
    pensScreen = nullptr;
}

bool OwnScreenMode() { return Prefs && Prefs->OpenOnOwnScreen; }

// Counted by their hosts, whether this copy's host is still there or (at
// shutdown) already gone.
bool OtherCopiesRunning() {
    for (const std::string& host : CopyHosts()) {
        const LONG number = CopyNumberOfPort(host);
        if (number && number != PortNumber) return true;
    }
    return false;
}

BOOL OpenOwnScreen() {
    MainScreen = intuition::OpenScreenTags(nullptr, intuition::SA_LikeWorkbench, TRUE, intuition::SA_Behind, TRUE,
                                           intuition::SA_Title, ScreenTitle, intuition::SA_PubName, ScreenTitle);
    if (!MainScreen) {
        Vek_EasyRequest(nullptr, nullptr, RequesterTitle, 3, 0, "%s", Vek_LocaleString(31), Vek_LocaleString(45));
        return FALSE;
    }
    intuition::PubScreenStatus(MainScreen, 0);
    openedScreen = MainScreen;
    OnWB = FALSE;
    return TRUE;
}

BOOL LockSystemScreen() {
    if (Vek_LockPubScreen()) return TRUE;
    DefaultPubScreenID[0] = '\0';  // forgotten for the rest of the run
    return Vek_LockPubScreen();
}

// Whether the screen still has visitors after they were given `ticks` to
// leave (a copy that is quitting gives its lock up last; a negative number
// waits for as long as they stay); the screen's window stays drawn meanwhile.
bool VisitorsStay(intuition::Screen* screen, int ticks) {
    for (int waited = 0; Vek_CheckForVisitors(screen); waited += VISITOR_POLL_TICKS) {
        if (ticks >= 0 && waited >= ticks) return true;
        intuition::ProcessPendingGuiEvents();
        dos::Delay(VISITOR_POLL_TICKS);
    }
    return false;
}

// Asks, a bounded number of times, for visitor windows to be closed; FALSE
// when some are still there. Our own lock is given up before, so it never
// counts as a visitor.
bool VisitorsGone() {
    if (!VisitorsStay(openedScreen, VISITOR_LEAVE_TICKS)) return true;
    for (int ask = 0; ask < VISITOR_ASKS; ++ask) {
        Vek_EasyRequest(nullptr, nullptr, RequesterTitle, 3, 0, "%s", Vek_LocaleString(32), Vek_LocaleString(1388));
        if (!Vek_CheckForVisitors(openedScreen)) return true;
    }
    return false;
}

void CloseOpenedScreen() {
    if (intuition::CloseScreen(openedScreen)) openedScreen = nullptr;
}

// The last copy closes the screen; while other copies run, the screen stays
// for them, and this copy's hold alone is given up.
void ReleaseMainScreen() {
    ReleaseHeldPens();
    if (lockedMainScreen) intuition::UnlockPubScreen(nullptr, MainScreen);
    MainScreen = nullptr;
    lockedMainScreen = false;
    if (openedScreen && !OtherCopiesRunning() && VisitorsGone()) CloseOpenedScreen();
}

}  // namespace

BOOL OpenMainScreen() {
    if (MainScreen) return TRUE;
    if (AtPreferences && Prefs) Prefs->OpenOnOwnScreen = NewOpenOnOwnScreen;
    if (!OwnScreenMode()) return LockSystemScreen();
    if (OtherCopiesRunning()) {
        // A copy that ended without closing its screen leaves none to lock;
        // this copy then opens one as the first copy does, rather than ending.
        // Our own screen, kept for others, is found here too.
        MainScreen = intuition::LockPubScreen(ScreenTitle);
        if (MainScreen) {
            lockedMainScreen = true;
            OnWB = FALSE;
            return TRUE;
        }
    }
    if (openedScreen) {  // kept for other copies, which have gone since
        MainScreen = openedScreen;
        intuition::PubScreenStatus(MainScreen, 0);
        OnWB = FALSE;
        return TRUE;
    }
    return OpenOwnScreen();
}

bool MainScreenOfAnotherCopy() { return MainScreen && MainScreen != openedScreen; }

bool ScreenLeftToVisitors() { return openedScreen && MainScreen != openedScreen; }

bool CloseLeftScreenWhenFree() {
    if (!ScreenLeftToVisitors()) return false;
    if (Vek_CheckForVisitors(openedScreen)) return true;
    CloseOpenedScreen();
    return false;
}

void CloseScreenLeftToVisitors() {
    EndLeftScreenWatch();
    if (!openedScreen) return;
    VisitorsStay(openedScreen, -1);
    CloseOpenedScreen();
}

BOOL SetActiveScreen() {
    ActiveScreen = OwnScreenMode() ? MainScreen : DefaultPubScreen;
    if (!ActiveScreen) return TRUE;
    TopEdge = static_cast<UBYTE>(ActiveScreen->BarHeight);
    IPTR depth = 0;
    intuition::GetScreenAttr(ActiveScreen, intuition::SA_Depth, &depth, sizeof depth);
    CurrentScreenDepth = static_cast<ULONG>(depth);
    Vek_GetSystemFont(ActiveScreen);
    ReleaseHeldPens();
    ObtainPens(ActiveScreen);
    pensScreen = ActiveScreen;
    SetUpCharSets(ActiveScreen);
    if (ScreenLeftToVisitors()) StartLeftScreenWatch();
    return TRUE;
}

void ReleaseActiveScreen() {
    if (MainScreen) {
        ReleaseMainScreen();
    } else if (DefaultPubScreen) {
        ReleaseHeldPens();
        Vek_ReleasePubScreen();
    }
    ShutDownCharSets();
    ActiveScreen = nullptr;
}
