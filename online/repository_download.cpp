// The selected repository files into the download drawer, the same for
// Aminet and OS4Depot (declared in online/online_services.h).
#include <cstdio>
#include <string>

#include "app/app_services.h"
#include "app/ringhio_image.h"
#include "fileops/progress_window.h"
#include "listing/content_gadget.h"
#include "listing/current_records.h"
#include "listing/records.h"
#include "listing/selection.h"
#include "online/download_target.h"
#include "online/http_answer.h"
#include "online/http_get.h"
#include "online/online_messages.h"
#include "online/online_services.h"
#include "online/service_hosts.h"
#include "online/version_file.h"
#include "platform/dos/objects.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/dos/errors.h"
#include "prefs/prefs_record.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/file_facts.h"
#include "support/paths.h"
#include "support/requesters.h"
#include "window/window_services.h"

namespace {

// Downloads the marked files of the Aminet or OS4Depot list into the download drawer, one after
// another under one progress window. RepositoryDownload checks the list and the marks, blocks the
// window and settles the drawer; DownloadMarked then walks ContentList and hands each marked file
// to DownloadOne, which gets a file name from Target before it fetches. DownloadRun carries the
// drawer and the user's answers from file to file, while the progress counts are globals. The node
// type is a template argument and has to fit the list on show.
constexpr ULONG kInfoImage = 1, kQuestionImage = 4;
constexpr LONG MSG_ON_NO_FILES_SELECTED = 70, MSG_ON_OK_ALL_SKIP_CANCEL = 37, MSG_ON_DOWNLOADING_ITEMS = 688;
constexpr LONG MSG_ON_DOS_ERROR = 64, MSG_ON_CONTINUE_ABORT = 33;

// Next: go on without this record; Stop: download it; CancelRun: end without
// the notification; EndRun: end as after the last record.
enum class Step { Next, Stop, CancelRun, EndRun };

struct DownloadRun {
    online::Service service;
    const char* urlPrefix;  // before the record's path
    std::string drawer;
    // Set by answer 2 of the replace question and kept to the end of the run, so later files that
    // exist are replaced without asking.
    bool replaceAll = false;
    bool cancelled = false;  // ended without the notification
};

// The list ends at the node with no successor, which holds no record, so an empty list gives false
// at once. The cast needs the list node to be the first thing in Node.
template <typename Node>
bool AnyMarked() {
    for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ)
        if (reinterpret_cast<Node*>(n)->rn_Selected) return true;
    return false;
}

// A name from the index only ever names a file of the drawer; with
// DownloadAs the user names each file.
template <typename Node>
Step Target(DownloadRun& run, const Node* record, std::string& target) {
    if (!online::IsSafeDownloadName(record->rn_Name)) {
        ShowOnlineError(MSG_ON_DOWNLOAD_FAILED);
        return Step::Next;
    }
    if (DownloadAs) {
        // Giving up here ends the whole run, but as EndRun, so RepositoryDownload still shows its
        // closing message.
        if (!AskDownloadTarget(Prefs ? Prefs->DownloadPath : "", record->rn_Name, target)) return Step::EndRun;
    } else {
        char joined[VEK_PATH_SIZE];
        if (!Vek_JoinFilename(joined, run.drawer.c_str(), record->rn_Name)) return Step::Next;
        target = joined;
    }
    if (run.replaceAll || !Vek_FileExists(target.c_str())) return Step::Stop;
    // Answer 2 also lets this file through, 3 passes over just this one, and an answer other than
    // 1 to 3 ends the run.
    switch (Vek_EasyRequest(Objects[OID_WINDOW], nullptr, RequesterTitle, kQuestionImage, 0,
                            Vek_LocaleString(MSG_ON_REPLACE_QUESTION), Vek_LocaleString(MSG_ON_OK_ALL_SKIP_CANCEL),
                            record->rn_Name)) {
        case 1: return Step::Stop;
        case 2: run.replaceAll = true; return Step::Stop;
        case 3: return Step::Next;
        default: return Step::CancelRun;
    }
}

// Downloads one record; FALSE ends the run.
template <typename Node>
bool DownloadOne(DownloadRun& run, Node* record) {
    std::string target;
    const Step step = Target(run, record, target);
    if (step == Step::CancelRun || step == Step::EndRun) {
        run.cancelled = step == Step::CancelRun;
        return false;
    }
    // True keeps the run going, so a skipped record counts as done in DownloadMarked, but it keeps
    // its mark.
    if (step == Step::Next) return true;
    // Just the record's path is encoded; the prefix goes in as written. With "/share" and the path
    // "a/b.lha" the server is asked for "/share/a/b.lha", with "" for "/a/b.lha".
    const std::string url =
        online::ServiceUrl(run.service, std::string(run.urlPrefix) + "/" + online::EncodeUrlPath(record->rn_Path));
    ProgressWindowText(2, record->rn_Name);
    ProgressWindowLevel(2, 0);
    const LONG code = HTTPGet(url.c_str(), target.c_str(), TRUE, 2);
    if (code != 0 && code != 99) ShowHttpFailure(MSG_ON_DOWNLOAD_FAILED);
    if (code != 0 || ProgDone) return false;
    // The mark goes once HTTPGet has returned 0, so a file whose fetch failed stays marked for
    // another try.
    record->rn_Selected = 0;
    // The source URL becomes the file's comment. If that cannot be set, the user chooses whether
    // the run goes on; the downloaded file stays.
    if (!dos::SetComment(target.c_str(), url.c_str()) &&
        Vek_IOError(Objects[OID_WINDOW], nullptr, RequesterTitle, kInfoImage, 0, dos::IoErr(), "%s",
                    Vek_LocaleString(MSG_ON_CONTINUE_ABORT), Vek_LocaleString(MSG_ON_DOS_ERROR)) == 0)
        return false;
    return true;
}

template <typename Node>
void DownloadMarked(DownloadRun& run) {
    ProgComplete = 0;
    ProgTotal = 0;
    for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ)
        if (reinterpret_cast<Node*>(n)->rn_Selected) ++ProgTotal;
    // Cleared before the window opens: a value left from an earlier run would end this one after
    // its first file.
    ProgDone = 0;
    if (ProgressWindowReq(Vek_LocaleString(MSG_ON_DOWNLOADING_ITEMS), "", "", "", TRUE, FALSE) != 1) {
        run.cancelled = true;
        return;
    }
    for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ) {
        auto* record = reinterpret_cast<Node*>(n);
        if (!record->rn_Selected || record->rn_EntryType != 1) continue;
        if (!DownloadOne(run, record)) break;
        ++ProgComplete;
        // Whole percent, rounded down: 1 of 3 gives 33, 2 of 3 gives 66.
        ProgressWindowLevel(1, ProgTotal ? ProgComplete * 100 / ProgTotal : 100);
        if (ProgDone) break;
    }
    ProgressWindowClose();
}

template <typename Node>
void RepositoryDownload(LONG listKind, online::Service service, const char* urlPrefix, ULONG drawerQuestionImage) {
    // The casts to Node hold just for the list this kind names, so no record may be touched before
    // this test.
    if (LBLocation != listKind) return;
    SelectContentListItems(lblist2);
    if (!AnyMarked<Node>()) {
        Vek_EasyRequest(Objects[OID_WINDOW], nullptr, RequesterTitle, kInfoImage, 0, "%s",
                        Vek_LocaleString(MSG_ON_CONTINUE), Vek_LocaleString(MSG_ON_NO_FILES_SELECTED));
        return;
    }
    Vek_BlockWindow(Objects[OID_WINDOW], 1);
    DownloadRun run{service, urlPrefix, {}};
    if (Prefs) run.drawer = Prefs->DownloadPath;
    // One trailing slash is dropped, so "Work:Files/" becomes "Work:Files"; a bare "Work:" stays
    // as it is.
    if (!run.drawer.empty() && run.drawer.back() == '/') run.drawer.pop_back();
    // Cancel at the drawer question ends the run as after its last file.
    if (DownloadAs || Vek_DrawerExists(run.drawer.c_str()) || PickMissingDownloadDrawer(drawerQuestionImage, run.drawer))
        DownloadMarked<Node>(run);
    if (!run.cancelled) {
        RinghioMessage(RequesterTitle, "%s", "FRONT", RinghioImageBuffer, "",
                       Vek_LocaleString(MSG_ON_DOWNLOAD_COMPLETE));
        HighlightContentListItems(lblist2);
        SetContentListAttrs(gadgets::LISTBROWSER_Labels, lblist2, utility::TAG_END);
        DetailsPane3();
    }
    Vek_BlockWindow(Objects[OID_WINDOW], 0);
}

}  // namespace

void AminetDownload() {
    RepositoryDownload<struct AminetNode>(LBL_AMINET, online::Service::Aminet, "", kQuestionImage);
}

void OS4DepotDownload() {
    RepositoryDownload<struct OS4DepotNode>(LBL_OS4DEPOT, online::Service::OS4Depot, "/share", kInfoImage);
}
