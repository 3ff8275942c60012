// The window open block. Its four entries (screen and menus; column sets and
// screen notification; tabs and images; the window) run to the end of the
// block; a step that fails shows its message and the copy ends.
#include "app/window_open_block.h"

#include "app/app_services.h"
#include "app/arguments.h"
#include "app/main_loop_desktop.h"
#include "app/screens.h"
#include "app/setup.h"
#include "app/startup.h"
#include "browse/browse_services.h"
#include "browse/history.h"
#include "browse/tabs.h"
#include "listing/column_sets.h"
#include "listing/drawer_reading.h"
#include "listing/list_refresh.h"
#include "listing/navigation_tree.h"
#include "listing/sorting.h"
#include "online/online_services.h"
#include "platform/dos/dates.h"
#include "platform/exec/exec.h"
#include "platform/intuition/screennotify.h"
#include "platform/intuition/windowclass.h"
#include "prefs/prefs_record.h"
#include "prefswindow/prefs_window_services.h"
#include "preview/preview_services.h"
#include "support/notify.h"
#include "support/requesters.h"
#include "support/screens.h"
#include "window/enable_state.h"
#include "window/image_table.h"
#include "window/menu_dynamic.h"
#include "window/menu_strip.h"
#include "window/open_main_window.h"
#include "window/window_services.h"

APTR ScrNot = nullptr;

namespace {

constexpr LONG MSG_SCREEN_NOTIFY = 14;
constexpr LONG MSG_COLUMN_INFO = 47;
constexpr LONG MSG_GADGETS = 48;
constexpr LONG MSG_MENUS = 49;
constexpr LONG MSG_CONTEXT_MENUS = 50;
constexpr LONG MSG_IMAGES = 51;
constexpr LONG MSG_WINDOW = 46;
constexpr LONG LAYOUT_AGAIN = 99;  // ChangeLayout: apply the layout again, the preview untouched

// How long entry B and the shut-down wait for the system to let the screen
// notification go: 5 ticks a try, 10 seconds in all.
constexpr int kEndNotifyTries = 100;

bool Failed(LONG messageId) {
    ShowStartUpFailure(messageId);
    return false;
}

bool ScreenAndMenus() {
    if (!OpenMainScreen()) return false;
    SetActiveScreen();
    // A window reopened after resident mode put it away, or moved to another
    // screen, still holds the menus of its last opening.
    FreeMainMenuStrip();
    FreeContextMenus();
    if (!CreateMainMenuStrip()) return Failed(MSG_MENUS);
    if (!CreateContextMenus()) return Failed(MSG_CONTEXT_MENUS);
    UpdateEntireMenuStrip();
    SetSortByDirection();
    return true;
}

// Another copy's screen goes when that copy ends: the window then moves on.
ULONG ScreenNotifyFlags() {
    if (OnWB) return intuition::SNOTIFY_AFTER_OPENWB | intuition::SNOTIFY_BEFORE_CLOSEWB;
    if (!Prefs->OpenOnOwnScreen || MainScreenOfAnotherCopy()) return intuition::SNOTIFY_BEFORE_CLOSESCREEN;
    return 0;
}

bool ColumnSetsAndScreenNotify() {
    FreeColumnInfoAll();
    if (!CreateColumnInfoAll()) return Failed(MSG_COLUMN_INFO);
    WhichCI = DetailsCI;
    EndScreenNotification();
    if (ULONG flags = ScreenNotifyFlags()) {
        ScrNot = intuition::StartScreenNotifyTags(intuition::SNA_MsgPort, ScrNotPort, intuition::SNA_Notify, flags,
                                                  intuition::SNA_Priority, 0, utility::TAG_END);
        if (!ScrNot) return Failed(MSG_SCREEN_NOTIFY);
    }
    return true;
}

// Resident mode's first start opens no window until it is asked for one.
bool WindowlessResidentStart() { return Prefs->UseCommodity && FirstRun && !OpenWindowAtStart; }

bool TabsAndImages() {
    if (!SetUpTabs()) return false;  // it has said why
    if (LoadImages) {
        // A window put away in resident mode (Escape, the commodity's hide)
        // left its images loaded; loading anew over them would lose them.
        DisposeBitMapImages();
        if (!LoadBitMapImages()) return Failed(MSG_IMAGES);
        LoadImages = FALSE;
    }
    StartUpMark("images");
    return true;
}

bool OpenWindow() {
    if (!ActiveScreen) {
        if (!OpenMainScreen()) return false;
        SetActiveScreen();
    }
    if (!Iconified && !CreateMainLayout()) return Failed(MSG_GADGETS);
    if (!intuition::DoMethod(Objects[OID_WINDOW], intuition::WM_OPEN)) return Failed(MSG_WINDOW);
    MainWindow = Objects[OID_WINDOW];
    WindowClosed = FALSE;
    NoteWindowRebuilt();
    intuition::ScreenToFront(ActiveScreen);
    Vek_BlockWindow(MainWindow, 1);  // busy until the loop's next wait
    intuition::SetAttrs(MainWindow, intuition::WINDOW_MenuStrip, MenuStripObj, utility::TAG_END);
    UpdateAllSpeedBars();
    SetViewStyle(TRUE);
    CoupleFilmstripAndScroller();
    return true;
}

// The history pop-up with its check mark and the Back, Forward and History buttons.
void RestoreHistoryGadgets() {
    if (HistorySelected >= 0) SwitchHistory();
    else SetHistoryGadgetsState();
}

void AfterUniconify() {
    Iconified = FALSE;
    if (Changes) {
        ScanDrawer();
        DetailsPane2();
    }
    SetMenuState();
    SetToolbarState();
    RestoreHistoryGadgets();
    if (ClearPreviewWhenUniconfy) ClearPreviewPaneAfterUniconify();
    Vek_StartNotify();
}

void ShowTabs() {
    const bool choose = FirstRun || SecondRun;
    if (choose) SetFirstTab();
    UpdateAllLists();
    BuildNavigationList();
    if (OpenAppMenuTabs) OpenAppMenuMessageTabs();
    if (!choose && !PathSpecified && !ReopenTabs) return;
    // The start location (unless tabs were given or the Preferences window is
    // in charge), then the tabs given or remembered over it.
    OpenFirstTabs();
    if (PathSpecified) {
        PathSpecified = FALSE;
        SetMenuState();
        SetToolbarState();
    }
}

OpenBlockResult WindowSteps() {
    if (!OpenWindow()) return OpenBlockResult::Exit;
    StartUpMark("window");
    if (Iconified && !ScrNotChange) {
        AfterUniconify();
        return OpenBlockResult::ToLoop;
    }
    if (ScrNotChange) {
        ScrNotChange = FALSE;
        RestoreHistoryGadgets();
        SecondRun = TRUE;
    }
    ShowTabs();
    ChooserSelected = LAYOUT_AGAIN;
    ChangeLayout();
    StartUpMark("first drawer");
    if (Prefs->CheckForUpdates) CheckForUpdates();
    return OpenBlockResult::ToLoop;
}

}  // namespace

BOOL EndScreenNotification() {
    for (int attempt = 0; ScrNot && attempt < kEndNotifyTries; ++attempt) {
        if (intuition::EndScreenNotify(ScrNot)) {
            ScrNot = nullptr;
            return TRUE;
        }
        while (exec::Message* msg = ScrNotPort ? exec::GetMsg(ScrNotPort) : nullptr) exec::ReplyMsg(msg);
        dos::Delay(5);
    }
    return ScrNot == nullptr;
}

OpenBlockResult RunWindowOpenBlock(OpenBlockEntry entry) {
    switch (entry) {
        case OpenBlockEntry::ScreenAndMenus:
            if (!ScreenAndMenus()) return OpenBlockResult::Exit;
            [[fallthrough]];
        case OpenBlockEntry::ColumnSets:
            if (!ColumnSetsAndScreenNotify()) return OpenBlockResult::Exit;
            if (WindowlessResidentStart()) return OpenBlockResult::ToLoop;
            [[fallthrough]];
        case OpenBlockEntry::TabsAndImages:
            if (!TabsAndImages()) return OpenBlockResult::Exit;
            if (StartIconified) {
                Iconify();
                return OpenBlockResult::ToLoop;
            }
            [[fallthrough]];
        case OpenBlockEntry::Window: return WindowSteps();
    }
    return OpenBlockResult::Exit;
}
