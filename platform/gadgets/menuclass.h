// menuclass: menus as trees of objects (a root, menus, items, bars), built in
// one go from a tag list, searched and changed by item id. The window shows a
// strip as its menu bar and a tree chosen by its context-menu hook as a pop-up;
// picks mark the items and reach the program as WMHI_MENUPICK, after which it
// walks the picked ids with MM_NEXTSELECT.
#pragma once

#include "platform/intuition/boopsi.h"

namespace gadgets {

using intuition::Class;
using intuition::Object;
using utility::Tag;
using utility::TagItem;

// ---- attributes of menu objects ---------------------------------------------
constexpr Tag MA_Dummy = 0x80440000;
constexpr Tag MA_Type = MA_Dummy + 0x01;      // T_ROOT, T_MENU, T_ITEM (at OM_NEW)
constexpr Tag MA_Label = MA_Dummy + 0x02;     // copied; MA_BARLABEL (~0) makes a separator bar
constexpr Tag MA_Separator = MA_Dummy + 0x04; // BOOL: a separator bar
constexpr Tag MA_ID = MA_Dummy + 0x05;
constexpr Tag MA_Key = MA_Dummy + 0x06;       // one character: Amiga-key shortcut; longer: shown only
constexpr Tag MA_Image = MA_Dummy + 0x07;     // an image object drawn beside the label
constexpr Tag MA_Disabled = MA_Dummy + 0x08;
constexpr Tag MA_Toggle = MA_Dummy + 0x09;    // a pick switches the check mark
constexpr Tag MA_MX = MA_Dummy + 0x0A;        // mutual exclusion: bit k unticks sibling k when picked
constexpr Tag MA_Selected = MA_Dummy + 0x0B;  // the check mark
constexpr Tag MA_UserData = MA_Dummy + 0x0C;
constexpr Tag MA_Checkit = MA_Dummy + 0x0D;   // the item carries a check mark
constexpr Tag MA_FreeImage = MA_Dummy + 0x0E; // the image is disposed with the item
constexpr Tag MA_Hidden = MA_Dummy + 0x0F;    // not shown (a whole menu or an item)
constexpr Tag MA_AddChild = MA_Dummy + 0x32;  // appends an object as the last child
constexpr Tag MA_RemoveChild = MA_Dummy + 0x33; // takes an object out of this tree (not disposed)
constexpr Tag MA_Parent = MA_Dummy + 0x34;    // get
constexpr Tag MA_Root = MA_Dummy + 0x35;      // get

constexpr IPTR T_ROOT = 0;
constexpr IPTR T_MENU = 1;
constexpr IPTR T_ITEM = 2;
constexpr IPTR MA_BARLABEL = ~static_cast<IPTR>(0);

// ---- methods --------------------------------------------------------------------
constexpr IPTR MM_FINDID = 4001;     // {id, 0, ULONG id}: the object with that id in the tree, or 0
constexpr IPTR MM_NEXTSELECT = 4002; // {id, 0, ULONG after}: next picked id after `after` (0: the first); 0 ends
constexpr IPTR MM_NEWMENU = 4003;    // {id, 0, TagItem*}: builds a tree under this object; non-zero on success
constexpr IPTR MM_DELETEMENU = 4004; // {id, 0}: disposes every object below this one (their images too
                                     // when the tree was built with MNA_FreeImages)
constexpr IPTR MM_SETSTATE = 4005;   // {id, 0, ULONG id, ULONG mask, ULONG values}: MS_ bits of the item
constexpr IPTR MM_GETSTATE = 4006;   // {id, 0, ULONG id, ULONG mask}: its MS_ bits

struct mpFindID {
    IPTR MethodID;
    IPTR mpf_Reserved;
    IPTR mpf_ID;
};
struct mpNextSelect {
    IPTR MethodID;
    IPTR mpn_Reserved;
    IPTR mpn_ID;
};
struct mpNewMenu {
    IPTR MethodID;
    IPTR mpnm_Reserved;
    TagItem* mpnm_Tags;
};

// MM_SETSTATE / MM_GETSTATE bits
constexpr ULONG MS_CHECKED = 1u << 0;
constexpr ULONG MS_DISABLED = 1u << 1;
constexpr ULONG MS_HIDDEN = 1u << 2;

// ---- MM_NEWMENU building words ----------------------------------------------------
// The list begins with the tree-wide options, then describes the tree in
// order. Each begun menu or item takes the MA_ attributes that follow it.
constexpr Tag NM_Dummy = 0x80450000;
constexpr Tag NM_Menu = NM_Dummy + 1;      // begins a menu; data: its title
constexpr Tag NM_Item = NM_Dummy + 2;      // begins an item; data: its label, or MA_BARLABEL for a bar
constexpr Tag NM_SubMenu = NM_Dummy + 3;   // opens a submenu under the last item
constexpr Tag NM_EndSubMenu = NM_Dummy + 4; // closes the innermost open submenu
// Tree-wide options
constexpr Tag MNA_FreeImages = NM_Dummy + 0x10; // BOOL: images given to the tree are disposed with it
constexpr Tag MNA_UniqueIDs = NM_Dummy + 0x11;  // BOOL: an id used twice fails the build
constexpr Tag MNA_ErrorCode = NM_Dummy + 0x12;  // ULONG*: why the build failed (MERR_)
constexpr Tag MNA_ErrorTag = NM_Dummy + 0x13;   // ULONG*: the building word or attribute it failed on

constexpr ULONG MERR_OK = 0;
constexpr ULONG MERR_NOMENU = 1;        // an item before any menu
constexpr ULONG MERR_NOITEM = 2;        // a submenu, or an attribute, with nothing to apply it to
constexpr ULONG MERR_NESTING = 3;       // a submenu closed that was not open
constexpr ULONG MERR_DUPLICATEID = 4;   // with MNA_UniqueIDs
constexpr ULONG MERR_NOTROOT = 5;       // menus can only be built under a root

// The class (made on first use, public as "menuclass"); making it also
// tells window.class how to show menus.
Class* MenuClass();

}  // namespace gadgets
