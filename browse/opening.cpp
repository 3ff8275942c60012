/*
 * Turns a chosen entry into something running or shown. HandleDoubleClick sends ordinary files to
 * WBRun and lists archives, while HandleDoubleClickArchive first unpacks one member into a drawer
 * in T: and then runs that copy. External commands are built as text with quoted arguments and run
 * through Vek_SystemTags, where 0 counts as success. GoMenu changes the shared CurrentPath and
 * rescans, and the archive branch with a new tab also rewrites the shared history state.
 */
#include "browse/opening.h"

#include <strings.h>

#include <cstring>
#include <string>

#include "app/app_services.h"
#include "browse/browse_services.h"
#include "browse/history.h"
#include "fileops/fileops_services.h"
#include "browse/tabs.h"
#include "browse/window_gadgets.h"
#include "listing/drawer_reading.h"
#include "listing/global_lists.h"
#include "listing/lists_setup.h"
#include "listing/records.h"
#include "online/online_services.h"
#include "platform/dos/cmdline.h"
#include "platform/dos/locks.h"
#include "platform/dos/objects.h"
#include "platform/dos/paths.h"
#include "platform/dos/patterns.h"
#include "platform/workbench/control.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/command_runner.h"
#include "support/requesters.h"
#include "support/strings.h"
#include "window/window_services.h"

UWORD OpenArchiveInNewTab = FALSE;

namespace {

constexpr LONG MSG_CONTINUE = 32, MSG_CANNOT_READ_ARCHIVE = 531, MSG_CANNOT_OPEN_WB_WINDOW = 650;

void ShowError(LONG messageId) {
    Vek_EasyRequest(Objects[OID_WINDOW], nullptr, RequesterTitle, 3, 0, "%s", Vek_LocaleString(MSG_CONTINUE),
                    Vek_LocaleString(messageId));
}

// The callers hand paths in double quotes; the command lines quote each
// word themselves, so no name can become a second word. Only the outer pair
// goes: a quote inside a file name belongs to the name.
std::string Unquoted(CONST_STRPTR text) {
    std::string path = text;
    // The length test keeps a lone quote character as it is, since it would otherwise count as
    // both the opening and the closing one.
    if (path.size() >= 2 && path.front() == '"' && path.back() == '"') return path.substr(1, path.size() - 2);
    return path;
}

// An archive member is written into this copy's own drawer in T:; a name
// that could lead elsewhere is refused.
bool SafeMemberName(const std::string& name) {
    return !name.empty() && name.find(':') == std::string::npos && name.find('/') == std::string::npos &&
           name != "." && name != "..";
}

// Checks the path component by component: "docs/../x" is refused at its second part, while
// "docs/a..b" passes because ".." must be the whole component. A colon is refused anywhere, as it
// would name a device or assign.
bool SafeMemberPath(const std::string& path) {
    if (path.find(':') != std::string::npos) return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (path.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

// With PortNumber 3 this gives "T:OV3_Members".
std::string MemberDrawer() { return "T:OV" + std::to_string(PortNumber) + "_Members"; }

bool MakeDrawer(CONST_STRPTR path) {
    if (BPTR lock = dos::Lock(path, dos::SHARED_LOCK)) {
        dos::UnLock(lock);
        return true;
    }
    // CreateDir hands back a lock on the new drawer, which has to be released or the drawer stays
    // in use.
    BPTR made = dos::CreateDir(path);
    if (!made) return false;
    dos::UnLock(made);
    return true;
}

}  // namespace

// TRUE for an ordinary file means that the command was issued; its result is not looked at. FALSE
// means that the archive could not be listed.
BOOL HandleDoubleClick(STRPTR quotedPath, BOOL archiveInNewTab) {
    std::string path = Unquoted(quotedPath);
    if (!CheckIfKnownArchive(path.c_str())) {
        std::string command = "WBRun " + dos::QuoteArgument(path);
        Vek_SystemTags(command.c_str(), FALSE);
        return TRUE;
    }
    if (archiveInNewTab) {
        // The tab has to exist before the archive is listed, so that the listing lands in it and
        // not in the tab the user clicked in.
        OpenNewTab(TRUE);
        TabClosed = FALSE;
    }
    // The caller's buffer receives the path without its quotes. The result is at most as long as
    // the text it replaces, so the old length plus the terminator is enough room.
    BoundedCopy(quotedPath, path.c_str(), std::strlen(quotedPath) + 1);
    if (!ArchiveListFiles(path.c_str())) return FALSE;
    ArchiveBrowser(ArchiveBrowsePath);
    if (archiveInNewTab) {
        // The new tab was made with its default location; the archive's entry
        // stays as the one shown.
        BeforeSwitchHistory();
        // The last node is the oldest one. The count test keeps a single entry from being deleted,
        // as that would leave no location to show.
        if (GenericNode* oldest = Vek_LastGenericListNode(HistoryList);
            oldest && Vek_GenericListCount(HistoryList) > 1)
            Vek_DeleteGenericListNode(HistoryList, oldest);
        HistorySelected = 0;
        HistoryNode = static_cast<struct HistoryNode*>(Vek_FirstGenericListNode(HistoryList));
        SwitchHistory();
        SetHistoryGadgetsState();
    }
    return TRUE;
}

// The member is named to the unpacker by its path, escaped: its own
// characters are no pattern that would unpack other members too. It is run
// by its whole name, which the list shows cut when it is long.
BOOL HandleDoubleClickArchive(CONST_STRPTR innerPath, CONST_STRPTR name) {
    std::string member = Unquoted(innerPath);
    // Only the last component is used to run the member, because "notree" unpacks it without its
    // drawers: "docs/guide/Read.me" is run as "Read.me".
    const std::string runName = dos::FilePart(member.c_str());
    if (!SafeMemberPath(member) || !SafeMemberName(name) || !SafeMemberName(runName)) {
        ShowError(MSG_CANNOT_READ_ARCHIVE);
        return FALSE;
    }
    std::string drawer = MemberDrawer();
    if (!MakeDrawer(drawer.c_str())) {
        ShowError(MSG_CANNOT_READ_ARCHIVE);
        return FALSE;
    }
    std::string tool = std::string(ProgramDir) + "/Tools/xadunfile";
    std::string command = dos::QuoteArgument(tool) + " from " + dos::QuoteArgument(ArchiveCompletePath) + " dest " +
                          dos::QuoteArgument(drawer) + " file " + dos::QuoteArgument(dos::EscapePattern(member)) +
                          " quiet overwrite notree";
    // The run command waits for a zero result here; after a failed unpacking an older file of the
    // same name could be started instead.
    if (Vek_SystemTags(command.c_str(), FALSE) != 0) {
        ShowError(MSG_CANNOT_READ_ARCHIVE);
        return FALSE;
    }
    std::string run = "WBRun " + dos::QuoteArgument(drawer + "/" + runName);
    Vek_SystemTags(run.c_str(), FALSE);
    return TRUE;
}

BOOL WHDLoadIsSlaveFile(CONST_STRPTR path) {
    // Takes the text from the last dot, so "Game.v2.slave" gives ".slave" and matches in any case.
    // A path without a dot is no slave.
    CONST_STRPTR dot = std::strrchr(path, '.');
    if (!dot) return FALSE;
    char extension[128];
    BoundedCopy(extension, dot, sizeof extension);
    return strcasecmp(extension, ".Slave") == 0;
}

void WHDLoadDoubleClickIcon(struct ContentNode* record) {
    char game[1024];
    BoundedCopy(game, ContentPath(record), sizeof game);
    // Cuts the six characters of ".slave" out in place, so "Game.slave" opens the object "Game".
    // The moved length includes the terminator, and memmove is needed because the two ranges
    // overlap.
    if (STRPTR slave = Vek_strcasestr(game, ".slave")) std::memmove(slave, slave + 6, std::strlen(slave + 6) + 1);
    if (!workbench::OpenWorkbenchObject(game)) ShowError(MSG_CANNOT_OPEN_WB_WINDOW);
}

void GoMenu() {
    // Menu codes 2000 to 2099 stand for positions 0 to 99 among the drives with a medium.
    LONG n = static_cast<LONG>(Code) - 2000;
    if (n < 0 || n > 99) return;
    BoundedCopy(OrigCurrentPath, CurrentPath, sizeof OrigCurrentPath);
    LONG counted = 0;
    for (LONG i = 0; i < Vek_GenericListCount(MasterDevicesList); ++i) {
        auto* device = static_cast<struct DevicesNode*>(Vek_GetGenericListNode(MasterDevicesList, i));
        if (!device->dn_HasMedia) continue;
        // Drives without a medium take no number. With A and C loaded and B empty, code 2001 gives
        // n = 1: A counts as 0, B is skipped and C is chosen.
        if (counted++ != n) continue;
        BoundedCopy(CurrentPath, device->dn_Volume, sizeof CurrentPath);
        ScanDrawerOther();
        return;
    }
}

// Accepts plain files alone, and a null record is refused before its type is read. TRUE means that
// the command returned 0.
BOOL SetAsBackground(struct ContentNode* record) {
    if (!record || record->cn_EntryType != ET_FILE) return FALSE;
    std::string command = std::string("\"SYS:Prefs/WBPattern\" SAVE WBIMAGE ") + dos::QuoteArgument(ContentPath(record));
    return Vek_SystemTags(command.c_str(), FALSE) == 0;
}

BOOL SendTo() { return TRUE; }
