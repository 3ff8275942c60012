#include "listing/icon_index.h"

#include <cstring>

#include "listing/current_records.h"
#include "platform/utility/strings.h"

namespace {

// The fold of the case-insensitive compare.
std::string Upper(CONST_STRPTR text) {
    std::string upper(text);
    utility::ToUpperText(upper.data());
    return upper;
}

struct ContentNode* Found(const std::unordered_map<std::string, struct ContentNode*>& map, const std::string& key) {
    auto at = map.find(key);
    return at == map.end() ? nullptr : at->second;
}

}  // namespace

bool EndsWithInfo(CONST_STRPTR text) {
    const size_t length = std::strlen(text);
    return length >= 5 && utility::Stricmp(text + length - 5, ".info") == 0;
}

IconIndex::IconIndex() {
    if (!ContentList) return;
    for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ) {
        auto* r = reinterpret_cast<struct ContentNode*>(n);
        if (!EndsWithInfo(r->cn_Name)) continue;
        const bool drawer = IsDrawerLike(r->cn_EntryType);
        if (!drawer && !IsFileLike(r->cn_EntryType)) continue;
        // emplace keeps the first of equal keys: the one a walk finds.
        if (!drawer) byPath_.emplace(ContentPath(r), r);
        Names& names = drawer ? drawers_ : files_;
        names.spelt.emplace(r->cn_Name, r);
        names.upper.emplace(Upper(r->cn_Name), r);
    }
}

struct ContentNode* IconIndex::ByPath(CONST_STRPTR path) const { return Found(byPath_, path); }

struct ContentNode* IconIndex::ByName(CONST_STRPTR name, bool drawerLike) const {
    const Names& names = drawerLike ? drawers_ : files_;
    if (struct ContentNode* spelt = Found(names.spelt, name)) return spelt;
    return Found(names.upper, Upper(name));
}
