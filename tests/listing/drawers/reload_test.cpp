// The reload of what the content pane shows.
#include "doubles/doubles.h"
#include "drawer_fixture.h"
#include "listing/drawer_reading.h"
#include "platform/gadgets/listbrowser.h"
#include "prefs/prefs_record.h"
#include "window/window_services.h"

using Reload = DrawerTest;

TEST_F(Reload, ReloadOfSpecialListsRunsTheNavigationHandler) {
    LBLocation = LBL_BOOKMARKS;
    EXPECT_TRUE(ReloadDrawer());
    EXPECT_EQ(doubles::CallCount("HandleNavigationListBrowser"), 1);
    EXPECT_EQ(doubles::LastArguments()["HandleNavigationListBrowser"], "Bookmarks");
    EXPECT_EQ(DoReload, 1) << "no scan ran to clear it";
    DoReload = 0;
}

TEST_F(Reload, ReloadOfADrawerKeepsTheTopRow) {
    for (const char* name : {"a", "b", "c", "d", "e"}) WriteFile(std::string("Fix/") + name);
    Prefs->DetermineDatatype = 1;
    ASSERT_TRUE(Scan("data:Fix"));
    intuition::SetAttrs(Objects[OID_CONTENT], gadgets::LISTBROWSER_Top, 2, utility::TAG_END);
    WriteFile("Fix/f");
    ASSERT_TRUE(ReloadDrawer());
    EXPECT_EQ(LBTop, 2u);
    EXPECT_EQ(DoReload, 0);
    EXPECT_EQ(Records().size(), 6u);
    EXPECT_EQ(doubles::CallCount("DetailsPane2"), 1);
    ASSERT_TRUE(Scan("data:Fix"));
    EXPECT_EQ(LBTop, 0u) << "a plain scan starts at the top";
}
