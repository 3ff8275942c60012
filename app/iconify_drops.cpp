// Icons dropped on the AppIcon or on the window: each becomes a clipboard
// record (a move on the same device, else a copy) and the records are pasted
// into the shown drawer straight from memory, so what the user cut or
// copied stays on the clipboard.
#include <strings.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "app/app_services.h"
#include "app/copy_messages.h"
#include "app/iconify.h"
#include "app/window_geometry.h"
#include "browse/browse_services.h"
#include "fileops/clipboard.h"
#include "fileops/paste.h"
#include "listing/current_records.h"
#include "listing/drawer_reading.h"
#include "listing/entry_names.h"
#include "listing/records.h"
#include "platform/dos/locks.h"
#include "platform/dos/paths.h"
#include "platform/intuition/windowclass.h"
#include "prefs/prefs_record.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/lock_names.h"
#include "support/paths.h"
#include "support/requesters.h"
#include "window/window_services.h"

namespace {

void ShowError(LONG message) { ShowCopyMessage(REQ_IMAGE_ERROR, Vek_LocaleString(message)); }

// The object's full path from its icon's lock and name; FALSE when it does
// not fit or cannot be named.
bool PathOfArg(const workbench::WBArg& arg, char* path, size_t size) {
    if (!Vek_SaferNameFromLockVolumeFromDevice(arg.wa_Lock, path, static_cast<LONG>(size))) return false;
    return !arg.wa_Name || !*arg.wa_Name || dos::AddPart(path, arg.wa_Name, static_cast<ULONG>(size));
}

void RemoveTrailingSlash(char* path) {
    const size_t n = std::strlen(path);
    if (n > 1 && path[n - 1] == '/') path[n - 1] = '\0';
}

// The record of the object at AppIconSourcePath, examined afresh.
bool MakeRecordOfSourcePath() {
    if (!Vek_GetDeviceRoot(AppIconSourcePath, AppIconSrcDevRoot, sizeof AppIconSrcDevRoot)) return false;
    RemoveTrailingSlash(AppIconSourcePath);
    const char* name = dos::FilePart(AppIconSourcePath);
    if (!*name || !ExamineSingleFull(AppIconSourcePath, TRUE) || !ExamineSingleNode) return false;
    char shownName[sizeof ClipboardNode::cl_Name];
    CopyEntryName(shownName, name);
    // A drawer comes as its own lock: its drawer is the path's parent.
    char drawer[1024];
    BoundedCopyN(drawer, sizeof drawer, AppIconSourcePath, static_cast<size_t>(name - AppIconSourcePath));
    RemoveTrailingSlash(drawer);
    const size_t n = std::strlen(drawer);
    // A path cut short would name another object: such a drop is left out.
    char path[sizeof ClipboardNode::cl_Path];
    const int length = std::snprintf(path, sizeof path, "%s%s%s%s", drawer, n && drawer[n - 1] == ':' ? "" : "/",
                                     CLIP_MARKER, name);
    if (length < 0 || static_cast<size_t>(length) >= sizeof path) return false;
    struct ClipboardNode* record = CCP_NewClipboardNode();
    if (!record) return false;
    const struct ContentNode* object = ExamineSingleNode;
    record->cl_Action = strcasecmp(AppIconSrcDevRoot, AppIconDestDevRoot) == 0 ? 1 : 0;
    BoundedCopy(record->cl_Name, shownName, sizeof record->cl_Name);
    BoundedCopy(record->cl_Path, path, sizeof record->cl_Path);
    record->cl_Type = object->cn_EntryType;
    record->cl_Group = object->cn_DTGroup;
    BoundedCopy(record->cl_TypeText, object->cn_TypeText, sizeof record->cl_TypeText);
    BoundedCopy(record->cl_IconName, object->cn_IconName, sizeof record->cl_IconName);
    if (!IsDrawerLike(object->cn_EntryType)) {
        record->cl_Size = object->cn_Size;
        BoundedCopy(record->cl_SizeText, object->cn_SizeText, sizeof record->cl_SizeText);
    }
    record->cl_Protection = object->cn_Protection;
    BoundedCopy(record->cl_ProtectionText, object->cn_ProtectionText, sizeof record->cl_ProtectionText);
    record->cl_Date = object->cn_Date;
    BoundedCopy(record->cl_DateText, object->cn_DateText, sizeof record->cl_DateText);
    ++ClipCount;
    return true;
}

// The records of one dropped object and, with icons handled together with
// their objects, of its icon, so that a move leaves no icon behind without
// its object. A path already taken (the icon dropped as well) is left out.
bool MakeRecords(const workbench::WBArg& arg, std::set<std::string>& taken) {
    if (!PathOfArg(arg, AppIconSourcePath, sizeof AppIconSourcePath)) return false;
    RemoveTrailingSlash(AppIconSourcePath);
    if (!taken.insert(AppIconSourcePath).second) return true;
    if (!MakeRecordOfSourcePath()) return false;
    if (!Prefs || !Prefs->ProcessInfoFiles || Vek_IsInfoFile(AppIconSourcePath)) return true;
    char icon[sizeof AppIconSourcePath];
    if (std::snprintf(icon, sizeof icon, "%s.info", AppIconSourcePath) >= static_cast<int>(sizeof icon)) return true;
    BPTR lock = dos::Lock(icon, dos::SHARED_LOCK);
    if (!lock) return true;
    dos::UnLock(lock);
    if (!taken.insert(icon).second) return true;
    BoundedCopy(AppIconSourcePath, icon, sizeof AppIconSourcePath);
    return MakeRecordOfSourcePath();
}

// The shown drawer's device root in the volume form the dropped objects
// are named in (the drawer may be shown through an assign).
bool DestinationDeviceRoot() {
    char destination[1024];
    BoundedCopy(destination, CurrentPath, sizeof destination);
    if (BPTR lock = dos::Lock(CurrentPath, dos::SHARED_LOCK)) {
        Vek_SaferNameFromLockVolumeFromDevice(lock, destination, sizeof destination);
        dos::UnLock(lock);
    }
    return Vek_GetDeviceRoot(destination, AppIconDestDevRoot, sizeof AppIconDestDevRoot);
}

}  // namespace

BOOL PasteDroppedIcons(const workbench::AppMessage* message) {
    CCP_EmptyClipboardList();
    Changes = 0;
    ClipCount = 0;
    if (!DestinationDeviceRoot()) {
        ShowError(MSG_ERROR_WRITING_CLIPBOARD);
        return FALSE;
    }
    std::set<std::string> taken;
    for (LONG i = 0; i < message->am_NumArgs; ++i)
        if (!MakeRecords(message->am_ArgList[i], taken)) {
            CCP_EmptyClipboardList();
            ShowError(MSG_ERROR_WRITING_CLIPBOARD);
            return FALSE;
        }
    CCP_PasteList();
    return TRUE;
}

IPTR AppMsgFunc(utility::Hook*, APTR, APTR msg) {
    auto* message = static_cast<workbench::AppMessage*>(msg);
    if (LBLocation != LBL_CONTENT) {
        ShowCopyMessage(REQ_IMAGE_INFO, Vek_LocaleString(MSG_CANNOT_COPY_HERE));
        return 0;
    }
    if (!message || message->am_Type != workbench::AMTYPE_APPWINDOW ||
        message->am_Class != workbench::AMCLASSICON_Open || message->am_NumArgs < 1)
        return 0;
    if (intuition::Window* win = MainWindowRecord()) intuition::ActivateWindow(win);
    Vek_BlockWindow(Objects[OID_WINDOW], 1);
    // The paste reads the drawer again itself when it changed it.
    PasteDroppedIcons(message);
    Vek_BlockWindow(Objects[OID_WINDOW], 0);
    return 0;
}
