// Preferences(page): the whole run of the Preferences window for the main
// loop. The copy is prepared (busy, other copies locked, preview paused,
// list items taken off the menus), the window runs, and its result is
// applied: Cancel reads the file in use again; OK, Load... and Save as...
// register the application again, switch resident mode and have the other
// copies read the settings once this copy has saved them.
#include <cstring>

#include "app/app_registration.h"
#include "app/app_services.h"
#include "app/commodity.h"
#include "app/copies.h"
#include "app/main_loop.h"
#include "listing/column_sets.h"
#include "listing/list_refresh.h"
#include "platform/dos/dates.h"
#include "platform/intuition/windowclass.h"
#include "prefs/prefs_dictionary.h"
#include "prefs/prefs_record.h"
#include "prefswindow/prefs_run.h"
#include "prefswindow/prefs_window_services.h"
#include "prefswindow/prefs_window_state.h"
#include "preview/preview_services.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/requesters.h"
#include "window/menu_dynamic.h"
#include "window/window_services.h"

BOOL AtPreferences = FALSE;
BOOL SaveAfterRebuild = FALSE;

namespace {

constexpr LONG MSG_NO_COMMODITY = 7, MSG_TERMINATE = 31, MSG_CONTINUE = 32, MSG_NO_WINDOW = 46;
constexpr ULONG kErrorImage = 3;
constexpr LONG kUnregisterTicks = 5;

void ReportError(LONG message, LONG button) {
    Vek_EasyRequest(Objects[OID_WINDOW], nullptr, RequesterTitle, kErrorImage, 0, "%s", Vek_LocaleString(button),
                    Vek_LocaleString(message));
}

void StoreWindowBox() {
    IPTR value = 0;
    if (!Prefs->AutosaveWindowPosition || !MainWindow ||
        !intuition::GetAttr(intuition::WINDOW_Window, MainWindow, &value) || !value)
        return;
    const auto* window = reinterpret_cast<const intuition::Window*>(value);
    Prefs->WindowX = window->LeftEdge;
    Prefs->WindowY = window->TopEdge;
    Prefs->WindowWidth = window->Width;
    Prefs->WindowHeight = window->Height;
}

// The registration names the file the settings are written to.
void Register() {
    appShowInAmiDock = Prefs->ShowInAmiDock;
    RegisterApp();
}

void StartCommodity() {
    if (SetUpCommodity()) return;
    ReportError(MSG_NO_COMMODITY, MSG_TERMINATE);
    Prefs->UseCommodity = FALSE;
}

// Resident mode as the settings now ask. FALSE when this copy must restart
// (switched on while other copies run): they are closed and the settings
// were saved first, so the restarted copy starts with them. A save needs
// the registration taken off before, so the copy is registered again.
bool SwitchResidentMode(const char* hotKeyBefore) {
    if (Prefs->UseCommodity && !CxPort) {
        if (HowManyPortsOpen() <= 1) {
            StartCommodity();
            return true;
        }
        Register();
        SavePrefs(TRUE);
        CloseAllButThisPort();
        done2 = TRUE;
        return false;
    }
    if (!Prefs->UseCommodity && CxPort) ShutDownCommodity();
    // A new hot key takes effect at once: the broker is made again with it.
    if (Prefs->UseCommodity && CxPort && std::strcmp(hotKeyBefore, Prefs->HotKey) != 0) {
        ShutDownCommodity();
        StartCommodity();
    }
    return true;
}

void ApplyResult(LONG result, const char* hotKeyBefore) {
    const PrefsOutcome outcome = OutcomeOfResult(result);
    CancelPrefs = outcome.menusOnly ? TRUE : FALSE;
    if (outcome.reloadFile) {
        ReloadPrefs = TRUE;
        LoadPrefs();
    }
    if (!outcome.apply) return;
    HoldApplicationMessages();
    UnregisterApp();
    dos::Delay(kUnregisterTicks);
    if (outcome.loadChosenFile) LoadPrefs();
    if (!SwitchResidentMode(hotKeyBefore)) return;
    Register();
    UpdateDevicesList();
    SaveAfterRebuild = outcome.saveAndTellCopies ? TRUE : FALSE;
}

}  // namespace

void PrePreferencesReloadPrefs() {
    RemovePasteToItemsBookmarks();
    RemoveBookmarksItems();
    RemoveFavoritesItems();
    RemovePasteToItemsFavorites();
    RemoveFTPSitesItems();
    RemoveUserButtonsItems();
    RemoveARexxItems();
}

void Preferences(LONG page) {
    Vek_BlockWindow(Objects[OID_WINDOW], 1);
    LockAllWindows();
    SetPreviewPanePause();
    PrePreferencesReloadPrefs();
    StoreWindowBox();
    GetColumnInfoWidths();
    AtPreferences = TRUE;
    CancelPrefs = FALSE;
    SaveAfterRebuild = FALSE;
    char hotKeyBefore[sizeof Prefs->HotKey];
    BoundedCopy(hotKeyBefore, Prefs->HotKey, sizeof hotKeyBefore);
    if (SetUpPreferences()) {
        done2 = FALSE;
        ApplyResult(PreferencesReq(page), hotKeyBefore);
    } else {
        ReportError(MSG_NO_WINDOW, MSG_CONTINUE);
        CancelPrefs = TRUE;
    }
    CleanUpPreferences();
    UnlockAllWindows();
    Vek_BlockWindow(Objects[OID_WINDOW], -1);
}
