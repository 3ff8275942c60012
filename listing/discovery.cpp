// The walk of a drawer tree into the work list, and its record makers.
#include "listing/discovery.h"

#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <utility>

#include "app/app_services.h"
#include "fileops/fileops_services.h"
#include "listing/byte_units.h"
#include "listing/devices.h"
#include "listing/discovery_kept_records.h"
#include "platform/dos/dos.h"
#include "platform/dos/errors.h"
#include "platform/dos/examine.h"
#include "platform/dos/files.h"
#include "platform/dos/mount_points.h"
#include "platform/exec/exec.h"
#include "platform/locale/locale.h"
#include "prefs/prefs_record.h"
#include "prefs/prefs_requesters.h"
#include "support/bounded_copy.h"
#include "support/bulk_nodes.h"
#include "support/catalog.h"
#include "support/file_facts.h"
#include "support/memory.h"
#include "support/paths.h"
#include "support/strings.h"

struct DOSNode* DOSNode = nullptr;
GenericList* DDFList = nullptr;
std::vector<std::string> MountPointsLeft;

namespace {

constexpr LONG MSG_NO_LIST_NODE = 43;  // "Could not create Exec list node."
constexpr LONG MSG_CONTINUE = 32;
constexpr LONG MSG_BYTES = 277;
constexpr LONG MSG_ITEM = 1144;
constexpr LONG MSG_ITEMS = 282;

// "hspa" when set, "rwed" when clear (those four are stored inverted).
void FormatProtection(ULONG protection, STRPTR text) {
    static const char kMarks[] = "hsparwed";
    for (int i = 0; i < 8; ++i) {
        const bool set = protection & (1u << (7 - i));
        text[i] = (i < 4 ? set : !set) ? kMarks[i] : '-';
    }
    text[8] = '\0';
}

void FormatDate(const struct dos::DateStamp* date, STRPTR text, size_t size) {
    LocaleFormatBufferPos = 0;
    LocaleFormatBuffer[0] = '\0';
    locale::FormatDate(Locale, Prefs ? Prefs->ActiveDateFormat : "", date, &putCharHook);
    BoundedCopyN(text, size, LocaleFormatBuffer, sizeof LocaleFormatBuffer);
}

// One walk's state: its settings, its reads and the record it hands over.
struct TreeWalk {
    TreeWalk(const DiscoverSettings& s, LONG where)
        : settings(s), position(where), reads(s.fields | dos::EXF_LINK, s.take ? s.wantsAllFacts : nullptr, !s.factsOnly) {}
    const DiscoverSettings& settings;
    const LONG position;
    dos::TreeReadAhead reads;
    // The drawer read whose entry the taker holds.
    dos::DirContext* takenFrom = nullptr;
    // A taker's false ends the whole walk; any other failure below a drawer
    // ends only that drawer's part, so one unreadable drawer hides no more.
    bool takerStopped = false;
    // The one record a walk with a taker hands over for every entry.
    struct DOSNode handedOver;
    // A walk into mounts: the drawers entered, by their host identity.
    std::set<std::pair<UQUAD, UQUAD>> entered;

    // False for a drawer a walk into mounts has entered before (a bind
    // mount shows it again, maybe around the walk itself).
    bool FirstEntry(dos::DirContext* context) {
        UQUAD device = 0, inode = 0;
        if (!settings.intoMounts || !dos::DirContextIdentity(context, &device, &inode)) return true;
        return entered.emplace(device, inode).second;
    }
};

// The walk whose taker runs on this thread (DiscoverReadAllFacts and
// DiscoverOpenFile answer for its record).
thread_local TreeWalk* taking = nullptr;

// Line 1 of the progress window: the records collected so far.
void ShowCount(const TreeWalk& walk) {
    if (walk.settings.take) return;
    char number[VEK_NUMBER_BUFFER_SIZE];
    const LONG count = DDFList ? Vek_GenericListCount(DDFList) : 0;
    Vek_LocalizeNumber(number, count);
    char line[128];
    std::snprintf(line, sizeof line, "%s %s", number, Vek_LocaleString(count == 1 ? MSG_ITEM : MSG_ITEMS));
    ProgressWindowText(1, line);
}

// The record just made handed to the taker, when there is one.
bool Taken(TreeWalk& walk) {
    if (!walk.settings.take) return true;
    const bool goOn = walk.settings.take(*DOSNode);
    FreeDOSNodeComment(DOSNode);
    DOSNode = nullptr;  // the next entry reuses it
    walk.takerStopped = !goOn;
    return goOn;
}

// A record used before made blank for its next entry: its texts by their
// first byte, as clearing the whole record for every entry of a large tree
// costs more than the rest of making it. Its name stays its own.
void BlankRecord(struct DOSNode& r) {
    STRPTR name = r.ln_Name;
    static_cast<GenericNode&>(r) = {};
    r.ln_Name = name;
    r.dn_Action = r.dn_UseNewName = r.dn_Created = r.dn_Deleted = 0;
    r.dn_Name[0] = r.dn_NewName[0] = r.dn_Path[0] = '\0';
    r.dn_EntryType = r.dn_DTGroup = 0;
    r.dn_TypeText[0] = r.dn_IconName[0] = r.dn_SizeText[0] = r.dn_ProtectionText[0] = r.dn_DateText[0] = '\0';
    r.dn_Size = 0;
    r.dn_Protection = r.dn_Date = r.dn_CommentSize = 0;
    r.dn_Comment = nullptr;
}

BOOL Walk(TreeWalk& walk, CONST_STRPTR path, dos::DirContext* parent);

struct DOSNode* KeptRecord() {
    struct DOSNode* r = TakeKeptDOSNode();
    if (r) BlankRecord(*r);
    return r;
}

// A new record at the walk's position with the action, name and path (the
// walk joined it once, with the whole name).
struct DOSNode* NewRecord(TreeWalk& walk, CONST_STRPTR path, const dos::ExamineData* entry) {
    struct DOSNode* r = &walk.handedOver;
    if (walk.settings.take) {
        BlankRecord(*r);
    } else {
        // Else from bulk blocks: a tree's records live and go together, and
        // a heap block per record of a large tree costs more than the walk.
        r = KeptRecord();
        if (!r) r = reinterpret_cast<struct DOSNode*>(Vek_CreateGenericListNodeBulk(sizeof(struct DOSNode), ""));
        if (!r) {
            ProgramRequest(Vek_LocaleString(MSG_NO_LIST_NODE), Vek_LocaleString(MSG_CONTINUE));
            return nullptr;
        }
        Vek_AddGenericListNode(DDFList, r, walk.position);
    }
    DOSNode = r;
    r->dn_Action = UWORD(GlobalClipAction);
    BoundedCopy(r->dn_Name, entry->Name ? entry->Name : "", sizeof r->dn_Name);
    BoundedCopy(r->dn_Path, path, sizeof r->dn_Path);
    return r;
}

void CopyComment(struct DOSNode* r, const dos::ExamineData* entry) {
    if (r->dn_Comment || entry->CommentSize <= 1 || !entry->Comment) return;
    auto* buffer = static_cast<STRPTR>(exec::AllocVec(entry->CommentSize + 1, exec::MEMF_SHARED | exec::MEMF_CLEAR));
    if (!buffer) return;
    BoundedCopy(buffer, entry->Comment, entry->CommentSize);
    r->dn_Comment = buffer;
    r->dn_CommentSize = entry->CommentSize + 1;
}

// A walk's paths all begin with the root of the path it started at, so the
// volume form of that root is looked up once for all of its records.
struct WalkRoot {
    bool known = false;  // the walk's path has a device root
    char device[128] = "";
    bool replaced = false;  // the root has a volume form
    std::string volume;
} walkRoot;

WalkRoot RootOf(CONST_STRPTR path) {
    WalkRoot root;
    if (!path || !Vek_GetDeviceRoot(path, root.device, sizeof root.device)) return root;
    root.known = true;
    BoundedCopy(DeviceRoot, root.device, sizeof DeviceRoot);  // as DeviceNameToVolumeName leaves it
    if (CONST_STRPTR volume = VolumeOfDevice(root.device)) {
        root.replaced = true;
        root.volume = volume;
    }
    return root;
}

void ToVolumeName(STRPTR path) {
    if (!walkRoot.known || std::strncmp(path, walkRoot.device, std::strlen(walkRoot.device)) != 0)
        return DeviceNameToVolumeName(path);
    if (walkRoot.replaced) Vek_FindAndReplace(path, walkRoot.device, walkRoot.volume.c_str(), 0, FALSE);
}

bool WithTexts(const TreeWalk& walk) { return !walk.settings.factsOnly && !walk.settings.textsLater; }

void FillSizeText(struct DOSNode* r) {
    if (r->dn_EntryType == ET_DRAWER) {
        std::snprintf(r->dn_SizeText, sizeof r->dn_SizeText, "0 %s", Vek_LocaleString(MSG_BYTES));
        return;
    }
    BytesToUnit(r->dn_Size);
    BoundedCopy(r->dn_SizeText, BTUBuffer, sizeof r->dn_SizeText);
}

// Volume form and the paste engine's marker, then protection, date and comment.
void FillFacts(const TreeWalk& walk, struct DOSNode* r, const dos::ExamineData* entry) {
    ToVolumeName(r->dn_Path);
    if (ForPaste && Misc4Buffer[0]) Vek_FindAndReplace(r->dn_Path, Misc4Buffer, Misc3Buffer, 0, FALSE);
    r->dn_Protection = entry->Protection;
    r->dn_Date = dos::DateStampToSeconds(&entry->Date);
    if (WithTexts(walk)) {
        FormatProtection(entry->Protection, r->dn_ProtectionText);
        FormatDate(&entry->Date, r->dn_DateText, sizeof r->dn_DateText);
    }
    CopyComment(r, entry);
}

BOOL AddDrawer(TreeWalk& walk, CONST_STRPTR path, const dos::ExamineData* entry) {
    struct DOSNode* r = NewRecord(walk, path, entry);
    if (!r) return FALSE;
    r->dn_EntryType = ET_DRAWER;
    if (!walk.settings.textsLater) FillSizeText(r);
    FillFacts(walk, r, entry);
    return TRUE;
}

BOOL AddFile(TreeWalk& walk, CONST_STRPTR path, const dos::ExamineData* entry) {
    struct DOSNode* r = NewRecord(walk, path, entry);
    if (!r) return FALSE;
    r->dn_EntryType = ET_FILE;
    BoundedCopy(r->dn_IconName, "def_project.info", sizeof r->dn_IconName);
    r->dn_Size = entry->FileSize > 0 ? UQUAD(entry->FileSize) : 0;
    if (!walk.settings.take) TotalBytes += r->dn_Size;  // a taker counts what it keeps
    if (WithTexts(walk)) FillSizeText(r);
    FillFacts(walk, r, entry);
    return TRUE;
}

// The record of a soft link at path; its relative target is taken from parent.
BOOL AddSoftLink(TreeWalk& walk, CONST_STRPTR parent, CONST_STRPTR path, const dos::ExamineData* entry) {
    struct DOSNode* r = NewRecord(walk, path, entry);
    if (!r) return FALSE;
    // The target decides; a dangling link counts as a link to a drawer.
    char target[1024] = "";
    CONST_STRPTR link = entry->Link ? entry->Link : "";
    Vek_LinkTargetPath(target, parent, link);
    r->dn_EntryType = link[0] && Vek_IsFileOrDrawer(target) ? ET_SOFTLINK_FILE : ET_SOFTLINK_DRAWER;
    return TRUE;
}

BOOL AddHardLink(TreeWalk& walk, CONST_STRPTR path, const dos::ExamineData* entry) {
    struct DOSNode* r = NewRecord(walk, path, entry);
    if (!r) return FALSE;
    r->dn_EntryType = (entry->Type & dos::FSO_TYPE_MASK) == dos::FSO_TYPE_DIRECTORY ? ET_HARDLINK_DRAWER
                                                                                    : ET_HARDLINK_FILE;
    return TRUE;
}

}  // namespace

void DiscoverFillTexts(struct DOSNode* r) {
    // Links are made without texts by any walk.
    if (!r || r->dn_DateText[0] || (r->dn_EntryType != ET_FILE && r->dn_EntryType != ET_DRAWER)) return;
    FillSizeText(r);
    FormatProtection(r->dn_Protection, r->dn_ProtectionText);
    struct dos::DateStamp date {};
    FormatDate(dos::SecondsToDateStamp(r->dn_Date, &date), r->dn_DateText, sizeof r->dn_DateText);
}

const dos::ExamineData* DiscoverReadAllFacts(struct DOSNode* r) {
    if (!r || !taking || !taking->takenFrom) return nullptr;
    const dos::ExamineData* entry = dos::ExamineDirFields(taking->takenFrom, dos::EXF_ALL);
    if (!entry) return nullptr;
    if (r->dn_EntryType == ET_FILE) r->dn_Size = entry->FileSize > 0 ? UQUAD(entry->FileSize) : 0;
    r->dn_Protection = entry->Protection;
    r->dn_Date = dos::DateStampToSeconds(&entry->Date);
    CopyComment(r, entry);
    return entry;
}

BPTR DiscoverOpenFile(struct DOSNode* r) {
    if (!r) return ZERO;
    if (taking && taking->takenFrom) {
        const BPTR file = dos::OpenDirEntry(taking->takenFrom);
        if (file || dos::IoErr() != dos::ERROR_ACTION_NOT_KNOWN) return file;
    }
    return dos::Open(r->dn_Path, dos::MODE_OLDFILE);
}

BOOL DiscoverDrawersFiles(CONST_STRPTR path, LONG position, const DiscoverSettings& settings) {
    TreeWalk walk(settings, position);
    TreeWalk* const callersWalk = std::exchange(taking, &walk);
    const WalkRoot callers = std::exchange(walkRoot, RootOf(path));
    const BOOL whole = Walk(walk, path, nullptr);
    walkRoot = callers;
    taking = callersWalk;
    return whole;
}

namespace {

// The drawer at path: below the walk's start opened by its name in the
// parent's read (no path resolved per drawer), else by its path.
dos::DirContext* OpenDrawer(TreeWalk& walk, CONST_STRPTR path, dos::DirContext* parent) {
    if (parent) {
        dos::DirContext* context = walk.reads.ObtainBelow(parent);
        if (context || dos::IoErr() != dos::ERROR_ACTION_NOT_KNOWN) return context;
    }
    return walk.reads.ObtainByPath(path);
}

// The entry just read is where a mount is attached.
bool AtMountPoint(dos::DirContext* context, CONST_STRPTR path) {
    if (dos::IsDirEntryMountPoint(context)) return true;
    return dos::IoErr() == dos::ERROR_ACTION_NOT_KNOWN && dos::IsMountPoint(path);
}

// How many bytes a path grows by as a record's path: its volume name in
// place of the device name, and the paste's marker.
size_t RecordPathGrowth() {
    size_t growth = 0;
    if (walkRoot.replaced && walkRoot.volume.size() > std::strlen(walkRoot.device))
        growth += walkRoot.volume.size() - std::strlen(walkRoot.device);
    if (ForPaste && Misc4Buffer[0]) {
        const size_t marked = std::strlen(Misc3Buffer), plain = std::strlen(Misc4Buffer);
        if (marked > plain) growth += marked - plain;
    }
    return growth;
}

// The path of an entry fits the walk's records; when it does not, a walk
// that goes on past such paths is handed it.
bool PathFits(const TreeWalk& walk, CONST_STRPTR path, CONST_STRPTR name, char (&below)[1024]) {
    if (Vek_JoinFilename(below, path, name) && std::strlen(below) + RecordPathGrowth() < sizeof below) return true;
    if (walk.settings.tooLong) {
        std::string whole = path;
        if (!whole.empty() && whole.back() != ':' && whole.back() != '/') whole += '/';
        walk.settings.tooLong(whole + name);
    }
    return false;
}

// The record of one entry of the drawer at path, and the walk below it.
// made: a record could be made; deeper: the walk goes on.
void TakeEntry(TreeWalk& walk, CONST_STRPTR path, dos::DirContext* context, dos::ExamineData* entry, BOOL& made,
               BOOL& deeper) {
    const ULONG type = entry->Type & dos::FSO_TYPE_MASK;
    const bool linked = (entry->Type & dos::FSOF_LINK_MASK) != 0;
    walk.takenFrom = context;
    char below[1024];
    if (!PathFits(walk, path, entry->Name, below)) {
        made = walk.settings.tooLong ? TRUE : FALSE;
    } else if (!walk.settings.intoMounts && type != dos::FSO_TYPE_SOFTLINK &&
               (!walk.settings.factsOnly || type == dos::FSO_TYPE_DIRECTORY) && AtMountPoint(context, below)) {
        MountPointsLeft.emplace_back(below);
    } else if (type == dos::FSO_TYPE_SOFTLINK) {
        made = AddSoftLink(walk, path, below, entry) && Taken(walk);
    } else if (linked && (type == dos::FSO_TYPE_DIRECTORY || type == dos::FSO_TYPE_FILE)) {
        made = AddHardLink(walk, below, entry) && Taken(walk);
    } else if (type == dos::FSO_TYPE_FILE) {
        made = AddFile(walk, below, entry) && Taken(walk);
    } else if (type == dos::FSO_TYPE_DIRECTORY) {
        ShowCount(walk);
        made = AddDrawer(walk, below, entry) && Taken(walk);
        if (made) deeper = Walk(walk, below, context) || (walk.settings.take && !walk.takerStopped);
    }
}

BOOL Walk(TreeWalk& walk, CONST_STRPTR path, dos::DirContext* parent) {
    if (!DDFList || !path) return FALSE;
    dos::DirContext* context = OpenDrawer(walk, path, parent);
    if (!context) return FALSE;
    if (!walk.FirstEntry(context)) {
        walk.reads.Release(context);
        return TRUE;
    }
    BOOL made = TRUE;
    BOOL deeper = TRUE;
    while (made && deeper) {
        dos::ExamineData* entry = dos::ExamineDir(context);
        if (!entry) break;
        TakeEntry(walk, path, context, entry, made, deeper);
    }
    // The entry data is only good until the next read, so the end is read here.
    const LONG ended = dos::IoErr();
    walk.takenFrom = nullptr;
    ShowCount(walk);
    walk.reads.Release(context);
    if (!deeper || !made) return FALSE;
    return ended == dos::ERROR_NO_MORE_ENTRIES ? TRUE : FALSE;
}

}  // namespace

void FreeDOSNodeComment(struct DOSNode* record) {
    if (!record) return;
    exec::FreeVec(record->dn_Comment);
    record->dn_Comment = nullptr;
    record->dn_CommentSize = 0;
}

void DiscoverEmptyWorkList(GenericList* list) {
    if (!list) return;
    for (auto* n = list->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ)
        FreeDOSNodeComment(reinterpret_cast<struct DOSNode*>(n));
    KeepDOSNodesOf(list);
}
