/*
 * Turns a table of menu rows into one flat tag list and has the menu class build the object tree
 * from it in a single call. MenuStripObj holds the main strip from CreateMainMenuStrip until
 * FreeMainMenuStrip. Picture ownership runs through all of it: a tree frees the pictures it took,
 * while those left over by a failed build are freed here. MenuPicture and NewMenuItem also serve
 * items made singly after the build.
 */
#include "window/menu_strip.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "app/app_services.h"
#include "platform/gadgets/menuclass.h"
#include "platform/intuition/windowclass.h"
#include "prefs/prefs_record.h"
#include "support/catalog.h"
#include "support/images.h"
#include "support/menus.h"
#include "window/enable_state.h"
#include "window/image_table.h"
#include "window/menu_strip_table.h"
#include "window/window_services.h"

using namespace gadgets;
using intuition::Object;
using utility::TagItem;

Object* MenuStripObj = nullptr;

namespace {

// Titles and items share level 1, so a new title closes any submenu still open; Sub is 2 and
// SubSub 3.
constexpr int DepthLevel(MenuDepth d) { return d == MenuDepth::Menu ? 1 : int(d); }

void Push(std::vector<TagItem>& tags, utility::Tag tag, IPTR data) { tags.push_back({tag, data}); }

struct Picture {
    ULONG id;
    Object* image;
};

// The tag list of the whole tree; the pictures it names are collected.
std::vector<TagItem> TreeTags(std::span<const MenuRow> rows, ULONG* errorCode, ULONG* errorTag,
                              std::vector<Picture>& pictures) {
    std::vector<TagItem> tags;
    Push(tags, MNA_FreeImages, TRUE);
    Push(tags, MNA_UniqueIDs, TRUE);
    Push(tags, MNA_ErrorCode, reinterpret_cast<IPTR>(errorCode));
    Push(tags, MNA_ErrorTag, reinterpret_cast<IPTR>(errorTag));
    const bool ownScreen = Prefs && Prefs->OpenOnOwnScreen;
    int level = 1;  // items go into the menu
    for (const MenuRow& row : rows) {
        const int target = DepthLevel(row.depth);
        // Several levels can close at once, but only one can open, so a row may lie at most one
        // level deeper than the row before it. From tab row 41 to menu row 43 the level falls from
        // 3 to 1, with two NM_EndSubMenu.
        for (; level > target; --level) Push(tags, NM_EndSubMenu, 0);
        if (level < target) {
            Push(tags, NM_SubMenu, 0);
            ++level;
        }
        if (row.depth == MenuDepth::Menu) {
            Push(tags, NM_Menu, reinterpret_cast<IPTR>(Vek_LocaleString(row.label)));
            Push(tags, MA_ID, row.id);
            continue;
        }
        if (row.id == 0) {
            Push(tags, NM_Item, MA_BARLABEL);
            continue;
        }
        CONST_STRPTR label = row.fixedLabel ? row.fixedLabel : Vek_LocaleString(row.label);
        Push(tags, NM_Item, reinterpret_cast<IPTR>(label));
        Push(tags, MA_ID, row.id);
        CONST_STRPTR key = row.keyLabel ? Vek_LocaleString(row.keyLabel) : row.key;
        if (key) Push(tags, MA_Key, reinterpret_cast<IPTR>(key));
        // This tests the pointer, not the text: MENU_BLANK is an empty string and still yields a
        // transparent picture.
        if (row.picture) {
            Object* image = MenuPicture(row.picture);
            if (image) {
                Push(tags, MA_Image, reinterpret_cast<IPTR>(image));
                pictures.push_back({row.id, image});
            }
        }
        if ((row.flags & MENU_DISABLED) || ((row.flags & MENU_OWN_SCREEN_OFF) && ownScreen))
            Push(tags, MA_Disabled, TRUE);
        if (row.flags & MENU_TOGGLE) Push(tags, MA_Toggle, TRUE);
        // Only the item's own bit is clear: radioIndex 2 gives 0xFFFFFFFB, so checking it unchecks
        // the others in its group.
        if (row.flags & MENU_RADIO) Push(tags, MA_MX, ~(ULONG(1) << row.radioIndex));
    }
    Push(tags, utility::TAG_END, 0);
    return tags;
}

Object* FindItem(Object* root, ULONG id) {
    return reinterpret_cast<Object*>(intuition::DoMethod(root, MM_FINDID, 0, id));
}

// After a failed build: the pictures the tree did not take are freed here.
void FreeUntakenPictures(Object* root, const std::vector<Picture>& pictures) {
    // An item that reports this very picture owns it, and MM_DELETEMENU will free it; disposing of
    // it here too would free it twice.
    for (const Picture& p : pictures) {
        Object* item = FindItem(root, p.id);
        IPTR image = 0;
        if (item) intuition::GetAttr(MA_Image, item, &image);
        if (reinterpret_cast<Object*>(image) != p.image) DisposeImage(p.image);
    }
}

void DetachFromWindow() {
    if (MenuStripObj && MainWindow) intuition::SetAttrs(MainWindow, intuition::WINDOW_MenuStrip, nullptr, utility::TAG_END);
}

}  // namespace

Object* MenuPicture(CONST_STRPTR name) {
    if (!name) return nullptr;
    const ULONG size = Prefs && Prefs->MenuImageSize == 0 ? 16 : 24;
    if (!*name) return Vek_CreateEmptyImage(size, size);
    std::string path = std::strchr(name, ':') ? name : std::string("PROGDIR:Images/TBImages/") + name;
    return ImageWithPicture(Vek_LoadMenuImage(path.c_str(), size, ActiveScreen));
}

// The caller must not free the picture afterwards: the item owns it, or a failed creation disposes
// of it here. A bar is recognised by the pointer value MA_BARLABEL and takes no picture.
Object* NewMenuItem(ULONG id, CONST_STRPTR label, Object* picture) {
    if (reinterpret_cast<IPTR>(label) == MA_BARLABEL)
        return intuition::NewObject(MenuClass(), nullptr, MA_Type, T_ITEM, MA_Label, MA_BARLABEL, MA_ID, id,
                                    utility::TAG_END);
    Object* item = intuition::NewObject(MenuClass(), nullptr, MA_Type, T_ITEM, MA_Label, label, MA_ID, id, MA_Image,
                                        picture, MA_FreeImage, picture != nullptr, utility::TAG_END);
    if (!item) DisposeImage(picture);
    return item;
}

WORD DoNewMenu(Object* root, const TagItem* tags) {
    return WORD(intuition::DoMethod(root, MM_NEWMENU, 0, tags));
}

BOOL BuildMenuTree(Object* root, std::span<const MenuRow> rows) {
    // The tag list holds the addresses of these two, so they must outlive the DoNewMenu call.
    ULONG errorCode = 0, errorTag = 0;
    std::vector<Picture> pictures;
    const std::vector<TagItem> tags = TreeTags(rows, &errorCode, &errorTag, pictures);
    if (DoNewMenu(root, tags.data()) != 0) return TRUE;
    // This has to come before MM_DELETEMENU, because the partial tree is what tells which pictures
    // were taken.
    FreeUntakenPictures(root, pictures);
    intuition::DoMethod(root, MM_DELETEMENU, 0);
    return FALSE;
}

// MenuStripObj is overwritten, so an earlier strip has to go through FreeMainMenuStrip first.
LONG CreateMainMenuStrip() {
    MenuStripObj = intuition::NewObject(MenuClass(), nullptr, MA_Type, T_ROOT, utility::TAG_END);
    if (!MenuStripObj) return FALSE;
    if (BuildMenuTree(MenuStripObj, MainMenuRows())) return TRUE;
    intuition::DisposeObject(MenuStripObj);
    MenuStripObj = nullptr;
    return FALSE;
}

void FreeMainMenuStrip() {
    if (!MenuStripObj) return;
    // Enable states computed for this strip must not reach the next one.
    NoteWindowRebuilt();
    // The window must let go of the strip before its items are deleted, or it would keep pointing
    // at freed objects.
    DetachFromWindow();
    intuition::DoMethod(MenuStripObj, MM_DELETEMENU, 0);
    intuition::DisposeObject(MenuStripObj);
    MenuStripObj = nullptr;
}
