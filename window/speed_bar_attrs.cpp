// Attributes of toolbar buttons named by their button id.
#include "listing/lists_setup.h"
#include "listing/lookup.h"
#include "platform/gadgets/speedbar.h"
#include "platform/intuition/gadgetclass.h"
#include "prefs/prefs_record.h"
#include "window/open_main_window.h"
#include "window/window_services.h"

namespace {

constexpr LONG OID_TOOLBAR_SPEEDBAR = 21;

// The speed-button node attributes a caller may change; the 16-bit ones
// are passed as signed 16-bit numbers.
bool PassedOn(utility::Tag tag) {
    using namespace gadgets;
    switch (tag) {
        case SBNA_UserData: case SBNA_Spacing: case SBNA_Image: case SBNA_SelImage: case SBNA_Disabled:
        case SBNA_Number: case SBNA_Highlight: case SBNA_Selected: case SBNA_Text: return true;
        default: return false;
    }
}
// These three get their value narrowed to 16 bits and sign-extended before it is passed on; the
// other permitted attributes go through unchanged.
bool SixteenBit(utility::Tag tag) {
    return tag == gadgets::SBNA_Spacing || tag == gadgets::SBNA_Number || tag == gadgets::SBNA_Highlight;
}

// ~0 takes the button list away from the gadget, so its nodes can be changed while the gadget is
// not using them. No window is given here, so the bar is not redrawn yet.
void DetachButtons(intuition::Gadget* bar) {
    intuition::SetGadgetAttrs(bar, nullptr, nullptr, gadgets::SPEEDBAR_Buttons, IPTR(~0), utility::TAG_END);
}
// Attached with the window given, which redraws the bar.
void AttachButtons(intuition::Gadget* bar) {
    intuition::SetGadgetAttrs(bar, OpenMainWindow(), nullptr, gadgets::SPEEDBAR_Buttons, ToolbarSpeedBarList,
                              utility::TAG_END);
}

}  // namespace

// The tags are read in order: SBA_ToolbarButtonId picks a button, and the attributes after it
// apply to that button until the next id. Attributes before the first id, or after an id with no
// record or no button, are skipped.
void SetSpeedBarAttrs(const utility::TagItem* tags) {
    auto* bar = reinterpret_cast<intuition::Gadget*>(Objects[OID_TOOLBAR_SPEEDBAR]);
    if (!Prefs || !Prefs->Toolbar || !tags) return;
    if (bar) DetachButtons(bar);
    exec::Node* button = nullptr;
    for (const utility::TagItem* t = tags; t->ti_Tag != utility::TAG_END; ++t) {
        if (t->ti_Tag == SBA_ToolbarButtonId) {
            ToolbarNode* record = FindToolbarNodeByID(UWORD(t->ti_Data));
            button = record ? record->tn_Button : nullptr;
        } else if (button && PassedOn(t->ti_Tag)) {
            // A data value of 0xFFFF becomes WORD -1 and then a full-width -1, while 5 stays 5.
            // Without the casts the button would receive 65535.
            IPTR value = SixteenBit(t->ti_Tag) ? IPTR(LONG(WORD(t->ti_Data))) : t->ti_Data;
            gadgets::SetSpeedButtonNodeAttrs(button, t->ti_Tag, value, utility::TAG_END);
        }
    }
    // Attaching once, after all the changes, means one redraw however many buttons were named.
    if (bar && Prefs->Toolbar) AttachButtons(bar);
}
