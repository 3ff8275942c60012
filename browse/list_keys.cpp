/*
 * Turns list kinds, titles and paths into the fixed keys that open the special lists. Titles are
 * looked up in the catalog and follow the user's language, while the keys do not. A kind is an
 * index into kSpecialKeys; a path is searched for in kPathKeys, and the first match wins.
 */
#include "browse/list_keys.h"

#include <strings.h>

#include "listing/records.h"
#include "support/catalog.h"

namespace {

constexpr LONG MSG_OS4DEPOT_RECENT = 680, MSG_AMINET_RECENT = 691;

// The order must follow the kinds from LBL_BOOKMARKS up: Computer, kind 5, is found at 5 - 2 = 3.
constexpr CONST_STRPTR kSpecialKeys[] = {"Bookmarks", "Favorites", "Workbench", "Computer", "Assigns", "FTPSites"};

struct PathKey {
    CONST_STRPTR path;  // a key spelling accepted as a path
    LONG titleId;       // the list's title
    CONST_STRPTR key;
};

constexpr PathKey kPathKeys[] = {
    {"Bookmarks", 235, "Bookmarks"},          {"Favorites", 236, "Favorites"},
    {"Workbench", 237, "Workbench"},          {"Computer", 238, "Computer"},
    {"Assigns", 239, "Assigns"},              {"FTP Sites", 241, "FTPSites"},
    {"OS4Depot Recent", 680, "OS4DepotRecent"}, {"OS4Depot Full", 681, "OS4DepotFull"},
    {"Aminet Recent", 691, "AminetRecent"},   {"Aminet Full", 692, "AminetFull"},
};

}  // namespace

CONST_STRPTR NavigationKeyOfKind(LONG listKind) {
    if (listKind < LBL_BOOKMARKS || listKind > LBL_FTPSITES) return nullptr;
    return kSpecialKeys[listKind - LBL_BOOKMARKS];
}

CONST_STRPTR RepositoryKeyOfTitle(LONG listKind, CONST_STRPTR title) {
    if (listKind == LBL_OS4DEPOT)
        return strcasecmp(title, Vek_LocaleString(MSG_OS4DEPOT_RECENT)) == 0 ? "OS4DepotRecent" : "OS4DepotFull";
    // Kinds other than LBL_OS4DEPOT are taken as Aminet, so callers must pass a repository kind.
    return strcasecmp(title, Vek_LocaleString(MSG_AMINET_RECENT)) == 0 ? "AminetRecent" : "AminetFull";
}

CONST_STRPTR ListKeyOfPath(CONST_STRPTR path) {
    if (!path[0]) return "Computer";
    for (const PathKey& entry : kPathKeys) {
        if (strcasecmp(path, entry.path) == 0 || strcasecmp(path, Vek_LocaleString(entry.titleId)) == 0)
            return entry.key;
    }
    return nullptr;
}
