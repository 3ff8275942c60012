// Paste to a bookmark, favorite, device or path, and paste to a tab
// (declared in fileops/paste.h).
#include <cstring>

#include "app/app_services.h"
#include "browse/bookmark_records.h"
#include "browse/browse_services.h"
#include "browse/current_tab.h"
#include "browse/tabs_node.h"
#include "fileops/fileops_globals.h"
#include "fileops/fileops_services.h"
#include "fileops/paste.h"
#include "listing/current_records.h"
#include "listing/devices.h"
#include "listing/global_lists.h"
#include "listing/lists_setup.h"
#include "listing/records.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/file_facts.h"
#include "support/requesters.h"
#include "window/window_services.h"

namespace {

constexpr ULONG kWarningImage = 2;
constexpr LONG MSG_NO_SUCH_TAB = 1364;     // "Tab does not exist."
constexpr LONG MSG_TAB_NOT_DRAWER = 1365;  // "Can not paste to that tab's location."

void Warn(LONG message) {
    Vek_EasyRequest(Objects[OID_WINDOW], nullptr, RequesterTitle, kWarningImage, 0, "%s",
                    Vek_LocaleString(32), Vek_LocaleString(message));
}

// The n-th device with a medium, in list order.
const struct DevicesNode* DeviceWithMedium(LONG n) {
    if (!MasterDevicesList) return nullptr;
    for (auto* e = MasterDevicesList->gl_List.mlh_Head; e->mln_Succ; e = e->mln_Succ) {
        auto* d = reinterpret_cast<const struct DevicesNode*>(e);
        if (d->dn_HasMedia && n-- == 0) return d;
    }
    return nullptr;
}

template <typename Node>
const Node* Nth(GenericList* list, LONG n) {
    if (!list || n < 0) return nullptr;
    return reinterpret_cast<const Node*>(Vek_GetGenericListNode(list, n));
}

// The target of Code; "" for none.
void TargetOfCode(STRPTR target) {
    target[0] = '\0';
    if (Code == 999) {
        // A soft link to a drawer takes the paste as the drawer it points to.
        char drawer[1024];
        BoundedCopy(drawer, Misc4Buffer, sizeof drawer);
        Vek_FollowDrawerLink(drawer);
        if (Vek_DrawerExists(drawer)) BoundedCopy(target, drawer, 1024);
    } else if (Code >= 1000 && Code <= 1098) {
        if (auto* b = Nth<struct BookmarksNode>(MasterBookmarksList, Code - 1000)) BoundedCopy(target, b->bn_Path, 1024);
    } else if (Code >= 1100 && Code <= 1198) {
        if (auto* f = Nth<struct FavoritesNode>(MasterFavoritesList, Code - 1100)) BoundedCopy(target, f->fn_Path, 1024);
    } else if (Code >= 1200 && Code <= 1298) {
        if (auto* d = DeviceWithMedium(Code - 1200)) BoundedCopy(target, d->dn_Volume, 1024);
    }
}

void PasteInto(CONST_STRPTR target) {
    BoundedCopy(OrigCurrentPath, CurrentPath, sizeof OrigCurrentPath);
    BoundedCopy(CurrentPath, target, sizeof CurrentPath);
    CCP_Paste();
    BoundedCopy(CurrentPath, OrigCurrentPath, sizeof CurrentPath);
    OrigCurrentPath[0] = '\0';
}

}  // namespace

void PasteTo() {
    char target[1024];
    TargetOfCode(target);
    if (target[0]) PasteInto(target);
}

void PasteToTabs(ULONG tab) {
    struct TabsNode* chosen = nullptr;
    ULONG number = 0;
    if (TabsList)
        for (auto* e = TabsList->gl_List.mlh_Head; e->mln_Succ && !chosen; e = e->mln_Succ) {
            auto* t = reinterpret_cast<struct TabsNode*>(e);
            if (t->TabUserData != 1 && ++number == tab) chosen = t;
        }
    if (!chosen) return Warn(MSG_NO_SUCH_TAB);
    // The tab on show keeps its place in the globals: its record is brought
    // up to date only when it is left, and may still name where it opened.
    if (chosen == TabsNode) {
        if (LBLocation != LBL_CONTENT) return Warn(MSG_TAB_NOT_DRAWER);
        return CCP_Paste();
    }
    if (chosen->LBLocation != LBL_CONTENT) return Warn(MSG_TAB_NOT_DRAWER);
    PasteInto(chosen->CurrentPath);
    chosen->DoRescan = TRUE;
}
