// The duplicate finder's candidates: every file of the locations that passes
// the options, with its key and, in hash mode, its hash text.
#include <cstdio>

#include "fileops/progress_window.h"
#include "listing/bounded_format.h"
#include "listing/records.h"
#include "platform/dos/examine.h"
#include "prefs/prefs_record.h"
#include "support/catalog.h"
#include "support/hashes.h"
#include "support/paths.h"
#include "support/requesters.h"
#include "app/app_services.h"
#include "tools/duplicate_finder.h"
#include "tools/search_criteria.h"
#include "tools/tools_services.h"
#include "tools/tree_walk.h"
#include "window/window_services.h"

namespace {

constexpr LONG MSG_NO_HASH = 615, MSG_CONTINUE = 32;
constexpr ULONG kErrorImage = 3, kFilesPerProgressLine = 64;

struct HashKind {
    BOOL (*compute)(CONST_STRPTR path);
    const char* text;
    LONG nameMessage;
};
// By DuplicateFileHashType; values outside 0 to 4 take CRC16.
constexpr HashKind kHashKinds[] = {
    {Vek_GetFileCRC16, Vek_CRC16Hash, 629}, {Vek_GetFileCRC32, Vek_CRC32Hash, 628}, {Vek_GetFileMD5, Vek_MD5Hash, 627},
    {Vek_GetFileSHA1, Vek_SHA1Hash, 626},   {Vek_GetFileSHA256, Vek_SHA256Hash, 625},
};

const HashKind& ChosenHash() {
    const LONG chosen = Prefs ? Prefs->DuplicateFileHashType : 3;
    return chosen >= 0 && chosen <= 4 ? kHashKinds[chosen] : kHashKinds[0];
}

bool WithinSizes(UQUAD size) {
    if (AS_MinSizeSelected && size < AS_MinSize) return false;
    if (AS_MaxSizeSelected && size > AS_MaxSize) return false;
    return true;
}

void TellNoHash(const DuplicateCandidate& c, const HashKind& kind) {
    char message[256];
    BoundedFormat(message, sizeof message, Vek_LocaleString(MSG_NO_HASH), Vek_LocaleString(kind.nameMessage));
    Vek_EasyRequest(Objects[OID_WINDOW], nullptr, RequesterTitle, kErrorImage, 0, "%s\n\n%s",
                    Vek_LocaleString(MSG_CONTINUE), c.key.c_str(), message);
}

// FALSE (after the requester) when the hash cannot be had: the file then
// takes no part.
bool Hashed(DuplicateCandidate& c) {
    const HashKind& kind = ChosenHash();
    if (!kind.compute(c.path.c_str())) {
        TellNoHash(c, kind);
        return false;
    }
    c.hash = kind.text;
    return true;
}

void ShowCount() {
    char number[VEK_NUMBER_BUFFER_SIZE];
    Vek_LocalizeNumber(number, ItemsSearched);
    ProgressWindowText(1, number);
}

}  // namespace

std::string DuplicateKey(CONST_STRPTR name, UQUAD size, ULONG mode) {
    char key[128];
    switch (mode) {
        case 1: Vek_GetFileNoExtension(name, key); break;
        case 2: std::snprintf(key, sizeof key, "%s/%llu", name, static_cast<unsigned long long>(size)); break;
        default: BoundedFormat(key, sizeof key, "%s", name); break;
    }
    return key;
}

BOOL DuplicateDiscoverFiles(CONST_STRPTR path, std::vector<DuplicateCandidate>& candidates) {
    TopLevelEntries top;
    const BOOL whole = WalkTree(path, dos::EXF_SIZE, [&](const struct DOSNode& r) {
        if (!AS_Recursive && !top.IsTopLevel(r)) return true;
        if (r.dn_EntryType != ET_FILE) return true;
        if (AS_ExcludeInfoFiles && Vek_IsInfoFile(r.dn_Name)) return true;
        DuplicateCandidate c{DuplicateKey(r.dn_Name, r.dn_Size, DuplicateFileComparisonMode), r.dn_Name, r.dn_Path,
                             r.dn_Size, ""};
        if (WithinSizes(r.dn_Size) && (DuplicateFileComparisonMode != 3 || Hashed(c))) candidates.push_back(std::move(c));
        if (++ItemsSearched % kFilesPerProgressLine == 0 && ProgressWindow) ShowCount();
        return !(ProgressWindow && ProgDone);
    });
    if (ProgressWindow) ShowCount();
    return whole || (ProgressWindow && ProgDone) ? TRUE : FALSE;
}
