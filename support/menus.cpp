/*
 * Edits a menu tree through BOOPSI messages and attributes, and builds the images its items show.
 * An edit first turns an id into an object by asking the strip, and an id that finds nothing
 * leaves the menu as it was. The tag list function works like a small interpreter that carries the
 * item it last looked up from one tag to the next.
 */
#include "support/menus.h"

#include <cstdio>

#include "platform/gadgets/bitmap.h"
#include "platform/gadgets/menuclass.h"
#include "platform/graphics/colormap.h"
#include "support/bounded_copy.h"

using namespace gadgets;

namespace {

intuition::Object* FindItem(intuition::Object* strip, ULONG id) {
    // Without a strip there is no object to ask, so callers treat a missing menu just like an
    // unknown id.
    if (!strip) return nullptr;
    return reinterpret_cast<intuition::Object*>(intuition::DoMethod(strip, MM_FINDID, 0, id));
}

// Formats "<name><suffix>" into a 1024-byte buffer, cut to 1023 bytes.
void SuffixedName(char (&buf)[1024], CONST_STRPTR name, CONST_STRPTR suffix) {
    char joined[2048];
    std::snprintf(joined, sizeof(joined), "%s%s", name, suffix);
    BoundedCopy(buf, joined, sizeof(buf));
}

}  // namespace

intuition::Object* Vek_LoadMenuImage(CONST_STRPTR file, ULONG size, intuition::Screen* screen) {
    if (!file) return nullptr;
    char selected[1024] = "", disabled[1024] = "";
    SuffixedName(selected, file, "_s");
    SuffixedName(disabled, file, "_g");
    return intuition::NewObject(BitMapClass(), nullptr, IA_FillBox, TRUE, intuition::IA_Width, size,
                                intuition::IA_Height, size, BITMAP_SourceFile, file, BITMAP_SelectSourceFile,
                                selected, BITMAP_DisabledSourceFile, disabled, BITMAP_Screen, screen,
                                BITMAP_Precision, graphics::PRECISION_EXACT, BITMAP_Masking, TRUE, utility::TAG_END);
}

BOOL Vek_AddMenuItem(intuition::Object* menuStrip, ULONG parentID, intuition::Object* item) {
    intuition::Object* parent = FindItem(menuStrip, parentID);
    if (!parent) return FALSE;
    intuition::SetAttrs(parent, MA_AddChild, item, utility::TAG_END);
    return TRUE;
}

void Vek_RemoveMenuItem(intuition::Object* menuStrip, ULONG id) {
    intuition::Object* item = FindItem(menuStrip, id);
    if (!item) return;
    // The item is detached before it is disposed of, so that the tree does not go on referring to
    // a dead object. Adding is sent to the parent item, but removal goes to the strip itself.
    intuition::SetAttrs(menuStrip, MA_RemoveChild, item, utility::TAG_END);
    intuition::DisposeObject(item);
}

BOOL Vek_ChangeMenuID(intuition::Object* menuStrip, ULONG oldID, ULONG newID) {
    intuition::Object* item = FindItem(menuStrip, oldID);
    if (!item) return FALSE;
    intuition::SetAttrs(item, MA_ID, newID, utility::TAG_END);
    return TRUE;
}

void Vek_SetMenuAttrsA(intuition::Object* menuStrip, const utility::TagItem* attrs) {
    if (!attrs) return;
    intuition::Object* current = nullptr;
    for (const utility::TagItem* t = attrs; t->ti_Tag != utility::TAG_END; ++t) {
        switch (t->ti_Tag) {
        // A failed lookup sets current to nullptr, so the states up to the next MA_ID are dropped
        // instead of landing on the previous item. With MA_ID 5, MA_Disabled TRUE, MA_ID 99,
        // MA_Disabled TRUE and no item 99, only item 5 is disabled.
        case MA_ID: current = FindItem(menuStrip, ULONG(t->ti_Data)); break;
        case MA_Label:
        case MA_Key:
        case MA_Image:
        case MA_UserData:
            // Pointer-wide here: labels and images are pointers.
            if (current) intuition::SetAttrs(current, t->ti_Tag, t->ti_Data, utility::TAG_END);
            break;
        case MA_Disabled:
        case MA_Selected:
        case MA_Hidden:
            // Truth values are 16 bits wide: 0x10000 reads as FALSE.
            if (current) intuition::SetAttrs(current, t->ti_Tag, LONG(WORD(t->ti_Data)), utility::TAG_END);
            break;
        default: break;
        }
    }
}
