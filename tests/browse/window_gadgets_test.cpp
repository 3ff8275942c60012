// The window's gadgets set and read by slot: an empty slot or one out of
// range is skipped or answered by the fallback, and a message is shown with
// its one button.
#include "browse/window_gadgets.h"
#include "browse_fixture.h"
#include "platform/intuition/gadgetclass.h"
#include "platform/intuition/scripted.h"
#include "window/gadget_ids.h"
#include "window/window_services.h"

namespace {

class WindowGadgets : public BrowseTest {};

TEST_F(WindowGadgets, ASlotIsSetAndReadAndAnEmptyOrUnknownSlotIsLeftAlone) {
    SetWindowGadgetAttrs(OID_BACK, intuition::GA_Disabled, TRUE);
    EXPECT_EQ(GetWindowGadgetAttr(OID_BACK, intuition::GA_Disabled, 7), IPTR(TRUE));
    EXPECT_TRUE(Disabled(OID_BACK));
    SetWindowGadgetAttrs(OID_BACK, intuition::GA_Disabled, FALSE);
    EXPECT_EQ(GetWindowGadgetAttr(OID_BACK, intuition::GA_Disabled, 7), IPTR(FALSE));
    EXPECT_FALSE(Disabled(OID_BACK));
    for (LONG slot : {LONG(-1), LONG(OBJECTS_COUNT)}) {
        SetWindowGadgetAttrs(slot, intuition::GA_Disabled, TRUE);
        EXPECT_EQ(GetWindowGadgetAttr(slot, intuition::GA_Disabled, 7), IPTR(7)) << slot;
    }
    intuition::Object* const back = Objects[OID_BACK];
    Objects[OID_BACK] = nullptr;
    SetWindowGadgetAttrs(OID_BACK, intuition::GA_Disabled, TRUE);
    EXPECT_EQ(GetWindowGadgetAttr(OID_BACK, intuition::GA_Disabled, 7), IPTR(7));
    Objects[OID_BACK] = back;
    EXPECT_FALSE(Disabled(OID_BACK));
}

TEST_F(WindowGadgets, AMessageShowsItsText) {
    intuition::QueueScriptedNumber(1);
    ShowMessage(611, 1);
    EXPECT_EQ(RequesterBodies(), (std::vector<std::string>{"Could not find tab."}));
}

}  // namespace
