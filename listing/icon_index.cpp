/*
 * Builds hash maps over the icon files of the current ContentList at construction and answers
 * lookups from them. The list kind decides which maps are filled: drawers use the name maps and
 * the exact-path map, results and archives the path maps. The maps point at the list's own
 * records, so an index must not be used once those are freed, and it does not see later changes to
 * the list.
 */
#include "listing/entry_names.h"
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

GenericNode* Found(const std::unordered_map<std::string, GenericNode*>& map, const std::string& key) {
    auto at = map.find(key);
    return at == map.end() ? nullptr : at->second;
}

template <typename Record, typename Visit>
void ForEachOfList(Visit visit) {
    // Ends at the list's tail marker, whose successor is null, so an empty list gives no visit.
    for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ) visit(reinterpret_cast<Record*>(n));
}

}  // namespace

bool EndsWithInfo(CONST_STRPTR text) {
    // The length test keeps the pointer below from starting before the text.
    const size_t length = std::strlen(text);
    return length >= 5 && utility::Stricmp(text + length - 5, ".info") == 0;
}

// emplace keeps the first of equal keys: the one a walk finds.
void IconIndex::Names::Add(const std::string& text, GenericNode* record) {
    spelt.emplace(text, record);
    // With Foo.info listed before foo.info, spelt holds both but upper only the first, so FOO.INFO
    // finds Foo.info.
    upper.emplace(Upper(text.c_str()), record);
}

IconIndex::IconIndex(LONG listKind) {
    // Without a list the index stays empty and lookups give null.
    if (!ContentList) return;
    switch (listKind) {
    case LBL_CONTENT: IndexDrawer(); break;
    case LBL_SEARCH: IndexResults(false); break;
    case LBL_DUPLICATES: IndexResults(true); break;
    case LBL_ARCHIVE: IndexArchive(); break;
    default: break;
    }
}

void IconIndex::IndexDrawer() {
    ForEachOfList<struct ContentNode>([this](struct ContentNode* r) {
        if (!EndsWithInfo(EntryName(r))) return;
        const bool drawer = IsDrawerLike(r->cn_EntryType);
        if (!drawer && !IsFileLike(r->cn_EntryType)) return;
        // Drawers are left out, so ByPath finds file-like records only.
        if (!drawer) byPath_.emplace(ContentPath(r), r);
        (drawer ? drawers_ : files_).Add(EntryName(r), r);
    });
}

void IconIndex::IndexResults(bool anyType) {
    ForEachOfList<struct ContentNode>([this, anyType](struct ContentNode* r) {
        if ((anyType || r->cn_EntryType == ET_FILE) && EndsWithInfo(ContentPath(r))) paths_.Add(ContentPath(r), r);
    });
}

// The archive's own lookup takes the first path equal in any case, so only
// the folded paths are kept.
void IconIndex::IndexArchive() {
    ForEachOfList<struct ArchiveNode>([this](struct ArchiveNode* r) {
        if (r->ar_EntryType == ET_FILE && EndsWithInfo(r->ar_Path)) paths_.upper.emplace(Upper(r->ar_Path), r);
    });
}

struct ContentNode* IconIndex::ByPath(CONST_STRPTR path) const {
    return static_cast<struct ContentNode*>(Found(byPath_, path));
}

struct ContentNode* IconIndex::ByName(CONST_STRPTR name, bool drawerLike) const {
    const Names& names = drawerLike ? drawers_ : files_;
    if (GenericNode* spelt = Found(names.spelt, name)) return static_cast<struct ContentNode*>(spelt);
    return static_cast<struct ContentNode*>(Found(names.upper, Upper(name)));
}

GenericNode* IconIndex::AtPath(CONST_STRPTR path) const {
    // An archive index leaves spelt empty, so its lookups are settled by the folded path.
    if (GenericNode* spelt = Found(paths_.spelt, path)) return spelt;
    return Found(paths_.upper, Upper(path));
}
