// The paste (declared in fileops/paste.h): preparation, the free-space
// question, the work loop and the end.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/app_services.h"
#include "browse/browse_services.h"
#include "browse/current_tab.h"
#include "fileops/clipboard.h"
#include "fileops/conflict_requesters.h"
#include "fileops/fileops_globals.h"
#include "fileops/fileops_messages.h"
#include "fileops/paste.h"
#include "fileops/paste_internal.h"
#include "fileops/progress_close.h"
#include "fileops/progress_window.h"
#include "listing/byte_units.h"
#include "listing/current_records.h"
#include "listing/devices.h"
#include "listing/drawer_reading.h"
#include "listing/leftovers.h"
#include "listing/list_release.h"
#include "preview/preview_services.h"
#include "prefs/prefs_requesters.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/paths.h"
#include "support/requesters.h"
#include "window/window_services.h"

namespace {

constexpr ULONG kQuestionImage = 4;

void ShowError(LONG message) { ProgramRequest(Vek_LocaleString(message), Vek_LocaleString(MSG_FO_CONTINUE)); }

// Reads the clipboard; FALSE when there is nothing to paste.
bool ReadClipboard() {
    if (LONG message = CCP_ReadWholeClipboard()) return ShowError(message), false;
    return Vek_GenericListCount(ClipboardList) > 0;
}

void ClearStickyOptions() {
    Changes = 0;
    CCP_DoForAllDrawers = CCP_DoForAll = CCP_AlwaysSkipDestNewer = CCP_AlwaysSkipIdentical = 0;
}

void ShowTotals() {
    const LONG entries = Vek_GenericListCount(DOSList);
    char number[VEK_NUMBER_BUFFER_SIZE], line[128];
    Vek_LocalizeNumber(number, entries);
    BytesToUnit(TotalBytes);
    BoundedCopy(TotalBytesBuffer, BTUBuffer, sizeof TotalBytesBuffer);
    std::snprintf(line, sizeof line, "%s %s (%s)", number, Vek_LocaleString(entries == 1 ? MSG_FO_ITEM : MSG_FO_ITEMS),
                  TotalBytesBuffer);
    ProgressWindowText(1, line);
    ProgComplete = 0;
    ProgTotal = entries;
    ProgressWindowText(2, Vek_LocaleString(MSG_FO_PASTING));
}

// FALSE when the user aborts at the free-space question.
bool EnoughSpace(const paste::State& state) {
    char root[128];
    if (!Vek_GetDeviceRoot(state.destination.c_str(), root, sizeof root) || IsDeviceFTPMount(root)) return true;
    if (!GetDeviceFreeSpace(state.destination.c_str()) || TotalBytes <= DevFreeBytes) return true;
    ProgressWindowShowNow();
    return Vek_EasyRequest(Objects[OID_WINDOW], nullptr, RequesterTitle, kQuestionImage, 0,
                           Vek_LocaleString(MSG_FO_NO_FREE_SPACE), Vek_LocaleString(MSG_FO_CONTINUE_ABORT),
                           TotalBytesBuffer, DevFreeBytesBuffer) != 0;
}

// The note of entries pasted; links a copy passed over get a line of their
// own, so that none goes missing unseen.
void Announce(LONG linksPassedOver) {
    if (PasteCount < 0) PasteCount = 0;
    char number[VEK_NUMBER_BUFFER_SIZE], links[VEK_NUMBER_BUFFER_SIZE];
    Vek_LocalizeNumber(number, PasteCount);
    if (linksPassedOver <= 0) {
        RinghioMessage(RequesterTitle, Vek_LocaleString(MSG_FO_NOTE_PASTED), DefaultPubScreenID, nullptr, nullptr, number);
        return;
    }
    Vek_LocalizeNumber(links, linksPassedOver);
    // "Links: 2 (Skip)" below the count, from the catalog's own words.
    std::string skip = Vek_LocaleString(MSG_FO_SKIP);
    std::erase(skip, '_');
    const std::string format = std::string(Vek_LocaleString(MSG_FO_NOTE_PASTED)) + "\n" +
                               Vek_LocaleString(MSG_FO_LINKS) + ": %s (" + skip + ")";
    RinghioMessage(RequesterTitle, format.c_str(), DefaultPubScreenID, nullptr, nullptr, number, links);
}

// The stored clipboard without the moved records, and what shows whether
// anything is left to paste.
void RewriteClipboard(const paste::State& state) {
    paste::RemoveCutClipActions(state);
    CCP_EmptyClipboardList();
    SetMenuState();
    SetToolbarState();
    PasteStatusAllWindows();
}

// The note counts what the drawers moved whole held. A count still going on
// (a large tree) is waited for once the paste has answered, not before: it
// takes longer than the move itself. The clipboard's rewrite (a file removed
// or written) goes with the note, after it as before.
void AnnounceWhenCounted(paste::State& state) {
    if (paste::CountsAheadDone(state.countsInside)) {
        PasteCount += paste::ObjectsInsideMovedWhole(state.countsInside);
        Announce(state.linksPassedOver);
        return RewriteClipboard(state);
    }
    auto counts = std::make_shared<std::vector<paste::CountAhead>>(std::move(state.countsInside));
    auto moved = std::make_shared<paste::State>();
    moved->movedSources = std::move(state.movedSources);
    moved->vanishedSources = std::move(state.vanishedSources);
    PostNoteWhenServed([pasted = PasteCount, links = state.linksPassedOver, counts, moved] {
        PasteCount = pasted + paste::ObjectsInsideMovedWhole(*counts);
        Announce(links);
        RewriteClipboard(*moved);
    });
}

void Rescan() {
    if (!Changes) return;
    // Pasted into a drawer other than the one shown: what the paste changed
    // there (a move out of it) comes with the shown drawer's own notification,
    // which the flag left set would ignore together with the next change
    // someone else makes.
    if (OrigCurrentPath[0]) {
        Changes = 0;
        return;
    }
    SetRescanAllTabsByPath(CurrentPath, TabsNode ? TabsNode->TabID : 0);
    FreeContentList(TRUE);
    ScanDrawer();
    DetailsPane2();
}

void Finish(paste::State& state) {
    // Also when nothing else changed: a move killed earlier may have left
    // its emptied drawers, which this paste of the same records finds.
    paste::RemoveEmptiedSourceDrawers(state);
    ProgressWindowCloseWhenSeen();
    paste::FreeWorkList();
    paste::FinishCreatedDrawers(state);
    Rescan();
    AnnounceWhenCounted(state);
    Vek_BlockWindow(Objects[OID_WINDOW], 0);
}

}  // namespace

namespace {

// Pastes the records now in ClipboardList.
void PasteRecords() {
    Vek_BlockWindow(Objects[OID_WINDOW], 1);
    ClearStickyOptions();
    CheckLastCharPath();
    ProgDone = 0;
    if (ProgressWindowReq(Vek_LocaleString(MSG_FO_DISCOVERING), "", "", "", FALSE, FALSE) != 1) {
        CCP_EmptyClipboardList();
        Vek_BlockWindow(Objects[OID_WINDOW], 0);
        return;
    }
    PastedBytes = TotalBytes = 0;
    paste::State state;
    state.destination = CurrentPath;
    RemoveLeftovers(CurrentPath);
    const bool built = paste::BuildWorkList(state);
    ShowTotals();
    if (built && EnoughSpace(state)) paste::RunWorkLoop(state);
    Finish(state);
}

}  // namespace

void CCP_Paste() {
    if (LBLocation != LBL_CONTENT) return;
    SetPreviewPaneNone();
    PostWaitingNote();  // the last paste's, before its count is set anew
    PasteCount = 0;
    if (!ReadClipboard()) return;
    PasteRecords();
}

void CCP_PasteList() {
    if (LBLocation != LBL_CONTENT || Vek_GenericListCount(ClipboardList) <= 0) return;
    SetPreviewPaneNone();
    PostWaitingNote();  // the last paste's, before its count is set anew
    PasteCount = 0;
    PasteRecords();
}
