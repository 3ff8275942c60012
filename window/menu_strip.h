// The window's pull-down menu strip: twelve menus of fixed items, each item
// known by its menu id. The items that follow the program's lists and the
// check marks are added by the dynamic menu functions (menu_dynamic.h).
#pragma once

#include <span>

#include "platform/exec/types.h"
#include "platform/intuition/boopsi.h"
#include "platform/utility/tagitem.h"

// Menu ids that other code names.
enum : ULONG {
    MID_MENU_PROJECT = 1,
    MID_ICONIFY = 5,
    MID_MENU_GO = 9,
    MID_GO_COMPUTER = 17,
    MID_GO_COMPUTER_HEADER = 18,
    MID_MENU_SELECTION = 21,
    MID_PASTE_TO = 30,
    MID_BOOKMARKS_OPEN_ALL_TABS = 72,
    MID_BOOKMARKS_OPEN_ALL_WINDOWS = 73,
    MID_MENU_BOOKMARKS = 69,
    MID_BOOKMARKS_BAR = 74,
    MID_MENU_FAVORITES = 75,
    MID_FAVORITES_OPEN_ALL_TABS = 78,
    MID_FAVORITES_OPEN_ALL_WINDOWS = 79,
    MID_FAVORITES_BAR = 80,
    MID_MENU_FTP_SITES = 81,
    MID_MENU_VIEW = 89,
    MID_MENU_USER = 132,
    MID_MENU_AREXX = 134,
    MID_AREXX_BAR = 136,
};

// Builds the whole fixed tree into MenuStripObj for ActiveScreen; FALSE,
// with MenuStripObj nullptr, when it cannot be made.
LONG CreateMainMenuStrip();
// Detaches the strip from the open window and releases it with its pictures;
// nothing when there is no strip.
void FreeMainMenuStrip();
// Builds a tree under the root from the menu class's building words; non-zero
// when it was built.
WORD DoNewMenu(intuition::Object* root, const utility::TagItem* tags);
// Builds the rows' tree (window/menu_strip_table.h) under the root; when it
// cannot be built, what was made of it and its pictures are released and
// the root is left empty.
BOOL BuildMenuTree(intuition::Object* root, std::span<const struct MenuRow> rows);

// A square menu picture for ActiveScreen at the MenuImageSize preference's
// size: "" is a transparent blank, a name without a ':' lies in
// PROGDIR:Images/TBImages/; nullptr when none can be made.
intuition::Object* MenuPicture(CONST_STRPTR name);
// A menu item (or, for the label MA_BARLABEL, a separator bar) made alone, to
// be added to a tree; its picture goes with it.
intuition::Object* NewMenuItem(ULONG id, CONST_STRPTR label, intuition::Object* picture);
