// The tooltips of the content list: the record a row stands for, described
// by the label and value lines of its list kind.
#include <cstdarg>
#include <cstdio>

#include "app/hooks.h"
#include "listing/content_fill.h"
#include "browse/bookmark_records.h"
#include "browse/browse_services.h"
#include "listing/current_records.h"
#include "listing/lookup.h"
#include "listing/records.h"
#include "online/ftp_sites_node.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/utility/strings.h"
#include "support/catalog.h"

namespace {

// Builds the tooltip for a row of the content list and returns the text's address as the hook's
// result. The hook function takes the record from the row, and LBLocation decides which record
// type it is cast to and which formatter describes it. The formatters all end in Show, which
// writes into this one static buffer. A returned text is therefore good only until the next
// tooltip is built.
char tooltip[128];

// Catalog string ids for L. Most are printed as labels, but the two RECENT ones are only compared
// with the current path, in Showing.
enum Label : LONG {
    LINK_TARGET = 259, CATEGORY = 261, ORIGINAL_SIZE = 263, PACKED_SIZE = 264, VERSION = 267, TYPE = 268,
    DATE = 269, SIZE = 270, FREE = 273, TOTAL = 275, DRAWER = 377, SITE_NAME = 1377, ADDRESS = 1378,
    OS4DEPOT_RECENT = 680, AMINET_RECENT = 691,
};

CONST_STRPTR L(LONG id) { return Vek_LocaleString(id); }

// Longer tooltips are cut to the buffer.
__attribute__((format(printf, 1, 2))) IPTR Show(const char* format, ...) {
    va_list values;
    va_start(values, format);
    std::vsnprintf(tooltip, sizeof tooltip, format, values);
    va_end(values);
    // The address may leave the function because the buffer is static; the hook hands it on as an
    // IPTR.
    return reinterpret_cast<IPTR>(tooltip);
}

// Types 3 and 4 get size, date and type, type 1 the same without the date, and any other type only
// its type text.
IPTR Workbench(const struct ContentNode* n) {
    switch (n->cn_EntryType) {
    case 1: return Show("%s %s\n%s %s", L(SIZE), n->cn_SizeText, L(TYPE), n->cn_TypeText);
    case 3:
    case 4:
        return Show("%s %s\n%s %s\n%s %s", L(SIZE), n->cn_SizeText, L(DATE), n->cn_DateText, L(TYPE), n->cn_TypeText);
    default: return Show("%s %s", L(TYPE), n->cn_TypeText);
    }
}

IPTR Device(const struct DevicesNode* n) {
    // Without a medium the free and total texts are left out and only the kind is shown.
    if (!n->dn_HasMedia) return Show("%s %s", L(TYPE), n->dn_KindText);
    return Show("%s %s\n%s %s\n%s %s", L(FREE), n->dn_FreeText, L(TOTAL), n->dn_TotalText, L(TYPE), n->dn_KindText);
}

// The recent list is recognised by its localized name, ignoring case, so CurrentPath must hold the
// same catalog text while that list is shown.
bool Showing(LONG recentIndexName) { return utility::Stricmp(CurrentPath, L(recentIndexName)) == 0; }

IPTR OS4Depot(const struct OS4DepotNode* n) {
    // Tested before the entry type: in the recent list even a record of type 0 gets the full
    // lines, led by its directory as the category.
    if (Showing(OS4DEPOT_RECENT)) {
        return Show("%s: %s\n%s %s\n%s %s\n%s %s\n", L(CATEGORY), n->rn_Directory, L(VERSION), n->rn_VersionText,
                    L(SIZE), n->rn_SizeText, L(DATE), n->rn_DateText);
    }
    if (n->rn_EntryType == 0) return Show("%s %s", L(TYPE), L(DRAWER));
    return Show("%s %s\n%s %s\n%s %s\n", L(VERSION), n->rn_VersionText, L(SIZE), n->rn_SizeText, L(DATE),
                n->rn_DateText);
}

IPTR Aminet(const struct AminetNode* n) {
    // The same order of tests as for OS4Depot, with no version line.
    if (Showing(AMINET_RECENT)) {
        return Show("%s: %s\n%s %s\n%s %s\n", L(CATEGORY), n->rn_Directory, L(SIZE), n->rn_SizeText, L(DATE),
                    n->rn_DateText);
    }
    if (n->rn_EntryType == 0) return Show("%s %s", L(TYPE), L(DRAWER));
    return Show("%s %s\n%s %s\n", L(SIZE), n->rn_SizeText, L(DATE), n->rn_DateText);
}

IPTR Archive(const struct ArchiveNode* n) {
    if (n->ar_EntryType == 0) return Show("%s %s", L(TYPE), L(DRAWER));
    return Show("%s %s\n%s %s\n%s %s", L(ORIGINAL_SIZE), n->ar_UnpackedSizeText, L(PACKED_SIZE),
                n->ar_PackedSizeText, L(DATE), n->ar_DateText);
}

IPTR DrawerEntry(const struct ContentNode* n) {
    // Must stay ahead of the reads below, so that the type and texts used are those present after
    // the entry has been filled.
    FillEntryNow(n);
    // These types show no size. Type 4 differs from the Workbench list here: there it gets a size
    // line, here only date and type.
    bool drawerLike = n->cn_EntryType == 0 || n->cn_EntryType == 2 || n->cn_EntryType == 4;
    if (drawerLike) return Show("%s %s\n%s %s", L(DATE), n->cn_DateText, L(TYPE), n->cn_TypeText);
    return Show("%s %s\n%s %s\n%s %s", L(SIZE), n->cn_SizeText, L(DATE), n->cn_DateText, L(TYPE), n->cn_TypeText);
}

}  // namespace

// A row carries its record, so no key has to be looked up again.
IPTR ContentListBrowserHintInfoHookFunc(utility::Hook*, APTR, APTR message) {
    auto* hint = static_cast<gadgets::LBHintMsg*>(message);
    // A missing message or a row without a record gives 0, which means no text.
    GenericNode* record = hint ? RowRecord(hint->lbh_Node) : nullptr;
    if (!record) return 0;
    // The casts below are unchecked. LBLocation must name the list the rows were filled for, or a
    // formatter would read the fields of a different struct.
    switch (LBLocation) {
    case LBL_BOOKMARKS: return Show("%s: %s", L(LINK_TARGET), static_cast<struct BookmarksNode*>(record)->bn_Path);
    case LBL_FAVORITES: return Show("%s: %s", L(LINK_TARGET), static_cast<struct FavoritesNode*>(record)->fn_Path);
    case LBL_WORKBENCH: return Workbench(static_cast<struct ContentNode*>(record));
    case LBL_COMPUTER: return Device(static_cast<struct DevicesNode*>(record));
    case LBL_FTPSITES: {
        auto* site = static_cast<struct FTPSitesNode*>(record);
        return Show("%s: %s\n%s: %s", L(SITE_NAME), site->fs_Name, L(ADDRESS), site->fs_Host);
    }
    case LBL_OS4DEPOT: return OS4Depot(static_cast<struct OS4DepotNode*>(record));
    case LBL_AMINET: return Aminet(static_cast<struct AminetNode*>(record));
    case LBL_ARCHIVE: return Archive(static_cast<struct ArchiveNode*>(record));
    case LBL_CONTENT: return DrawerEntry(static_cast<struct ContentNode*>(record));
    default: return 0;  // assigns, search results and duplicates have none
    }
}
