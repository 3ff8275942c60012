// A moved drawer taken to its new place in one rename, with everything in
// it, when nothing inside needs handling of its own (paste_internal.h).
#include <algorithm>
#include <chrono>
#include <memory>

#include "app/app_services.h"
#include "fileops/paste_internal.h"
#include "platform/dos/dos.h"
#include "platform/dos/mount_points.h"
#include "platform/dos/safe_replace.h"
#include "support/paths.h"

namespace paste {

namespace {

std::string DrawerOfPath(const std::string& path) {
    char drawer[1024], file[128];
    Vek_SplitFilename(path.c_str(), drawer, file);
    return drawer;
}

// A drawer inside on another file system is a mount: one rename would carry
// the mount along, so the entries go one by one instead.
bool MountInside(const std::string& relative, const std::string& source) {
    for (auto* n = DOSList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ) {
        auto* e = reinterpret_cast<struct DOSNode*>(n);
        std::string inner;
        if (e->dn_EntryType != ET_DRAWER || !RelativePath(e, inner) || !StartsWithDir(inner, relative)) continue;
        if (!dos::OnSameFileSystem(source.c_str(), SourcePath(e).c_str())) return true;
    }
    return false;
}

}  // namespace

bool MoveDrawerWhole(State& state, const struct DOSNode* drawer, const std::string& source, const std::string& target) {
    std::string relative;
    if (!drawer->dn_Action || !RelativePath(drawer, relative) || MountInside(relative, source)) return false;
    // A mount that lies on the same device (a bind mount) shows only in the mount table.
    if (!dos::OnSameFileSystem(source.c_str(), DrawerOfPath(target).c_str()) || dos::MountPointInside(source.c_str()))
        return false;
    // Never replaces; between file systems it fails and changes nothing.
    if (!dos::Rename(source.c_str(), target.c_str())) return false;
    state.movedWhole.push_back(drawer->dn_Path);
    state.movedSources.push_back(drawer->dn_Path);
    Changes = 1;
    return true;
}

void CountInsideAhead(State& state, const struct DOSNode* drawer) {
    // Opened here, before the move renames it away from under the count.
    auto inside = std::make_shared<dos::DrawerToCount>(SourcePath(drawer).c_str());
    std::future<LONG> count = std::async(std::launch::async, [inside] { return inside->Count(); });
    state.countsInside.push_back({drawer, std::move(count), {}});
}

void NoteMovedWhole(State& state, const struct DOSNode* drawer, const std::string& target) {
    for (CountAhead& ahead : state.countsInside)
        if (ahead.drawer == drawer) ahead.movedTo = target;
}

bool CountsAheadDone(const std::vector<CountAhead>& counts) {
    return std::all_of(counts.begin(), counts.end(), [](const CountAhead& ahead) {
        return !ahead.count.valid() || ahead.count.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
}

LONG ObjectsInsideMovedWhole(std::vector<CountAhead>& counts) {
    LONG objects = 0;
    for (CountAhead& ahead : counts) {
        if (ahead.movedTo.empty()) continue;
        LONG counted = ahead.count.valid() ? ahead.count.get() : -1;
        // Counted too late, once it had gone from its old place: counted where it is now.
        if (counted < 0) counted = dos::CountObjectsInside(ahead.movedTo.c_str());
        objects += std::max<LONG>(counted, 0);
    }
    counts.clear();
    return objects;
}

// By source path: another cut drawer of the same name, merged into the one
// moved, still has everything in it to bring.
bool InsideMovedDrawer(const State& state, const struct DOSNode* entry) {
    for (auto it = state.movedWhole.rbegin(); it != state.movedWhole.rend(); ++it)
        if (StartsWithDir(entry->dn_Path, *it)) return true;
    return false;
}

}  // namespace paste
