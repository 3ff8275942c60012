// Showing a drawer: read, sort, build the rows; the reload of whatever the
// content pane shows; a drawer shown as a newly visited location.
#include <cstdio>
#include <cstring>
#include <string>

#include "browse/browse_services.h"
#include "fileops/fileops_services.h"
#include "listing/byte_units.h"
#include "listing/drawer_turns.h"
#include "listing/content_rows.h"
#include "listing/current_records.h"
#include "listing/drawer_reading.h"
#include "listing/kept_entries.h"
#include "listing/list_release.h"
#include "listing/lookup.h"
#include "listing/row_state.h"
#include "listing/sorting.h"
#include "platform/dos/errors.h"
#include "platform/dos/ftpmount.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/utility/strings.h"
#include "prefs/prefs_record.h"
#include "prefs/prefs_requesters.h"
#include "preview/preview_services.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/file_facts.h"
#include "support/notify.h"
#include "support/paths.h"
#include "support/rename_journal.h"
#include "support/requesters.h"
#include "support/strings.h"
#include "window/window_services.h"
#include "support/count_words.h"

UWORD DoReload = 0;
UWORD AtFTPMount = 0;
UWORD AtWHDLoadGamesRootDrawer = 0;
ULONG LBTop = 0;

namespace {

constexpr LONG MSG_CONTINUE = 32;
constexpr LONG MSG_ITEMS = 282;
constexpr LONG MSG_SELECTED = 285;
constexpr LONG MSG_BYTES = 277;
constexpr LONG MSG_UNKNOWN_DEVICE = 288;
constexpr LONG MSG_NO_DRAWER = 374;
constexpr LONG MSG_DOS_ERROR = 64;

bool Contains(CONST_STRPTR text, CONST_STRPTR part) {
    return Vek_Find(text, LONG(std::strlen(text)), part, 0) >= 0;
}

// Only with the WHDLoad support on; an empty root would match every drawer
// and have every ".slave" file load its icon and write a preview picture,
// so it stands for no drawer.
void SetAtWHDLoadGamesRootDrawer() {
    const char* root = Prefs->WHDLoadGamesRootDrawer;
    AtWHDLoadGamesRootDrawer = Prefs->EnableWHDLoadSupport && root[0] && Contains(CurrentPath, root) ? 1 : 0;
}

void EndWithSeparator(STRPTR path) {
    const size_t length = std::strlen(path);
    if (length && path[length - 1] != ':' && path[length - 1] != '/') BoundedAppend(path, "/", 1024);
}

bool SameName(CONST_STRPTR a, CONST_STRPTR b) { return utility::Stricmp(a, b) == 0; }

void ShowOtherDrawerTotals();

// A drawer, a device root the devices list knows, or one of the two
// assigns shown as such.
bool ShowsAsKnownLocation(CONST_STRPTR path) {
    return !Vek_IsDeviceRoot(path) || FindMasterDevicesNode(path) || SameName(path, "APPDIR:") ||
           SameName(path, "ENV:");
}

void SetLocationImage(CONST_STRPTR path) {
    if (!Vek_IsDeviceRoot(path)) {
        if (Contains(path, "FTPMount:"))
            SetFTPSitesImage();
        else
            SetContentImage(path);
    } else if (struct DevicesNode* d = FindMasterDevicesNode(path)) {
        SetDevicesImage(d->dn_Device, LONG(d->dn_DeviceKind));
    } else {
        SetAssignsImage();
    }
}

// The caller's naming of the drawer (which may set CurrentPath to the path
// as given), then the link it stands for; CurrentPath stays the path read.
void EnterDrawer(const std::function<void()>& enter, const std::string& link) {
    char read[VEK_PATH_SIZE];
    BoundedCopy(read, CurrentPath, sizeof read);
    if (enter) enter();
    if (!link.empty()) SetCurrentPath(link.c_str());
    BoundedCopy(CurrentPath, read, sizeof CurrentPath);
}

}  // namespace

void CheckLastCharPathOther(STRPTR path) {
    const size_t length = std::strlen(path);
    if (length && path[length - 1] == '/') path[length - 1] = '\0';
}

void CheckLastCharPath() { CheckLastCharPathOther(CurrentPath); }

BOOL ScanDrawer() { return ScanDrawerThen(nullptr); }

BOOL ScanDrawerThen(void (*shown)(), const std::function<void()>& enter) {
    CancelDrawerBuild();  // this read replaces one still running
    const UWORD shownAtFTPMount = AtFTPMount;
    const UWORD shownAtWHDLoadRoot = AtWHDLoadGamesRootDrawer;
    // A soft link to a drawer shows the drawer it points to; a broken one
    // gets the requester below.
    char linked[VEK_PATH_SIZE];
    BoundedCopy(linked, CurrentPath, sizeof linked);
    if (!Vek_FollowDrawerLink(linked)) linked[0] = '\0';
    else BoundedCopy(CurrentPath, linked, sizeof CurrentPath);
    SetAtWHDLoadGamesRootDrawer();
    EndWithSeparator(CurrentPath);
    const std::string link = linked;
    const auto entry = [enter, link] { EnterDrawer(enter, link); };
    dos::SetIoErr(0);
    if (!Vek_DrawerExists(CurrentPath)) {
        const LONG error = dos::IoErr();
        entry();
        if (!TellDrawerUnreadable(error))
            ProgramRequest(Vek_LocaleString(MSG_NO_DRAWER), Vek_LocaleString(MSG_CONTINUE));
        return FALSE;
    }
    RecoverRenameJournals(CurrentPath);  // names a killed copy left half-way
    AtFTPMount = Contains(CurrentPath, "FTPMount:") ? 1 : 0;
    Vek_BlockWindow(Objects[OID_WINDOW], 1);
    SetPreviewPaneNone();
    // Watched before it is read: a change made while it is read, or before
    // the watch would have started, is signalled and read again, not lost.
    // A large drawer's watch is set meanwhile on a thread; the read waits for it.
    if (Prefs->MonitorDrawer) Vek_ChangeNotify(CurrentPath, TRUE);
    DrawerReadError = 0;
    const BOOL inTurns = BuildDrawerThen(shown, entry);
    if (inTurns) {
        // Commands act on the drawer whose rows show until the new ones do.
        BoundedCopy(CurrentPath, ShownLocation(), sizeof CurrentPath);
        AtFTPMount = shownAtFTPMount;
        AtWHDLoadGamesRootDrawer = shownAtWHDLoadRoot;
    }
    Vek_BlockWindow(Objects[OID_WINDOW], 0);
    // A build in turns tells it when its rows show.
    if (!inTurns) TellDrawerReadError();
    return TRUE;
}

void TellDrawerReadError() {
    // Shown as read (empty), and told, so that no one takes it for empty.
    if (DrawerReadError) TellDrawerUnreadable(DrawerReadError);
    DrawerReadError = 0;
}

BOOL TellDrawerUnreadable(LONG error) {
    switch (error) {
    case 0:
    case dos::ERROR_OBJECT_NOT_FOUND:
    case dos::ERROR_DIR_NOT_FOUND:
    case dos::ERROR_OBJECT_WRONG_TYPE: return FALSE;
    default:
        // A network drawer names its site and gives the server's own answer.
        if (const std::string why = dos::FTPMountFailureText(CurrentPath); !why.empty())
            ProgramRequest(why.c_str(), Vek_LocaleString(MSG_CONTINUE));
        else
            ProgramIOError(error, Vek_LocaleString(MSG_DOS_ERROR), Vek_LocaleString(MSG_CONTINUE));
        return TRUE;
    }
}

BOOL ScanDrawerOther() {
    CheckLastCharPath();
    if (!ShowsAsKnownLocation(CurrentPath)) {
        SetCurrentPath(CurrentPath);
        ProgramRequest(Vek_LocaleString(MSG_UNKNOWN_DEVICE), Vek_LocaleString(MSG_CONTINUE));
        return FALSE;
    }
    SetPreviewPaneNone();
    const std::string path = CurrentPath;
    const auto enter = [path] {
        SetCurrentPath(path.c_str());
        SetLocationImage(path.c_str());
        SetFuelGaugeImage(-1);
    };
    // Shown as before when it cannot be read.
    if (!ScanDrawerThen(ShowOtherDrawerTotals, enter)) ShowOtherDrawerTotals();
    return TRUE;
}

namespace {

void ShowOtherDrawerTotals() {
    char count[VEK_NUMBER_BUFFER_SIZE];
    Vek_LocalizeNumber(count, TotalNodes);
    for (char* b : {Details1Buffer, Details2Buffer, Details3Buffer, Details4Buffer, Details5Buffer, Details6Buffer,
                    Details9Buffer})
        b[0] = '\0';
    FormatCount(Details7Buffer, sizeof Details7Buffer, TotalNodes, MSG_ITEMS);
    BoundedCopy(Details8Buffer, TotalBytesBuffer, sizeof Details8Buffer);
    SetDetailsGadBufferAll();
    std::snprintf(StatusBarBuffer1, sizeof StatusBarBuffer1, "0/%s %s | 0 %s / %s", count,
                  Vek_LocaleString(MSG_SELECTED), Vek_LocaleString(MSG_BYTES), TotalBytesBuffer);
    StatusBarBuffer2[0] = '\0';
    SetStatusBar(StatusBarBuffer1, StatusBarBuffer2);

    CheckLastCharPath();
    char drawer[VEK_PATH_SIZE];
    char file[VEK_NAME_SIZE];
    Vek_SplitFilename(CurrentPath, drawer, file);
    AddHistoryNode(file[0] ? file : drawer, CurrentPath, LBL_CONTENT);
    SetMenuState();
    SetToolbarState();
}

}  // namespace
