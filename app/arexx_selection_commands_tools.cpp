// ARexx commands that start the tools on the selection or on a named file,
// and the toolbar operations of the Workbench and repository lists.
#include "app/arexx_commands.h"
#include "app/arexx_navigation_commands_paths.h"
#include "listing/current_records.h"
#include "listing/records.h"
#include "platform/gadgets/string.h"
#include "platform/intuition/gadgetclass.h"
#include "support/version_strings.h"
#include "tools/tools_services.h"
#include "window/open_main_window.h"
#include "window/window_services.h"

using gadgets::ARexxCmd;
using gadgets::RexxMsg;

namespace {

// Toolbar buttons whose operations have ARexx commands of their own.
enum : UWORD { TOOLBAR_DOWNLOAD = 21, TOOLBAR_LEAVE_OUT = 23, TOOLBAR_PUT_AWAY = 24 };

// A search takes the quick-search text; afterwards the field is ready for
// the next one.
void EmptyQuickSearchField() {
    if (!Objects[OID_SEARCH]) return;
    intuition::SetGadgetAttrs(reinterpret_cast<intuition::Gadget*>(Objects[OID_SEARCH]), OpenMainWindow(), nullptr,
                              gadgets::STRINGA_TextVal, "", utility::TAG_END);
}

}  // namespace

void rexx_Edit(ARexxCmd* cmd, RexxMsg*) {
    if (ARexxWindowIsOpen(cmd)) EditFile();
}

void rexx_GetDrawerSize(ARexxCmd* cmd, RexxMsg*) {
    if (ARexxWindowIsOpen(cmd)) GetDrawerSize();
}

void rexx_GetHash(ARexxCmd* cmd, RexxMsg*) {
    if (ARexxWindowIsOpen(cmd)) GetHash();
}

void rexx_DuplicateFileFinder(ARexxCmd* cmd, RexxMsg*) {
    if (ARexxWindowIsOpen(cmd)) DuplicateFileFinder();
}

void rexx_HexView(ARexxCmd* cmd, RexxMsg*) {
    std::string path;
    if (ARexxWindowIsOpen(cmd) && CommandPath(ARexxArgText(cmd, 0), path)) HexView(path.c_str());
}

// The result is the version text of the named file, or empty.
void rexx_GetVersion(ARexxCmd* cmd, RexxMsg*) {
    std::string path;
    const bool lookUp = ARexxWindowIsOpen(cmd) && CommandPath(ARexxArgText(cmd, 0), path);
    if (lookUp) Vek_GetVersion(path.c_str());
    ARexxAnswerText(cmd, lookUp ? Vek_GetVersionFull : "");
}

void rexx_Information(ARexxCmd* cmd, RexxMsg*) {
    std::string path;
    if (ARexxWindowIsOpen(cmd) && CommandPath(ARexxArgText(cmd, 0), path)) ShowInformation_ARexx(path.c_str());
}

void rexx_Search(ARexxCmd* cmd, RexxMsg*) {
    if (!ARexxWindowIsOpen(cmd)) return;
    Search();
    EmptyQuickSearchField();
}

void rexx_AdvancedSearch(ARexxCmd* cmd, RexxMsg*) {
    if (!ARexxWindowIsOpen(cmd)) return;
    AdvancedSearch();
    EmptyQuickSearchField();
}

void rexx_Download(ARexxCmd* cmd, RexxMsg*) {
    if (ARexxWindowIsOpen(cmd) && (LBLocation == LBL_OS4DEPOT || LBLocation == LBL_AMINET))
        HandleToolbars(TOOLBAR_DOWNLOAD);
}

void rexx_LeaveOut(ARexxCmd* cmd, RexxMsg*) {
    if (ARexxWindowIsOpen(cmd)) HandleToolbars(TOOLBAR_LEAVE_OUT);
}

void rexx_PutAway(ARexxCmd* cmd, RexxMsg*) {
    if (ARexxWindowIsOpen(cmd)) HandleToolbars(TOOLBAR_PUT_AWAY);
}
