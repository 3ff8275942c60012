// Attribute changes of the content and navigation listbrowsers, made
// through the page that holds them so that a hidden page takes them as data.
#pragma once

#include "platform/exec/lists.h"
#include "platform/exec/types.h"
#include "platform/intuition/boopsi.h"
#include "platform/intuition/gadgetclass.h"
#include "platform/utility/tagitem.h"

// The main window's intuition window, or nullptr while it is closed.
intuition::Window* MainWindowWindow();

// Sets the attributes on the content listbrowser (slot 49 on its page,
// slot 48); nothing while the gadget does not exist.
void SetContentListAttrsA(utility::TagItem* attrs);
template <typename... A>
void SetContentListAttrs(A... args) {
    IPTR t[] = {intuition::ToIPTR(args)..., 0, 0};
    SetContentListAttrsA(reinterpret_cast<utility::TagItem*>(t));
}
// TRUE while the content listbrowser has these rows attached (or while its
// attachment cannot be read).
BOOL ContentListShows(exec::List* rows);
// The same for the navigation listbrowser (slot 46).
void SetNavigationListAttrsA(utility::TagItem* attrs);
template <typename... A>
void SetNavigationListAttrs(A... args) {
    IPTR t[] = {intuition::ToIPTR(args)..., 0, 0};
    SetNavigationListAttrsA(reinterpret_cast<utility::TagItem*>(t));
}
