// The fixed trees of the 24 context menus as data, one per list kind and
// place (background, or the selected entries), in the rows of the menu strip.
#pragma once

#include <span>
#include <vector>

#include "platform/intuition/boopsi.h"
#include "window/menu_strip_table.h"

struct ContextMenu {
    intuition::Object** slot;  // the global the built menu goes into
    const std::vector<MenuRow>* rows;  // the title row first
};

// The 24 menus in build order: for each list kind from Bookmarks (2) to
// drawer contents (13), its background menu, then its item menu.
std::span<const ContextMenu> ContextMenus();
