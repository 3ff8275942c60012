// Sorting the candidates, finding the groups and making the duplicate list.
#include <strings.h>

#include <algorithm>
#include <string>

#include "browse/browse_services.h"
#include "browse/cursors.h"
#include "fileops/progress_close.h"
#include "fileops/progress_window.h"
#include "listing/bounded_format.h"
#include "listing/bulk_records.h"
#include "listing/current_records.h"
#include "listing/drawer_reading.h"
#include "listing/entry_names.h"
#include "listing/list_release.h"
#include "listing/records.h"
#include "listing/special_rows.h"
#include "platform/exec/exec.h"
#include "prefs/prefs_record.h"
#include "prefs/prefs_requesters.h"
#include "preview/preview_services.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/requesters.h"
#include "app/app_services.h"
#include "app/ringhio_image.h"
#include "tools/duplicate_finder.h"
#include "tools/search_criteria.h"
#include "tools/tools_services.h"
#include "window/window_services.h"

namespace {

// Turns a set of locations into a list of duplicate rows. FindDuplicates drives it: candidates are
// gathered, hashed first in mode 3, then sorted and cut into groups, and each member of a group
// becomes a row at the tail of ContentList. GroupDuplicates reorders the vector it is given and
// returns index ranges into it, so the candidates must not be moved or resized before
// MakeDuplicateResults has used those ranges. Sorting and grouping share Compare, which is what
// puts equal candidates side by side.
constexpr LONG MSG_NO_LIST_NODE = 43, MSG_CONTINUE = 32, MSG_DISCOVERING = 67, MSG_SEARCH_ERROR = 402,
               MSG_SORTING = 616, MSG_SEARCHING = 617, MSG_FOUND = 775, MSG_ITEM = 1144, MSG_ITEMS = 282;

// Negative, 0 or positive as a sorts before, with or after b.
int Compare(const DuplicateCandidate& a, const DuplicateCandidate& b, ULONG mode) {
    // Outside mode 3 the key alone decides, ignoring case; size and hash play no part.
    if (mode != 3) return strcasecmp(a.key.c_str(), b.key.c_str());
    // Files of different sizes are never equal, whatever their hashes.
    if (a.size != b.size) return a.size < b.size ? -1 : 1;
    if (const int byHash = strcasecmp(a.hash.c_str(), b.hash.c_str())) return byHash;
    // Two files of one size and one CRC can still differ; their proofs, SHA-256 texts, then keep
    // them apart. For the other hash types the proofs stay empty and compare equal.
    return a.proof.compare(b.proof);
}

void CopyDetails(struct ContentNode* r, const struct ContentNode& examined) {
    r->cn_EntryType = examined.cn_EntryType;
    r->cn_DTGroup = examined.cn_DTGroup;
    r->cn_GroupName = examined.cn_GroupName;
    BoundedCopy(r->cn_TypeText, examined.cn_TypeText, sizeof r->cn_TypeText);
    r->cn_IconName = examined.cn_IconName;
    r->cn_Size = examined.cn_Size;
    BoundedCopy(r->cn_SizeText, examined.cn_SizeText, sizeof r->cn_SizeText);
    r->cn_Protection = examined.cn_Protection;
    BoundedCopy(r->cn_ProtectionText, examined.cn_ProtectionText, sizeof r->cn_ProtectionText);
    r->cn_Date = examined.cn_Date;
    BoundedCopy(r->cn_DateText, examined.cn_DateText, sizeof r->cn_DateText);
    if (!examined.cn_Comment || !examined.cn_CommentSize) return;
    // The row gets its own buffer for the comment instead of pointing into the examined node. If
    // there is no memory, it keeps the details copied above and goes without a comment.
    auto* buffer = static_cast<STRPTR>(exec::AllocVec(examined.cn_CommentSize, exec::MEMF_SHARED | exec::MEMF_CLEAR));
    if (!buffer) return;
    BoundedCopy(buffer, examined.cn_Comment, examined.cn_CommentSize);
    r->cn_Comment = buffer;
    r->cn_CommentSize = examined.cn_CommentSize;
}

bool MakeResult(const DuplicateCandidate& c, UWORD groupFlag) {
    char shown[kContentNameWidth];
    CopyEntryName(shown, c.name.c_str());
    auto* r = NewContentNodeBulk(shown);
    if (!r) {
        ProgramRequest(Vek_LocaleString(MSG_NO_LIST_NODE), Vek_LocaleString(MSG_CONTINUE));
        return false;
    }
    r->cn_GroupShade = groupFlag;
    SetContentName(r, shown);
    SetContentPath(r, c.path.c_str());
    // The key is built from the row's path, so the path has to be set first.
    SetContentKey(r, (std::string(KEY_DUPLICATES) + ContentPath(r)).c_str());
    // A file that can't be examined still gets its row, with name, path and hash but without these
    // details.
    if (ExamineSingleFull(ContentPath(r), TRUE) && ExamineSingleNode) CopyDetails(r, *ExamineSingleNode);
    SetContentHash(r, c.hash.c_str());
    Vek_AddGenericListNode(ContentList, r, GL_ADD_TAIL);
    DuplicateFileNode = r;
    return true;
}

void PrepareResultList() {
    if (Prefs && Prefs->DuplicateFileResultsNewTab) {
        SBLLocation = LBL_DUPLICATES;
        OpenNewTab(TRUE);
    } else {
        FreeContentList(TRUE);
    }
}

void Discover(const std::vector<std::string>& locations, std::vector<DuplicateCandidate>& candidates) {
    for (const std::string& location : locations) {
        if (ProgDone) return;
        // The first location that fails ends the discovery, yet the candidates found before it
        // stay and are still grouped.
        if (!DuplicateDiscoverFiles(location.c_str(), candidates)) {
            ProgramRequest(Vek_LocaleString(MSG_SEARCH_ERROR), Vek_LocaleString(MSG_CONTINUE));
            return;
        }
    }
}

void ShowCandidates(size_t count) {
    ProgressWindowLevel(1, 33);
    char number[VEK_NUMBER_BUFFER_SIZE], line[128];
    Vek_LocalizeNumber(number, QUAD(count));
    BoundedFormat(line, sizeof line, "%s %s", number, Vek_LocaleString(count == 1 ? MSG_ITEM : MSG_ITEMS));
    ProgressWindowText(1, line);
    ProgressWindowText(2, Vek_LocaleString(MSG_SORTING));
}

void Announce(LONG results) {
    char number[VEK_NUMBER_BUFFER_SIZE];
    Vek_LocalizeNumber(number, results);
    RinghioMessage(RequesterTitle, Vek_LocaleString(MSG_FOUND), "FRONT", RinghioImageBuffer, "", number);
}

}  // namespace

std::vector<DuplicateGroup> GroupDuplicates(std::vector<DuplicateCandidate>& candidates, ULONG mode) {
    // The stable sort leaves equal candidates in the order they were found, which is also their
    // order in the list.
    std::stable_sort(candidates.begin(), candidates.end(), [mode](const auto& a, const auto& b) {
        return Compare(a, b, mode) < 0;
    });
    std::vector<DuplicateGroup> groups;
    for (size_t first = 0; first < candidates.size();) {
        size_t last = first + 1;
        while (last < candidates.size() && Compare(candidates[first], candidates[last], mode) == 0) ++last;
        // Ranges are half open and a candidate without a partner is dropped: keys "a", "A", "b"
        // give the one group {0, 2}.
        if (last - first >= 2) groups.push_back({first, last});
        first = last;
    }
    return groups;
}

LONG MakeDuplicateResults(const std::vector<DuplicateCandidate>& candidates, const std::vector<DuplicateGroup>& groups) {
    LONG made = 0;
    UWORD groupFlag = 0;
    for (const DuplicateGroup& g : groups) {
        for (size_t i = g.first; i < g.last; ++i) {
            // One failed row ends the whole list; the rows already added stay and are the ones
            // counted.
            if (!MakeResult(candidates[i], groupFlag)) return made;
            ++made;
        }
        // Flips 0, 1, 0 from group to group, so neighbouring groups differ in shade.
        groupFlag ^= 1;
    }
    return made;
}

void FindDuplicates(const std::vector<std::string>& locations) {
    PrepareResultList();
    ProgDone = 0;
    ItemsSearched = 0;
    if (ProgressWindowReq(Vek_LocaleString(MSG_DISCOVERING), "", "", "", FALSE, FALSE) != 1) {
        Vek_BlockWindow(Objects[OID_WINDOW], 0);
        return;
    }
    std::vector<DuplicateCandidate> candidates;
    Discover(locations, candidates);
    // Hashing removes the candidates left without a hash, so it must come before the count is
    // shown and the groups are made.
    if (DuplicateFileComparisonMode == 3) HashDuplicateCandidates(candidates);
    ShowCandidates(candidates.size());
    const std::vector<DuplicateGroup> groups = GroupDuplicates(candidates, DuplicateFileComparisonMode);
    ProgressWindowLevel(1, 66);
    ProgressWindowText(2, Vek_LocaleString(MSG_SEARCHING));
    const LONG results = MakeDuplicateResults(candidates, groups);
    ProgressWindowLevel(1, 100);
    ProgressWindowCloseWhenSeen();
    // The number announced is of rows, not groups: two groups of three files give 6.
    Announce(results);
    LBLocation = LBL_DUPLICATES;
    BuildDuplicateFileList();
    DetailsPaneDuplicateFile();
    Vek_BlockWindow(Objects[OID_WINDOW], 0);
}
