/*
 * Answers whether an icon file can exist from cached sets of folded names, one set per drawer,
 * filled when a path in that drawer is first asked for.
 */
#include "listing/result_icon_files.h"

#include "listing/icon_index.h"
#include "platform/dos/examine.h"
#include "platform/dos/hostnames.h"

// An empty optional records a failed read, unlike an empty set; both are cached, so neither is
// read again.
const ResultIconFiles::Names& ResultIconFiles::Drawer(const std::string& drawer) {
    auto known = drawers_.find(drawer);
    if (known != drawers_.end()) return known->second;
    Names names;
    if (dos::DirContext* context = dos::ObtainDirContextTags(
            {{dos::EX_StringNameInput, drawer.c_str()}, {dos::EX_DataFields, dos::EXF_NAME | dos::EXF_TYPE}})) {
        names.emplace();
        while (const dos::ExamineData* entry = dos::ExamineDir(context))
            if (EndsWithInfo(entry->Name)) names->insert(dos::FoldedName(entry->Name));
        dos::ReleaseDirContext(context);
    }
    return drawers_.emplace(drawer, std::move(names)).first->second;
}

bool ResultIconFiles::MayExist(CONST_STRPTR iconPath) {
    // Split here, not into fixed buffers: a name longer than a record holds
    // must still be found whole.
    const std::string path = iconPath;
    // "Work:Pics/a.info" gives drawer "Work:Pics", "Work:a.info" gives "Work:" with its colon.
    // Without a separator, cut + 1 wraps to 0 and the whole path is the name.
    const size_t cut = path.find_last_of("/:");
    const std::string drawer = cut == std::string::npos ? "" : path.substr(0, path[cut] == ':' ? cut + 1 : cut);
    const Names& names = Drawer(drawer);
    return !names || names->count(dos::FoldedName(path.substr(cut + 1))) != 0;
}
