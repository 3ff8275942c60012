// Examining one object by name into the one record of ExamineSingleList.
#include "listing/drawer_reading.h"
#include "listing/entry_facts.h"
#include "listing/entry_names.h"
#include "listing/file_types.h"
#include "listing/list_release.h"
#include "listing/lists_setup.h"
#include "prefs/prefs_requesters.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"

struct ContentNode* ExamineSingleNode = nullptr;

namespace {

constexpr LONG MSG_CONTINUE = 32;
constexpr LONG MSG_NO_LIST_NODE = 43;

// Ends the life of the record the previous examine left, so a pointer a caller kept from
// ExamineSingleNode is stale after the next call.
void ReleaseExamined() {
    for (auto* n = ExamineSingleList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ)
        FreeContentNode(reinterpret_cast<struct ContentNode*>(n), TRUE);
    Vek_ClearGenericList(ExamineSingleList);
    ExamineSingleNode = nullptr;
}

// The old record is given up before path is read, so path must not point into it. When the object
// or a new record cannot be had, the list stays empty and ExamineSingleNode null. An object that
// is neither file nor directory still returns TRUE, with default fields and its date but without
// its name or path.
BOOL Examine(CONST_STRPTR path, BOOL identify, bool full) {
    ReleaseExamined();
    dos::ExamineData* d = dos::ExamineObjectTags({{dos::EX_StringNameInput, path}});
    if (!d) return FALSE;
    auto* r = NewContentNode("");
    if (!r) {
        dos::FreeDosObject(dos::DOS_EXAMINEDATA, d);
        ProgramRequest(Vek_LocaleString(MSG_NO_LIST_NODE), Vek_LocaleString(MSG_CONTINUE));
        return FALSE;
    }
    Vek_AddGenericListNode(ExamineSingleList, r, GL_ADD_TAIL);
    ExamineSingleNode = r;
    DefaultContentNode(r);
    const ULONG type = d->Type & dos::FSO_TYPE_MASK;
    if (type == dos::FSO_TYPE_FILE || type == dos::FSO_TYPE_DIRECTORY) {
        SetEntryName(r, d->Name);
        SetContentPath(r, path);
    }
    if (type == dos::FSO_TYPE_FILE) {
        r->cn_EntryType = ET_FILE;
        // A negative size counts as 0; converted straight to UQUAD, -1 would become
        // 18446744073709551615.
        SetEntrySize(r, d->FileSize > 0 ? UQUAD(d->FileSize) : 0);
        // GetFileType is given nothing but the record, so name, path and size are set before it.
        if (identify) GetFileType(r);
    } else if (type == dos::FSO_TYPE_DIRECTORY) {
        r->cn_EntryType = ET_DRAWER;
        SetDrawerTexts(r);
    }
    SetEntryDate(r, &d->Date, full);
    if (full) {
        SetEntryProtection(r, d->Protection);
        SetEntryComment(r, d);
    }
    dos::FreeDosObject(dos::DOS_EXAMINEDATA, d);
    return TRUE;
}

}  // namespace

BOOL ExamineSingleFull(CONST_STRPTR path, BOOL identify) { return Examine(path, identify, true); }

// The light form: no seconds in cn_Date, no protection, no filenote and no file type, so callers
// must not rely on those fields.
BOOL ExamineSingle(CONST_STRPTR path) { return Examine(path, FALSE, false); }
