// Extract archive: the destination, path and overwrite modes, password and
// further words asked for, once in the archive list and once per archive
// elsewhere.
#include <strings.h>

#include <cstdio>
#include <string>

#include "app/app_services.h"
#include "browse/browse_services.h"
#include "fileops/progress_window.h"
#include "fileops/requester_frame.h"
#include "fileops/selection_walk.h"
#include "listing/current_records.h"
#include "listing/records.h"
#include "online/archive_command_lines.h"
#include "online/archive_left_out.h"
#include "online/archive_messages.h"
#include "online/archive_path_picks.h"
#include "online/archive_runs.h"
#include "online/archive_tool_run.h"
#include "online/online_services.h"
#include "preview/preview_services.h"
#include "prefs/prefs_record.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/paths.h"
#include "support/requesters.h"
#include "window/window_services.h"

// The requester stores its answers in these globals on OK, and runAsked reads them for each run.
// In the archive list one set of answers therefore serves all selected entries.
LONG EA_PathMode = 0;
LONG EA_OverwriteMode = 0;
// Also the text the next requester starts with, so a password typed for one archive is proposed
// again for the following one.
char GlobalPasswordBuffer[50] = "";
char AX_Parameters[50] = "";

namespace {

// Gadget numbers, not positions: ID_PATH is 8 but stands at index 5 of frame.fields.
enum : LONG {
    ID_NAME = 2, ID_DEST_LABEL = 4, ID_DEST = 5, ID_PICK_DEST = 6, ID_PATH_LABEL = 7, ID_PATH = 8, ID_OVERWRITE_LABEL = 9,
    ID_OVERWRITE = 10, ID_PASSWORD_LABEL = 11, ID_PASSWORD = 12, ID_PARAMS_LABEL = 13, ID_PARAMS = 14,
    ID_OK = 15, ID_SKIP = 16, ID_CANCEL = 17,
};
constexpr LONG MSG_EXTRACT_TO = 540, MSG_PATH_MODE = 541, MSG_FULL_PATHS = 542, MSG_NO_PATHS = 543,
               MSG_OVERWRITE_MODE = 544, MSG_ASK = 545, MSG_OVERWRITE = 546, MSG_PASSWORD = 547,
               MSG_PARAMETERS = 560, MSG_OK = 26, MSG_SKIP = 28, MSG_CANCEL = 30, MSG_EMPTY_VALUE = 55;

// The destination as the user left it in the field, without the trailing "/" the tools need.
// runAsked passes it through ExtractDestination; the tabs are opened with this raw text.
std::string chosenDestination;

// Shows the requester and returns FRAME_OK, FRAME_SKIP or FRAME_CANCEL. Only after FRAME_OK do
// chosenDestination and the globals above hold a complete set of answers for this archive.
LONG ExtractArchiveReq(const std::string& proposal, const std::string& archiveName, bool skipAllowed) {
    RequesterFrame frame;
    frame.picture = IMG_REQ_ARCHIVE;
    frame.fields = {{FrameField::INFO, ID_NAME, 0, archiveName},
                    {FrameField::INFO, ID_DEST_LABEL, 0, Vek_LocaleString(MSG_EXTRACT_TO)},
                    {FrameField::TEXT, ID_DEST, 0, proposal},
                    {FrameField::BUTTON, ID_PICK_DEST},
                    {FrameField::INFO, ID_PATH_LABEL, 0, Vek_LocaleString(MSG_PATH_MODE)},
                    {FrameField::CHOOSER, ID_PATH},
                    {FrameField::INFO, ID_OVERWRITE_LABEL, 0, Vek_LocaleString(MSG_OVERWRITE_MODE)},
                    {FrameField::CHOOSER, ID_OVERWRITE},
                    {FrameField::INFO, ID_PASSWORD_LABEL, 0, Vek_LocaleString(MSG_PASSWORD)},
                    {FrameField::TEXT, ID_PASSWORD, 0, GlobalPasswordBuffer},
                    {FrameField::INFO, ID_PARAMS_LABEL, 0, Vek_LocaleString(MSG_PARAMETERS)},
                    {FrameField::TEXT, ID_PARAMS, 0, Prefs->ExtractArchiveOptions}};
    // The settings below address the fields by their position in the list above: 2 is the
    // destination, 3 its pick button, 5 and 7 the choosers, 9 the password and 11 the further
    // words. A field inserted earlier shifts these indexes.
    frame.fields[2].maxChars = 1021;
    frame.fields[2].row = frame.fields[3].row = 1;
    frame.fields[3].image = IMG_POP_DRAWER;
    // The order of the choices is their meaning: runAsked takes path mode 0 as full paths and
    // overwrite mode 1 as overwrite.
    frame.fields[5].choices = {MSG_FULL_PATHS, MSG_NO_PATHS};
    frame.fields[7].choices = {MSG_ASK, MSG_OVERWRITE};
    frame.fields[9].maxChars = 50;
    frame.fields[9].hidden = true;
    frame.fields[11].maxChars = 50;
    frame.buttons = {{ID_OK, MSG_OK, FRAME_OK}, {ID_SKIP, MSG_SKIP, FRAME_SKIP, !skipAllowed},
                     {ID_CANCEL, MSG_CANCEL, FRAME_CANCEL}};
    frame.returnKey = RequesterFrame::ReturnKey::ACCEPT_UNLESS_FIELD_LEFT;
    frame.returnButton = ID_OK;
    frame.onGadget = [](RequesterFrame& f, LONG id) -> LONG {
        if (id == ID_PICK_DEST) {
            // When no drawer comes back from the picker, the typed text stays.
            if (auto drawer = PickDestinationDrawer(f.IntuitionWindow(), f.Text(ID_DEST))) f.SetText(ID_DEST, *drawer);
            return RequesterFrame::STAY_OPEN;
        }
        if (id != ID_OK) return f.ButtonResult(id);
        chosenDestination = f.Text(ID_DEST);
        // An empty destination is refused before the modes, password and words are stored, and the
        // requester stays open for another try.
        if (chosenDestination.empty())
            return f.Warn(Vek_LocaleString(MSG_EMPTY_VALUE), ID_DEST), RequesterFrame::STAY_OPEN;
        EA_PathMode = f.Field(ID_PATH)->number;
        EA_OverwriteMode = f.Field(ID_OVERWRITE)->number;
        BoundedCopy(GlobalPasswordBuffer, f.Text(ID_PASSWORD).c_str(), sizeof GlobalPasswordBuffer);
        BoundedCopy(AX_Parameters, f.Text(ID_PARAMS).c_str(), sizeof AX_Parameters);
        return FRAME_OK;
    };
    const LONG answer = frame.Run();
    // A negative result of the frame counts as Cancel, so callers have just the three answers to
    // handle.
    return answer < 0 ? FRAME_CANCEL : answer;
}

// ExtractArchive empties it once per command; each RunExtraction appends, so the closing requester
// can name members from all the runs.
std::vector<std::string> leftOut;  // members the running command's runs left out

// Completes a job whose archive, member and tool the caller has set, using the latest requester
// answers, and runs it. False means that the destination could not be made or that the tool
// returned a code other than 0.
bool runAsked(ExtractJob job, const std::string& archiveName) {
    job.destination = ExtractDestination(chosenDestination);
    job.options = AX_Parameters;
    ExtractChoices choices;
    choices.keepPaths = EA_PathMode == 0;
    choices.overwrite = EA_OverwriteMode == 1;
    // The buffer may still hold a password from an earlier archive, so the tool is checked too:
    // with LhA neither the keyword nor the password is passed on.
    choices.password = !job.useLhA && GlobalPasswordBuffer[0];
    job.console = ArchiveConsoleWanted();
    if (!MakeDestination(job.destination)) return false;
    return RunExtraction(ExtractAskedCommand(job, choices), choices.password ? GlobalPasswordBuffer : "", archiveName,
                         leftOut) == 0;
}

// DefaultExtractPath joined with the archive's name less its extension.
std::string proposalFor(const SelectedItem& item) {
    char joined[VEK_PATH_SIZE];
    // When the joined path cannot be built, the default path alone is proposed.
    if (!Vek_JoinFilename(joined, Prefs->DefaultExtractPath, item.name.c_str())) return Prefs->DefaultExtractPath;
    std::string out = joined;
    const size_t dot = out.rfind('.');
    const size_t slash = out.find_last_of("/:");
    // Only a dot in the last path part starts an extension: "Work:Out/game.v1.lha" becomes
    // "Work:Out/game.v1", while "Work:my.files/readme" stays whole.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) out.erase(dot);
    return out;
}

// Asks once before the walk and uses the same answers for every selected entry. Cancelling here
// leaves before any progress window is opened.
void extractArchiveEntries(const std::vector<SelectedItem>& items) {
    if (ExtractArchiveReq(ExtractDestination(DrawerOf(ArchiveCompletePath)), ArchiveName, false) != FRAME_OK) return;
    const std::string archive = ArchiveCompletePath;
    const std::string archiveName = ArchiveName;
    const bool useLhA = Prefs->UseLhAToExtractLhA && IsLhAArchive;
    const RunResult run = RunOverItems(MSG_AR_EXTRACTING, items, [&](const SelectedItem& item) {
        ExtractJob job;
        job.archive = archive;
        job.memberPath = item.path;
        job.drawerMember = item.entryType == ET_DRAWER;
        job.useLhA = useLhA;
        return runAsked(job, archiveName);
    });
    if (!run.opened) return;
    const LONG extracted = run.ran - LONG(run.failed.size());
    FinishExtraction(run.failed, leftOut, extracted > 0);
    Vek_BlockWindow(Objects[OID_WINDOW], 0);
    if (Prefs->OpenExtractionPath && extracted) OpenDestinationTab(chosenDestination);
}

// Asks for each archive inside the walk. Skipped and cancelled items return true so that they are
// not reported as failures; run.ran minus the failures would therefore count too many, and
// successes are counted separately.
void extractSelectedArchives(const std::vector<SelectedItem>& items) {
    bool cancelled = false;
    bool intoShown = false;
    LONG extracted = 0;
    std::vector<std::string> tabs;  // opened once the list of archives is done
    const bool skipAllowed = items.size() > 1;
    const RunResult run = RunOverItems(MSG_AR_EXTRACTING, items, [&](const SelectedItem& item) {
        // After Cancel, items the walk may still hand over pass without a requester or a run.
        if (cancelled) return true;
        // A file the unpacker does not know is no archive: it is reported
        // with the failures, never offered a destination.
        const UWORD shownIsLhA = IsLhAArchive;
        if (!CheckIfKnownArchive(item.path.c_str())) return false;
        // CheckIfKnownArchive leaves its finding in the global IsLhAArchive. The item's kind is
        // kept in a local and the shown archive's value put back before the requester opens.
        const UWORD itemIsLhA = IsLhAArchive;
        IsLhAArchive = shownIsLhA;
        const LONG answer = ExtractArchiveReq(proposalFor(item), item.name, skipAllowed);
        if (answer == FRAME_CANCEL) {
            cancelled = true;
            ProgDone = 1;
            return true;
        }
        if (answer == FRAME_SKIP) return true;
        ExtractJob job;
        job.archive = item.path;
        job.useLhA = Prefs->UseLhAToExtractLhA && itemIsLhA;
        const bool done = runAsked(job, item.name);
        extracted += done ? 1 : 0;
        // Taken now because the next requester overwrites chosenDestination.
        if (done && Prefs->OpenExtractionPath) tabs.push_back(chosenDestination);
        // Both sides are normalised and compared without case, so "work:out" matches a shown
        // "Work:Out/". One match among the archives is enough for a rescan.
        intoShown |= done && strcasecmp(ExtractDestination(chosenDestination).c_str(),
                                        ExtractDestination(CurrentPath).c_str()) == 0;
        return done;
    });
    if (!run.opened) return;
    FinishExtraction(run.failed, leftOut, extracted > 0);
    if (intoShown && LBLocation == LBL_CONTENT) {
        Changes = 1;
        RescanShownList();
    }
    Vek_BlockWindow(Objects[OID_WINDOW], 0);
    for (const std::string& tab : tabs) OpenDestinationTab(tab);
}

}  // namespace

// The selection must be taken before SelectedItems is read. leftOut is emptied before either path
// starts, or members of the previous command would be reported again.
void ExtractArchive() {
    if (LBLocation != LBL_ARCHIVE && LBLocation != LBL_WORKBENCH && LBLocation != LBL_SEARCH &&
        LBLocation != LBL_DUPLICATES && LBLocation != LBL_CONTENT)
        return;
    SetPreviewPanePause();
    if (!TakeSelection(MSG_AR_NO_FILES_SELECTED)) return;
    const std::vector<SelectedItem> items = SelectedItems();
    leftOut.clear();
    if (LBLocation == LBL_ARCHIVE)
        extractArchiveEntries(items);
    else
        extractSelectedArchives(items);
}
