// The filmstrip view of a real drawer in an open main window: icon files
// give no picture yet keep their place in the count, so every picture's
// index still finds the entry it was made from.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "common/screenshot_folder.h"
#include "listing/current_records.h"
#include "listing/lists_setup.h"
#include "listing/records.h"
#include "platform/exec/lists.h"
#include "prefs/prefs_record.h"
#include "preview/filmstrip_list.h"
#include "preview/preview_services.h"
#include "tandrel/tandrel.h"
#include "tests/preview/open_window.h"
#include "window/gadget_ids.h"
#include "window/show_location.h"
#include "window/window_services.h"

namespace {

// Shows a drawer in the filmstrip style and follows each picture node back to the entry it came
// from. MakeFiles supplies icon files and preferences, the test populates the drawer and switches
// the style, and Pictures then collects the nodes from the global list. Three of the seven entries
// give no picture, so a picture's index need not equal its place in the filmstrip.
class FilmstripView : public OpenWindowTest {
protected:
    void MakeFiles() override {
        for (const char* icon : {"Letters.info", "notes.txt.info", "sky.png.info"})
            std::ofstream(machine.Host(std::string("Fix/") + icon)) << "icon";
        Prefs->DetermineDatatype = 1;
        Prefs->ProcessInfoFiles = 1;
    }
    static std::vector<tandrel::TandrelNode*> Pictures() {
        std::vector<tandrel::TandrelNode*> nodes;
        for (exec::Node* n = FilmstripList->lh_Head; n->ln_Succ; n = n->ln_Succ)
            nodes.push_back(reinterpret_cast<tandrel::TandrelNode*>(n));
        return nodes;
    }
};

TEST_F(FilmstripView, EveryPictureFindsTheEntryItWasMadeFromPastTheIconFiles) {
    PopulateContent2("Fix", FIXTURE_DRAWER);
    // ChangeViewStyle takes no argument, so the wanted style has to be in ChooserSelected before
    // the call.
    ChooserSelected = VIEWSTYLE_FILMSTRIP;
    ChangeViewStyle();
    WindowMachine::Settle();

    const LONG entries = Vek_GenericListCount(ContentList);
    const std::vector<tandrel::TandrelNode*> pictures = Pictures();
    ASSERT_EQ(entries, 7) << "four entries and three icon files";
    ASSERT_EQ(pictures.size(), 4u);
    EXPECT_EQ(FilmstripTotalNodes, 4u);
    for (tandrel::TandrelNode* picture : pictures) {
        struct ContentNode* entry = FindFilmstripContentNodeByOffset(static_cast<LONG>(picture->tn_UserData1));
        ASSERT_NE(entry, nullptr) << picture->tn_Tooltip;
        // Name and path are both compared, so an index that is off by one entry fails here even
        // though it finds a record.
        EXPECT_STREQ(entry->cn_Name, picture->tn_Tooltip);
        EXPECT_STREQ(ContentPath(entry), reinterpret_cast<const char*>(picture->tn_UserData2));
    }
    // With seven entries the valid indexes are 0 to 6, and 7 must give null.
    EXPECT_EQ(FindFilmstripContentNodeByOffset(entries), nullptr) << "one past the last entry";

    EXPECT_TRUE(Shot().save(ScreenshotFolder() + "/preview_filmstrip.png"));
}

}  // namespace
