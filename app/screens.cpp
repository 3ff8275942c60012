// Opening, activating and giving up the window's screen.
#include "app/screens.h"

#include <cstring>

#include "app/app_services.h"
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

// Whether this copy opened MainScreen (else it locked another's).
bool openedMainScreen = false;
// The screen whose pens are held, so that each obtain has one release.
intuition::Screen* pensScreen = nullptr;

void ReleaseHeldPens() {
    if (pensScreen) ReleasePens(pensScreen);
    pensScreen = nullptr;
}

bool OwnScreenMode() { return Prefs && Prefs->OpenOnOwnScreen; }

bool OtherCopiesRunning() { return HowManyPortsOpen() > 1; }

BOOL OpenOwnScreen() {
    MainScreen = intuition::OpenScreenTags(nullptr, intuition::SA_LikeWorkbench, TRUE, intuition::SA_Behind, TRUE,
                                           intuition::SA_Title, ScreenTitle, intuition::SA_PubName, ScreenTitle);
    if (!MainScreen) {
        Vek_EasyRequest(nullptr, nullptr, RequesterTitle, 3, 0, "%s", Vek_LocaleString(31), Vek_LocaleString(45));
        return FALSE;
    }
    intuition::PubScreenStatus(MainScreen, 0);
    openedMainScreen = true;
    OnWB = FALSE;
    return TRUE;
}

BOOL LockSystemScreen() {
    if (Vek_LockPubScreen()) return TRUE;
    DefaultPubScreenID[0] = '\0';  // forgotten for the rest of the run
    return Vek_LockPubScreen();
}

// Asks, a bounded number of times, for visitor windows to be closed; FALSE
// when some are still there. Our own lock is not held here, so it never
// counts as a visitor.
bool VisitorsGone() {
    for (int ask = 0; ask < VISITOR_ASKS; ++ask) {
        if (!Vek_CheckForVisitors(MainScreen)) return true;
        Vek_EasyRequest(nullptr, nullptr, RequesterTitle, 3, 0, "%s", Vek_LocaleString(32), Vek_LocaleString(1388));
    }
    return !Vek_CheckForVisitors(MainScreen);
}

void ReleaseMainScreen() {
    ReleaseHeldPens();
    if (!openedMainScreen) {
        intuition::UnlockPubScreen(nullptr, MainScreen);
    } else if (VisitorsGone()) {
        intuition::CloseScreen(MainScreen);
    }  // else it is left to its visitors and goes with the process
    MainScreen = nullptr;
    openedMainScreen = false;
}

}  // namespace

BOOL OpenMainScreen() {
    if (MainScreen) return TRUE;
    if (AtPreferences && Prefs) Prefs->OpenOnOwnScreen = NewOpenOnOwnScreen;
    if (!OwnScreenMode()) return LockSystemScreen();
    if (OtherCopiesRunning()) {
        // A copy that ended without closing its screen leaves none to lock;
        // this copy then opens one as the first copy does, rather than ending.
        MainScreen = intuition::LockPubScreen(ScreenTitle);
        if (MainScreen) {
            OnWB = FALSE;
            return TRUE;
        }
    }
    return OpenOwnScreen();
}

bool MainScreenOfAnotherCopy() { return MainScreen && !openedMainScreen; }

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
