// "Select by pattern" typed into its real requester: Cancel selects
// nothing, whatever was typed before it; OK selects what the text matches.
#include <fstream>

#include "browse/browse_services.h"
#include "browse/history.h"
#include "browse/selection.h"
#include "browse/tabs.h"
#include "browse_fixture.h"
#include "common/requester_field.h"
#include "listing/current_records.h"
#include "listing/drawer_reading.h"
#include "listing/records.h"

namespace {

// Puts a.txt, b.txt and c.doc into a drawer, scans it into the content list and runs Pattern on
// that list with text typed into its requester. The outcome is read from the cn_Selected flags of
// the rows, so the scan in SetUp must be done before either answer is tried.
class PatternTyped : public BrowseTest {
  protected:
    void SetUp() override {
        BrowseTest::SetUp();
        for (const char* name : {"a.txt", "b.txt", "c.doc"}) std::ofstream(tmp_ + "/root/home/Alpha/" + name) << "x";
        ASSERT_TRUE(SetUpTabs());
        SetFirstTab();
        AddHistoryNode("Home:Alpha", "Home:Alpha", LBL_CONTENT);
        SetCurrentPath("Home:Alpha");
        ASSERT_TRUE(ScanDrawer());
        LBLocation = LBL_CONTENT;
    }
    static int SelectedCount() {
        int selected = 0;
        for (LONG i = 0; auto* r = static_cast<struct ContentNode*>(Vek_GetGenericListNode(ContentList, i)); ++i)
            selected += r->cn_Selected ? 1 : 0;
        return selected;
    }
};

TEST_F(PatternTyped, CancelSelectsNothingWhateverWasTyped) {
    // "#?" is the AmigaDOS pattern for any name, so all three rows would be selected if the typed
    // text were used in spite of Cancel.
    requester_field::TypedAndCancelled("#?", [] { Pattern(nullptr, FALSE); });
    EXPECT_EQ(SelectedCount(), 0);
    // "#?.txt" fits a.txt and b.txt but not c.doc, hence 2.
    requester_field::TypedAndReturnedTwice("#?.txt", [] { Pattern(nullptr, FALSE); });
    EXPECT_EQ(SelectedCount(), 2) << "the requester typed into answers";
}

}  // namespace
