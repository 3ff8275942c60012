// Search result records: a drawer entry under the key "[Sea]<path>"; the
// group and version of a file are filled in once the results show.
#include "listing/entry_names.h"
#include "platform/dos/paths.h"
#include "tools/search_records.h"

#include <cstring>

#include "browse/cursors.h"
#include "fileops/fileops_services.h"
#include "listing/bounded_format.h"
#include "listing/bulk_records.h"
#include "listing/current_records.h"
#include "listing/entry_facts.h"
#include "listing/file_types.h"
#include "listing/records.h"
#include "platform/exec/exec.h"
#include "prefs/prefs_requesters.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/paths.h"

namespace {

constexpr LONG MSG_NO_LIST_NODE = 43, MSG_CONTINUE = 32, MSG_FILE = 378, MSG_BYTES = 277;

void CopyComment(struct ContentNode* r, const struct DOSNode& entry) {
    if (!entry.dn_Comment || entry.dn_CommentSize == 0) return;
    auto* buffer = static_cast<STRPTR>(exec::AllocVec(entry.dn_CommentSize, exec::MEMF_SHARED | exec::MEMF_CLEAR));
    if (!buffer) return;
    BoundedCopy(buffer, entry.dn_Comment, entry.dn_CommentSize);
    r->cn_Comment = buffer;
    r->cn_CommentSize = entry.dn_CommentSize;
}

// What the file's contents tell (its type, a version) is filled in once the
// results show (StartResultsContentFill): a hit costs no read of its file.
void FileFacts(struct ContentNode* r) {
    r->cn_DTGroup = DTG_SYSTEM;
    r->cn_GroupName = "System";
    BoundedCopy(r->cn_TypeText, Vek_LocaleString(MSG_FILE), sizeof r->cn_TypeText);
}

// Files made together share their date, but a drawer lists them in no
// order of time: the hits of a tree made over some seconds get one text per
// second.
DateTextCache hitDates;

// The key "[Sea]<path>", made on the stack: a hit costs no string of its own.
void SetSearchKey(struct ContentNode* r) {
    char key[kContentKeyWidth];
    constexpr size_t kPrefix = sizeof KEY_SEARCH - 1;
    std::memcpy(key, KEY_SEARCH, kPrefix);
    BoundedCopy(key + kPrefix, ContentPath(r), sizeof key - kPrefix);
    SetContentKey(r, key);
}

// A link's row reaches what it points to: a relative target is read from
// the link's own drawer, not from wherever the program happens to be. A
// target too long to join keeps the link's path, which leads there too.
void SetLinkTarget(struct ContentNode* r, CONST_STRPTR linkPath, CONST_STRPTR target) {
    char drawer[VEK_PATH_SIZE], name[VEK_NAME_SIZE], path[VEK_PATH_SIZE];
    Vek_SplitFilename(linkPath, drawer, name);
    if (Vek_LinkTargetPath(path, drawer, target)) SetContentPath(r, path);
}

}  // namespace

void ForgetHitDateTexts() { hitDates.Forget(); }

bool AddSearchResult(const struct DOSNode& entry, CONST_STRPTR linkTarget) {
    // The walk's name field holds a long name cut bare; the path holds it whole.
    char shown[kContentNameWidth];
    CopyEntryName(shown, dos::FilePart(entry.dn_Path));
    auto* r = NewContentNodeBulk(shown);
    if (!r) {
        ProgramRequest(Vek_LocaleString(MSG_NO_LIST_NODE), Vek_LocaleString(MSG_CONTINUE));
        return false;
    }
    DefaultContentNode(r);
    SetContentName(r, shown);
    SetContentPath(r, entry.dn_Path);
    r->cn_EntryType = entry.dn_EntryType;
    // The key names the entry itself: a link's is not its target's.
    SetSearchKey(r);
    if (entry.dn_EntryType != ET_DRAWER && entry.dn_EntryType != ET_FILE && linkTarget && linkTarget[0])
        SetLinkTarget(r, entry.dn_Path, linkTarget);
    SetEntryProtection(r, entry.dn_Protection);
    r->cn_Date = entry.dn_Date;
    // The walk makes no texts: only a hit's date is worth formatting.
    BoundedCopy(r->cn_DateText, hitDates.TextOf(entry.dn_Date), sizeof r->cn_DateText);
    CopyComment(r, entry);
    if (IsDrawerLike(entry.dn_EntryType)) {
        SetDrawerTexts(r);
        BoundedFormat(r->cn_SizeText, sizeof r->cn_SizeText, "0 %s", Vek_LocaleString(MSG_BYTES));
    } else {
        FileFacts(r);
        SetEntrySize(r, entry.dn_Size);
        TotalBytes += entry.dn_Size;
    }
    Vek_AddGenericListNode(ContentList, r, GL_ADD_TAIL);
    SearchNode = r;
    return true;
}
