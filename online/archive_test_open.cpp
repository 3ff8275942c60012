// Testing, opening and converting the selected archives.
#include <cstdio>
#include <string>

#include "app/app_services.h"
#include "fileops/selection_walk.h"
#include "listing/current_records.h"
#include "listing/records.h"
#include "online/archive_command_lines.h"
#include "online/archive_messages.h"
#include "online/archive_runs.h"
#include "online/archive_tool_run.h"
#include "online/archive_test_results.h"
#include "online/online_services.h"
#include "preview/preview_services.h"
#include "prefs/prefs_record.h"
#include "support/catalog.h"
#include "support/command_runner.h"
#include "support/requesters.h"
#include "support/strings.h"
#include "window/window_services.h"

namespace {

bool inKinds(std::initializer_list<LONG> kinds) {
    for (LONG kind : kinds)
        if (LBLocation == kind) return true;
    return false;
}

}  // namespace

// The command stores each result itself, so results is in test order and, after a Cancel, holds
// just the archives that were tested.
void TestArchive() {
    if (!inKinds({LBL_WORKBENCH, LBL_SEARCH, LBL_DUPLICATES, LBL_CONTENT})) return;
    SetPreviewPanePause();
    if (!TakeSelection(MSG_AR_NO_FILES_SELECTED)) return;
    std::vector<ArchiveTestResult> results;
    const RunResult run = RunOverItems(MSG_AR_TESTING, SelectedItems(), [&](const SelectedItem& item) {
        // Any code but 0 counts as failed, also the -1 of a tool that could not be started.
        results.push_back({item.name, RunArchiveToolQuietly(TestArchiveCommand(item.path.c_str())) == 0});
        return results.back().passed;
    });
    if (!run.opened) return;
    TestArchiveReq(results);
    Vek_BlockWindow(Objects[OID_WINDOW], 0);
}

// In the archive list the browsed archive itself is opened, whatever is selected there. In the
// other lists the manager is run once per selected item, and the first nonzero return code ends
// the loop.
void OpenArchive() {
    if (LBLocation == LBL_ARCHIVE) {
        Vek_SystemTags(OpenArchiveCommand(Prefs->ArchiveManager, ArchiveCompletePath).c_str(), FALSE);
        return;
    }
    if (!inKinds({LBL_WORKBENCH, LBL_SEARCH, LBL_DUPLICATES, LBL_CONTENT})) return;
    if (!TakeSelection(MSG_AR_NO_FILES_SELECTED)) return;
    // The vector returned by SelectedItems lives until the loop ends, so item stays valid
    // throughout.
    for (const SelectedItem& item : SelectedItems())
        if (Vek_SystemTags(OpenArchiveCommand(Prefs->ArchiveManager, item.path.c_str()).c_str(), FALSE) != 0) break;
}

// Unlike testing and opening, this does nothing in the LBL_WORKBENCH list. The command returns
// true in every case because it tells the user about each problem at once; run.failed therefore
// stays empty, and converted alone decides what follows.
void ConvertArchiveToLhA() {
    if (!inKinds({LBL_SEARCH, LBL_DUPLICATES, LBL_CONTENT})) return;
    SetPreviewPanePause();
    if (!TakeSelection(MSG_AR_NO_FILES_SELECTED)) return;
    LONG converted = 0;
    const RunResult run = RunOverItems(MSG_AR_CONVERTING, SelectedItems(), [&](const SelectedItem& item) {
        // snprintf cuts a longer message to 1023 characters and still ends it with a zero byte.
        char text[1024];
        // "LhA" from the file's type, "LHA" from its default icon's name.
        if (Vek_strcasestr(item.typeText.c_str(), "LhA")) {
            // An archive that is skipped here does not raise converted, so a selection of LhA
            // archives alone causes no rescan.
            std::snprintf(text, sizeof text, "%s\n\n%s", item.name.c_str(), Vek_LocaleString(MSG_AR_ALREADY_LHA));
            TellUser(AR_IMAGE_WARNING, text);
            return true;
        }
        if (RunArchiveToolQuietly(ConvertArchiveCommand(item.path.c_str())) != 0) {
            std::snprintf(text, sizeof text, "%s\n\n%s", Vek_LocaleString(MSG_AR_CONVERT_FAILED), item.name.c_str());
            TellUser(AR_IMAGE_WARNING, text);
            return true;  // already reported
        }
        ++converted;
        return true;
    });
    if (!run.opened) return;
    // One success is enough, also when the walk was cancelled later: the drawer has changed and
    // the shown records are out of date.
    if (converted) {
        Changes = 1;
        AnnounceDone(MSG_AR_CONVERT_COMPLETE);
        RescanShownList();
    }
    Vek_BlockWindow(Objects[OID_WINDOW], 0);
}
