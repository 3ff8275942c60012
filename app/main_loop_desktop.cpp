// The commodity, the AppMenu item and application.library as the main loop
// serves them. Each message is answered; one the copy has no use for is
// only answered.
#include "app/main_loop_desktop.h"

#include "app/app_services.h"
#include "app/arguments.h"
#include "app/main_loop.h"
#include "app/window_dispatch.h"
#include "browse/browse_services.h"
#include "browse/tabs.h"
#include "platform/application/application.h"
#include "platform/commodities/commodities.h"
#include "platform/dos/locks.h"
#include "platform/exec/exec.h"
#include "platform/intuition/windowclass.h"
#include "platform/workbench/appmessage.h"
#include "prefs/prefs_dictionary.h"
#include "prefs/prefs_record.h"
#include "prefswindow/prefs_window_services.h"
#include "support/bounded_copy.h"
#include "window/open_main_window.h"
#include "window/window_services.h"

namespace {

constexpr LONG HOTKEY_ID = 1;

void BringWindowToFront() {
    intuition::ScreenToFront(ActiveScreen);
    if (intuition::Window* window = OpenMainWindow()) {
        intuition::WindowToFront(window);
        intuition::ActivateWindow(window);
    }
}

// The window closed: uniconifying for an iconified copy, otherwise the
// window rebuilt at the entry.
void ReopenWindow(OpenBlockEntry entry) {
    if (Iconified) {
        Uniconifying();
        return;
    }
    LoadImages = TRUE;
    SecondRun = TRUE;
    RequestOpenBlock(entry);
}

void CommodityEvent(ULONG type, LONG id) {
    if (type == commodities::CXM_IEVENT) {
        if (id != HOTKEY_ID) return;
        if (WindowClosed) {
            ReopenWindow(OpenBlockEntry::ScreenAndMenus);
        } else {
            BringWindowToFront();
            OpenNewTab(FALSE);
        }
        return;
    }
    if (type != commodities::CXM_COMMAND) return;
    switch (id) {
        case commodities::CXCMD_DISABLE: commodities::ActivateCxObj(broker, FALSE); break;
        case commodities::CXCMD_ENABLE: commodities::ActivateCxObj(broker, TRUE); break;
        case commodities::CXCMD_APPEAR:
            if (WindowClosed) ReopenWindow(OpenBlockEntry::ScreenAndMenus);
            else if (Prefs->OpenOnOwnScreen) BringWindowToFront();
            break;
        case commodities::CXCMD_DISAPPEAR:
            if (WindowClosed) break;
            if (Prefs->OpenOnOwnScreen) intuition::ScreenToBack(ActiveScreen);
            else CloseMainWindow();
            break;
        case commodities::CXCMD_KILL: done = TRUE; break;
        default: break;
    }
}

// The path of an icon's lock, or "" when it has none.
void IconPath(const workbench::WBArg& icon, char* path, LONG size) {
    path[0] = '\0';
    if (!icon.wa_Lock || !dos::NameFromLock(icon.wa_Lock, path, size)) path[0] = '\0';
}

// Each icon of the message opens in a new tab of its own.
void OpenIconsAsTabs(const workbench::AppMessage* msg) {
    Changes = FALSE;
    BeforeSwitchTabs(FALSE);
    TabClosed = TRUE;
    for (LONG i = 0; i < msg->am_NumArgs; ++i) {
        char path[1024], name[128];
        IconPath(msg->am_ArgList[i], path, sizeof path);
        if (!path[0]) continue;
        BoundedCopy(name, TabLabelOfPath(path), sizeof name);
        Changes = TRUE;
        OpenNewTab(TRUE);
        TabClosed = FALSE;
        PopulateContent2(name, path);
    }
    SetMenuState();
    SetToolbarState();
}

void AppMenuItemPicked(workbench::AppMessage* msg) {
    if (WindowClosed && !Iconified) {
        // Answered by the open block once the icons are tabs.
        AppMenuMsg = msg;
        OpenAppMenuTabs = TRUE;
        ReopenWindow(OpenBlockEntry::ColumnSets);
        return;
    }
    if (WindowClosed) {
        exec::ReplyMsg(&msg->am_Message);
        if (!Prefs->UseCommodity) ShutDownAppMenuItem();
        Uniconifying();
        return;
    }
    BringWindowToFront();
    if (msg->am_NumArgs == 0) OpenNewTab(FALSE);
    else OpenIconsAsTabs(msg);
    exec::ReplyMsg(&msg->am_Message);
}

void OpenPreferences() {
    Preferences(0);
    AfterPreferencesWindow();
}

void ReloadPreferences() {
    PrePreferencesReloadPrefs();
    ReloadPrefs = TRUE;
    LoadPrefs();
    AfterPreferencesWindow();
}

// Acts on one application message; answers it first wherever the action may
// open a window or take long.
void ApplicationMessage(application::ApplicationMsg* msg) {
    bool answered = false;
    auto answer = [&] {
        if (!answered) exec::ReplyMsg(&msg->msg);
        answered = true;
    };
    const bool open = !WindowClosed;
    switch (msg->type) {
        case application::APPLIBMT_Quit:
        case application::APPLIBMT_ForceQuit: done = TRUE; break;
        case application::APPLIBMT_Hide:
            if (!Prefs->OpenOnOwnScreen) Iconify();
            else if (open) intuition::ScreenToBack(ActiveScreen);
            break;
        case application::APPLIBMT_Unhide:
            if (Iconified) {
                answer();
                Uniconifying();
            }
            break;
        case application::APPLIBMT_ToFront:
            if (open) {
                BringWindowToFront();
            } else if (Prefs->UseCommodity) {
                answer();
                ReopenWindow(OpenBlockEntry::ColumnSets);
            }
            break;
        case application::APPLIBMT_OpenPrefs:
            if (open) {
                answer();
                OpenPreferences();
            }
            break;
        case application::APPLIBMT_ReloadPrefs:
            if (open) {
                answer();
                ReloadPreferences();
            }
            break;
        case application::APPLIBMT_NewBlankDoc:
            if (open) OpenNewTab(FALSE);
            break;
        case application::APPLIBMT_OpenDoc:
            if (open) {
                auto* doc = reinterpret_cast<application::ApplicationOpenPrintDocMsg*>(msg);
                BoundedCopy(CurrentPath, doc->fileName ? doc->fileName : "", sizeof CurrentPath);
                answer();
                GoToCurrentPath();
            }
            break;
        default: break;
    }
    answer();
}

}  // namespace

void ServeCommodityPort() {
    if (!CxPort) return;
    while (exec::Message* msg = exec::GetMsg(CxPort)) {
        auto* cx = reinterpret_cast<commodities::CxMsg*>(msg);
        const ULONG type = commodities::CxMsgType(cx);
        const LONG id = commodities::CxMsgID(cx);
        exec::ReplyMsg(msg);
        CommodityEvent(type, id);
    }
}

void ServeAppMenuPort() {
    // A pick that brings an iconified copy back may take the item's port away.
    for (exec::Message* msg; AppMenuPort && (msg = exec::GetMsg(AppMenuPort));) {
        auto* app = reinterpret_cast<workbench::AppMessage*>(msg);
        if (app->am_ID != 0) {
            exec::ReplyMsg(msg);
            continue;
        }
        AppMenuItemPicked(app);
        // A rebuild is due: later messages wait for the next pass.
        if (OpenAppMenuTabs) break;
    }
}

void ServeApplicationPort() {
    if (!AppLibPort) return;
    while (exec::Message* msg = exec::GetMsg(AppLibPort)) {
        ApplicationMessage(reinterpret_cast<application::ApplicationMsg*>(msg));
    }
}

void OpenAppMenuMessageTabs() {
    OpenAppMenuTabs = FALSE;
    auto* msg = static_cast<workbench::AppMessage*>(AppMenuMsg);
    AppMenuMsg = nullptr;
    if (!msg) return;
    if (msg->am_NumArgs > 0) OpenIconsAsTabs(msg);
    exec::ReplyMsg(&msg->am_Message);
}
