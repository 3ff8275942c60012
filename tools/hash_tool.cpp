// The hash tool (five hashes of each selected file, one requester per file)
// and the paste conflict's compare of source and destination.
#include <strings.h>

#include "app/app_services.h"
#include "fileops/fileops_services.h"
#include "fileops/progress_window.h"
#include "fileops/selection_walk.h"
#include "listing/bounded_format.h"
#include "listing/current_records.h"
#include "listing/records.h"
#include "listing/selection.h"
#include "prefs/prefs_record.h"
#include "prefs/prefs_requesters.h"
#include "preview/preview_services.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/hashes.h"
#include "support/paths.h"
#include "support/requesters.h"
#include "tools/readout_window.h"
#include "tools/tools_services.h"
#include "window/window_services.h"

char SourceHash[66] = "";
char DestHash[66] = "";
UWORD HashesMatch = 0;

namespace {

constexpr LONG MSG_NO_FILES = 70, MSG_CONTINUE = 32, MSG_HASHING = 624, MSG_SOURCE = 635, MSG_DESTINATION = 636,
               MSG_MATCH = 637, MSG_NO_MATCH = 638;

// One algorithm, by the DuplicateFileHashType preference; the table is in the
// order the hash requester shows them.
struct HashKind {
    LONG preference;
    BOOL (*compute)(CONST_STRPTR path);
    const char* text;
    LONG labelMessage, failureMessage;
};
constexpr HashKind kHashKinds[] = {
    {4, Vek_GetFileSHA256, Vek_SHA256Hash, 625, 630}, {3, Vek_GetFileSHA1, Vek_SHA1Hash, 626, 631},
    {2, Vek_GetFileMD5, Vek_MD5Hash, 627, 632},       {1, Vek_GetFileCRC32, Vek_CRC32Hash, 628, 633},
    {0, Vek_GetFileCRC16, Vek_CRC16Hash, 629, 634},
};

// The kinds in the order of HashStep, from SHA-256.
const HashKind& KindOfStep(HashStep step) { return kHashKinds[step - HASH_SHA256]; }

// Values outside 1 to 4 take CRC16.
const HashKind& ChosenKind() {
    const LONG chosen = Prefs ? Prefs->DuplicateFileHashType : 0;
    for (const HashKind& kind : kHashKinds)
        if (kind.preference == chosen) return kind;
    return kHashKinds[4];
}

CONST_STRPTR Msg(LONG id) { return Vek_LocaleString(id); }

void Tell(CONST_STRPTR text) { ProgramRequest(text, Msg(MSG_CONTINUE)); }

// The MD5 failure names the file above its message; the others stand alone.
void TellHashFailed(HashStep step, CONST_STRPTR name) {
    if (step != HASH_MD5) return Tell(Msg(KindOfStep(step).failureMessage));
    char text[512];
    BoundedFormat(text, sizeof text, "%s\n\n%s", name, Msg(KindOfStep(step).failureMessage));
    Tell(text);
}

bool Hashed(const struct ContentNode* r) {
    if (!r->cn_Selected || r->cn_EntryType != ET_FILE) return false;
    return !(Prefs && Prefs->ProcessInfoFiles && Vek_IsInfoFile(ContentPath(r)));
}

// A big file takes seconds: the gauge moves within it, and Cancel stops the
// reading at once.
bool GoingOn(const struct ContentNode* r, UQUAD bytesRead) {
    const UQUAD size = r->cn_Size ? r->cn_Size : 1;
    const UQUAD share = (bytesRead < size ? bytesRead : size) * 100 / size;
    if (ProgTotal > 0) ProgressWindowLevel(1, LONG((UQUAD(ProgComplete) * 100 + share) / UQUAD(ProgTotal)));
    return !ProgDone;
}

// FALSE when the user ended the run in the file's requester.
bool HashOne(const struct ContentNode* r) {
    const HashStep failed =
        Vek_GetFileAllHashes(ContentPath(r), [r](UQUAD bytesRead) { return GoingOn(r, bytesRead); });
    if (failed == HASH_STOPPED) return true;
    if (failed != HASH_ALL_DONE) {
        TellHashFailed(failed, r->cn_Name);
        return true;
    }
    return GetHashReq(r->cn_Name) == 1;
}

}  // namespace

LONG GetHashReq(CONST_STRPTR name) {
    ReadoutWindow window({.pictureSlot = IMG_REQ_HASH});
    window.Line(name);
    for (const HashKind& kind : kHashKinds) window.Field(Msg(kind.labelMessage), kind.text);
    return window.Run();
}

LONG GetHashReqCCP() {
    ReadoutWindow window({.pictureSlot = IMG_REQ_HASH, .cancelButton = false});
    window.Field(Msg(MSG_SOURCE), SourceHash);
    window.Field(Msg(MSG_DESTINATION), DestHash);
    window.Line(Msg(HashesMatch ? MSG_MATCH : MSG_NO_MATCH), !HashesMatch);
    return window.Run();
}

void GetHash() {
    if (LBLocation != LBL_SEARCH && LBLocation != LBL_DUPLICATES && LBLocation != LBL_CONTENT) return;
    if (!ContentList) return;
    SetPreviewPanePause();
    SelectContentListItemsFiles(lblist2);
    if (NumConSel == 0) return Tell(Msg(MSG_NO_FILES));
    const LONG total = Prefs && Prefs->ProcessInfoFiles ? SelectedRows() : NumConSel;
    if (!OpenWalk("", Msg(MSG_HASHING), total)) return;
    bool ended = false;
    for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ && !ProgDone && !ended; n = n->mln_Succ) {
        const auto* r = reinterpret_cast<const struct ContentNode*>(n);
        if (!Hashed(r)) continue;
        ended = !HashOne(r);
        if (!ended) CountProgress();
    }
    if (ended)
        ProgressWindowClose();
    else
        CloseWalk();
    Vek_BlockWindow(Objects[OID_WINDOW], 0);
}

void GetHashCCP(CONST_STRPTR sourcePath, CONST_STRPTR destinationPath) {
    const HashKind& kind = ChosenKind();
    if (!kind.compute(sourcePath)) return Tell(Msg(kind.failureMessage));
    BoundedCopy(SourceHash, kind.text, sizeof SourceHash);
    if (!kind.compute(destinationPath)) return Tell(Msg(kind.failureMessage));
    BoundedCopy(DestHash, kind.text, sizeof DestHash);
    HashesMatch = strcasecmp(SourceHash, DestHash) == 0 ? 1 : 0;
    GetHashReqCCP();
}
