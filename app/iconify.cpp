// Iconify and uniconify with their three presences: the AppIcon, the
// Tools-menu item and the dock icon.
#include "app/iconify.h"

#include <cstring>

#include "app/app_registration.h"
#include "app/app_services.h"
#include "app/arguments.h"
#include "app/copy_identity.h"
#include "app/copy_messages.h"
#include "app/main_loop.h"
#include "app/screens.h"
#include "app/setup.h"
#include "browse/browse_services.h"
#include "listing/current_records.h"
#include "listing/drawer_reading.h"
#include "platform/dos/dates.h"
#include "platform/dos/paths.h"
#include "platform/intuition/windowclass.h"
#include "prefs/prefs_record.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/images.h"
#include "support/notify.h"
#include "support/requesters.h"
#include "window/window_services.h"

// Takes the program off the screen and brings it back. Iconify closes the window, releases the
// screen and adds the presences the preferences ask for. Uniconify removes the AppIcon and renews
// the dock registration, but leaves the Tools-menu item to its own shutdown function. AppIconMsg
// empties the AppIcon's port and either uniconifies or hands a drop to the paste code. The globals
// below record what exists at the moment; a null pointer among them means there is nothing to
// remove.
BOOL Iconified = FALSE;
workbench::AppIcon* AppIcon = nullptr;
icon::DiskObject* DOIcon = nullptr;
BOOL AcceptDD = FALSE;
char AppIconDestDevRoot[128] = "";
char AppIconSourcePath[1024] = "";
char AppIconSrcDevRoot[128] = "";
exec::MsgPort* AppMenuPort = nullptr;
ULONG AppMenuSignal = 0;
workbench::AppMenuItem* AppMenuItem = nullptr;

namespace {

// The value is passed to the failure requester as the argument of its text, so each presence must
// keep its number.
enum Presence : ULONG { PRESENCE_APPICON = 1, PRESENCE_APPMENU = 2, PRESENCE_DOCK = 3 };

void ReportPresenceFailure(ULONG presence) {
    Vek_EasyRequest(nullptr, nullptr, RequesterTitle, REQ_IMAGE_ERROR, 0, Vek_LocaleString(MSG_COULD_NOT_ICONIFY),
                    Vek_LocaleString(MSG_CONTINUE), static_cast<unsigned long>(presence));
}

void AnswerAll(exec::MsgPort* port) {
    if (!port) return;
    while (exec::Message* message = exec::GetMsg(port)) exec::ReplyMsg(message);
}

void SetHidden(BOOL hidden) {
    if (appID) application::SetApplicationAttrs(appID, {{application::APPATTR_Hidden, static_cast<IPTR>(hidden)}});
}

// The label of the AppIcon: the shown drawer's last part (a volume root
// whole) when it stands for a drawer, else the copy's name.
void ChooseLabel(char* label, size_t size) {
    // Only a content listing whose path holds a colon can take drops. AppIconMsg reads the flag
    // later, so it describes the drawer shown when the icon was made.
    AcceptDD = LBLocation == LBL_CONTENT && std::strchr(CurrentPath, ':');
    if (!AcceptDD) {
        BoundedCopy(label, AppIconName, size);
        return;
    }
    CheckLastCharPath();
    const size_t n = std::strlen(CurrentPath);
    // FilePart finds nothing after a final colon, so a root is used whole: "Work:" stays "Work:",
    // while "Work:Pictures/Holiday" becomes "Holiday".
    BoundedCopy(label, n && CurrentPath[n - 1] == ':' ? CurrentPath : dos::FilePart(CurrentPath), size);
}

}  // namespace

BOOL Iconify_AppIcon() {
    DOIcon = Vek_GetProgramIcon(ProgramName, ProgramDir);
    if (!DOIcon) DOIcon = icon::GetDefDiskObject(icon::WBTOOL);
    if (!DOIcon) return FALSE;
    DOIcon->do_Type = 0;
    // -2 means no position was given, and the preferences decide; without preferences it is -1. So
    // Icon_X 40 gives 40, and -2 with a preference of 100 gives 100. The same holds for Y.
    DOIcon->do_CurrentX = Icon_X != -2 ? Icon_X : (Prefs ? Prefs->Icon_X : -1);
    DOIcon->do_CurrentY = Icon_Y != -2 ? Icon_Y : (Prefs ? Prefs->Icon_Y : -1);
    char label[1024];
    ChooseLabel(label, sizeof label);
    AppIcon = workbench::AddAppIcon(0, 0, label, AppIconPort, ZERO, DOIcon);
    return AppIcon != nullptr;
}

BOOL SetUpAppMenuItem() {
    if (!AppMenuPort) AppMenuPort = exec::CreateMsgPort();
    if (!AppMenuPort) return FALSE;
    AppMenuSignal = 1UL << AppMenuPort->mp_SigBit;
    if (!AppMenuItem) AppMenuItem = workbench::AddAppMenuItem(0, 0, "Orvane", AppMenuPort);
    return AppMenuItem != nullptr;
}

// The item goes first so that no new pick can arrive, then waiting messages are answered, and only
// then is the port deleted. A message still queued at that point would never be replied to.
void ShutDownAppMenuItem() {
    if (AppMenuItem) workbench::RemoveAppMenuItem(AppMenuItem);
    AppMenuItem = nullptr;
    if (AppMenuPort) {
        AnswerAll(AppMenuPort);
        exec::DeleteMsgPort(AppMenuPort);
    }
    AppMenuPort = nullptr;
    AppMenuSignal = 0;
}

BOOL Iconify_AppMenu() {
    if (AppMenuSignal) return TRUE;  // resident mode's item serves
    if (SetUpAppMenuItem()) return TRUE;
    Vek_EasyRequest(nullptr, nullptr, RequesterTitle, REQ_IMAGE_ERROR, 0, "%s", Vek_LocaleString(MSG_TERMINATE),
                    Vek_LocaleString(MSG_APPMENU_FAILED));
    return FALSE;
}

BOOL Iconify_AmiDockDocky() {
    // Uniconify goes by this flag, not by the preference, when it decides whether to register
    // again.
    IconifiedAppDocky = TRUE;
    if (Prefs && Prefs->ShowInAmiDock) return TRUE;  // the dock icon is there already
    return ReRegisterApp();
}

void Iconify() {
    // A second hide would add presences that no uniconify takes away.
    if (Iconified || (Prefs && Prefs->OpenOnOwnScreen)) return;
    Iconified = TRUE;
    Vek_StopNotify();
    if (MainWindow) {
        intuition::DoMethod(MainWindow, intuition::WM_CLOSE);
        WindowClosed = TRUE;
        MainWindow = nullptr;
    }
    // The window must be closed before its screen is let go.
    ReleaseActiveScreen();
    if (Prefs && Prefs->IconifyAppIcon && !Iconify_AppIcon()) ReportPresenceFailure(PRESENCE_APPICON);
    if (Prefs && Prefs->IconifyAppMenu && !Iconify_AppMenu()) ReportPresenceFailure(PRESENCE_APPMENU);
    if (Prefs && Prefs->IconifyAppDocky && !Iconify_AmiDockDocky()) ReportPresenceFailure(PRESENCE_DOCK);
    SetHidden(TRUE);
}

void Uniconify() {
    if (!Iconified) return;
    if (!Prefs || Prefs->IconifyAppIcon) {
        // Workbench uses the disk object while the AppIcon exists, so the icon is removed first,
        // its pending messages are answered next, and DOIcon is freed last.
        if (AppIcon) workbench::RemoveAppIcon(AppIcon);
        AppIcon = nullptr;
        AnswerAll(AppIconPort);
        if (DOIcon) icon::FreeDiskObject(DOIcon);
        DOIcon = nullptr;
    }
    // The Tools-menu item goes with the loop's handling of its pick.
    if (IconifiedAppDocky) {
        HoldApplicationMessages();
        UnregisterApp();
        // Five ticks, a tenth of a second, between leaving and registering anew.
        dos::Delay(5);
        IconifiedAppDocky = FALSE;
        RegisterApp();
    }
    SetHidden(FALSE);
}

BOOL AppIconMsg() {
    BOOL reopen = FALSE;
    while (exec::Message* message = exec::GetMsg(AppIconPort)) {
        auto* appMessage = reinterpret_cast<workbench::AppMessage*>(message);
        if (appMessage->am_Type != workbench::AMTYPE_APPICON) {
            exec::ReplyMsg(message);
        } else if (!appMessage->am_NumArgs || appMessage->am_Class != workbench::AMCLASSICON_Open) {
            // Replied to before Uniconify, which answers only messages still queued on the port
            // and would miss this one.
            exec::ReplyMsg(message);
            Uniconify();
            reopen = TRUE;
        } else {
            if (AcceptDD)
                PasteDroppedIcons(appMessage);
            else
                ShowCopyMessage(REQ_IMAGE_INFO, Vek_LocaleString(MSG_CANNOT_COPY_HERE));
            // The dropped icons' locks and names belong to the message, so it is answered only
            // after the paste has used them.
            exec::ReplyMsg(message);
        }
    }
    return reopen;
}
