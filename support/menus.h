// Menu items of menuclass trees, found by id: three-state item images, items
// added under a parent and removed, ids changed, and the states of many
// items set in one call.
#pragma once

#include "platform/exec/types.h"
#include "platform/intuition/boopsi.h"
#include "platform/intuition/screen.h"

// A size x size bitmap.image of the file, with "<file>_s" as the selected and
// "<file>_g" as the disabled picture; nullptr when it cannot be made.
intuition::Object* Vek_LoadMenuImage(CONST_STRPTR file, ULONG size, intuition::Screen* screen);
// Appends the item as the last child of the item with parentID; FALSE when none has it.
BOOL Vek_AddMenuItem(intuition::Object* menuStrip, ULONG parentID, intuition::Object* item);
// Takes the item with the id out of the menu and disposes of it; nothing when none has it.
void Vek_RemoveMenuItem(intuition::Object* menuStrip, ULONG id);
BOOL Vek_ChangeMenuID(intuition::Object* menuStrip, ULONG oldID, ULONG newID);
// Walks (MA_ID, state, state, ..., MA_ID, ...) pairs: each MA_ID chooses the
// item the states after it apply to; unknown ids and other tags are skipped.
void Vek_SetMenuAttrsA(intuition::Object* menuStrip, const utility::TagItem* attrs);
template <typename... A>
void Vek_SetMenuAttrs(intuition::Object* menuStrip, A... args) {
    IPTR t[] = {intuition::ToIPTR(args)..., 0, 0};
    Vek_SetMenuAttrsA(menuStrip, reinterpret_cast<const utility::TagItem*>(t));
}
