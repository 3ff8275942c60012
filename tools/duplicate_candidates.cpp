// The duplicate finder's candidates: every file of the locations that passes
// the options, with its key and, in hash mode, where the host keeps it.
#include <cstdio>
#include <string>
#include <string_view>

#include "fileops/progress_window.h"
#include "listing/bounded_format.h"
#include "listing/records.h"
#include "platform/dos/examine.h"
#include "platform/dos/hostnames.h"
#include "platform/dos/namespace.h"
#include "prefs/prefs_record.h"
#include "support/catalog.h"
#include "support/paths.h"
#include "tools/duplicate_finder.h"
#include "tools/search_criteria.h"
#include "tools/tools_services.h"
#include "tools/tree_walk.h"

namespace {

constexpr ULONG kFilesPerProgressLine = 64;

bool WithinSizes(UQUAD size) {
    if (AS_MinSizeSelected && size < AS_MinSize) return false;
    if (AS_MaxSizeSelected && size > AS_MaxSize) return false;
    return true;
}

// The host's path of a file the walk found, from its drawer's, which is
// looked up once per drawer ("" where the host has none, as on a remote
// volume: the file is then read through DOS).
class HostPaths {
public:
    std::string Of(const struct DOSNode& r) {
        const std::string_view path(r.dn_Path), name(r.dn_Name);
        if (path.size() <= name.size() || !path.ends_with(name)) return "";
        std::string_view drawer = path.substr(0, path.size() - name.size());
        if (drawer.back() == '/') drawer.remove_suffix(1);
        else if (drawer.back() != ':') return "";
        if (drawer != drawer_) {
            drawer_ = drawer;
            if (!dos::AmigaToHostPath(drawer_.c_str(), host_)) host_.clear();
        }
        return host_.empty() ? "" : host_ + "/" + dos::AmigaToHostName(name);
    }

private:
    std::string drawer_, host_;
};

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
    HostPaths hostPaths;
    const bool hashMode = DuplicateFileComparisonMode == 3;
    const BOOL whole = WalkTree(path, dos::EXF_SIZE, [&](const struct DOSNode& r) {
        if (!AS_Recursive && !top.IsTopLevel(r)) return true;
        if (r.dn_EntryType != ET_FILE) return true;
        if (AS_ExcludeInfoFiles && Vek_IsInfoFile(r.dn_Name)) return true;
        if (WithinSizes(r.dn_Size))
            candidates.push_back({DuplicateKey(r.dn_Name, r.dn_Size, DuplicateFileComparisonMode), r.dn_Name,
                                  r.dn_Path, r.dn_Size, "", hashMode ? hostPaths.Of(r) : ""});
        if (++ItemsSearched % kFilesPerProgressLine == 0 && ProgressWindow) ShowCount();
        return !(ProgressWindow && ProgDone);
    });
    if (ProgressWindow) ShowCount();
    return whole || (ProgressWindow && ProgDone) ? TRUE : FALSE;
}
