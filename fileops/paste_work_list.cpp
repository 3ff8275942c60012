// The paste's work list: one entry per clipboard record, the contents of
// pasted drawers after their drawer, and the paths each entry goes to
// (paste_internal.h).
#include <strings.h>

#include <algorithm>
#include <cstring>

#include "fileops/clipboard.h"
#include "fileops/fileops_globals.h"
#include "fileops/fileops_messages.h"
#include "fileops/paste_internal.h"
#include "fileops/progress_window.h"
#include "fileops/same_object.h"
#include "fileops/selection_walk.h"
#include "listing/devices.h"
#include "listing/entry_names.h"
#include "platform/dos/dos.h"
#include "platform/dos/mount_points.h"
#include "platform/dos/safe_replace.h"
#include "platform/exec/exec.h"
#include "prefs/prefs_requesters.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/paths.h"

namespace paste {

bool StartsWithDir(const std::string& path, const std::string& dir) {
    return path.size() > dir.size() && path.compare(0, dir.size(), dir) == 0 && path[dir.size()] == '/';
}

namespace {

std::string Parent(const std::string& relative) {
    const size_t slash = relative.rfind('/');
    return slash == std::string::npos ? std::string() : relative.substr(0, slash);
}

struct DOSNode* NewEntry(const struct ClipboardNode* r) {
    auto* e = reinterpret_cast<struct DOSNode*>(Vek_CreateGenericListNode(sizeof(struct DOSNode), ""));
    if (!e) return nullptr;
    Vek_AddGenericListNode(DOSList, e, GL_ADD_TAIL);
    e->dn_Action = r->cl_Action;
    BoundedCopy(e->dn_Name, r->cl_Name, sizeof e->dn_Name);
    BoundedCopy(e->dn_Path, r->cl_Path, sizeof e->dn_Path);
    DeviceNameToVolumeName(e->dn_Path);
    e->dn_EntryType = r->cl_Type;
    e->dn_DTGroup = r->cl_Group;
    BoundedCopy(e->dn_TypeText, r->cl_TypeText, sizeof e->dn_TypeText);
    BoundedCopy(e->dn_IconName, r->cl_IconName, sizeof e->dn_IconName);
    e->dn_Size = r->cl_Size;
    BoundedCopy(e->dn_SizeText, r->cl_SizeText, sizeof e->dn_SizeText);
    e->dn_Protection = r->cl_Protection;
    BoundedCopy(e->dn_ProtectionText, r->cl_ProtectionText, sizeof e->dn_ProtectionText);
    e->dn_Date = r->cl_Date;
    BoundedCopy(e->dn_DateText, r->cl_DateText, sizeof e->dn_DateText);
    if (r->cl_Comment && r->cl_CommentSize) {
        auto* comment =
            static_cast<STRPTR>(exec::AllocVec(r->cl_CommentSize + 1, exec::MEMF_SHARED | exec::MEMF_CLEAR));
        if (comment) {
            BoundedCopy(comment, r->cl_Comment, r->cl_CommentSize + 1);
            e->dn_Comment = comment;
            e->dn_CommentSize = r->cl_CommentSize + 1;
        }
    }
    return e;
}

// The clipboard is shared with every program copy and any other program:
// a record is acted on only when it is well formed and its source is there
// with the recorded kind. 0 when it is, else the DOS error.
LONG CheckRecord(const struct ClipboardNode* r) {
    const char* marker = std::strstr(r->cl_Path, CLIP_MARKER);
    if (!marker || r->cl_Action > 1 || r->cl_Type > ET_HARDLINK_FILE) return dos::ERROR_OBJECT_WRONG_TYPE;
    const char* name = marker + std::strlen(CLIP_MARKER);
    // The record's name field holds a long name cut, as a drawer shows it.
    char shown[sizeof r->cl_Name];
    CopyEntryName(shown, name);
    if (!*name || std::strchr(name, '/') || std::strchr(name, ':') || !std::strcmp(name, "..") || std::strcmp(shown, r->cl_Name))
        return dos::ERROR_INVALID_COMPONENT_NAME;
    std::string source(r->cl_Path, marker);
    source += name;
    dos::ExamineData* d = dos::ExamineObjectTags({{dos::EX_StringNameInput, source.c_str()}});
    if (!d) return dos::ERROR_OBJECT_NOT_FOUND;
    const ULONG type = d->Type & dos::FSO_TYPE_MASK;
    const bool link = type == dos::FSO_TYPE_SOFTLINK || (d->Type & dos::FSOF_LINK_MASK);
    dos::FreeDosObject(dos::DOS_EXAMINEDATA, d);
    const bool recordedLink = r->cl_Type >= ET_SOFTLINK_DRAWER;
    if (link != recordedLink) return dos::ERROR_OBJECT_WRONG_TYPE;
    if (!link && (type == dos::FSO_TYPE_DIRECTORY) != (r->cl_Type == ET_DRAWER)) return dos::ERROR_OBJECT_WRONG_TYPE;
    return 0;
}

// The record's source is a mount point; it is noted as left whole.
bool IsMountPointRecord(const struct ClipboardNode* r) {
    const char* marker = std::strstr(r->cl_Path, CLIP_MARKER);
    const std::string source = std::string(r->cl_Path, marker) + (marker + std::strlen(CLIP_MARKER));
    if (!dos::IsMountPoint(source.c_str())) return false;
    MountPointsLeft.push_back(source);
    return true;
}

// Every entry inside a pasted drawer, recorded at the end of the work list;
// what lies too deep for the paths is noted to be told, and the rest goes.
bool DiscoverInside(State& state, struct DOSNode* drawer) {
    exec::MinNode* last = DOSList->gl_List.mlh_TailPred;
    const std::string source = SourcePath(drawer);
    // Discovery writes the marker in front of the drawer's name in every entry it finds.
    BoundedCopy(Misc4Buffer, source.c_str(), sizeof Misc4Buffer);
    BoundedCopy(Misc3Buffer, drawer->dn_Path, sizeof Misc3Buffer);
    DDFList = DOSList;
    GlobalClipAction = drawer->dn_Action;
    const UWORD forPaste = ForPaste;
    ForPaste = 1;
    DiscoverSettings settings;
    settings.textsLater = true;  // shown only by a conflict's question
    settings.tooLong = [&state](const std::string& path) { state.pathsTooLong.push_back(path); };
    const bool found = DiscoverDrawersFiles(source.c_str(), GL_ADD_TAIL, settings);
    ForPaste = forPaste;
    Misc3Buffer[0] = Misc4Buffer[0] = '\0';
    if (!found) return false;
    // Links come with their plain path: they get the marker too, so that a
    // move takes them along and a copy knows them as lying inside.
    for (auto* n = last->mln_Succ; n->mln_Succ; n = n->mln_Succ) {
        auto* e = reinterpret_cast<struct DOSNode*>(n);
        if (std::strstr(e->dn_Path, CLIP_MARKER) || !StartsWithDir(e->dn_Path, source)) continue;
        const std::string marked = std::string(drawer->dn_Path) + (e->dn_Path + source.size());
        if (marked.size() >= sizeof e->dn_Path) return false;
        BoundedCopy(e->dn_Path, marked.c_str(), sizeof e->dn_Path);
    }
    return true;
}

// A cut drawer that will go in one rename needs no look at its contents:
// its destination is free, on its file system, outside it, and no mount
// lies inside it.
bool MovesWhole(const State& state, const struct DOSNode* drawer) {
    std::string relative;
    if (!drawer->dn_Action || !RelativePath(drawer, relative)) return false;
    const std::string source = SourcePath(drawer);
    return !TargetTaken(JoinDestination(state, relative)) &&
           dos::OnSameFileSystem(source.c_str(), state.destination.c_str()) &&
           !IsSameOrBelow(source.c_str(), state.destination.c_str()) && !dos::MountPointInside(source.c_str());
}

}  // namespace

bool RelativePath(const struct DOSNode* entry, std::string& relative) {
    const char* marker = std::strstr(entry->dn_Path, CLIP_MARKER);
    if (!marker) return false;
    relative = marker + std::strlen(CLIP_MARKER);
    return true;
}

std::string SourcePath(const struct DOSNode* entry) {
    std::string path = entry->dn_Path;
    const size_t at = path.find(CLIP_MARKER);
    if (at != std::string::npos) path.erase(at, std::strlen(CLIP_MARKER));
    return path;
}

std::string JoinDestination(const State& state, const std::string& relative) {
    const std::string& d = state.destination;
    if (relative.empty()) return d;
    return d + (!d.empty() && d.back() == ':' ? "" : "/") + relative;
}

dos::ExamineData* ExamineTarget(const std::string& path) {
    return dos::ExamineObjectTags({{dos::EX_StringNameInput, path.c_str()}, {dos::EX_NameAsSpelt, TRUE}});
}

bool TargetTaken(const std::string& path) {
    dos::ExamineData* d = ExamineTarget(path);
    if (d) dos::FreeDosObject(dos::DOS_EXAMINEDATA, d);
    return d != nullptr;
}

bool DestinationPath(const State& state, const struct DOSNode* entry, std::string& path) {
    std::string relative;
    if (!RelativePath(entry, relative)) return false;
    for (const auto& [from, to] : state.renamedDrawers)
        if (StartsWithDir(relative, from)) relative = to + relative.substr(from.size());
    if (entry->dn_NewName[0]) {
        const std::string parent = Parent(relative);
        relative = parent.empty() ? std::string(entry->dn_NewName) : parent + "/" + entry->dn_NewName;
    }
    path = JoinDestination(state, relative);
    return path.size() < dos::MAX_PATH_BYTES;
}

bool DiscoverLater(State& state, struct DOSNode* drawer) {
    std::erase(state.undiscovered, drawer);
    const LONG before = Vek_GenericListCount(DOSList);
    const bool ok = DiscoverInside(state, drawer);
    ProgTotal += Vek_GenericListCount(DOSList) - before;
    return ok;
}

bool ReportPathsTooLong(State& state) {
    std::vector<std::string> paths;
    paths.swap(state.pathsTooLong);
    for (const std::string& path : paths)
        if (PathTooLongRequest(path) == 0) return false;
    return true;
}

bool IsUndiscovered(const State& state, const struct DOSNode* drawer) {
    return std::find(state.undiscovered.begin(), state.undiscovered.end(), drawer) != state.undiscovered.end();
}

bool BuildWorkList(State& state) {
    if (!DOSList) DOSList = Vek_CreateGenericList();
    if (!DOSList) return false;
    MountPointsLeft.clear();
    ForPaste = 1;
    bool ok = true;
    for (auto* n = Vek_FirstGenericListNode(ClipboardList); n && ok; n = Vek_NextGenericListNode(ClipboardList)) {
        auto* r = static_cast<struct ClipboardNode*>(n);
        if (LONG error = CheckRecord(r)) {
            if (error != dos::ERROR_OBJECT_NOT_FOUND) continue;
            state.vanishedSources.push_back(r->cl_Path);
            // Gone since it was copied or cut: said, as a source that cannot be opened is.
            if (CopyFailureRequest(r->cl_Name, error, MSG_FO_NO_SOURCE, MSG_FO_CONTINUE_ABORT) == 0) ok = false;
            continue;
        }
        // A cut mount point would move the mounted file system's contents out of it.
        if (r->cl_Action == 1 && r->cl_Type < ET_SOFTLINK_DRAWER && IsMountPointRecord(r)) continue;
        GenericNode* cursor = ClipboardList->gl_Cursor;
        struct DOSNode* e = NewEntry(r);
        ClipboardList->gl_Cursor = cursor;
        if (!e) {
            ProgramRequest(Vek_LocaleString(MSG_FO_NO_LIST_NODE), Vek_LocaleString(MSG_FO_CONTINUE));
            ok = false;
        } else if (IsFileLike(e->dn_EntryType)) {
            TotalBytes += e->dn_Size;
        } else if (e->dn_EntryType == ET_DRAWER && MovesWhole(state, e)) {
            state.undiscovered.push_back(e);
            CountInsideAhead(state, e);
        } else if (e->dn_EntryType == ET_DRAWER && !DiscoverInside(state, e)) {
            ProgramRequest(Vek_LocaleString(MSG_FO_NO_LIST_NODE), Vek_LocaleString(MSG_FO_CONTINUE));
            ok = false;
        } else if (!ReportPathsTooLong(state)) {
            ok = false;
        }
    }
    ForPaste = 0;
    Misc3Buffer[0] = Misc4Buffer[0] = '\0';
    return ok && ReportMountPointsLeft();
}

void FreeWorkList() { DiscoverEmptyWorkList(DOSList); }

void DrawerRenamed(State& state, const struct DOSNode* drawer, CONST_STRPTR newName) {
    std::string relative;
    if (!RelativePath(drawer, relative)) return;
    const std::string parent = Parent(relative);
    state.renamedDrawers.emplace_back(relative, parent.empty() ? std::string(newName) : parent + "/" + newName);
    for (auto* n = DOSList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ) {
        auto* e = reinterpret_cast<struct DOSNode*>(n);
        std::string inner;
        if (RelativePath(e, inner) && StartsWithDir(inner, relative)) e->dn_UseNewName = 1;
    }
    RenameIconOf(drawer, newName);
}

void RenameIconOf(const struct DOSNode* entry, CONST_STRPTR newName) {
    const std::string icon = std::string(entry->dn_Path) + ".info";
    for (auto* n = DOSList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ) {
        auto* e = reinterpret_cast<struct DOSNode*>(n);
        if (e->dn_EntryType == ET_FILE && !strcasecmp(e->dn_Path, icon.c_str())) {
            std::string renamed = std::string(newName) + ".info";
            if (renamed.size() < sizeof e->dn_NewName) BoundedCopy(e->dn_NewName, renamed.c_str(), sizeof e->dn_NewName);
            return;
        }
    }
}

}  // namespace paste
