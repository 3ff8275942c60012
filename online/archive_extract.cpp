// Extract here and Extract to default path: the selected entries of the
// browsed archive, or the selected archives of the shown drawer, unpacked
// without questions.
#include <strings.h>

#include <string>

#include "app/app_services.h"
#include "browse/browse_services.h"
#include "fileops/selection_walk.h"
#include "listing/current_records.h"
#include "listing/records.h"
#include "online/archive_command_lines.h"
#include "online/archive_left_out.h"
#include "online/archive_messages.h"
#include "online/archive_runs.h"
#include "online/archive_tool_run.h"
#include "online/online_services.h"
#include "preview/preview_services.h"
#include "prefs/prefs_record.h"
#include "support/catalog.h"
#include "support/paths.h"
#include "support/requesters.h"
#include "window/window_services.h"

UWORD EA_ExtractToDefault = 0;

namespace {

bool lastRunExtracted = false;  // the latest Extract here extracted something
std::vector<std::string> leftOut;  // members the latest Extract here left out

std::string destination() {
    if (EA_ExtractToDefault) return ExtractDestination(Prefs->DefaultExtractPath);
    if (LBLocation == LBL_ARCHIVE) return ExtractDestination(DrawerOf(ArchiveCompletePath));
    return ExtractDestination(CurrentPath);
}

// LhA unpacks LhA archives when the setting asks for it. Outside the
// archive list each archive is asked about itself, so one archive's kind
// never decides another's tool.
bool extractOne(const SelectedItem& item, const std::string& dest) {
    ExtractJob job;
    job.destination = dest;
    job.options = Prefs->ExtractArchiveOptions;
    std::string archiveName = item.name;
    if (LBLocation == LBL_ARCHIVE) {
        archiveName = ArchiveName;
        job.archive = ArchiveCompletePath;
        job.memberPath = item.path;
        job.drawerMember = item.entryType == ET_DRAWER;
        job.useLhA = Prefs->UseLhAToExtractLhA && IsLhAArchive;
    } else {
        const UWORD browsedIsLhA = IsLhAArchive;
        if (!CheckIfKnownArchive(item.path.c_str())) return false;
        job.useLhA = Prefs->UseLhAToExtractLhA && IsLhAArchive;
        IsLhAArchive = browsedIsLhA;
        job.archive = item.path;
    }
    job.console = ArchiveConsoleWanted();
    return MakeDestination(dest) && RunExtraction(ExtractCommand(job), {}, archiveName, leftOut) == 0;
}

bool extractsHere() { return LBLocation == LBL_ARCHIVE || LBLocation == LBL_CONTENT; }

// The shown drawer got new entries when the destination is that drawer.
bool intoShownDrawer(const std::string& dest) {
    return LBLocation == LBL_CONTENT && strcasecmp(dest.c_str(), ExtractDestination(CurrentPath).c_str()) == 0;
}

}  // namespace

void ExtractHere() {
    lastRunExtracted = false;
    leftOut.clear();
    if (!extractsHere()) return;
    SetPreviewPaneNone();
    if (!TakeSelection(MSG_AR_NO_FILES_SELECTED)) return;
    const std::vector<SelectedItem> items = SelectedItems();
    const std::string dest = destination();
    const RunResult run = RunOverItems(MSG_AR_EXTRACTING, items, [&](const SelectedItem& item) {
        return extractOne(item, dest);
    });
    if (!run.opened) return;
    lastRunExtracted = run.ran > LONG(run.failed.size());
    FinishExtraction(run.failed, leftOut, run.ran > 0);
    if (lastRunExtracted && intoShownDrawer(dest)) {
        Changes = 1;
        RescanShownList();
    }
    Vek_BlockWindow(Objects[OID_WINDOW], 0);
}

void ExtractToDefaultPath() {
    if (!extractsHere()) return;
    // An empty path names no drawer: the tools would unpack into the
    // program's current drawer, the system drawer, replacing what lies there.
    if (!Prefs->DefaultExtractPath[0]) {
        TellUser(AR_IMAGE_WARNING, Vek_LocaleString(MSG_AR_EMPTY_VALUE));
        return;
    }
    EA_ExtractToDefault = 1;
    ExtractHere();
    EA_ExtractToDefault = 0;
    if (Prefs->OpenExtractionPath && lastRunExtracted) OpenDestinationTab(Prefs->DefaultExtractPath);
}
