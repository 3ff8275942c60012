// View styles: a style is stored per list kind, the popup offers the styles
// of the kind and marks the current one, the content page follows the
// Filmstrip style, and per-path styles match by a part of the path.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "doubles/doubles.h"
#include "listing/current_records.h"
#include "listing/global_lists.h"
#include "listing/lists_setup.h"
#include "platform/gadgets/allclasses.h"
#include "prefs/prefs_record.h"
#include "support/bounded_copy.h"
#include "browse/browse_services.h"
#include "window/gadget_ids.h"
#include "window/show_location.h"
#include "window/view_styles.h"
#include "window/layout/window_fixture.h"

namespace {

std::vector<std::string> ViewStylePopup() {
    std::vector<std::string> out;
    for (exec::Node* n = ViewStyleChooserList->lh_Head; n->ln_Succ; n = n->ln_Succ) {
        IPTR text = 0, image = 0;
        gadgets::GetChooserNodeAttrs(n, gadgets::CNA_Text, &text, gadgets::CNA_Image, &image, utility::TAG_END);
        out.push_back(std::string(image ? "*" : "") + reinterpret_cast<const char*>(text));
    }
    return out;
}

LONG ShownContentPage() {
    IPTR page = 0;
    intuition::GetAttr(gadgets::PAGE_Current, Objects[OID_CONTENTPAGE], &page);
    return LONG(page);
}

class ViewStyleTest : public WindowMachineTest {
  protected:
    void SetUp() override {
        WindowMachineTest::SetUp();
        ASSERT_TRUE(machine.Open());
        PopulateContent2("Fix", FIXTURE_DRAWER);
        doubles::Reset();
    }
    void Choose(LONG style) {
        ChooserSelected = style;
        ChangeViewStyle();
    }
};

TEST_F(ViewStyleTest, ChoosingTheCurrentStyleOnlyRefreshesTheMarks) {
    exec::Node* firstRow = lblist2->lh_Head;
    Choose(Prefs->ContentViewStyle);
    EXPECT_EQ(lblist2->lh_Head, firstRow) << "no rows were rebuilt";
    EXPECT_EQ(doubles::CallCount("SetRescanAllTabsByLocation"), 0);
}

TEST_F(ViewStyleTest, DrawersOfferSevenStylesOtherListsFourAndTheStoredOneIsMarked) {
    Choose(VIEWSTYLE_TILES);
    EXPECT_EQ(Prefs->ContentViewStyle, VIEWSTYLE_TILES);
    EXPECT_EQ(ViewStylePopup(), (std::vector<std::string>{"List", "Details", "*Tiles", "Content", "Thumbnail",
                                                          "Thumbnail + Details", "Filmstrip"}));
    LBLocation = LBL_COMPUTER;
    Prefs->ComputerViewStyle = VIEWSTYLE_LIST;
    UpdateGadgets_ViewStyle();
    EXPECT_EQ(ViewStylePopup(), (std::vector<std::string>{"*List", "Details", "Tiles", "Content"}));
    LBLocation = LBL_SEARCH;  // no stored style: nothing marked
    UpdateGadgets_ViewStyle();
    EXPECT_EQ(ViewStylePopup(), (std::vector<std::string>{"List", "Details", "Tiles", "Content"}));
    LBLocation = LBL_CONTENT;  // the records shown are still the drawer's
}

TEST_F(ViewStyleTest, FtpSitesOs4DepotAndAminetShareOneStyle) {
    EXPECT_EQ(StoredViewStyle(LBL_FTPSITES), &Prefs->FTPSitesViewStyle);
    EXPECT_EQ(StoredViewStyle(LBL_OS4DEPOT), &Prefs->FTPSitesViewStyle);
    EXPECT_EQ(StoredViewStyle(LBL_AMINET), &Prefs->FTPSitesViewStyle);
    EXPECT_EQ(StoredViewStyle(LBL_SEARCH), nullptr);
    EXPECT_EQ(StoredViewStyle(LBL_DUPLICATES), nullptr);
}

TEST_F(ViewStyleTest, FilmstripTurnsTheContentPageAndAnyOtherStyleTurnsItBack) {
    Choose(VIEWSTYLE_FILMSTRIP);
    EXPECT_EQ(ShownContentPage(), 1);
    EXPECT_EQ(Prefs->ContentViewStyle, VIEWSTYLE_FILMSTRIP);
    Choose(VIEWSTYLE_DETAILS);
    EXPECT_EQ(ShownContentPage(), 0);
    Choose(VIEWSTYLE_FILMSTRIP);
    LBLocation = LBL_COMPUTER;  // another kind shows the list whatever the drawer style
    UpdateGadgets_ViewStyle();
    EXPECT_EQ(ShownContentPage(), 0);
    LBLocation = LBL_CONTENT;
}

TEST_F(ViewStyleTest, ChangeAllTabsMarksTheOtherTabsOfTheKind) {
    Prefs->ChangeAllTabs = TRUE;
    Choose(VIEWSTYLE_LIST);
    EXPECT_EQ(doubles::LastArguments()["SetRescanAllTabsByLocation"], "13");
}

TEST_F(ViewStyleTest, PerPathStyleIsTheFirstDrawerHoldingThePath) {
    struct Entry {
        const char* path;
        LONG style;
    };
    for (const Entry& e : {Entry{"", VIEWSTYLE_TILES}, Entry{"Work:Pictures", VIEWSTYLE_THUMBNAIL},
                           Entry{"Data:Music/", VIEWSTYLE_LIST}, Entry{"Games:", VIEWSTYLE_DETAILS}}) {
        auto* node = static_cast<LocationsNode*>(
            static_cast<void*>(Vek_CreateGenericListNode(sizeof(LocationsNode), "")));
        BoundedCopy(node->ln_Path, e.path, sizeof node->ln_Path);
        node->ln_ViewStyle = e.style;
        Vek_AddGenericListNode(LocationsList, node, GL_ADD_TAIL);
    }
    struct Case {
        const char* current;
        LONG style;
    };
    const Case cases[] = {
        {"Work:Pictures", VIEWSTYLE_THUMBNAIL},
        {"work:pictures/holiday", VIEWSTYLE_THUMBNAIL},  // below it, without regard to case
        {"Work:PicturesOld", VIEWSTYLE_NONE},            // a name that only begins alike
        {"Backup:Work:Pictures", VIEWSTYLE_NONE},        // the same text elsewhere in the path
        {"Data:Music", VIEWSTYLE_LIST},                  // the entry's trailing slash does not count
        {"Data:MusicVideos", VIEWSTYLE_NONE},
        {"games:WHDLoad", VIEWSTYLE_DETAILS},            // a volume holds everything on it
        {"Data:Letters", VIEWSTYLE_NONE},                // an empty entry never matches
    };
    for (const Case& c : cases) {
        BoundedCopy(CurrentPath, c.current, sizeof CurrentPath);
        CheckLocations();
        EXPECT_EQ(LocationsViewStyle, c.style) << c.current;
    }
}

}  // namespace

namespace {

// Each list kind keeps a style of its own: the popup marks that one.
TEST_F(ViewStyleTest, EachListKindMarksItsOwnStoredStyle) {
    const struct {
        LONG kind;
        LONG PrefsRecord::*stored;
    } kinds[] = {
        {LBL_BOOKMARKS, &PrefsRecord::BookmarksViewStyle}, {LBL_FAVORITES, &PrefsRecord::FavoritesViewStyle},
        {LBL_WORKBENCH, &PrefsRecord::WorkbenchViewStyle}, {LBL_COMPUTER, &PrefsRecord::ComputerViewStyle},
        {LBL_ASSIGNS, &PrefsRecord::AssignsViewStyle},     {LBL_ARCHIVE, &PrefsRecord::ArchiveViewStyle},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        for (const auto& other : kinds) Prefs->*other.stored = VIEWSTYLE_LIST;
        Prefs->*k.stored = VIEWSTYLE_CONTENT;
        LBLocation = k.kind;
        UpdateGadgets_ViewStyle();
        EXPECT_EQ(ViewStylePopup(), (std::vector<std::string>{"List", "Details", "Tiles", "*Content"}));
    }
    LBLocation = LBL_CONTENT;  // the records shown are still the drawer's
}

}  // namespace
