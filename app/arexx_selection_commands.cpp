// ARexx commands that select entries of the shown list and run the file
// operations on the selection. Each runs what the menu item or toolbar
// button runs; the operations report their own failures.
#include <string>

#include "app/app_services.h"
#include "app/arexx_commands.h"
#include "app/arexx_navigation_commands_paths.h"
#include "browse/selection.h"
#include "fileops/cut_copy.h"
#include "fileops/delete_files.h"
#include "fileops/fileops_globals.h"
#include "fileops/fileops_services.h"
#include "fileops/new_names.h"
#include "fileops/paste.h"
#include "listing/records.h"
#include "prefs/prefs_requesters.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"

using gadgets::ARexxCmd;
using gadgets::RexxMsg;

namespace {

constexpr UWORD CODE_PASTE_TO_MISC4 = 999;
constexpr LONG MSG_CONTINUE = 32;
constexpr size_t kMaxEntryName = 127;

// A new name from a script is checked before any operation sees it: the
// operations would cut a long name to their buffers, and a ":" or "/"
// would put the entry somewhere else than the shown drawer.
bool IsAcceptableNewName(const char* name) {
    const LONG fault = NewNameFault(name, kMaxEntryName);
    if (!fault) return true;
    const std::string why = NewNameFaultText(fault);
    ProgramRequest((name[0] ? std::string(name) + "\n" + why : why).c_str(), Vek_LocaleString(MSG_CONTINUE));
    return false;
}

void CutOrCopy(ARexxCmd* cmd, void (*operation)(BOOL fromUser, BOOL append), bool append) {
    if (!ARexxWindowIsOpen(cmd)) return;
    CCP_Append = append ? 1 : 0;
    operation(TRUE, append ? TRUE : FALSE);
}

}  // namespace

// ---- selection -----------------------------------------------------------------
void rexx_SelectDrawer(ARexxCmd* cmd, RexxMsg*) {
    const char* name = ARexxArgText(cmd, 0);
    if (ARexxWindowIsOpen(cmd) && name) SelectEntry(name, FALSE);
}

void rexx_SelectFile(ARexxCmd* cmd, RexxMsg*) {
    const char* name = ARexxArgText(cmd, 0);
    if (ARexxWindowIsOpen(cmd) && name) SelectEntry(name, TRUE);
}

void rexx_SelectAll(ARexxCmd* cmd, RexxMsg*) {
    if (ARexxWindowIsOpen(cmd)) SelectAll();
}

void rexx_SelectNone(ARexxCmd* cmd, RexxMsg*) {
    if (ARexxWindowIsOpen(cmd)) SelectNone();
}

void rexx_ToggleSelection(ARexxCmd* cmd, RexxMsg*) {
    if (ARexxWindowIsOpen(cmd)) ToggleSelection();
}

void rexx_SelectByType(ARexxCmd* cmd, RexxMsg*) {
    const LONG* group = ARexxArgNumber(cmd, 0);
    if (ARexxWindowIsOpen(cmd) && group) SelectByType(*group);
}

void rexx_Pattern(ARexxCmd* cmd, RexxMsg*) {
    const char* pattern = ARexxArgText(cmd, 0);
    if (ARexxWindowIsOpen(cmd) && pattern) Pattern(pattern, ARexxArgSwitch(cmd, 1) ? 1 : 0);
}

// ---- the private clipboard -------------------------------------------------------
void rexx_Cut(ARexxCmd* cmd, RexxMsg*) { CutOrCopy(cmd, CCP_Cut, false); }

void rexx_CutAppend(ARexxCmd* cmd, RexxMsg*) { CutOrCopy(cmd, CCP_Cut, true); }

void rexx_Copy(ARexxCmd* cmd, RexxMsg*) { CutOrCopy(cmd, CCP_Copy, false); }

void rexx_CopyAppend(ARexxCmd* cmd, RexxMsg*) { CutOrCopy(cmd, CCP_Copy, true); }

void rexx_Paste(ARexxCmd* cmd, RexxMsg*) {
    if (ARexxWindowIsOpen(cmd)) CCP_Paste();
}

void rexx_PasteTo(ARexxCmd* cmd, RexxMsg*) {
    std::string path;
    if (!ARexxWindowIsOpen(cmd) || !CommandPath(ARexxArgText(cmd, 0), path)) return;
    Code = CODE_PASTE_TO_MISC4;
    BoundedCopy(Misc4Buffer, path.c_str(), sizeof Misc4Buffer);
    PasteTo();
}

// ---- operations on entries ----------------------------------------------------------
void rexx_Delete(ARexxCmd* cmd, RexxMsg*) {
    if (ARexxWindowIsOpen(cmd)) DeleteFiles(ARexxArgSwitch(cmd, 0) ? TRUE : FALSE);
}

// A name's levels ("a/b/c") are made inside the shown drawer; NewDrawer
// itself refuses a name that would leave it (":", a leading or doubled "/")
// or is too long.
void rexx_NewDrawer(ARexxCmd* cmd, RexxMsg*) {
    const char* name = ARexxArgText(cmd, 0);
    if (!ARexxWindowIsOpen(cmd) || !name || (!name[0] && !IsAcceptableNewName(name))) return;
    NewDrawer(name, ARexxArgSwitch(cmd, 1) ? 1 : 0);
}

void rexx_Rename(ARexxCmd* cmd, RexxMsg*) {
    const char* oldName = ARexxArgText(cmd, 0);
    const char* newName = ARexxArgText(cmd, 1);
    if (!ARexxWindowIsOpen(cmd) || !oldName || !newName) return;
    // An empty old name would rename the whole selection through requesters.
    if (!oldName[0] || !IsAcceptableNewName(newName)) return;
    RenameFiles(oldName, newName);
}

void rexx_Protect(ARexxCmd* cmd, RexxMsg*) {
    if (ARexxWindowIsOpen(cmd)) ProtectFiles();
}

void rexx_Filenote(ARexxCmd* cmd, RexxMsg*) {
    if (ARexxWindowIsOpen(cmd)) Filenote();
}

void rexx_AddIcon(ARexxCmd* cmd, RexxMsg*) {
    if (ARexxWindowIsOpen(cmd)) AddIcon();
}

void rexx_RemoveIcon(ARexxCmd* cmd, RexxMsg*) {
    if (ARexxWindowIsOpen(cmd)) RemoveIcon();
}

void rexx_SmartRename(ARexxCmd* cmd, RexxMsg*) {
    if (ARexxWindowIsOpen(cmd)) SmartRenameFiles();
}

void rexx_SetFileDate(ARexxCmd* cmd, RexxMsg*) {
    if (ARexxWindowIsOpen(cmd)) SetFileDate();
}

void rexx_MakeLink(ARexxCmd* cmd, RexxMsg*) {
    std::string name, destination;
    const LONG* type = ARexxArgNumber(cmd, 2);
    if (!ARexxWindowIsOpen(cmd) || !type || !CommandPath(ARexxArgText(cmd, 0), name) ||
        !CommandPath(ARexxArgText(cmd, 1), destination))
        return;
    MakeLink(name.c_str(), destination.c_str(), *type);
}

// ---- disks ------------------------------------------------------------------------
void rexx_RelabelDisk(ARexxCmd* cmd, RexxMsg*) {
    if (ARexxWindowIsOpen(cmd)) RelabelDisk();
}

void rexx_FormatDisk(ARexxCmd* cmd, RexxMsg*) {
    if (ARexxWindowIsOpen(cmd)) FormatDisk();
}

// Kept for old scripts: archives are made from the Archive menu.
void rexx_Archive(ARexxCmd* cmd, RexxMsg*) { ARexxAnswerEmpty(cmd); }
