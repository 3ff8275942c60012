/*
 * Turns one set of four flags into the state of menu items and gadgets. The flags say what is
 * enabled while the attributes say what is disabled, so each is inverted on the way.
 */
#include "listing/location_controls.h"

#include "listing/content_gadget.h"
#include "platform/gadgets/menuclass.h"
#include "platform/gadgets/string.h"
#include "support/menus.h"
#include "window/window_services.h"

namespace {

// TRUE for on enables the gadget, despite the function's name; an empty slot is skipped.
void SetDisabled(LONG slot, BOOL on) {
    if (!Objects[slot]) return;
    intuition::SetGadgetAttrs(reinterpret_cast<intuition::Gadget*>(Objects[slot]), MainWindowWindow(), nullptr,
                              intuition::GA_Disabled, on ? FALSE : TRUE, utility::TAG_END);
}

}  // namespace

void SetLocationControls(const LocationControls& on) {
    if (MenuStripObj)
        Vek_SetMenuAttrs(MenuStripObj, gadgets::MA_ID, MID_GO_PARENT, gadgets::MA_Disabled, !on.parent,
                         gadgets::MA_ID, MID_GO_RELOAD, gadgets::MA_Disabled, !on.reload, gadgets::MA_ID,
                         MID_VIEW_VIEWSTYLE, gadgets::MA_Disabled, !on.viewStyle, utility::TAG_END);
    SetDisabled(OID_PARENT, on.parent);
    SetDisabled(OID_RELOAD, on.reload);
    // Set directly, because the text and the state go in one call; the text is cleared even when
    // the field stays enabled.
    if (Objects[OID_SEARCH])
        intuition::SetGadgetAttrs(reinterpret_cast<intuition::Gadget*>(Objects[OID_SEARCH]), MainWindowWindow(),
                                  nullptr, gadgets::STRINGA_TextVal, "", intuition::GA_Disabled,
                                  on.search ? FALSE : TRUE, utility::TAG_END);
    SetDisabled(OID_VIEWSTYLE, on.viewStyle);
}
