// Adding and removing icons (AddIcon and RemoveIcon are declared in
// fileops_services.h). An icon that exists is replaced only when the user
// says so.
#include <cstdio>
#include <string>

#include "app/app_services.h"
#include "fileops/copy_item.h"
#include "fileops/fileops_messages.h"
#include "fileops/fileops_services.h"
#include "fileops/progress_window.h"
#include "fileops/selection_walk.h"
#include "listing/current_records.h"
#include "listing/drawer_reading.h"
#include "listing/list_release.h"
#include "listing/records.h"
#include "listing/selection.h"
#include "platform/dos/dos.h"
#include "platform/icon/icon.h"
#include "preview/preview_services.h"
#include "support/catalog.h"
#include "support/file_facts.h"
#include "support/paths.h"
#include "support/requesters.h"
#include "window/window_services.h"

namespace {

constexpr LONG MSG_REPLACE_QUESTION = 65, MSG_OK_ALL_SKIP_CANCEL = 37, MSG_ADDING = 571, MSG_ADDED = 572,
               MSG_REMOVING = 573, MSG_REMOVED = 574;
constexpr ULONG kInfoImage = 1, kWarningImage = 2;

// Carries the "all" answer from one entry to the next. Run makes a new one each time, so the
// answer ends with that walk.
struct Walk {
    bool replaceAll = false;
};

// GO counts the entry as progress, SKIP passes it over uncounted, and STOP ends the walk.
enum class Next { GO, SKIP, STOP };

bool IsInfo(const struct ContentNode* r) { return Vek_IsInfoFile(r->cn_Name); }

// Whether the walk goes on.
bool AskToGoOn(LONG error) { return ContinueAfterDosError(error); }

// Copies a default icon file to the entry's path plus ".info". Entries that are icon files
// themselves are skipped, so no "x.info.info" is made.
Next AddOne(Walk& walk, struct ContentNode* r) {
    if (IsInfo(r)) return Next::SKIP;
    const std::string source = IsDrawerLike(r->cn_EntryType) ? std::string("ENVARC:Sys/def_drawer.info")
                                                             : std::string("ENVARC:Sys/") + r->cn_IconName.c_str();
    const std::string target = std::string(ContentPath(r)) + ".info";
    if (!walk.replaceAll && Vek_FileExists(target.c_str())) {
        char drawer[1024], name[128];
        Vek_SplitFilename(target.c_str(), drawer, name);
        // 0 ends the walk, 3 keeps the existing icon and still counts the entry, 2 replaces this
        // and later icons unasked, and 1 replaces this one alone.
        const LONG answer =
            Vek_EasyRequest(Objects[OID_WINDOW], nullptr, RequesterTitle, kWarningImage, 0,
                            Vek_LocaleString(MSG_REPLACE_QUESTION), Vek_LocaleString(MSG_OK_ALL_SKIP_CANCEL), name);
        if (answer == 0) return Next::STOP;
        if (answer == 3) return Next::GO;
        if (answer == 2) walk.replaceAll = true;
    }
    // IoErr is read straight after the failed copy, before another DOS call can change it.
    if (CopyItem(source.c_str(), target.c_str(), nullptr, FALSE, FALSE) == COPY_DONE) Changes = 1;
    else if (!AskToGoOn(dos::IoErr())) return Next::STOP;
    return Next::GO;
}

// Tries the icon library first and falls back to deleting the ".info" file itself. The unused Walk
// parameter keeps the signature equal to AddOne's, so that Run can take either.
Next RemoveOne(Walk&, struct ContentNode* r) {
    if (icon::DeleteDiskObject(ContentPath(r))) {
        Changes = 1;
        return Next::GO;
    }
    const std::string iconPath = std::string(ContentPath(r)) + ".info";
    dos::ExamineData* d = dos::ExamineObjectTags({{dos::EX_StringNameInput, iconPath.c_str()}});
    // An icon file that cannot be examined is passed over without asking, and the entry still
    // counts as progress.
    if (!d) return Next::GO;
    // A set delete bit means that deleting is denied.
    const bool protectedFromDelete = (d->Protection & dos::FIBF_DELETE) != 0;
    dos::FreeDosObject(dos::DOS_EXAMINEDATA, d);
    if (!protectedFromDelete && dos::SetProtection(iconPath.c_str(), 0) && dos::DeleteFile(iconPath.c_str())) {
        Changes = 1;
        return Next::GO;
    }
    // For a protected icon no delete was tried, so IoErr would not give the reason; the error code
    // is supplied here instead.
    return AskToGoOn(protectedFromDelete ? dos::ERROR_DELETE_PROTECTED : dos::IoErr()) ? Next::GO : Next::STOP;
}

// Shared walk for both commands: "one" handles a single entry, while "working" and "done" are
// message numbers. Cancel is noticed between entries through ProgDone.
void Run(Next (*one)(Walk&, struct ContentNode*), LONG working, LONG done) {
    if (LBLocation != LBL_SEARCH && LBLocation != LBL_DUPLICATES && LBLocation != LBL_CONTENT) return;
    SetPreviewPaneNone();
    if (!TakeSelection()) return;
    if (!OpenWalk("", Vek_LocaleString(working), NumConSel)) return;
    Walk walk;
    for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ && !ProgDone; n = n->mln_Succ) {
        auto* r = reinterpret_cast<struct ContentNode*>(n);
        if (!r->cn_Selected) continue;
        const Next next = one(walk, r);
        if (next == Next::STOP) break;
        if (next == Next::GO) CountProgress();
    }
    CloseWalk();
    // A walk stopped halfway still gets here with Changes set if an earlier entry was altered, so
    // the display follows what was done.
    if (Changes) {
        RinghioMessage(RequesterTitle, Vek_LocaleString(done), DefaultPubScreenID, nullptr, nullptr);
        // Search and duplicate lists keep their rows and only lose the selection; a drawer is read
        // again, because its ".info" files have changed.
        if (LBLocation != LBL_CONTENT) {
            TellUser(kInfoImage, Vek_LocaleString(done));
            ClearSelectedFiles();
            SetMenuState();
            SetToolbarState();
        } else {
            FreeContentList(TRUE);
            ScanDrawer();
            DetailsPane2();
        }
    }
    Vek_BlockWindow(Objects[OID_WINDOW], 0);
}

}  // namespace

void AddIcon() { Run(AddOne, MSG_ADDING, MSG_ADDED); }
void RemoveIcon() { Run(RemoveOne, MSG_REMOVING, MSG_REMOVED); }
