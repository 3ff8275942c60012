// Attribute changes and reads of the main window's gadgets by slot, and the
// program's message requester over the window: the browsing code runs with
// and without an open window, and an empty slot is simply skipped.
#pragma once

#include "platform/exec/types.h"
#include "platform/intuition/boopsi.h"
#include "platform/utility/tagitem.h"

void SetWindowGadgetAttrsA(LONG slot, utility::TagItem* attrs);
template <typename... A>
void SetWindowGadgetAttrs(LONG slot, A... args) {
    IPTR t[] = {intuition::ToIPTR(args)..., 0, 0};
    SetWindowGadgetAttrsA(slot, reinterpret_cast<utility::TagItem*>(t));
}
// The attribute's value, or fallback while the slot is empty.
IPTR GetWindowGadgetAttr(LONG slot, utility::Tag attr, IPTR fallback = 0);

// A requester with one "_Continue" button showing the message's text
// (image 1 information, 3 error).
void ShowMessage(LONG messageId, ULONG image);
