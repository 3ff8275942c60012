// Go > Computer (one item per device that has media) and the Paste-to
// target submenus of bookmarks, favorites and devices, which go under the
// "Paste to" item of the main strip and of six context menus.
#include <array>

#include "browse/bookmark_records.h"
#include "listing/global_lists.h"
#include "listing/lists_setup.h"
#include "listing/records.h"
#include "platform/intuition/windowclass.h"
#include "support/catalog.h"
#include "support/menus.h"
#include "window/context_menus.h"
#include "window/menu_dynamic.h"
#include "window/menu_items.h"
#include "window/menu_strip.h"
#include "window/menu_strip_table.h"
#include "window/window_services.h"

namespace {

constexpr LONG MSG_COMPUTER = 98;
constexpr LONG MSG_BOOKMARKS = 137;
constexpr LONG MSG_FAVORITES = 236;
constexpr LONG MSG_PASTE_TO_COMPUTER = 238;

// The menus with a "Paste to" item, in the order they are filled.
struct PasteToMenu {
    intuition::Object** tree;
    ULONG pasteTo;  // id of its "Paste to" item
};
const std::array<PasteToMenu, 7> kPasteToMenus = {{
    {&MenuStripObj, MID_PASTE_TO},
    {&SearchContextMenuObj, 2},
    {&SeaContextMenuObj, 15},
    {&DuplicateContextMenuObj, 2},
    {&DupContextMenuObj, 15},
    {&ContentContextMenuObj, 5},
    {&ConContextMenuObj, 17},
}};

struct PasteToKind {
    MenuIdRange ids;  // the header's id follows the range
    LONG label;
    const char* picture;
};
const PasteToKind kPasteToBookmarks = {PASTE_TO_BOOKMARK_IDS, MSG_BOOKMARKS, "bookmark"};
const PasteToKind kPasteToFavorites = {PASTE_TO_FAVORITE_IDS, MSG_FAVORITES, "favourites"};
const PasteToKind kPasteToDevices = {PASTE_TO_DEVICE_IDS, MSG_PASTE_TO_COMPUTER, "computer"};

constexpr ULONG HeaderId(const PasteToKind& k) { return k.ids.base + k.ids.count; }

// Ids handed out by the last fills, taken back by the removals.
ULONG gGoDevicesFilled, gPasteToBookmarksFilled, gPasteToFavoritesFilled, gPasteToDevicesFilled;

template <typename F>
void ForEachWithMedia(F&& f) {
    ForEachRecordRef<struct DevicesNode>(MasterDevicesList, [&](struct DevicesNode& d) {
        if (d.dn_HasMedia) f(d);
    });
}

// The header under each menu's "Paste to", then one item per label, at most
// the range's count (the next id is the header's).
template <typename Labels>
ULONG FillPasteTo(const PasteToKind& kind, Labels&& forEachLabel) {
    ULONG filled = 0;
    for (const PasteToMenu& menu : kPasteToMenus) {
        intuition::Object* tree = *menu.tree;
        if (!tree) continue;
        AddMenuItemUnder(tree, menu.pasteTo, HeaderId(kind), Vek_LocaleString(kind.label), MenuPicture(kind.picture));
        filled = 0;
        forEachLabel([&](CONST_STRPTR label) {
            if (filled >= kind.ids.count) return;
            AddMenuItemUnder(tree, HeaderId(kind), kind.ids.base + filled, label, MenuPicture(MENU_BLANK));
            ++filled;
        });
    }
    return filled;
}

void RemovePasteTo(const PasteToKind& kind, ULONG& filled) {
    for (const PasteToMenu& menu : kPasteToMenus) {
        if (!*menu.tree) continue;
        RemoveMenuIds(*menu.tree, kind.ids.base, filled);
        Vek_RemoveMenuItem(*menu.tree, HeaderId(kind));
    }
    filled = 0;
}

bool HasRecords(GenericList* list) { return list && Vek_GenericListCount(list) > 0; }

// The strip leaves the open window while its submenus change.
class StripDetached {
public:
    StripDetached() { Set(nullptr); }
    ~StripDetached() { Set(MenuStripObj); }

private:
    static void Set(intuition::Object* strip) {
        if (MenuStripObj && MainWindow)
            intuition::SetAttrs(MainWindow, intuition::WINDOW_MenuStrip, strip, utility::TAG_END);
    }
};

}  // namespace

void FillInGoItemsComputer() {
    gGoDevicesFilled = 0;
    if (!MenuStripObj) return;
    AddMenuItemUnder(MenuStripObj, MID_GO_COMPUTER, MID_GO_COMPUTER_HEADER, Vek_LocaleString(MSG_COMPUTER),
                     MenuPicture(MENU_BLANK));
    ForEachWithMedia([](struct DevicesNode& device) {
        if (gGoDevicesFilled >= GO_DEVICE_IDS.count) return;
        AddMenuItemUnder(MenuStripObj, MID_GO_COMPUTER, GO_DEVICE_IDS.base + gGoDevicesFilled, device.dn_Volume,
                         MenuPicture(MENU_BLANK));
        ++gGoDevicesFilled;
    });
}

void RemoveGoItemsComputer() {
    RemoveMenuIds(MenuStripObj, GO_DEVICE_IDS.base, gGoDevicesFilled);
    gGoDevicesFilled = 0;
    Vek_RemoveMenuItem(MenuStripObj, MID_GO_COMPUTER_HEADER);
}

void FillInPasteToItemsBookmarks() {
    gPasteToBookmarksFilled = 0;
    if (!HasRecords(MasterBookmarksList)) return;
    gPasteToBookmarksFilled = FillPasteTo(kPasteToBookmarks, [](auto&& add) {
        ForEachRecordRef<struct BookmarksNode>(MasterBookmarksList, [&](struct BookmarksNode& b) { add(b.bn_Name); });
    });
}

void FillInPasteToItemsFavorites() {
    gPasteToFavoritesFilled = 0;
    if (!HasRecords(MasterFavoritesList)) return;
    gPasteToFavoritesFilled = FillPasteTo(kPasteToFavorites, [](auto&& add) {
        ForEachRecordRef<struct FavoritesNode>(MasterFavoritesList, [&](struct FavoritesNode& f) { add(f.fn_Name); });
    });
}

// The header is made even when no device has media.
void FillInPasteToItemsComputer() {
    gPasteToDevicesFilled = FillPasteTo(kPasteToDevices, [](auto&& add) {
        ForEachWithMedia([&](struct DevicesNode& d) { add(d.dn_Volume); });
    });
}

void RemovePasteToItemsBookmarks() { RemovePasteTo(kPasteToBookmarks, gPasteToBookmarksFilled); }
void RemovePasteToItemsFavorites() { RemovePasteTo(kPasteToFavorites, gPasteToFavoritesFilled); }
void RemovePasteToItemsComputer() { RemovePasteTo(kPasteToDevices, gPasteToDevicesFilled); }

void CreateGoSubItems() {
    StripDetached detached;
    if (EntireMenuStripDone) RemoveGoItemsComputer();
    FillInGoItemsComputer();
}

void CreatePasteToSubItems() {
    StripDetached detached;
    if (EntireMenuStripDone) {
        RemovePasteToItemsBookmarks();
        RemovePasteToItemsFavorites();
        RemovePasteToItemsComputer();
    }
    FillInPasteToItemsBookmarks();
    FillInPasteToItemsFavorites();
    FillInPasteToItemsComputer();
}
