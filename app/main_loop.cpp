// The main loop: one wait on every signal source of the copy, then each
// source whose signal came, in a fixed order. A source that asks for the
// window to be rebuilt ends the pass; the loop then runs the open block.
#include "app/main_loop.h"

#include "app/app_services.h"
#include "app/arexx_build_hold.h"
#include "app/arexx_deferred.h"
#include "app/arguments.h"
#include "app/copies.h"
#include "app/main_loop_desktop.h"
#include "app/main_loop_parts.h"
#include "app/ringhio_image.h"
#include "app/screen_left_watch.h"
#include "app/setup.h"
#include "app/window_dispatch.h"
#include "app/window_open_block.h"
#include "browse/browse_services.h"
#include "browse/tabs.h"
#include "fileops/progress_close.h"
#include "listing/content_fill.h"
#include "listing/current_records.h"
#include "listing/drawer_reading.h"
#include "listing/drawer_turns.h"
#include "listing/lazy_thumbnails.h"
#include "listing/records.h"
#include "listing/row_state.h"
#include "platform/datatypes/dtobject.h"
#include "platform/exec/exec.h"
#include "platform/gadgets/arexx.h"
#include "platform/intuition/qtbridge.h"
#include "platform/intuition/windowclass.h"
#include "prefs/prefs_dictionary.h"
#include "prefs/prefs_file.h"
#include "prefs/prefs_record.h"
#include "prefswindow/prefs_window_services.h"
#include "preview/preview_services.h"
#include "support/catalog.h"
#include "support/notify.h"
#include "support/requesters.h"
#include "support/timer.h"
#include "window/open_main_window.h"
#include "window/window_services.h"

namespace {

constexpr LONG MSG_DRAWER_RELOADED = 769;
constexpr LONG MSG_VERIFY_QUIT = 40;
constexpr LONG MSG_VERIFY_QUIT_BUTTONS = 41;
constexpr ULONG REQIMAGE_QUESTION = 2;
constexpr UWORD RAWKEY_BACKSPACE = 0x41;  // the parent drawer
constexpr LONG ANIM_FRAME_MICROS = 100000;

ULONG PortSignal(const exec::MsgPort* port) { return port ? 1u << port->mp_SigBit : 0; }
ULONG SignalOf(LONG signalNumber) { return signalNumber >= 0 ? 1u << signalNumber : 0; }

ULONG WaitMask() {
    return ARexxSignal | SignalsMask | CxSignal | AppMenuSignal | SignalOf(Vek_NotifySignal) |
           PortSignal(ScrNotPort) | PortSignal(AppIconPort) | PortSignal(AppLibPort) | PortSignal(UserPort) |
           PortSignal(Vek_TimerMP) | SignalOf(PreviewSoundSignal) | SignalOf(ContentFillSignal) |
           PortSignal(LeftScreenWatchPort) | ProgressCloseSignal();
}

void LoopEntry() {
    if (!StartIconified) FirstRun = FALSE;
    if (AtPreferences) {
        // The other copies read the file only once it holds what this copy saved.
        if (SaveAfterRebuild && SavePrefs(TRUE)) ReloadPrefsAllWindows();
        SaveAfterRebuild = FALSE;
        AtPreferences = FALSE;
    }
    Vek_BlockWindow(MainWindow, -1);
    IPTR mask = 0;
    if (MainWindow) intuition::GetAttr(intuition::WINDOW_SigMask, MainWindow, &mask);
    SignalsMask = static_cast<ULONG>(mask);
}

bool RebuildAsked() { return OpenBlockAsked(); }

void ShowChangedDrawer() {
    // Other tabs on this drawer hold the rows of before.
    SetRescanAllTabsByPath(CurrentPath, TabsNode ? TabsNode->TabID : 0);
    ShowTextsOfReadDrawer();
    RinghioMessage("Orvane", Vek_LocaleString(MSG_DRAWER_RELOADED), "FRONT", RinghioImageBuffer, nullptr);
}

void DrawerChanged() {
    if (Changes) {
        Changes = FALSE;  // the program's own change
        return;
    }
    if (LBLocation != LBL_CONTENT) return;
    if (DrawerBuildTakesChange()) return;  // the drawer is read again once shown
    // A large drawer changed from outside again and again is read in turns,
    // as its opening is: read at once, the window would answer only between reads.
    DrawerOpensInTurns opens(FALSE);
    if (!ScanDrawerThen(ShowChangedDrawer)) ShowChangedDrawer();
}

void RunDeferredCommand(LONG id) {
    switch (id) {
        case DEFERRED_ACTIVATE:
            if (Iconified) Uniconifying();
            else if (WindowClosed) RequestOpenBlock(OpenBlockEntry::ScreenAndMenus);
            break;
        case DEFERRED_ICONIFY: Iconify(); break;
        case DEFERRED_UNICONIFY:
            if (Iconified) Uniconifying();
            break;
        case DEFERRED_PARENT:
            if (WindowClosed) break;
            Qualifier = 0;
            Code = RAWKEY_BACKSPACE;
            HandleRawKeys();
            break;
        case DEFERRED_CHANGEPATH:
            if (!WindowClosed) GoToCurrentPath();
            break;
        case DEFERRED_JUMPTOSCREEN: ScreenJumpByName(); break;
        case DEFERRED_PREFERENCES:
            if (WindowClosed) break;
            Preferences(0);
            AfterPreferencesWindow();
            break;
        case DEFERRED_LOADPREFS:
            PrePreferencesReloadPrefs();
            ReloadPrefs = TRUE;
            // The file the copy that asked has saved, which may be another one than this copy's.
            LoadWhichPrefs();
            LoadPrefs();
            AfterPreferencesWindow();
            break;
        default: break;
    }
}

// Each waiting command once, in arrival order; those after a rebuild wait
// for the rebuilt window.
void RunDeferredCommands() {
    while (!RebuildAsked() && !ShutDownAsked()) {
        LONG id = TakeDeferredARexxCommand();
        if (id == NoDeferredARexxCommand) return;
        RunDeferredCommand(id);
    }
}

// While a drawer a script went to is built, that script's commands wait
// (the host holds them) and see the new list whole; other scripts are
// answered meanwhile.
void ServeARexx() {
    ReleaseScriptAfterBuild();
    if (ARexxBuildHoldsPort()) return;
    DrawerOpensInTurns opens(TRUE);
    if (ARexxObj) intuition::DoMethod(ARexxObj, gadgets::AM_HANDLEEVENT);
    RunDeferredCommands();
    HoldScriptOfLeftWork();
}

void ServeTimer() {
    if (AnimPlaying) {
        PreviewAnimRender();
        Vek_WaitTime({{WT_Asynch, TRUE}, {WT_Micros, ANIM_FRAME_MICROS}});
    }
    if (SoundPlaying) {
        PreviewSoundTime();
        Vek_WaitTime({{WT_Asynch, TRUE}, {WT_Seconds, 1}});
    }
}

void SoundEnded() {
    if (!SoundLoop) {
        PreviewSoundFree();
        return;
    }
    SoundElapsedSeconds = 0;
    SoundPercent = 0;
    PreviewSoundShowTime();
    datatypes::DoDTMethod(SoundObject, nullptr, nullptr, datatypes::DTM_TRIGGER, nullptr, datatypes::STM_PLAY);
}

void ServeWindow() {
    DrawerOpensInTurns opens(FALSE);
    UWORD code = 0;
    while (MainWindow) {
        const ULONG result = static_cast<ULONG>(intuition::DoMethod(MainWindow, intuition::WM_HANDLEINPUT, &code));
        if (result == intuition::WMHI_LASTMSG) return;
        Code = code;
        DispatchWindowResult(result);
        if (RebuildAsked() || ShutDownAsked()) return;
    }
}

bool Has(ULONG signal) { return signal && (Signals & signal); }

// The sources in their fixed order; a rebuild asked for ends the pass.
void ServeSources() {
    ServeLeftScreenWatch();  // every pass: an early return must not lose its reply
    ServeProgressClose();
    // UserPort: icons dropped on the window reach the window's own hook.
    if (Has(PortSignal(ScrNotPort))) ServeScreenMessages();
    if (RebuildAsked()) return;
    if (Has(SignalOf(Vek_NotifySignal))) DrawerChanged();
    ServeARexx();  // also the commands left waiting behind a rebuild
    if (RebuildAsked() || ShutDownAsked()) return;
    if (Has(CxSignal)) ServeCommodityPort();
    if (RebuildAsked()) return;
    if (Has(PortSignal(AppIconPort)) && AppIconMsg()) {
        WindowBackAfterUniconify();
        return;
    }
    if (Has(AppMenuSignal)) ServeAppMenuPort();
    if (RebuildAsked()) return;
    if (Has(PortSignal(AppLibPort))) ServeApplicationPort();
    if (RebuildAsked() || ShutDownAsked()) return;
    if (Has(PortSignal(Vek_TimerMP))) ServeTimer();
    if (Has(SignalOf(PreviewSoundSignal))) SoundEnded();
    if (Has(SignalsMask)) ServeWindow();
    if (RebuildAsked() || ShutDownAsked()) return;
    // After the input: a turn of the fill never keeps a key or click waiting.
    if (Has(SignalOf(ContentFillSignal))) ApplyContentFill();
    // Rows that came into view by any input of this pass get their pictures.
    MakeShownThumbnails();
}

}  // namespace

BOOL QuitConfirmed() {
    if (WindowClosed || !Prefs || !Prefs->VerifyQuit) return TRUE;
    const LONG answer = Vek_EasyRequest(MainWindow, OpenMainWindow(), RequesterTitle, REQIMAGE_QUESTION, 0, "%s",
                                        Vek_LocaleString(MSG_VERIFY_QUIT_BUTTONS), Vek_LocaleString(MSG_VERIFY_QUIT));
    if (answer == 1) return TRUE;
    done = FALSE;
    if (answer == 2) {
        TabClosed = FALSE;
        Iconify();
    }
    return FALSE;
}

void ServeSignalSources(ULONG signals) {
    Signals = signals;
    ServeSources();
}

BOOL MainLoopPass(ULONG signals) {
    // A drawer's rows adopted in the last pass, and then its texts in a
    // turn of their own: neither holds the window long.
    ShowAdoptedDrawer();
    ServeSignalSources(signals);
    if (ShutDownAsked()) return FALSE;
    // A drawer being built goes with the window; what waited on the port
    // for it runs once its texts show, in the next pass.
    if (WindowClosed || Iconified) CancelDrawerBuild();
    else RunDrawerBuildTurn();
    ReleaseScriptAfterBuild();  // signals the port, so that no wait keeps its commands
    if (TakeChangeAfterBuild()) DrawerChanged();
    OpenBlockEntry entry;
    if (!TakeOpenBlockRequest(&entry)) return TRUE;
    CancelDrawerBuild();  // its lists may go with the window
    CloseFinishedProgressWindow();  // before the screen and windows it may lie on go
    if (RunWindowOpenBlock(entry) == OpenBlockResult::Exit) return FALSE;
    LoopEntry();
    return TRUE;
}

namespace {

void RunUntilQuit() {
    for (;;) {
        if (ShutDownAsked()) return;
        if (done) {
            if (QuitConfirmed()) return;
            LoopEntry();
            continue;
        }
        // Commands left behind a rebuild run without waiting for a new
        // signal; a drawer being built takes a turn after each look at them.
        ULONG signals = 0;
        if (DrawerBuildRunning()) {
            intuition::ProcessPendingGuiEvents();  // the input Wait would have read, without waiting
            signals = exec::SetSignal(0, WaitMask()) & WaitMask();
        } else if (!DeferredARexxCommandsWaiting()) signals = exec::Wait(WaitMask());
        if (!MainLoopPass(signals)) return;
    }
}

}  // namespace

void MainLoop() {
    SetDeferredWorkRunner(&RunDeferredCommands);
    LoopEntry();
    RunUntilQuit();
    EndDrawerBuilds();
    CloseFinishedProgressWindow();
}
