// The version tool (the version string of each selected file or device, one
// requester per item) and the paste conflict's side-by-side versions.
#include "app/app_services.h"
#include "fileops/fileops_services.h"
#include "fileops/progress_window.h"
#include "fileops/selection_walk.h"
#include "listing/bounded_format.h"
#include "listing/current_records.h"
#include "listing/entry_names.h"
#include "listing/records.h"
#include "listing/selection.h"
#include "prefs/prefs_record.h"
#include "prefs/prefs_requesters.h"
#include "preview/preview_services.h"
#include "platform/dos/paths.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/paths.h"
#include "support/requesters.h"
#include "support/version_strings.h"
#include "tools/readout_window.h"
#include "tools/tools_services.h"
#include "window/window_services.h"

char SourceVersion[256] = "";
char DestVersion[256] = "";

namespace {

constexpr LONG MSG_NOTHING_SELECTED = 72, MSG_CONTINUE = 32, MSG_GETTING = 653, MSG_NOT_FOUND = 654,
               MSG_VERSION_STRING = 655, MSG_SOURCE = 635, MSG_DESTINATION = 636;
constexpr LONG kLeastWidth = 400, kLeastTextHeight = 100;

CONST_STRPTR Msg(LONG id) { return Vek_LocaleString(id); }

// Leaves the tool's text in Vek_GetVersionFull; devices never show a port.
void VersionText(CONST_STRPTR path, bool withPort) {
    // A failed lookup still leaves a text to show, so the item gets its requester and a run over
    // several items goes on.
    if (!Vek_GetVersion(path)) {
        BoundedCopy(Vek_GetVersionFull, Msg(MSG_NOT_FOUND), 128);
        return;
    }
    char text[sizeof Vek_GetVersionFull];
    // An empty port must take the other format, or two spaces would stand between version and
    // date. With name "edit", version "1.2", port "3" and date "x" the first line is "edit 1.2 3
    // (x)"; the comment follows on the second.
    if (withPort && Vek_GetVersionPort[0])
        BoundedFormat(text, sizeof text, "%s %s %s (%s)\n%s", Vek_GetVersionName, Vek_GetVersionVersion,
                      Vek_GetVersionPort, Vek_GetVersionDate, Vek_GetVersionComment);
    else
        BoundedFormat(text, sizeof text, "%s %s (%s)\n%s", Vek_GetVersionName, Vek_GetVersionVersion,
                      Vek_GetVersionDate, Vek_GetVersionComment);
    BoundedCopy(Vek_GetVersionFull, text, sizeof Vek_GetVersionFull);
}

// One side of the compare: name, version and date only.
void CompareText(CONST_STRPTR path, char (&text)[256]) {
    if (Vek_GetVersion(path))
        BoundedFormat(text, sizeof text, "%s %s (%s)", Vek_GetVersionName, Vek_GetVersionVersion, Vek_GetVersionDate);
    else
        BoundedCopy(text, Msg(MSG_NOT_FOUND), sizeof text);
}

bool Examined(const struct ContentNode* r) {
    return r->cn_Selected && IsFileLike(r->cn_EntryType) && !Vek_IsInfoFile(EntryName(r));
}

// FALSE when the user ended the run in the item's requester.
bool ShowOne(CONST_STRPTR path, CONST_STRPTR title, bool withPort) {
    VersionText(path, withPort);
    const bool goOn = GetVersionReq(title) == 1;
    if (goOn) CountProgress();
    return goOn;
}

// FALSE when the user ended the run.
bool WalkDevices() {
    // The list ends at the node without a successor, which is no record. A set ProgDone stops the
    // loop but still returns true; false is kept for a run ended in an item's requester.
    for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ && !ProgDone; n = n->mln_Succ) {
        const auto* d = reinterpret_cast<const struct DevicesNode*>(n);
        if (d->dn_Selected && !ShowOne(d->dn_Device, d->dn_Device, false)) return false;
    }
    return true;
}

// Reads the nodes of ContentList as ContentNode, where WalkDevices reads them as DevicesNode.
// LBLocation tells which type the list holds, so the caller must choose the walk by it.
bool WalkFiles() {
    for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ && !ProgDone; n = n->mln_Succ) {
        const auto* r = reinterpret_cast<const struct ContentNode*>(n);
        if (Examined(r) && !ShowOne(ContentPath(r), r->cn_Name, true)) return false;
    }
    return true;
}

bool ShowsVersions(LONG kind) {
    return kind == LBL_COMPUTER || kind == LBL_SEARCH || kind == LBL_DUPLICATES || kind == LBL_CONTENT;
}

// The version tool on the shown list's selection.
void VersionsOfSelection() {
    // The test of the list kind comes first because the code below knows only two record types,
    // devices for LBL_COMPUTER and files for the other three kinds.
    if (!ShowsVersions(LBLocation) || !ContentList) return;
    SetPreviewPanePause();
    if (LBLocation == LBL_COMPUTER)
        SelectContentListItems(lblist2);
    else
        SelectContentListItemsFiles(lblist2);
    if (NumConSel == 0) {
        ProgramRequest(Msg(MSG_NOTHING_SELECTED), Msg(MSG_CONTINUE));
        return;
    }
    const LONG total = Prefs && Prefs->ProcessInfoFiles ? SelectedRows() : NumConSel;
    if (!OpenWalk("", Msg(MSG_GETTING), total)) return;
    // The two walks share one result: true closes through CloseWalk, false, after Cancel or a
    // requester that failed, only takes the progress window away. The window is unblocked after
    // either.
    const bool whole = LBLocation == LBL_COMPUTER ? WalkDevices() : WalkFiles();
    if (whole)
        CloseWalk();
    else
        ProgressWindowClose();
    Vek_BlockWindow(Objects[OID_WINDOW], 0);
}

}  // namespace

// Shows whatever Vek_GetVersionFull holds, so VersionText has to run for the item first; title
// only names it.
LONG GetVersionReq(CONST_STRPTR title) {
    ReadoutWindow window({.pictureSlot = IMG_REQ_VERSION, .minWidth = kLeastWidth});
    window.Line(Msg(MSG_VERSION_STRING));
    window.Line(title);
    window.TextBox(nullptr, Vek_GetVersionFull, kLeastTextHeight);
    return window.Run();
}

LONG GetVersionReqCCP() {
    ReadoutWindow window({.pictureSlot = IMG_REQ_VERSION, .cancelButton = false, .minWidth = kLeastWidth});
    window.TextBox(Msg(MSG_SOURCE), SourceVersion, -1);
    window.TextBox(Msg(MSG_DESTINATION), DestVersion, -1);
    return window.Run();
}

// A given path is shown alone, without progress window or selection, and the requester's answer is
// not used. For "Work:Tools/Edit" the title is "Edit". Null and "" both go to the selection.
void GetVersion(CONST_STRPTR path) {
    if (path && path[0]) {
        VersionText(path, true);
        GetVersionReq(dos::FilePart(path));
        return;
    }
    VersionsOfSelection();
}

void GetVersionCCP(CONST_STRPTR sourcePath, CONST_STRPTR destinationPath) {
    SourceVersion[0] = DestVersion[0] = '\0';
    // Both lookups leave their parts in the same Vek_GetVersion buffers, so each side must be
    // formatted into its own text before the next path is looked up.
    CompareText(sourcePath, SourceVersion);
    CompareText(destinationPath, DestVersion);
    GetVersionReqCCP();
}
