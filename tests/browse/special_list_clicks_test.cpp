// Clicks in the lists that are not drawers: the preview an assign shows
// stays, an archive member just taken out of a selection of two is not
// shown as the selection, and an event replayed by its mode name reaches
// its list whatever the name's case.
#include "browse/browse_services.h"
#include "browse/content_events.h"
#include "browse_fixture.h"
#include "doubles/doubles.h"
#include "listing/current_records.h"
#include "listing/records.h"
#include "prefs/prefs_record.h"
#include "support/bounded_copy.h"
#include "window/window_services.h"

namespace {

class SpecialListClicks : public BrowseTest {
  protected:
    void TearDown() override {
        AssignsNode = nullptr;
        BookmarksNode = nullptr;
        ArchiveNode = nullptr;
        NumSelected = 0;
        BrowseTest::TearDown();
    }
};

TEST_F(SpecialListClicks, TheAssignClickedKeepsItsPreviewAndOtherShortcutsClearThePane) {
    Prefs->PreviewPane = TRUE;
    NumSelected = 1;
    struct AssignsNode assign {};
    DefaultAssignsNode(&assign);
    BoundedCopy(assign.an_Name, "Libs:", sizeof assign.an_Name);
    struct BookmarksNode bookmark {};
    BoundedCopy(bookmark.bn_Name, "Alpha", sizeof bookmark.bn_Name);
    BoundedCopy(bookmark.bn_Path, "Home:Alpha", sizeof bookmark.bn_Path);

    ClickSpecialList(LBL_ASSIGNS, {&assign, true});
    EXPECT_EQ(doubles::CallCount("PreviewAssign"), 1);
    EXPECT_EQ(doubles::CallCount("SetPreviewPaneNone"), 0) << "the assign's preview is left shown";

    ClickSpecialList(LBL_BOOKMARKS, {&bookmark, true});
    EXPECT_EQ(doubles::CallCount("SetPreviewPaneNone"), 1) << "a bookmark has no preview: the assign's goes";
    EXPECT_STREQ(Details1Buffer, "Alpha");
}

TEST_F(SpecialListClicks, AnArchiveMemberJustDeselectedIsNotShownAsTheSelection) {
    struct ArchiveNode member {};
    DefaultArchiveNode(&member);
    BoundedCopy(member.ar_Name, "readme.txt", sizeof member.ar_Name);
    member.ar_EntryType = 1;
    NumSelected = 1;  // the other member of the two stays selected
    ClickArchiveEntry({&member, false});
    EXPECT_STREQ(Details1Buffer, "") << "the member the click took out";
    EXPECT_STRNE(Details7Buffer, "") << "the count of the list instead";
    ClickArchiveEntry({&member, true});
    EXPECT_STREQ(Details1Buffer, "readme.txt");
}

// One member selected: a file tells its sizes and, in the status bar, its
// date and bits; a drawer is told as a drawer, with no status bar text.
TEST_F(SpecialListClicks, AnArchiveFileAndAnArchiveDrawerAreToldByTheirKind) {
    struct Case {
        LONG entryType;
        const char* details4;
        const char* rightStatus;
    } cases[] = {{1, "12 B", "01-Jan-24 | rwed"}, {0, "Drawer", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entryType);
        struct ArchiveNode member {};
        DefaultArchiveNode(&member);
        BoundedCopy(member.ar_Name, "docs", sizeof member.ar_Name);
        BoundedCopy(member.ar_UnpackedSizeText, "12 B", sizeof member.ar_UnpackedSizeText);
        BoundedCopy(member.ar_DateText, "01-Jan-24", sizeof member.ar_DateText);
        BoundedCopy(member.ar_ProtectionText, "rwed", sizeof member.ar_ProtectionText);
        member.ar_EntryType = c.entryType;
        NumSelected = 1;
        ClickArchiveEntry({&member, true});
        EXPECT_STREQ(Details1Buffer, "docs");
        EXPECT_STREQ(Details4Buffer, c.details4);
        EXPECT_STREQ(StatusBarBuffer2, c.rightStatus);
    }
}

// A drive clicked in the Computer list tells its volume; one whose use
// cannot be read says so instead of naming it.
TEST_F(SpecialListClicks, ADriveClickedTellsItsVolumeOrThatItCannotBeRead) {
    NumSelected = 1;
    for (const auto& [volume, readable] : {std::pair{"Home:", true}, std::pair{"Nowhere:", false}}) {
        SCOPED_TRACE(volume);
        struct DevicesNode drive {};
        DefaultDeviceNode(&drive);
        BoundedCopy(drive.dn_Device, "DH7:", sizeof drive.dn_Device);
        BoundedCopy(drive.dn_Volume, volume, sizeof drive.dn_Volume);
        drive.dn_HasMedia = 1;
        ClickSpecialList(LBL_COMPUTER, {&drive, true});
        if (readable) {
            EXPECT_STREQ(Details1Buffer, volume);
        } else {
            EXPECT_STRNE(Details1Buffer, volume);
            EXPECT_STRNE(Details1Buffer, "");
        }
        DevicesNode = nullptr;
    }
}

TEST_F(SpecialListClicks, AReplayedDoubleClickReachesItsListInAnyCase) {
    struct AssignsNode assign {};
    DefaultAssignsNode(&assign);
    BoundedCopy(assign.an_Name, "Libs:", sizeof assign.an_Name);
    for (const char* mode : {"Assigns2", "ASSIGNS2", "assigns2"}) {
        SCOPED_TRACE(mode);
        doubles::Reset();
        AssignsNode = &assign;
        NumSelected = 1;
        HandleContentListBrowser(mode);
        EXPECT_EQ(doubles::CallCount("PopulateAssigns2"), 1);
        EXPECT_EQ(doubles::LastArguments()["PopulateAssigns2"].rfind("Libs:", 0), 0u);
    }
}

}  // namespace
