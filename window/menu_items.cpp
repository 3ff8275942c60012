/*
 * Adds, removes and disables menu items by id, in whichever menu tree the caller passes.
 */
#include "window/menu_items.h"

#include "platform/gadgets/menuclass.h"
#include "support/menus.h"
#include "window/menu_strip.h"

BOOL AddMenuItemUnder(intuition::Object* tree, ULONG parentId, ULONG id, CONST_STRPTR label,
                      intuition::Object* picture) {
    intuition::Object* item = NewMenuItem(id, label, picture);
    if (!item) return FALSE;  // the picture went with it
    // Once added, the item belongs to the tree; only a refused one is still ours to dispose of.
    if (Vek_AddMenuItem(tree, parentId, item)) return TRUE;
    intuition::DisposeObject(item);
    return FALSE;
}

void RemoveMenuIds(intuition::Object* tree, ULONG base, ULONG count) {
    for (ULONG n = 0; n < count; ++n) Vek_RemoveMenuItem(tree, base + n);
}

void SetMenuItemDisabled(intuition::Object* tree, ULONG id, BOOL disabled) {
    Vek_SetMenuAttrs(tree, gadgets::MA_ID, id, gadgets::MA_Disabled, disabled, utility::TAG_END);
}
