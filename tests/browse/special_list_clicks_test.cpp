// Clicks in the lists that are not drawers: the preview an assign shows
// stays, an archive member just taken out of a selection of two is not
// shown as the selection, and an event replayed by its mode name reaches
// its list whatever the name's case.
#include <filesystem>
#include <fstream>

#include "browse/browse_services.h"
#include "browse/content_events.h"
#include "browse/cursors.h"
#include "browse_fixture.h"
#include "doubles/doubles.h"
#include "listing/current_records.h"
#include "listing/records.h"
#include "online/ftp_sites_node.h"
#include "prefs/prefs_record.h"
#include "support/bounded_copy.h"
#include "platform/intuition/scripted.h"
#include "window/window_services.h"

namespace {

// Feeds hand-built records to ClickSpecialList, ClickArchiveEntry and HandleContentListBrowser,
// then reads back the global Details and StatusBar buffers and the calls the doubles counted. What
// a click tells depends on the record and the selected flag passed with it, but also on the
// globals NumSelected, TotalNodes and the PreviewPane preference, so a test sets those it relies
// on before it clicks. The records live on the tests' stacks, and the current-record globals are
// set back to null in the tests or in TearDown so that they don't outlast them.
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

    // The doubles are not reset between the two clicks. The count was 0 after the assign, so the 1
    // expected now belongs to the bookmark.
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
    // NumSelected is 1 here, just as after a plain click on a single member. The false in the pair
    // is what tells that the selected member is a different one from the record passed.
    ClickArchiveEntry({&member, false});
    EXPECT_STREQ(Details1Buffer, "") << "the member the click took out";
    EXPECT_STRNE(Details7Buffer, "") << "the count of the list instead";
    // Same record and same count with the flag now true: the flag alone decides whether the member
    // is shown.
    ClickArchiveEntry({&member, true});
    EXPECT_STREQ(Details1Buffer, "readme.txt");
}

// One member selected: a file tells its sizes and, in the status bar, its
// date and bits; a drawer is told as a drawer, with no status bar text.
TEST_F(SpecialListClicks, AnArchiveFileAndAnArchiveDrawerAreToldByTheirKind) {
    struct Case {
        LONG entryType;
        const char* details4;
        const char* packed, *ratio, *note;  // a file's alone
        const char* rightStatus;
    } cases[] = {{1, "12 B", "8 B", "33%", "a note", "01-Jan-24 | rwed"}, {0, "Drawer", "", "", "", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entryType);
        struct ArchiveNode member {};
        DefaultArchiveNode(&member);
        BoundedCopy(member.ar_Name, "docs", sizeof member.ar_Name);
        // Both kinds get the same sizes, date, bits and note, so the empty texts expected of the
        // drawer come from its entry type and not from an empty record.
        BoundedCopy(member.ar_UnpackedSizeText, "12 B", sizeof member.ar_UnpackedSizeText);
        BoundedCopy(member.ar_DateText, "01-Jan-24", sizeof member.ar_DateText);
        BoundedCopy(member.ar_ProtectionText, "rwed", sizeof member.ar_ProtectionText);
        BoundedCopy(member.ar_PackedSizeText, "8 B", sizeof member.ar_PackedSizeText);
        BoundedCopy(member.ar_RatioText, "33%", sizeof member.ar_RatioText);
        BoundedCopy(member.ar_Filenote, "a note", sizeof member.ar_Filenote);
        member.ar_EntryType = c.entryType;
        NumSelected = 1;
        ClickArchiveEntry({&member, true});
        EXPECT_STREQ(Details1Buffer, "docs");
        EXPECT_STREQ(Details4Buffer, c.details4);
        EXPECT_STREQ(Details5Buffer, c.packed);
        EXPECT_STREQ(Details6Buffer, c.ratio);
        EXPECT_STREQ(Details8Buffer, c.note);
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
        // Both drives claim to hold a disk, so the second one fails because of its volume name and
        // not because the drive is empty.
        drive.dn_HasMedia = 1;
        TotalNodes = 5;
        doubles::Reset();
        ClickSpecialList(LBL_COMPUTER, {&drive, true});
        EXPECT_GT(doubles::CallCount("SetDetailsGadBufferAll"), 0) << "the pane shows the texts";
        const std::string status = StatusBarBuffer1;
        if (readable) {
            EXPECT_STREQ(Details1Buffer, volume);
            // rfind with position 0 can match only at the very start, which makes this a prefix
            // test. The sizes after "Free: " and "Total: " are not fixed by the test, so just the
            // text around them is checked.
            EXPECT_EQ(status.rfind("1/5 Selected | Free: ", 0), 0u) << status;
            EXPECT_NE(status.find(", Total: "), std::string::npos) << status;
        } else {
            // The wording of the message is left open: it must be neither the volume name nor
            // empty, and the status bar must repeat it after the count, as in "1/5 | " and then
            // the message.
            EXPECT_STRNE(Details1Buffer, volume);
            EXPECT_STRNE(Details1Buffer, "");
            EXPECT_EQ(status, std::string("1/5 | ") + Details1Buffer);
        }
        // The drive goes out of scope at the end of this pass, so the global must not keep its
        // address for the next one.
        DevicesNode = nullptr;
    }
    // TearDown above sets NumSelected back but not TotalNodes.
    TotalNodes = 0;
}

// A drive's details: its volume (a network share's with the share), its
// free and total space, its kind, its file system and its use on the gauge.
TEST_F(SpecialListClicks, ADriveClickedTellsItsSpaceKindAndFileSystem) {
    NumSelected = 1;
    for (ULONG kind : {1u, 15u}) {
        SCOPED_TRACE(kind);
        struct DevicesNode drive {};
        DefaultDeviceNode(&drive);
        BoundedCopy(drive.dn_Device, "DH7:", sizeof drive.dn_Device);
        BoundedCopy(drive.dn_Volume, "Home:", sizeof drive.dn_Volume);
        // The share is filled in for both kinds, yet it may appear for kind 15 alone: "Home:
        // (//server/music)" against plain "Home:".
        BoundedCopy(drive.dn_Share, "//server/music", sizeof drive.dn_Share);
        BoundedCopy(drive.dn_KindText, "Drive kind", sizeof drive.dn_KindText);
        BoundedCopy(drive.dn_FileSystem, "Host FS", sizeof drive.dn_FileSystem);
        drive.dn_DeviceKind = kind;
        drive.dn_HasMedia = 1;
        // Text from an earlier click must be wiped even when there is nothing to say in its place.
        // Without this the buffer could be empty from the start and the check below would prove
        // nothing.
        BoundedCopy(Details3Buffer, "left over", sizeof Details3Buffer);
        doubles::Reset();
        ClickSpecialList(LBL_COMPUTER, {&drive, true});
        EXPECT_STREQ(Details1Buffer, kind == 15 ? "Home: (//server/music)" : "Home:");
        // The test gives no free or total text of its own. It compares the pane with what the
        // record holds once the click is over.
        EXPECT_EQ(std::string(Details2Buffer), std::string("Free: ") + drive.dn_FreeText);
        EXPECT_STREQ(Details3Buffer, "") << "the volume is not write protected";
        EXPECT_STREQ(Details4Buffer, "Drive kind");
        EXPECT_EQ(std::string(Details5Buffer), std::string("Total: ") + drive.dn_TotalText);
        EXPECT_STREQ(Details7Buffer, "Host FS");
        // With an empty dn_TotalText the "Total: " comparison above would still hold, both sides
        // being the bare label, so the text itself is checked too.
        EXPECT_STRNE(drive.dn_TotalText, "");
        // The double keeps its arguments joined by a bar, so kind 15 reads "DH7:|15": the picture
        // is chosen by device name and kind, not by volume.
        EXPECT_EQ(doubles::LastArguments()["SetDevicesImage"], "DH7:|" + std::to_string(kind));
        EXPECT_EQ(doubles::LastArguments()["SetFuelGaugeImage"], std::to_string(drive.dn_PercentUsed));
        DevicesNode = nullptr;
    }
}

// With the preview pane a drive holding a disk shows its page; an empty
// drive or several drives clear the pane; without the pane neither is done.
TEST_F(SpecialListClicks, ADriveClickedShowsItsPageOnlyWithADiskInIt) {
    // The first row is the one that shows the page. The other three each change a single condition
    // of it: no disk, two selected, or no pane.
    struct Case {
        BOOL pane;
        UWORD hasMedia;
        LONG selected;
        const char* call;  // "" for neither
    } cases[] = {
        {TRUE, 1, 1, "PreviewDevice"}, {TRUE, 0, 1, "SetPreviewPaneNone"}, {TRUE, 1, 2, "SetPreviewPaneNone"},
        {FALSE, 1, 1, ""},
    };
    for (const Case& c : cases) {
        // The three digits are pane, disk and count, so "112" is the row with the pane on, a disk
        // in the drive and two selected.
        SCOPED_TRACE(std::to_string(c.pane) + std::to_string(c.hasMedia) + std::to_string(c.selected));
        Prefs->PreviewPane = c.pane;
        struct DevicesNode drive {};
        DefaultDeviceNode(&drive);
        BoundedCopy(drive.dn_Device, "DH7:", sizeof drive.dn_Device);
        BoundedCopy(drive.dn_Volume, "Home:", sizeof drive.dn_Volume);
        drive.dn_HasMedia = c.hasMedia;
        // One record serves for two selected as well, since the number is taken from NumSelected
        // and not from the record.
        NumSelected = c.selected;
        doubles::Reset();
        ClickSpecialList(LBL_COMPUTER, {&drive, true});
        // Both names are looked at for each row: the expected one must be called once and the
        // other not at all. An empty call equals neither name, so both counts must then be 0.
        for (const char* call : {"PreviewDevice", "SetPreviewPaneNone"})
            EXPECT_EQ(doubles::CallCount(call), std::string(call) == c.call ? 1 : 0) << call;
        DevicesNode = nullptr;
    }
    // The last row already leaves the pane off. Setting it here keeps that so when rows are added
    // or moved.
    Prefs->PreviewPane = FALSE;
}

TEST_F(SpecialListClicks, AReplayedDoubleClickReachesItsListInAnyCase) {
    struct AssignsNode assign {};
    DefaultAssignsNode(&assign);
    BoundedCopy(assign.an_Name, "Libs:", sizeof assign.an_Name);
    for (const char* mode : {"Assigns2", "ASSIGNS2", "assigns2"}) {
        SCOPED_TRACE(mode);
        // Resetting in each pass makes the count of 1 stand for this spelling alone and not for
        // the ones before it.
        doubles::Reset();
        // The handler is given just the mode name, so the record to open has to be waiting in the
        // global.
        AssignsNode = &assign;
        NumSelected = 1;
        HandleContentListBrowser(mode);
        EXPECT_EQ(doubles::CallCount("PopulateAssigns2"), 1);
        // A prefix test: the call must begin with the assign's name, and the arguments recorded
        // after it are left open.
        EXPECT_EQ(doubles::LastArguments()["PopulateAssigns2"].rfind("Libs:", 0), 0u);
    }
}

// One shortcut selected tells its name and place and what it is; several
// tell how many of the list's rows are selected.
TEST_F(SpecialListClicks, AShortcutClickedTellsItsNameAndPlaceAndSeveralTellTheirCount) {
    struct BookmarksNode bookmark {};
    BoundedCopy(bookmark.bn_Name, "Alpha", sizeof bookmark.bn_Name);
    BoundedCopy(bookmark.bn_Path, "Home:Alpha", sizeof bookmark.bn_Path);
    struct FavoritesNode favorite {};
    BoundedCopy(favorite.fn_Name, "Beta", sizeof favorite.fn_Name);
    BoundedCopy(favorite.fn_Path, "Home:Beta", sizeof favorite.fn_Path);
    struct AssignsNode assign {};
    DefaultAssignsNode(&assign);
    BoundedCopy(assign.an_Name, "Libs:", sizeof assign.an_Name);
    struct FTPSitesNode site {};
    BoundedCopy(site.fs_Name, "Mirror", sizeof site.fs_Name);
    BoundedCopy(site.fs_Host, "ftp.example.org", sizeof site.fs_Host);
    // Only the assign expects a name other than its record's: "LIBS:" where an_Name holds "Libs:".
    struct Case {
        LONG kind;
        GenericNode* record;
        const char* details1;
        const char* details2;
        const char* details4;
    } cases[] = {
        {LBL_BOOKMARKS, &bookmark, "Alpha", "Home:Alpha", "Shortcut"},
        {LBL_FAVORITES, &favorite, "Beta", "Home:Beta", "Shortcut"},
        {LBL_ASSIGNS, &assign, "LIBS:", "", "Assign"},
        {LBL_FTPSITES, &site, "Mirror", "ftp.example.org", ""},
    };
    TotalNodes = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The assign's name is expected from here, in capitals, while the other kinds must show
        // their own names although this buffer is filled for them too.
        BoundedCopy(UserData, "LIBS:", sizeof UserData);  // the key the click kept
        // Has to be emptied for one selected and replaced by the list's total for several, so
        // neither result can come from a buffer nobody wrote to.
        BoundedCopy(Details7Buffer, "left over", sizeof Details7Buffer);
        NumSelected = 1;
        ClickSpecialList(c.kind, {c.record, true});
        EXPECT_STREQ(Details1Buffer, c.details1);
        EXPECT_STREQ(Details2Buffer, c.details2);
        EXPECT_STREQ(Details4Buffer, c.details4);
        EXPECT_STREQ(Details7Buffer, "");
        EXPECT_STREQ(StatusBarBuffer1, "1/5 Selected");
        EXPECT_STREQ(StatusBarBuffer2, "");
        // The record and its flag stay the same and just the number changes, so from here on the
        // count must win over the name. Details7 gives the 5 rows of the list, not the 3 selected.
        NumSelected = 3;
        ClickSpecialList(c.kind, {c.record, true});
        EXPECT_STREQ(Details1Buffer, "3 items selected");
        EXPECT_STREQ(Details2Buffer, "");
        EXPECT_STREQ(Details7Buffer, "5 items");
        EXPECT_STREQ(StatusBarBuffer1, "3/5 Selected");
    }
    TotalNodes = 0;
    BookmarksNode = nullptr;
    // TearDown does not clear FavoritesNode or FTPSitesNode, so a test that clicks such rows has
    // to do it while its records still exist.
    FavoritesNode = nullptr;
    FTPSitesNode = nullptr;
}

// An entry of a repository index: a file tells its category, size and
// description, a drawer that it is a drawer; the status bar tells the size,
// the kind and the date.
TEST_F(SpecialListClicks, ARepositoryEntryTellsItsKindSizeAndDate) {
    // The pane drops size and description for a drawer, but the status bar keeps the size for both
    // kinds and changes only the word in the middle.
    struct Case {
        ULONG entryType;
        const char* details4;
        const char* details7;
        const char* details8;
        const char* rightStatus;
    } cases[] = {
        {1, "util/misc", "2 KB", "A tool", "2,048 B | File | 01-Jan-24"},
        {0, "Drawer", "", "", "2,048 B | Drawer | 01-Jan-24"},
    };
    for (LONG kind : {LBL_OS4DEPOT, LBL_AMINET}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(kind) + "/" + std::to_string(c.entryType));
            struct OS4DepotNode os4 {};
            DefaultOS4DepotNode(&os4);
            struct AminetNode aminet {};
            DefaultAminetNode(&aminet);
            // The two record types share their member names, so one generic lambda can fill
            // either. File and drawer get the same contents, which leaves rn_EntryType as the one
            // cause of any difference in the texts.
            auto fill = [&](auto& entry) {
                BoundedCopy(entry.rn_Name, "tool.lha", sizeof entry.rn_Name);
                BoundedCopy(entry.rn_Path, "util/misc/tool.lha", sizeof entry.rn_Path);
                BoundedCopy(entry.rn_Directory, "util/misc", sizeof entry.rn_Directory);
                BoundedCopy(entry.rn_SizeText, "2 KB", sizeof entry.rn_SizeText);
                BoundedCopy(entry.rn_DateText, "01-Jan-24", sizeof entry.rn_DateText);
                BoundedCopy(entry.rn_Description, "A tool", sizeof entry.rn_Description);
                // The size is told from two members: the pane copies the ready text "2 KB", while
                // the status bar writes this number out in full with a separator, "2,048 B".
                entry.rn_Size = 2048;
                entry.rn_EntryType = c.entryType;
            };
            fill(os4);
            fill(aminet);
            // The two pointer types have no common type of their own. Casting one to GenericNode
            // lets the other convert to it, as the conditional operator needs.
            GenericNode* record = kind == LBL_OS4DEPOT ? static_cast<GenericNode*>(&os4) : &aminet;
            NumSelected = 1;
            ClickSpecialList(kind, {record, true});
            EXPECT_STREQ(Details1Buffer, "tool.lha");
            EXPECT_STREQ(Details2Buffer, "01-Jan-24");
            EXPECT_STREQ(Details4Buffer, c.details4);
            EXPECT_STREQ(Details7Buffer, c.details7);
            EXPECT_STREQ(Details8Buffer, c.details8);
            EXPECT_STREQ(StatusBarBuffer2, c.rightStatus);
            NumSelected = 2;
            ClickSpecialList(kind, {record, true});
            EXPECT_STREQ(Details1Buffer, "2 items selected");
            EXPECT_STREQ(StatusBarBuffer2, "");
            // Both records end with this pass, and TearDown does not clear these two globals.
            OS4DepotNode = nullptr;
            AminetNode = nullptr;
        }
    }
}

// Several entries selected show the picture of their list's kind.
TEST_F(SpecialListClicks, SeveralSelectedShowThePictureOfTheirKind) {
    const std::string images = tmp_ + "/root/prog/Images";
    // PROGDIR: is the AmigaOS name for the drawer a program was started from. The pictures are put
    // in the test tree's prog drawer, under the names the clicks are expected to ask for.
    std::filesystem::create_directories(images);
    struct BookmarksNode bookmark {};
    struct FavoritesNode favorite {};
    struct DevicesNode drive {};
    DefaultDeviceNode(&drive);
    struct AssignsNode assign {};
    DefaultAssignsNode(&assign);
    struct FTPSitesNode site {};
    struct OS4DepotNode os4 {};
    DefaultOS4DepotNode(&os4);
    struct AminetNode aminet {};
    DefaultAminetNode(&aminet);
    // Both repositories share Img_MultiArchive.png, while the other kinds have a picture of their
    // own.
    const struct {
        LONG kind;
        GenericNode* record;
        const char* picture;
    } cases[] = {
        {LBL_BOOKMARKS, &bookmark, "Img_MultiBookmarks.png"}, {LBL_FAVORITES, &favorite, "Img_MultiFavorites.png"},
        {LBL_COMPUTER, &drive, "Img_MultiDevices.png"},       {LBL_ASSIGNS, &assign, "Img_MultiAssigns.png"},
        {LBL_FTPSITES, &site, "Img_MultiFTPSites.png"},       {LBL_OS4DEPOT, &os4, "Img_MultiArchive.png"},
        {LBL_AMINET, &aminet, "Img_MultiArchive.png"},
    };
    // All pictures are written before the first click, so a wrong choice shows up as a wrong name
    // and not as a missing file. The shared one is simply written twice.
    for (const auto& c : cases) std::ofstream(images + "/" + c.picture) << "picture";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        NumSelected = 3;
        // Without this the Aminet row could pass on the value the OS4Depot row left, since both
        // expect the same picture.
        doubles::LastArguments()["SetThumbnailImage"] = "left over";
        ClickSpecialList(c.kind, {c.record, true});
        EXPECT_EQ(doubles::LastArguments()["SetThumbnailImage"], std::string("PROGDIR:Images/") + c.picture);
    }
    DevicesNode = nullptr;
    FTPSitesNode = nullptr;
    FavoritesNode = nullptr;
    OS4DepotNode = nullptr;
    AminetNode = nullptr;
}

// With the preview pane a repository's file clicked alone shows its readme,
// fetched from its own index; a drawer or several entries clear the pane.
TEST_F(SpecialListClicks, ARepositoryFileClickedAloneShowsItsOwnIndexsReadme) {
    Prefs->PreviewPane = TRUE;
    // The last two rows each break one condition for a readme: a drawer selected alone, and a file
    // with two entries selected.
    struct Case {
        LONG kind;
        ULONG entryType;
        LONG selected;
        const char* lister;  // nullptr: the pane is cleared
        const char* readme;
    } cases[] = {
        {LBL_OS4DEPOT, 1, 1, "OS4DepotListFilesPreview", "T:OV1_OS4ReadMe"},
        {LBL_AMINET, 1, 1, "AminetListFilesPreview", "T:OV1_AmiReadMe"},
        {LBL_OS4DEPOT, 0, 1, nullptr, ""},
        {LBL_AMINET, 1, 2, nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.entryType) + "/" + std::to_string(c.selected));
        struct OS4DepotNode os4 {};
        DefaultOS4DepotNode(&os4);
        struct AminetNode aminet {};
        DefaultAminetNode(&aminet);
        // Both indexes hold the same path, so just the lister called and the readme's name can
        // tell which of them was asked.
        BoundedCopy(os4.rn_Path, "util/misc/tool.lha", sizeof os4.rn_Path);
        BoundedCopy(aminet.rn_Path, "util/misc/tool.lha", sizeof aminet.rn_Path);
        os4.rn_EntryType = aminet.rn_EntryType = c.entryType;
        NumSelected = c.selected;
        doubles::Reset();
        ClickSpecialList(c.kind, {c.kind == LBL_OS4DEPOT ? static_cast<GenericNode*>(&os4) : &aminet, true});
        // Both listers are checked, so a fetch from the wrong index fails as well as a missing
        // one. The null test must come first, because a std::string must not be built from a null
        // pointer.
        for (const char* lister : {"OS4DepotListFilesPreview", "AminetListFilesPreview"})
            EXPECT_EQ(doubles::CallCount(lister), c.lister && std::string(lister) == c.lister ? 1 : 0) << lister;
        if (c.lister) {
            EXPECT_EQ(doubles::LastArguments()[c.lister], "util/misc/tool.lha");
            // T: is the AmigaOS drawer for temporary files. The two indexes use different names
            // there, so the text shown must be the one that belongs to the lister called.
            EXPECT_EQ(doubles::LastArguments()["PreviewText"], c.readme);
            EXPECT_EQ(doubles::CallCount("SetPreviewPaneNone"), 0);
        } else {
            EXPECT_EQ(doubles::CallCount("SetPreviewPaneNone"), 1);
        }
        OS4DepotNode = nullptr;
        AminetNode = nullptr;
    }
    Prefs->PreviewPane = FALSE;
}

// A click whose record is gone from a list that has rows says which kind
// of entry could not be found; in an empty list nothing is said.
TEST_F(SpecialListClicks, AClickOnAnEntryGoneSaysWhatCouldNotBeFound) {
    const std::pair<LONG, const char*> cases[] = {
        {LBL_BOOKMARKS, "Could not find bookmark in list."}, {LBL_FAVORITES, "Could not find favorite in list."},
        {LBL_COMPUTER, "Could not find device in list."},    {LBL_ASSIGNS, "Could not find assign in list."},
        {LBL_FTPSITES, "Could not find FTP site in list."},  {LBL_OS4DEPOT, "Could not find entry in list."},
    };
    // The test works on a list of its own to control whether there are rows, and keeps the
    // fixture's list to put back at the end.
    GenericList* const shown = ContentList;
    ContentList = Vek_CreateGenericList();
    ASSERT_NE(ContentList, nullptr);
    ClickSpecialList(LBL_BOOKMARKS, {nullptr, true});
    EXPECT_TRUE(RequesterBodies().empty()) << "the list is empty";
    // One assign row stands in the list for all kinds clicked below. The message follows the kind
    // passed to the click, and the row only makes the list not empty.
    struct AssignsNode* row = static_cast<struct AssignsNode*>(Vek_CreateGenericListNode(sizeof(struct AssignsNode), ""));
    ASSERT_NE(row, nullptr);
    DefaultAssignsNode(row);
    Vek_AddGenericListNode(ContentList, row, GL_ADD_TAIL);
    std::vector<std::string> said;
    for (const auto& [kind, text] : cases) {
        // An answer is queued ahead of each click, for the requester that click is expected to
        // open.
        intuition::QueueScriptedNumber(1);
        ClickSpecialList(kind, {nullptr, true});
        said.push_back(text);
    }
    // Comparing the whole sequence checks order and number too: one message for each click with
    // rows in the list, and none from the earlier click in the empty one.
    EXPECT_EQ(RequesterBodies(), said);
    // Deleted before the pointer is put back, because ContentList is the only name the test has
    // for its own list. The other way round, the fixture's list would be deleted.
    Vek_DeleteGenericList(ContentList);
    ContentList = shown;
}

}  // namespace
