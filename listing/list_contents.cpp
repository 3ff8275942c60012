// Reading the objects of one directory into drawer records.
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fileops/fileops_services.h"
#include "listing/bounded_format.h"
#include "listing/byte_units.h"
#include "listing/column_sets.h"
#include "listing/current_records.h"
#include "listing/directory_read.h"
#include "listing/drawer_reading.h"
#include "listing/entry_facts.h"
#include "listing/entry_names.h"
#include "listing/file_types.h"
#include "platform/dos/errors.h"
#include "platform/dos/locks.h"
#include "prefs/prefs_record.h"
#include "prefs/prefs_requesters.h"
#include "preview/preview_services.h"
#include "browse/browse_services.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/datatype_services.h"
#include "support/file_facts.h"
#include "support/lock_names.h"
#include "support/paths.h"
#include "support/strings.h"
#include "support/version_strings.h"

UQUAD SelectedBytes = 0;
LONG DrawerReadError = 0;
char TotalBytesBuffer[15] = "";
char Misc1Buffer[1024] = "";
char Misc2Buffer[1024] = "";

namespace {

constexpr ULONG kReadAheadWaitMs = 1;
constexpr LONG MSG_CONTINUE = 32;
constexpr LONG MSG_NO_LIST_NODE = 43;
constexpr LONG MSG_FILE = 378;
constexpr LONG MSG_SOFT_LINK = 1084;
constexpr LONG MSG_HARD_LINK = 1085;

void NoListNode() { ProgramRequest(Vek_LocaleString(MSG_NO_LIST_NODE), Vek_LocaleString(MSG_CONTINUE)); }

// The text the directory's objects are named by: CurrentPath, or for a
// further directory of a multi-directory assign that directory's own full
// name, so that equal names in two directories never name one object.
void DirectoryBase(BPTR lock, STRPTR base) {
    BoundedCopy(base, CurrentPath, VEK_PATH_SIZE);
    BPTR shown = dos::Lock(CurrentPath, dos::SHARED_LOCK);
    const bool same = shown && dos::SameLock(shown, lock) == dos::LOCK_SAME;
    if (shown) dos::UnLock(shown);
    if (same || !Vek_SaferNameFromLockVolumeFromDevice(lock, base, VEK_PATH_SIZE)) return;
    const size_t length = std::strlen(base);
    if (length && base[length - 1] != ':' && base[length - 1] != '/') BoundedAppend(base, "/", VEK_PATH_SIZE);
}

// Entry type and target (into Misc2Buffer) of a link object.
ULONG ReadLink(const dos::ExamineData* d, CONST_STRPTR base, CONST_STRPTR linkPath) {
    const ULONG type = d->Type & dos::FSO_TYPE_MASK;
    if (type == dos::FSO_TYPE_SOFTLINK) {
        CONST_STRPTR text = d->Link ? d->Link : "";
        if (std::strchr(text, ':'))
            BoundedCopy(Misc2Buffer, text, sizeof Misc2Buffer);
        else
            BoundedFormat(Misc2Buffer, sizeof Misc2Buffer, "%s%s", base, text);
        return Vek_IsFileOrDrawer(Misc2Buffer) ? ET_SOFTLINK_FILE : ET_SOFTLINK_DRAWER;
    }
    BoundedCopy(Misc2Buffer, linkPath, sizeof Misc2Buffer);
    BPTR lock = dos::Lock(Misc2Buffer, dos::SHARED_LOCK);
    if (lock) {
        if (!Vek_SaferNameFromLockVolumeFromDevice(lock, Misc2Buffer, sizeof Misc2Buffer))
            BoundedCopy(Misc2Buffer, "???", sizeof Misc2Buffer);
        dos::UnLock(lock);
    }
    return type == dos::FSO_TYPE_DIRECTORY ? ET_HARDLINK_DRAWER : ET_HARDLINK_FILE;
}

void SetLinkTexts(struct ContentNode* r) {
    const bool soft = r->cn_EntryType == ET_SOFTLINK_DRAWER || r->cn_EntryType == ET_SOFTLINK_FILE;
    r->cn_Size = 0;
    r->cn_SizeText[0] = '\0';
    r->cn_DTGroup = 0;
    r->cn_GroupName = "System";
    BoundedCopy(r->cn_TypeText, Vek_LocaleString(soft ? MSG_SOFT_LINK : MSG_HARD_LINK), sizeof r->cn_TypeText);
    r->cn_IconName = IsDrawerLike(r->cn_EntryType) ? "def_drawer.info" : "def_project.info";
}

void SetFileTexts(struct ContentNode* r, UQUAD size) {
    r->cn_DTGroup = 0;
    r->cn_GroupName = "System";
    BoundedCopy(r->cn_TypeText, Vek_LocaleString(MSG_FILE), sizeof r->cn_TypeText);
    r->cn_IconName = "def_project.info";
    SetEntrySize(r, size);
    TotalBytes += size;
    // What the contents tell comes later, from the content fill.
}

// The path of an object whose full path the record cannot hold. A cut path
// would name another object, so the row gets a name no file system can hold
// (each part longer than any host name): every operation on it fails with
// "path is too long", and so does one on its drawer part.
void SetUnreachablePath(STRPTR path, size_t size) {
    const std::string part(NAME_MAX + 1, 'x');
    BoundedCopy(path, (part + "/" + part).c_str(), size);
}

enum class Read { Next, Skip, Stop };

// One object into a new record at the tail of ContentList.
Read ReadObject(const dos::ExamineData* d, CONST_STRPTR base, DateTextCache& dates) {
    const ULONG type = d->Type & dos::FSO_TYPE_MASK;
    const bool isLink = (d->Type & dos::FSOF_LINK_MASK) || type == dos::FSO_TYPE_SOFTLINK;
    if (!isLink && type != dos::FSO_TYPE_FILE && type != dos::FSO_TYPE_DIRECTORY) return Read::Skip;
    char shown[kContentNameWidth];
    CopyEntryName(shown, d->Name);
    auto* r = NewContentNode(shown);  // the name goes behind the record
    if (!r) {
        NoListNode();
        return Read::Stop;
    }
    Vek_AddGenericListNode(ContentList, r, GL_ADD_TAIL);
    ContentNode = r;
    DefaultContentNode(r);
    SetContentName(r, shown);
    // A link keeps its own path for every operation; its target is only shown.
    char path[kContentPathWidth];
    if (std::strlen(base) + std::strlen(d->Name) < sizeof path) {
        BoundedCopy(path, base, sizeof path);
        BoundedAppend(path, d->Name, sizeof path);
    } else {
        SetUnreachablePath(path, sizeof path);
    }
    SetContentPath(r, path);
    SetContentKeyToName(r);
    if (isLink) {
        auto* l = static_cast<struct LinksNode*>(Vek_CreateGenericListNode(sizeof(struct LinksNode), ""));
        if (!l) {
            NoListNode();
            return Read::Stop;
        }
        Vek_AddGenericListNode(LinksList, l, GL_ADD_TAIL);
        LinksNode = l;
        r->cn_EntryType = ReadLink(d, base, ContentPath(r));
        l->ln_EntryType = r->cn_EntryType;
        BoundedCopy(l->ln_LinkPath, ContentPath(r), sizeof l->ln_LinkPath);
        BoundedCopy(l->ln_Target, Misc2Buffer, sizeof l->ln_Target);
    } else {
        r->cn_EntryType = type == dos::FSO_TYPE_DIRECTORY ? ET_DRAWER : ET_FILE;
    }
    SetContentNameKey(r, Prefs->DrawersOrder, Prefs->ContentSortDirection);
    if (IsDrawerLike(r->cn_EntryType)) r->cn_Version = -1.0f;
    if (isLink)
        SetLinkTexts(r);
    else if (r->cn_EntryType == ET_DRAWER)
        SetDrawerTexts(r);
    else
        SetFileTexts(r, d->FileSize > 0 ? UQUAD(d->FileSize) : 0);
    SetEntryProtection(r, d->Protection);
    SetEntryDate(r, &d->Date, true, &dates);
    if (!AtFTPMount && !isLink) SetEntryComment(r, d);
    return Read::Next;
}

}  // namespace

DirectoryRead::DirectoryRead(BPTR lock) {
    // TotalBytes is reset once per scan by ScanDrawer, so that a
    // multi-directory assign totals all of its directories.
    SelectedBytes = 0;
    DirectoryBase(lock, base_);
    context_ = dos::ObtainDirContextTags({{dos::EX_FileLockInput, lock}, {dos::EX_DataFields, dos::EXF_ALL}});
    if (!context_) DrawerReadError = dos::IoErr();
}

DirectoryRead::~DirectoryRead() { End(); }

bool DirectoryRead::ReadSome(ULONG count) {
    waiting_ = false;
    for (const ULONG asked = count; context_ && count; --count) {
        // What is read ahead is taken; the rest waits for a later call, after
        // a moment's wait when nothing was (the caller has nothing else to do).
        if (dos::ExamineDirWouldWait(context_, count == asked ? kReadAheadWaitMs : 0)) {
            waiting_ = true;
            return false;
        }
        const dos::ExamineData* d = dos::ExamineDir(context_);
        if (!d) break;
        // The program's own work is never shown; a dead maker's goes.
        if (IsProgramsOwnWork(base_, d, leftovers_)) continue;
        if (ReadObject(d, base_, dates_) == Read::Stop) break;
    }
    if (context_ && count) End();
    return context_ == nullptr;
}

void DirectoryRead::End() {
    if (!context_) return;
    dos::ReleaseDirContext(context_);
    context_ = nullptr;
    RemoveLeftovers(base_, leftovers_);
}

BOOL ListContents(BPTR lock) {
    DirectoryRead read(lock);
    while (!read.ReadSome(~ULONG(0))) {
    }
    ShowTotalBytes();
    return TRUE;
}

void ShowTotalBytes() {
    BytesToUnit(TotalBytes);
    BoundedCopy(TotalBytesBuffer, BTUBuffer, sizeof TotalBytesBuffer);
}
