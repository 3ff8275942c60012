// Showing a location: path field, tab title and hint, history entry,
// thumbnail, rows and texts agree after a drawer is shown; a drawer that
// cannot be read sends the window back and says why.
#include <gtest/gtest.h>

#include <string>

#include "browse/browse_services.h"
#include "browse/current_tab.h"
#include "common/mounted_device.h"
#include "doubles/doubles.h"
#include "doubles/history_controls.h"
#include "listing/current_records.h"
#include "listing/device_kinds.h"
#include "listing/drawer_reading.h"
#include "listing/lists_setup.h"
#include "listing/records.h"
#include "listing/row_state.h"
#include "platform/dos/doslist.h"
#include "platform/gadgets/allclasses.h"
#include "platform/intuition/scripted.h"
#include "preview/preview_services.h"
#include "prefs/prefs_record.h"
#include "support/bounded_copy.h"
#include "support/infodata_class.h"
#include "support/infodata_class_internal.h"
#include "window/gadget_ids.h"
#include "window/show_location.h"
#include "window/layout/window_fixture.h"

namespace {

// Checks that the parts of the window which describe a location agree after it is shown, and that
// a failed showing returns to the one before. SetUp opens the window; a test then calls one of the
// Populate functions or a smaller setter and compares the global buffers with what the gadgets
// report. The helpers here read the gadgets, while the doubles record calls such as AddHistoryNode
// and SetThumbnailImage. Prefs, LBLocation, the text buffers and the record lists are shared
// globals, so tests set the ones they depend on and reset the doubles before counting calls.
std::string PathFieldText() {
    IPTR text = 0;
    intuition::GetAttr(gadgets::STRINGA_TextVal, Objects[OID_PATH], &text);
    return text ? reinterpret_cast<const char*>(text) : "";
}

// What the details pane shows on a line of one of its columns.
std::string DetailsShown(LONG slot, int line) {
    infodata::Line* shown = infodata::FirstLine(infodata::DataOf(InfoDataClass, Objects[slot]));
    while (shown && line-- > 0) shown = infodata::NextLine(shown);
    return shown && shown->value ? shown->value : "";
}

std::string TabText(gadgets::Tag attribute) {
    IPTR text = 0;
    gadgets::GetClickTabNodeAttrs(currTab, attribute, &text, utility::TAG_END);
    return text ? reinterpret_cast<const char*>(text) : "";
}

class ShowLocationTest : public WindowMachineTest {
  protected:
    void SetUp() override {
        WindowMachineTest::SetUp();
        // A fatal failure in SetUp makes googletest skip the test body, so the tests can rely on
        // an open window.
        ASSERT_TRUE(machine.Open());
    }
};

TEST_F(ShowLocationTest, ReadableDrawerMakesPathTabHistoryRowsAndTextsAgree) {
    PopulateContent2("Fix", FIXTURE_DRAWER);
    EXPECT_STREQ(CurrentPath, "data:Fix/") << "a scanned drawer ends with its separator";
    EXPECT_STREQ(TabsNode->CurrentPath, "data:Fix");
    EXPECT_EQ(PathFieldText(), "data:Fix");
    EXPECT_EQ(TabText(gadgets::TNA_Text), "Fix");
    EXPECT_EQ(TabText(gadgets::TNA_HintInfo), "data:Fix");
    // The double joins the arguments with bars: the title, the path without its closing separator,
    // and a number.
    EXPECT_EQ(doubles::LastArguments()["AddHistoryNode"], "Fix|data:Fix|13");
    EXPECT_EQ(LBLocation, LBL_CONTENT);
    EXPECT_EQ(TotalNodes, 4);  // Letters, notes.txt, readme.txt, sky.png
    EXPECT_STREQ(Details7Buffer, "4 items");
    EXPECT_STREQ(Details8Buffer, TotalBytesBuffer);
    EXPECT_EQ(DetailsShown(OID_DETAILS1, 2), "4 items") << "the pane shows the drawer's count";
    EXPECT_EQ(DetailsShown(OID_DETAILS2, 2), TotalBytesBuffer);
    // Nothing is selected yet, so the text starts with 0/4 and 0 B. The total comes from
    // TotalBytesBuffer, which keeps the check independent of the sizes of the fixture files.
    EXPECT_EQ(std::string(StatusBarBuffer1), std::string("0/4 Selected | 0 B / ") + TotalBytesBuffer);
    EXPECT_STREQ(StatusBarBuffer2, "");
    EXPECT_EQ(doubles::CallCount("HistoryBack"), 0);
}

// However it was named (a start-up path, a favorite, a script), a drawer on
// a device is shown under its volume's name, as a typed path is.
TEST_F(ShowLocationTest, ADrawerGivenByItsDeviceIsShownUnderItsVolume) {
    // The device DH1: stands for the volume data:, so DH1:Fix and data:Fix name the same drawer,
    // and the path, the field and the history entry must all use the second form.
    struct DevicesNode* disk = AddMountedDevice("DH1:", "data:");
    PopulateContent2("Fix", "DH1:Fix");
    EXPECT_STREQ(CurrentPath, "data:Fix/");
    EXPECT_EQ(PathFieldText(), "data:Fix");
    EXPECT_EQ(doubles::LastArguments()["AddHistoryNode"], "Fix|data:Fix|13");
    EXPECT_EQ(TotalNodes, 4);
    Vek_DeleteGenericListNode(MasterDevicesList, disk);
}

TEST_F(ShowLocationTest, UnreadableDrawerStepsBackAndSaysWhy) {
    PopulateContent2("Fix", FIXTURE_DRAWER);
    // Forgets the calls made by the first, successful showing, so that the counts below belong to
    // the failing one alone.
    doubles::Reset();
    // Serves only as an address to compare with HistoryNode at the end; the test does not read
    // through it.
    auto* previous = reinterpret_cast<struct HistoryNode*>(0x1000);
    DeleteLastHistoryResult = previous;
    // The history shows its entry again, as the browsing code does.
    HandleHistoryAction = [] {
        SetCurrentPath("data:Fix");
        ScanDrawer();
    };
    // The answer to the error requester has to be queued before the call that brings the requester
    // up.
    intuition::QueueScriptedNumber(0);
    PopulateContent2("Gone", "data:Gone");
    // Both hooks are globals. They are cleared before the checks, because a failing ASSERT leaves
    // the test at once and would otherwise leave them set for the next one.
    HandleHistoryAction = nullptr;
    DeleteLastHistoryResult = nullptr;

    const auto requests = intuition::RecordedRequests();
    // Calling back() on an empty container is undefined, so this must stop the test before the
    // next line.
    ASSERT_FALSE(requests.empty());
    EXPECT_NE(requests.back().body.find("Drawer does not exist"), std::string::npos) << requests.back().body;
    EXPECT_EQ(doubles::CallCount("HistoryBack"), 1);
    EXPECT_EQ(doubles::CallCount("DeleteLastHistoryRefreshList"), 1);
    EXPECT_EQ(doubles::CallCount("HandleHistory"), 1);
    EXPECT_EQ(HistoryNode, previous) << "the entry left current after the failed one is removed";
    EXPECT_STREQ(CurrentPath, "data:Fix/");
    EXPECT_EQ(TabText(gadgets::TNA_Text), "Fix");
    EXPECT_EQ(PathFieldText(), "data:Fix");
    EXPECT_EQ(TotalNodes, 4);
}

// A volume that cannot be read leaves the texts of the location shown again
// and counts nothing.
TEST_F(ShowLocationTest, UnreadableVolumeStepsBackAndKeepsTheTextsShownAgain) {
    PopulateContent2("Fix", FIXTURE_DRAWER);
    doubles::Reset();
    HandleHistoryAction = [] {
        SetCurrentPath("data:Fix");
        ScanDrawer();
        SetStatusBar("shown again", "");
        // The check below reads StatusBarBuffer1 and not the gadget, so the buffer gets the text
        // as well. If the failed volume wrote its own totals afterwards, this text would be lost.
        BoundedCopy(StatusBarBuffer1, "shown again", sizeof StatusBarBuffer1);
    };
    intuition::QueueScriptedNumber(0);
    // DK_DROPBOX is a kind whose totals are counted again after a successful showing, as the table
    // of kinds further down has it. A count of zero for RefreshBytes therefore shows that the
    // failure ended the work before that step.
    PopulateComputer2("Gone:", "Gone:", DK_DROPBOX);
    HandleHistoryAction = nullptr;
    EXPECT_EQ(doubles::CallCount("HandleHistory"), 1);
    EXPECT_STREQ(CurrentPath, "data:Fix/");
    EXPECT_STREQ(StatusBarBuffer1, "shown again");
    EXPECT_EQ(doubles::CallCount("RefreshBytes"), 0);
}

// One value goes to its own column and line, and the status bar shows both
// texts; a hidden pane or status bar is left as it was.
TEST_F(ShowLocationTest, ValuesReachTheDetailsPaneAndStatusBarOnlyWhileShown) {
    SetDetailsGadBuffer(2, 1, "one value");
    EXPECT_EQ(DetailsShown(OID_DETAILS2, 1), "one value");
    EXPECT_NE(DetailsShown(OID_DETAILS1, 1), "one value");
    EXPECT_NE(DetailsShown(OID_DETAILS3, 1), "one value");
    SetDetailsGadBuffer(3, 2, "last column");
    EXPECT_EQ(DetailsShown(OID_DETAILS3, 2), "last column");
    // 0 and 4 lie just outside the columns 1 to 3, and a value sent to them must not land in a
    // neighbouring column.
    for (LONG column : {0, 4}) SetDetailsGadBuffer(column, 0, "no column");
    for (LONG slot : {OID_DETAILS1, OID_DETAILS2, OID_DETAILS3}) EXPECT_NE(DetailsShown(slot, 0), "no column");
    SetStatusBar("first", "second");
    EXPECT_EQ(DetailsShown(OID_STATUS1, 0), "first");
    EXPECT_EQ(DetailsShown(OID_STATUS2, 0), "second");

    // Only the flags change and the window is not rebuilt, so the gadgets still exist and can be
    // asked afterwards whether the hidden values reached them.
    Prefs->DetailsPane = Prefs->StatusBar = FALSE;
    SetDetailsGadBuffer(2, 1, "hidden");
    SetStatusBar("hidden", "hidden");
    Prefs->DetailsPane = Prefs->StatusBar = TRUE;
    EXPECT_EQ(DetailsShown(OID_DETAILS2, 1), "one value");
    EXPECT_EQ(DetailsShown(OID_STATUS1, 0), "first");
    EXPECT_EQ(DetailsShown(OID_STATUS2, 0), "second");
}

TEST_F(ShowLocationTest, VolumeRootIsTitledByItsWholePathAndCloudTotalsAreCountedAgain) {
    PopulateComputer2("DATA:", "DATA:", DK_HARDDISK);
    EXPECT_EQ(TabText(gadgets::TNA_Text), "DATA:");
    EXPECT_EQ(doubles::CallCount("RefreshBytes"), 0) << "a hard disk keeps the totals of its scan";
    EXPECT_EQ(TotalNodes, 1);  // the drawer Fix
    const struct {
        LONG kind;
        bool recounted;
    } kinds[] = {{DK_DROPBOX, true}, {DK_COMPACTFLASH, true}, {DK_NETWORKSHARE, true},
                 {DK_USB, false},    {DK_ONEDRIVE, false},    {DK_CD, false}};
    for (const auto& k : kinds) {
        // Without a reset in each pass the calls would add up, and the expected 0 or 1 would hold
        // for the first kinds only.
        doubles::Reset();
        PopulateComputer2("DATA:", "DATA:", k.kind);
        EXPECT_EQ(doubles::CallCount("RefreshBytes"), k.recounted ? 1 : 0) << k.kind;
        EXPECT_STREQ(Details7Buffer, "1 item") << k.kind;
    }
}

// A drawer named by a favorite, bookmark, Workbench item or the drawers
// list shows its own picture; an assign shows the assigns picture.
TEST_F(ShowLocationTest, EachWayToADrawerShowsItsPicture) {
    // The last row of the table needs this: Fixes: leads to data:Fix, so its listing has the same
    // four entries as the drawer itself.
    ASSERT_TRUE(dos::AssignPath("Fixes", "data:Fix"));
    const struct {
        const char* name;
        void (*show)(CONST_STRPTR, CONST_STRPTR);
        const char* path;
        const char* thumbnail;
    } ways[] = {
        {"content", PopulateContent2, FIXTURE_DRAWER, "ENVARC:Sys/def_drawer.info"},
        {"favorite", PopulateFavorites2, FIXTURE_DRAWER, "ENVARC:Sys/def_drawer.info"},
        {"bookmark", PopulateBookmarks2, FIXTURE_DRAWER, "ENVARC:Sys/def_drawer.info"},
        {"Workbench", PopulateWorkbench2, FIXTURE_DRAWER, "ENVARC:Sys/def_drawer.info"},
        {"assign", PopulateAssigns2, "Fixes:", "PROGDIR:Images/Img_Assigns.png"},
    };
    for (const auto& w : ways) {
        doubles::Reset();
        w.show("Fix", w.path);
        EXPECT_EQ(doubles::LastArguments()["SetThumbnailImage"], w.thumbnail) << w.name;
        EXPECT_EQ(TotalNodes, 4) << w.name;
        EXPECT_STREQ(Details7Buffer, "4 items") << w.name;
    }
}

TEST_F(ShowLocationTest, AssignIsShownUnderItsOwnNameOrTheDrawerBehindIt) {
    ASSERT_TRUE(dos::AssignPath("Fixes", "data:Fix"));
    PopulateAssigns2("Fixes", "Fixes:");
    // A path that ends in a colon gets no slash added, unlike data:Fix/. The tab keeps the colon
    // in its title, while the history entry takes the name passed in, without it.
    EXPECT_STREQ(CurrentPath, "Fixes:");
    EXPECT_EQ(TabText(gadgets::TNA_Text), "Fixes:");
    EXPECT_EQ(doubles::LastArguments()["AddHistoryNode"], "Fixes|Fixes:|13");
    EXPECT_EQ(TotalNodes, 4);

    // With the full path shown, the history entry takes the drawer's own name.
    Prefs->ShowFullPathForAssigns = TRUE;
    auto* assign = static_cast<struct AssignsNode*>(
        static_cast<void*>(Vek_CreateGenericListNode(sizeof(struct AssignsNode), "Fixes:")));
    BoundedCopy(assign->an_Name, "Fixes:", sizeof assign->an_Name);
    // From here on the preference is set and the assign has a record in MasterAssignsList. The
    // same call as before now gives data:Fix/ in place of Fixes:.
    Vek_AddGenericListNode(MasterAssignsList, assign, GL_ADD_TAIL);
    PopulateAssigns2("Fixes", "Fixes:");
    EXPECT_EQ(doubles::LastArguments()["AddHistoryNode"], "Fix|data:Fix|13");
    EXPECT_EQ(TabText(gadgets::TNA_Text), "Fix");
    EXPECT_STREQ(CurrentPath, "data:Fix/");
}

TEST_F(ShowLocationTest, CurrentPathTitlesTheTabAndIsCutToItsBuffer) {
    struct Case {
        std::string path, title;
    };
    // The title is the part after the last slash, so Work:Projects/Letters gives Letters. A bare
    // volume has no such part and keeps its whole path.
    const Case cases[] = {{"Work:", "Work:"}, {"Work:Projects/Letters", "Letters"}};
    for (const Case& c : cases) {
        SetCurrentPath(c.path.c_str());
        EXPECT_EQ(TabText(gadgets::TNA_Text), c.title) << c.path;
        EXPECT_EQ(TabText(gadgets::TNA_HintInfo), c.path);
        EXPECT_STREQ(ThumbnailImageCurrent, c.path.c_str());
    }
    // The path is 5 + 1100 = 1105 characters long. 1023 of them are kept, Work: and 1018 letters,
    // and the path field must show the same cut text.
    const std::string longPath = "Work:" + std::string(1100, 'a');
    SetCurrentPath(longPath.c_str());
    EXPECT_EQ(std::string(CurrentPath), longPath.substr(0, 1023));
    EXPECT_EQ(PathFieldText(), longPath.substr(0, 1023));
}

}  // namespace

namespace {

// A tab closed onto a list kind whose rows are gone shows that kind's
// picture and texts over an empty list.
TEST_F(ShowLocationTest, AnEmptiedListShowsItsKindsPictureAndTexts) {
    // Fills the list first, so that there are rows to remove when the first kind is tried.
    PopulateContent2("Fix", FIXTURE_DRAWER);
    const struct {
        LONG kind;
        const char* title;
        const char* thumbnail;
    } cases[] = {
        {LBL_BOOKMARKS, "", "PROGDIR:Images/Img_Bookmarks.png"},
        {LBL_FAVORITES, "", "PROGDIR:Images/Img_Favorites.png"},
        {LBL_WORKBENCH, "", "PROGDIR:Images/Img_Workbench.png"},
        {LBL_ASSIGNS, "", "PROGDIR:Images/Img_Assigns.png"},
        {LBL_FTPSITES, "", "PROGDIR:Images/Img_FTPSites.png"},
        {LBL_OS4DEPOT, "", "PROGDIR:Images/Img_OS4Depot.png"},
        {LBL_AMINET, "", "PROGDIR:Images/Img_Aminet.png"},
        {LBL_SEARCH, "Search results", "PROGDIR:Images/Img_Search.png"},
        {LBL_DUPLICATES, "Duplicate File Finder results", "PROGDIR:Images/Img_DuplicateFileFinder.png"},
        {LBL_ARCHIVE, "", "PROGDIR:Images/Req_Archive.png"},
        {LBL_CONTENT, "", "ENVARC:Sys/def_drawer.info"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        doubles::Reset();
        LBLocation = c.kind;
        // Most of the expected titles are empty, so an old text is put in first; an empty buffer
        // afterwards then shows that it was really overwritten.
        BoundedCopy(Details1Buffer, "before", sizeof Details1Buffer);
        SetBlankListContentListBrowser(c.kind);
        EXPECT_STREQ(Details1Buffer, c.title);
        EXPECT_EQ(doubles::LastArguments()["SetThumbnailImage"], c.thumbnail);
        // Starts at 1 so that the 0 expected below can only come from the gadget.
        IPTR labels = 1;
        intuition::GetAttr(gadgets::LISTBROWSER_Labels, Objects[OID_CONTENT], &labels);
        EXPECT_EQ(labels, 0u) << "the list shows no rows";
        EXPECT_TRUE(exec::IsListEmpty(lblist2));
    }
}

}  // namespace
