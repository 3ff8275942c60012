// The tooltips of the navigation pane: fixed rows by their key, favorites,
// devices and FTP sites by the record their key names.
#include <cstdio>
#include <cstring>
#include <string>

#include "app/hooks.h"
#include "browse/bookmark_records.h"
#include "listing/lookup.h"
#include "listing/records.h"
#include "online/ftp_sites_node.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/utility/strings.h"
#include "support/catalog.h"

namespace {

// Show returns the address of this one buffer, so a text lasts only until the next tooltip is
// made. Texts are cut at 127 characters.
char tooltip[128];

struct FixedRow {
    const char* key;
    // The number of the text in the catalog, as Vek_LocaleString takes it.
    LONG message;
};

// In the order they are tested.
const FixedRow kFixedRows[] = {
    {"Workbench", 237}, {"Favorites", 236}, {"Computer", 238}, {"Assigns", 239},
    {"FTPSites", 241}, {"OS4Depot", 242}, {"OS4DepotRecent", 243}, {"OS4DepotFull", 244},
    {"Aminet", 245}, {"AminetRecent", 246}, {"AminetFull", 247},
};

IPTR Show(const char* text) {
    std::snprintf(tooltip, sizeof tooltip, "%s", text);
    return reinterpret_cast<IPTR>(tooltip);
}

// The key with the first occurrence of the marker taken out; false when the
// key has no such marker.
bool WithoutMarker(const std::string& key, const char* marker, std::string& rest) {
    // The marker is found anywhere in the key and with its case respected: "[Dev]DH0" with the
    // marker "[Dev]" leaves "DH0".
    size_t at = key.find(marker);
    if (at == std::string::npos) return false;
    rest = key;
    rest.erase(at, std::strlen(marker));
    return true;
}

// Gives an empty key when there is no message, no node or no user data; the hook then returns 0.
std::string RowKey(APTR message) {
    auto* hint = static_cast<gadgets::LBHintMsg*>(message);
    if (!hint || !hint->lbh_Node) return {};
    IPTR data = 0;
    gadgets::GetListBrowserNodeAttrs(hint->lbh_Node, gadgets::LBNA_UserData, &data);
    if (!data) return {};
    return std::string(reinterpret_cast<const char*>(data)).substr(0, 1023);
}

}  // namespace

IPTR NavigationListBrowserHintInfoHookFunc(utility::Hook*, APTR, APTR message) {
    std::string key = RowKey(message), rest;
    if (key.empty()) return 0;
    // Fixed keys match without regard to case, unlike the markers.
    auto is = [&](const char* fixed) { return utility::Stricmp(key.c_str(), fixed) == 0; };
    if (is("Workbench")) return Show(Vek_LocaleString(237));
    if (is("Favorites")) return Show(Vek_LocaleString(236));
    if (WithoutMarker(key, "[Fav]", rest)) {
        FavoritesNode* fav = FindMasterFavoritesNode(rest.c_str());
        // A key whose record is no longer found gives 0 instead of a text.
        return fav ? Show(fav->fn_Name) : 0;
    }
    if (is("Computer")) return Show(Vek_LocaleString(238));
    if (WithoutMarker(key, "[Dev]", rest)) {
        DevicesNode* dev = FindMasterDevicesNode(rest.c_str());
        return dev ? Show(dev->dn_Volume) : 0;
    }
    for (const FixedRow& row : kFixedRows) {
        // Rows 236 to 238 were tested above, so the table is used only from 239 on. This keeps the
        // device test ahead of the remaining fixed keys.
        if (row.message >= 239 && is(row.key)) return Show(Vek_LocaleString(row.message));
    }
    if (WithoutMarker(key, "[FTP]", rest)) {
        FTPSitesNode* site = FindNavFTPSitesNode(rest.c_str());
        return site ? Show(site->fs_Name) : 0;
    }
    return 0;
}
