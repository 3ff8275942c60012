// The duplicate finder's candidates: every file of the locations that passes
// the options, with its key.
#include <cstdio>
#include <string>

#include "fileops/progress_window.h"
#include "listing/bounded_format.h"
#include "listing/records.h"
#include "platform/dos/examine.h"
#include "prefs/prefs_record.h"
#include "support/catalog.h"
#include "support/paths.h"
#include "tools/duplicate_finder.h"
#include "tools/search_criteria.h"
#include "tools/tools_services.h"
#include "tools/tree_walk.h"

namespace {

constexpr ULONG kFilesPerProgressLine = 64;

// Both limits are inclusive: with a minimum of 1000 a file of 1000 bytes passes. A limit whose box
// is not ticked is ignored, whatever its number.
bool WithinSizes(UQUAD size) {
    if (AS_MinSizeSelected && size < AS_MinSize) return false;
    if (AS_MaxSizeSelected && size > AS_MaxSize) return false;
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
        // The slash gives "a1/23" and "a12/3", where both would otherwise read "a123".
        case 2: std::snprintf(key, sizeof key, "%s/%llu", name, static_cast<unsigned long long>(size)); break;
        default: BoundedFormat(key, sizeof key, "%s", name); break;
    }
    return key;
}

BOOL DuplicateDiscoverFiles(CONST_STRPTR path, std::vector<DuplicateCandidate>& candidates) {
    TopLevelEntries top;
    // The visitor returns true to go on, also for entries it passes over, and false to stop the
    // walk.
    const BOOL whole = WalkTree(path, dos::EXF_SIZE, [&](const struct DOSNode& r) {
        if (!AS_Recursive && !top.IsTopLevel(r)) return true;
        // Drawers and links are no candidates.
        if (r.dn_EntryType != ET_FILE) return true;
        if (AS_ExcludeInfoFiles && Vek_IsInfoFile(r.dn_Name)) return true;
        if (WithinSizes(r.dn_Size))
            candidates.push_back({DuplicateKey(r.dn_Name, r.dn_Size, DuplicateFileComparisonMode), r.dn_Name,
                                  r.dn_Path, r.dn_Size});
        // Files outside the size limits count as searched too. ItemsSearched is not reset here, so
        // it runs on over several locations.
        if (++ItemsSearched % kFilesPerProgressLine == 0 && ProgressWindowOpen()) ShowCount();
        return !(ProgressWindowOpen() && ProgDone);
    });
    // Shows the rest since the last multiple of 64: with 70 files the line said 64 until now.
    if (ProgressWindowOpen()) ShowCount();
    // A cancelled walk returns TRUE as well, so FALSE is left for a tree that could not be read.
    return whole || (ProgressWindowOpen() && ProgDone) ? TRUE : FALSE;
}
