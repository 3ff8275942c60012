// page.gadget: a stack of pages (layouts) of which one is shown. Gadgets on
// hidden pages keep every attribute set on them.
#pragma once

#include "platform/gadgets/reaction.h"

namespace gadgets {

constexpr Tag PAGE_Dummy = REACTION_Dummy + 0x7200;
constexpr Tag PAGE_Add = PAGE_Dummy + 1;        // appends a page
constexpr Tag PAGE_Remove = PAGE_Dummy + 2;     // removes and disposes a page
constexpr Tag PAGE_Current = PAGE_Dummy + 3;    // the page shown, from 0
constexpr Tag PAGE_FixedVert = PAGE_Dummy + 4;
constexpr Tag PAGE_FixedHoriz = PAGE_Dummy + 5;
constexpr Tag PAGE_Transparent = PAGE_Dummy + 6;
constexpr Tag PAGE_Count = PAGE_Dummy + 7;      // G: number of pages

// The public class "page.gadget".
Class* PageClass();

// Sets attributes of a gadget that lives on one of `page`'s pages; answers
// non-zero when the gadget should be refreshed (RefreshPageGadget).
ULONG SetPageGadgetAttrsA(Gadget* gadget, Object* page, Window* win, intuition::Requester* req, const TagItem* tags);
template <typename... A>
ULONG SetPageGadgetAttrs(Gadget* gadget, Object* page, Window* win, intuition::Requester* req, A... args) {
    IPTR t[] = {intuition::ToIPTR(args)..., 0, 0};
    return SetPageGadgetAttrsA(gadget, page, win, req, reinterpret_cast<const TagItem*>(t));
}
void RefreshPageGadget(Gadget* gadget, Object* page, Window* win, intuition::Requester* req);

}  // namespace gadgets
