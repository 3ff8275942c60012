// Protection bits (ProtectFiles is declared in fileops_services.h).
#include "fileops/protection.h"

#include <cstring>

#include "app/app_services.h"
#include "browse/browse_services.h"
#include "fileops/fileops_globals.h"
#include "fileops/fileops_messages.h"
#include "fileops/fileops_services.h"
#include "fileops/progress_window.h"
#include "fileops/requester_frame.h"
#include "fileops/selection_walk.h"
#include "listing/current_records.h"
#include "listing/discovery.h"
#include "listing/drawer_reading.h"
#include "listing/records.h"
#include "listing/selection.h"
#include "platform/dos/dos.h"
#include "prefs/prefs_record.h"
#include "preview/preview_services.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/paths.h"
#include "support/requesters.h"
#include "window/window_services.h"

// Puts new protection bits on the selected entries of the list shown. ProtectFiles walks the
// selection; for an entry, ProtectRecord asks through ProtectFilesReq, writes the bits and, with
// the recursive box on, hands a drawer to ProtectRecurseDrawers. The PB_ flags carry the answer
// between them: the requester fills them from the entry's word, the boxes write them, and
// ProtectionFromFlags makes the new word. They outlast the requester, so after All the later
// entries get the same bits without a question.
ULONG PB_Hold, PB_Script, PB_Pure, PB_Archive, PB_Read, PB_Write, PB_Execute, PB_Delete, PB_Recursive;

namespace {

constexpr LONG MSG_SET_BITS = 515, MSG_RECURSIVE = 524, MSG_PROTECTING = 525, MSG_IS_LINK = 526,
               MSG_BITS_SET = 514, MSG_PROTECTED = 779;
constexpr ULONG kInfoImage = 1;
// The boxes must stay in one run from ID_HOLD to ID_RECURSIVE, since the requester's handler tests
// that range, and Hold to Archive must come before ID_READ, which parts the two groups of boxes.
enum : LONG { ID_NAME = 4, ID_HOLD = 5, ID_SCRIPT, ID_PURE, ID_ARCHIVE, ID_READ, ID_WRITE, ID_EXECUTE, ID_DELETE,
              ID_RECURSIVE, ID_OK, ID_ALL, ID_SKIP, ID_CANCEL };

// Box, flag, bit, and whether a set bit means the property is present.
struct Bit {
    LONG id, label;
    ULONG* flag;
    ULONG bit;
    bool setMeansPresent;
};
// Read, Write, Execute and Delete are forbidden by a set bit, the other four granted by one.
// Filling the flags and building the word both compare with the last column, so word 0 shows those
// four ticked and the rest empty.
const Bit kBits[] = {
    {ID_HOLD, 516, &PB_Hold, dos::FIBF_HOLD, true},          {ID_SCRIPT, 517, &PB_Script, dos::FIBF_SCRIPT, true},
    {ID_PURE, 518, &PB_Pure, dos::FIBF_PURE, true},          {ID_ARCHIVE, 519, &PB_Archive, dos::FIBF_ARCHIVE, true},
    {ID_READ, 520, &PB_Read, dos::FIBF_READ, false},         {ID_WRITE, 521, &PB_Write, dos::FIBF_WRITE, false},
    {ID_EXECUTE, 522, &PB_Execute, dos::FIBF_EXECUTE, false}, {ID_DELETE, 523, &PB_Delete, dos::FIBF_DELETE, false},
};

void ReadBoxes(RequesterFrame& f) {
    for (const Bit& b : kBits) *b.flag = f.Checked(b.id);
    PB_Recursive = f.Checked(ID_RECURSIVE);
}

// Hold needs Pure, Read and Execute.
LONG HandleBox(RequesterFrame& f, LONG id) {
    const bool on = f.Checked(id);
    if (id == ID_HOLD && on)
        for (LONG needed : {ID_PURE, ID_READ, ID_EXECUTE}) f.SetChecked(needed, true);
    // The same rule from the other side: Hold goes off as soon as one of the three it needs does.
    if ((id == ID_PURE || id == ID_READ || id == ID_EXECUTE) && !on) f.SetChecked(ID_HOLD, false);
    // Read only after the dependent boxes were changed, so that the flags hold them too.
    ReadBoxes(f);
    return RequesterFrame::STAY_OPEN;
}

// counted takes in selected entries whose bits were set, not what was found below a drawer. stop
// marks a drawer that could not be read; it holds back the closing report and the refresh.
struct Walk {
    bool all = false;
    LONG counted = 0;
    bool stop = false;
};

bool IsLink(ULONG type) { return type >= ET_SOFTLINK_DRAWER; }

bool IsSoftLink(ULONG type) { return type == ET_SOFTLINK_DRAWER || type == ET_SOFTLINK_FILE; }

// The bits of one record of the walk; FALSE on Abort.
bool ProtectFound(const struct DOSNode* r, ULONG word) {
    // A soft link's bits would be its target's, which may lie outside the tree.
    if (IsSoftLink(r->dn_EntryType) || Vek_IsInfoFile(r->dn_Path)) return true;
    const bool isDrawer = r->dn_EntryType == ET_DRAWER || r->dn_EntryType == ET_HARDLINK_DRAWER;
    return dos::SetProtection(r->dn_Path, isDrawer ? DrawerSafeProtection(word) : word) ||
           ContinueAfterDosError(dos::IoErr());
}

// The tree is found first by the walk of the file operations (which stops
// at mount points), then given its bits. FALSE when the drawer could not be
// read; *aborted on Abort.
bool ProtectBelow(CONST_STRPTR drawer, ULONG word, bool* aborted) {
    GenericList* found = Vek_CreateGenericList();
    if (!found) return false;
    // The walk works through the globals DDFList and TotalBytes, so both are kept here and put
    // back right after it.
    GenericList* const walking = DDFList;
    const UQUAD bytes = TotalBytes;  // the walk counts file sizes for pastes
    DDFList = found;
    MountPointsLeft.clear();
    const bool read = DiscoverDrawersFiles(drawer, GL_ADD_TAIL);
    DDFList = walking;
    TotalBytes = bytes;
    *aborted = !ReportMountPointsLeft();
    // Goes through the whole list even after an abort, because each record's comment must be freed
    // before the list is deleted; only the setting of bits ends. What was found before a failed
    // read still gets its bits.
    for (auto* n = Vek_FirstGenericListNode(found); n; n = Vek_NextGenericListNode(found)) {
        auto* r = static_cast<struct DOSNode*>(n);
        if (!*aborted && !ProtectFound(r, word)) *aborted = true;
        FreeDOSNodeComment(r);
    }
    Vek_DeleteGenericList(found);
    return read;
}

// One selected record; answers whether the walk goes on.
bool ProtectRecord(Walk& walk, struct ContentNode* r) {
    if (IsLink(r->cn_EntryType)) {
        char text[512];
        std::snprintf(text, sizeof text, Vek_LocaleString(MSG_IS_LINK), r->cn_Name);
        TellUser(kInfoImage, text);
        return true;
    }
    if (!walk.all) {
        // The progress window stays awake while the question is asked: its
        // Cancel or close gadget cancels the question and the walk.
        const LONG answer = ProtectFilesReq(r->cn_Name, r->cn_Protection);
        if (answer <= 0) return false;
        // A skipped entry counts as progress, and the walk goes on unless Cancel was seen
        // meanwhile.
        if (answer == FRAME_SKIP) return CountProgress(), !ProgDone;
        walk.all = answer == FRAME_ALL;
    }
    // The chosen word is kept beside the drawer's own: the files below must get it unsoftened.
    const ULONG chosen = ProtectionFromFlags();
    const ULONG word = r->cn_EntryType == ET_DRAWER ? DrawerSafeProtection(chosen) : chosen;
    if (dos::SetProtection(ContentPath(r), word)) {
        Changes = 1;
        // A finished entry loses its selection, so after a cancelled walk those not done are still
        // selected.
        r->cn_Selected = 0;
        r->cn_Protection = word;
        BoundedCopy(r->cn_ProtectionText, ProtectionText(word).c_str(), sizeof r->cn_ProtectionText);
        ++walk.counted;
    } else if (!ContinueAfterDosError(dos::IoErr())) {
        return false;
    }
    // Also reached when the drawer's own bits failed and the user chose to go on.
    if (r->cn_EntryType == ET_DRAWER && PB_Recursive && !ProtectRecurseDrawers(ContentPath(r), chosen)) {
        walk.stop = true;
        return false;
    }
    CountProgress();
    return !ProgDone;
}

}  // namespace

// Letter i stands for bit 7 - i and becomes a dash where the property is absent. Word 0 gives
// ----rwed; word 5 has bits 2 and 0 set, which takes away w and d: ----r-e-.
std::string ProtectionText(ULONG word) {
    std::string text = "hsparwed";
    for (size_t i = 0; i < 8; ++i) {
        const bool set = (word >> (7 - i)) & 1;
        if (set != (i < 4)) text[i] = '-';
    }
    return text;
}

ULONG ProtectionFromFlags() {
    ULONG word = 0;
    for (const Bit& b : kBits)
        if ((*b.flag != 0) == b.setMeansPresent) word |= b.bit;
    return word;
}

// Clearing these two bits grants the rights, so a drawer keeps Read and Execute whatever the boxes
// say: 15, which grants nothing, becomes 5.
ULONG DrawerSafeProtection(ULONG word) { return word & ~(dos::FIBF_READ | dos::FIBF_EXECUTE); }

// FALSE only when the drawer could not be read and nobody aborted. An abort gives TRUE, so the
// caller does not set walk.stop.
BOOL ProtectRecurseDrawers(CONST_STRPTR path, ULONG word) {
    bool aborted = false;
    return ProtectBelow(path, word, &aborted) || aborted ? TRUE : FALSE;
}

LONG ProtectFilesReq(CONST_STRPTR name, ULONG protection) {
    for (const Bit& b : kBits) *b.flag = ((protection & b.bit) != 0) == b.setMeansPresent;
    // Off again at each question; only All carries it on to later drawers.
    PB_Recursive = 0;
    RequesterFrame frame;
    frame.heading = MSG_SET_BITS;
    frame.picture = IMG_REQ_PROTECT;
    frame.fields.push_back({FrameField::INFO, ID_NAME, 0, name});
    for (const Bit& b : kBits)
        frame.fields.push_back({FrameField::CHECK, b.id, b.label, "", 0, *b.flag != 0, false, b.id < ID_READ ? 1 : 2});
    frame.fields.push_back({FrameField::CHECK, ID_RECURSIVE, MSG_RECURSIVE});
    const bool one = NumConSel == 1;
    frame.buttons = {{ID_OK, MSG_FO_OK, FRAME_OK}, {ID_ALL, MSG_FO_ALL, FRAME_ALL, one},
                     {ID_SKIP, MSG_FO_SKIP, FRAME_SKIP, one}, {ID_CANCEL, MSG_FO_CANCEL, FRAME_CANCEL}};
    frame.returnButton = ID_OK;
    frame.onGadget = [](RequesterFrame& f, LONG id) -> LONG {
        if (id >= ID_HOLD && id <= ID_RECURSIVE) return HandleBox(f, id);
        // ProtectRecord builds the word from the flags once Run is back, so they are brought up to
        // date before the button's result is given.
        if (id == ID_OK || id == ID_ALL) ReadBoxes(f);
        return f.ButtonResult(id);
    };
    return frame.Run();
}

void ProtectFiles() {
    if ((LBLocation != LBL_SEARCH && LBLocation != LBL_DUPLICATES && LBLocation != LBL_CONTENT) || AtFTPMount) return;
    SetPreviewPanePause();
    if (!TakeSelection()) return;
    const LONG rows = SelectedRows();
    if (Prefs && Prefs->ProcessInfoFiles) NumConSel = rows;
    if (!OpenWalk(Vek_LocaleString(MSG_FO_DISCOVERING), Vek_LocaleString(MSG_PROTECTING), NumConSel)) return;
    Walk walk;
    // The tail of an Exec list has no successor, so an empty list makes no pass.
    for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ) {
        auto* r = reinterpret_cast<struct ContentNode*>(n);
        if (r->cn_Selected && !ProtectRecord(walk, r)) break;
    }
    CloseWalk();
    // After Cancel the entries already done are still announced and shown.
    if (!walk.stop && Changes) {
        AnnounceCount(MSG_PROTECTED, walk.counted);
        if (LBLocation != LBL_CONTENT) TellUser(kInfoImage, Vek_LocaleString(MSG_BITS_SET));
        RefreshShownList();
    }
    Vek_BlockWindow(Objects[OID_WINDOW], 0);
}
