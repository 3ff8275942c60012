// The metadata lists a window opens with, as the preferences ask: known
// open, so the previews fill them, and hidden at the first press of their
// toggle on their own page.
#include <gtest/gtest.h>

#include "platform/gadgets/page.h"
#include "prefs/prefs_record.h"
#include "preview/preview_services.h"
#include "window/gadget_ids.h"
#include "window/gadget_support.h"
#include "window/layout/window_fixture.h"
#include "window/panes.h"
#include "window/window_services.h"

namespace {

class MetadataListsAtOpen : public WindowMachineTest {};

TEST_F(MetadataListsAtOpen, AListOpenedWithTheWindowHidesAtTheFirstToggle) {
    Prefs->PreviewPane = TRUE;
    Prefs->ShowMP3Data = TRUE;
    Prefs->ShowEXIFData = TRUE;
    ASSERT_TRUE(machine.Open());
    ASSERT_NE(Objects[OID_PRE_SOUND_MP3LIST], nullptr);
    ASSERT_NE(Objects[OID_PRE_PICTURE_EXIF], nullptr);
    // The sound and picture previews fill a list only while it is known open.
    EXPECT_TRUE(MP3DataPaneOpen);
    EXPECT_TRUE(EXIFDataPaneOpen);
    struct Page {
        LONG page;
        void (*toggle)();
        LONG slot;
    } pages[] = {{6, ToggleMP3DataPane, OID_PRE_SOUND_MP3LIST}, {8, ToggleEXIFDataPane, OID_PRE_PICTURE_EXIF}};
    for (const Page& p : pages) {
        SCOPED_TRACE(p.page);
        intuition::SetGadgetAttrs(reinterpret_cast<intuition::Gadget*>(Objects[OID_PREVIEWPAGES]), nullptr, nullptr,
                                  gadgets::PAGE_Current, p.page, utility::TAG_END);
        WindowMachine::Settle();
        p.toggle();
        EXPECT_EQ(Objects[p.slot], nullptr);
    }
    EXPECT_FALSE(MP3DataPaneOpen);
    EXPECT_FALSE(EXIFDataPaneOpen);
}

}  // namespace
