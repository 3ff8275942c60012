// The fixed tree of the main menu strip as data: one row per menu, item and
// separator bar, top to bottom, with its depth.
#pragma once

#include <span>

#include "platform/exec/types.h"

enum class MenuDepth : UBYTE {
    Menu,        // a menu title
    Item,        // an item of the menu
    Sub,         // an item of the submenu of the nearest Item above
    SubSub,      // an item of the submenu of the nearest Sub above
};

enum MenuRowFlags : UWORD {
    MENU_PLAIN = 0,
    MENU_DISABLED = 1 << 0,        // built disabled
    MENU_TOGGLE = 1 << 1,          // a check mark the user switches
    MENU_RADIO = 1 << 2,           // one of a group; radioIndex is its place in it
    MENU_OWN_SCREEN_OFF = 1 << 3,  // built disabled while OpenOnOwnScreen is set
};

// The picture of a row: none, a transparent blank of the picture size, or a
// named picture (in PROGDIR:Images/TBImages/ unless the name holds a ':').
inline constexpr const char* MENU_NO_PICTURE = nullptr;
inline constexpr const char MENU_BLANK[] = "";

struct MenuRow {
    MenuDepth depth;
    ULONG id;                    // 0 for a separator bar
    LONG label;                  // message id; 0 with fixedLabel, or for a bar
    const char* fixedLabel;      // a label that is no message (the tab numbers)
    const char* key;             // shortcut text, or nullptr
    LONG keyLabel;               // shortcut text from a message, or 0
    const char* picture;         // MENU_NO_PICTURE, MENU_BLANK or a name
    UWORD flags;
    UBYTE radioIndex;
};

std::span<const MenuRow> MainMenuRows();
