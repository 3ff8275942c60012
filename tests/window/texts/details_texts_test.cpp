// The texts of the details pane and status bar over the list kinds and
// selections, with the thumbnail each fill picks, and the gauge rule.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "browse/bookmark_records.h"
#include "browse/browse_services.h"
#include "doubles/doubles.h"
#include "listing/current_records.h"
#include "listing/device_kinds.h"
#include "listing/drawer_reading.h"
#include "listing/lists_setup.h"
#include "listing/records.h"
#include "listing/row_state.h"
#include "online/online_services.h"
#include "platform/intuition/scripted.h"
#include "prefs/prefs_record.h"
#include "support/generic_list.h"
#include "support/memory.h"
#include "tools/tools_services.h"
#include "window/common/window_test_env.h"
#include "window/window_services.h"

namespace {

// Copies the nine buffers into strings so that they compare by content. Index n is buffer n + 1,
// so index 6 is Details7Buffer, which holds the item count.
std::array<std::string, 9> Details() {
    return {Details1Buffer, Details2Buffer, Details3Buffer, Details4Buffer, Details5Buffer,
            Details6Buffer, Details7Buffer, Details8Buffer, Details9Buffer};
}

// Gives each test the same baseline: a drawer list at Home:Work/ with 12 entries and nothing
// selected, and fixed size texts. The expected texts below are built from these values, so
// changing one here changes many expectations.
class DetailsTexts : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        record_ = PrefsRecord{};
        record_.DetailsPane = TRUE;
        record_.StatusBar = TRUE;
        record_.ThumbnailPane = TRUE;
        Prefs = &record_;
        // The memory setup comes before the lists and nodes are created, and TearDown drops the
        // list pointers before it cleans the memory up.
        ASSERT_TRUE(Vek_MemorySetup(3720, 93000));
        ContentList = Vek_CreateGenericList();
        MasterDevicesList = Vek_CreateGenericList();
        MasterAssignsList = Vek_CreateGenericList();
        // Home: is the host directory root/home under tmp_, so this creates the drawer that
        // CurrentPath names.
        std::filesystem::create_directories(tmp_ + "/root/home/Work");
        std::strcpy(CurrentPath, "Home:Work/");
        std::strcpy(TotalBytesBuffer, "9.5 KB");
        std::strcpy(SelectedBytesBuffer, "1.2 KB");
        std::strcpy(SearchBuffer, "");
        LBLocation = LBL_CONTENT;
        NumSelected = 0;
        TotalNodes = 12;
        Selected = 0;
        // Clears the recorded calls, so that the counts and arguments a test reads come from its
        // own fills.
        doubles::Reset();
    }
    void TearDown() override {
        ContentList = MasterDevicesList = MasterAssignsList = nullptr;
        // The fills set this global to a record they found, so it must not outlive the records.
        DevicesNode = nullptr;
        Vek_MemoryCleanup();
        Prefs = nullptr;
        WindowTest::TearDown();
    }
    // The path last handed to SetThumbnailImage. A test can also store a text under this key
    // beforehand, to see whether a fill sets a thumbnail at all.
    static std::string Thumbnail() { return doubles::LastArguments()["SetThumbnailImage"]; }

    PrefsRecord record_{};
};

// One row: setUp changes the baseline, fill is the function under test, and the rest is what the
// buffers and the thumbnail must then hold.
struct Case {
    const char* name;
    std::function<void()> setUp;
    void (*fill)();
    std::array<std::string, 9> details;
    const char* status;
    const char* thumbnail;
};

TEST_F(DetailsTexts, EachFillWritesItsTextsAndPicksItsThumbnail) {
    const Case cases[] = {
        {"3 of 12 selected in a drawer", [] { NumSelected = 3; }, DetailsPane3,
         {"3 items selected", "1.2 KB", "", "", "", "", "12 items", "9.5 KB", ""},
         "3/12 Selected | 1.2 KB / 9.5 KB", "PROGDIR:Images/Img_MultiProject.png"},
        {"3 of 12 selected in an archive", [] { NumSelected = 3; LBLocation = LBL_ARCHIVE; }, DetailsPane5,
         {"3 items selected", "1.2 KB", "", "", "", "", "12 items", "9.5 KB", ""}, "3/12 Selected",
         "PROGDIR:Images/Img_MultiProject.png"},
        {"nothing selected in an archive", [] { LBLocation = LBL_ARCHIVE; }, DetailsPane5,
         {"", "", "", "", "", "", "12 items", "9.5 KB", ""}, "0/12 Selected", "ENVARC:Sys/def_drawer.info"},
        {"nothing selected in a drawer", [] {}, DetailsPane3, {"", "", "", "", "", "", "12 items", "9.5 KB", ""},
         "0/12 Selected | 0 B / 9.5 KB", "ENVARC:Sys/def_drawer.info"},
        {"several bookmarks", [] { NumSelected = 2; LBLocation = LBL_BOOKMARKS; }, DetailsPane3,
         {"2 items selected", "1.2 KB", "", "", "", "", "12 items", "9.5 KB", ""}, "2/12 Selected | 1.2 KB / 9.5 KB",
         "PROGDIR:Images/Img_MultiBookmarks.png"},
        {"the Computer list, nothing selected", [] { LBLocation = LBL_COMPUTER; }, DetailsPane3,
         {"", "", "", "", "", "", "12 items", "9.5 KB", ""}, "0/12 Selected | 0 B / 9.5 KB",
         "ENVARC:Sys/def_computer.info"},
        {"a drawer after a file operation", [] {}, DetailsPane2, {"", "", "", "", "", "", "12 items", "9.5 KB", ""},
         "0/12 Selected | 0 B / 9.5 KB", "ENVARC:Sys/def_drawer.info"},
        {"the emptied favorites after a delete",
         [] { LBLocation = LBL_FAVORITES; std::strcpy(CurrentPath, "Favorites"); TotalNodes = 0; }, DetailsPane2,
         {"Favorites", "", "", "", "", "", "0 items", "", ""}, "0/0 Selected", "PROGDIR:Images/Img_Favorites.png"},
        {"an empty search result, a search text with a %", [] { TotalNodes = 0; std::strcpy(SearchBuffer, "50%s off"); },
         DetailsPaneSearch, {"Search results", "", "", "50%s off", "", "", "0 items", "9.5 KB", ""},
         "0/0 Selected | 1.2 KB / 9.5 KB", "PROGDIR:Images/Img_Search.png"},
        {"duplicate files", [] { std::strcpy(SearchBuffer, "ignored"); }, DetailsPaneDuplicateFile,
         {"Duplicate File Finder results", "", "", "", "", "", "0 items", "9.5 KB", ""},
         "0/12 Selected | 1.2 KB / 9.5 KB", "PROGDIR:Images/Img_DuplicateFileFinder.png"},
        {"an archive shown", [] { LBLocation = LBL_ARCHIVE; }, DetailsPaneArchive,
         {"", "", "", "", "", "", "12 items", "9.5 KB", ""}, "0/12 Selected | 0 B / 9.5 KB",
         "PROGDIR:Images/Req_Archive.png"},
        {"the current drawer re-shown", [] {}, DetailsPane1, {"Work", "", "", "Drawer", "", "", "12 items", "9.5 KB", ""},
         "0/12 Selected | 0 B / 9.5 KB", "ENVARC:Sys/def_drawer.info"},
        {"ENV: re-shown", [] { std::strcpy(CurrentPath, "ENV:"); }, DetailsPane1,
         {"", "", "", "", "", "", "12 items", "9.5 KB", ""}, "0/12 Selected | 0 B / 9.5 KB",
         "PROGDIR:Images/Img_Assigns.png"},
        {"2 of 12 selected in a drawer of an archive", [] { NumSelected = 2; LBLocation = LBL_ARCHIVE; },
         DetailsPaneArchive2, {"", "", "", "", "", "", "12 items", "9.5 KB", ""}, "2/12 Selected | 1.2 KB / 9.5 KB",
         "ENVARC:Sys/def_drawer.info"},
    };
    for (const Case& c : cases) {
        // Each row starts from the full baseline, since the rows change the location, path, counts
        // and search text and do not put them back.
        SetUp();
        c.setUp();
        c.fill();
        EXPECT_EQ(Details(), c.details) << c.name;
        EXPECT_STREQ(StatusBarBuffer1, c.status) << c.name;
        EXPECT_STREQ(StatusBarBuffer2, "") << c.name;
        EXPECT_EQ(Thumbnail(), c.thumbnail) << c.name;
        // Each fill empties the preview pane exactly once, counted from the reset in SetUp.
        EXPECT_EQ(doubles::CallCount("SetPreviewPaneNone"), 1) << c.name;
        TearDown();
    }
    // The loop ends with a TearDown, and the framework runs another after the test, so the fixture
    // is set up once more for it.
    SetUp();
}

TEST_F(DetailsTexts, ADeviceRootShowsItsUsageOrWhyItCannot) {
    // Adds a device whose device and volume names are both the given name, which is what
    // CurrentPath is matched with below. The kind text and share are the same for each device, so
    // the share's absence from the FTP0: title is due to its kind.
    auto device = [](const char* name, bool media, ULONG kind) {
        auto* d = reinterpret_cast<struct DevicesNode*>(Vek_CreateGenericListNode(sizeof(struct DevicesNode), name));
        std::strcpy(d->dn_Device, name);
        std::strcpy(d->dn_Volume, name);
        std::strcpy(d->dn_KindText, "FTP");
        std::strcpy(d->dn_Share, "ftp.example.org");
        d->dn_HasMedia = media;
        d->dn_DeviceKind = kind;
        Vek_AddGenericListNode(MasterDevicesList, d, GL_ADD_TAIL);
    };
    device("DF0:", false, 2);
    device("FTP0:", true, 17);  // FTPMount: usage known, its texts empty
    // At a device root the status bar starts with Selected, not NumSelected: 4 with 12 nodes gives
    // "4/12", although nothing is counted as selected.
    Selected = 4;
    // Fills all nine buffers with old text, so a buffer that the fill forgets to empty fails the
    // comparison.
    for (char* stale : {Details1Buffer, Details2Buffer, Details3Buffer, Details4Buffer, Details5Buffer,
                        Details6Buffer, Details7Buffer, Details8Buffer, Details9Buffer})
        std::strcpy(stale, "left from before");

    // A device without media takes the error path: one message in the first buffer, the other
    // eight empty, and the same message in the status bar.
    std::strcpy(CurrentPath, "DF0:");
    DetailsPane1();
    EXPECT_EQ(Details(), (std::array<std::string, 9>{"Could not get device details.", "", "", "", "", "", "", "", ""}));
    EXPECT_STREQ(StatusBarBuffer1, "4/12 | Could not get device details.");

    std::strcpy(CurrentPath, "FTP0:");
    DetailsPane1();
    // With media present the labels are written even if the texts behind them are empty, hence
    // "Free: " and "Total: " with nothing after them. The total bytes of the list, 9.5 KB in the
    // baseline, are not shown at a device root.
    EXPECT_EQ(Details(),
              (std::array<std::string, 9>{"FTP0:", "Free: ", "", "FTP", "Total: ", "", "12 items", "", ""}));
    EXPECT_STREQ(StatusBarBuffer1, "4/12 | Free: , Total: ");
}

// In the baseline's drawer list the call is ignored and the level stays 40. In the Computer list
// the value is stored as given, including -1.
TEST_F(DetailsTexts, TheGaugeFollowsOnlyTheComputerList) {
    FuelGaugeLevel = 40;
    SetFuelGaugeImage(-1);
    EXPECT_EQ(FuelGaugeLevel, 40);
    LBLocation = LBL_COMPUTER;
    SetFuelGaugeImage(75);
    EXPECT_EQ(FuelGaugeLevel, 75);
    SetFuelGaugeImage(-1);
    EXPECT_EQ(FuelGaugeLevel, -1);
}

}  // namespace

namespace {

// A repository's own picture stands for its top level only; a category
// inside it is a drawer like any other.
TEST_F(DetailsTexts, ARepositoryShowsItsPictureAtItsTopAndADrawerInside) {
    // The thumbnail depends on both the list kind and how deep the list is: level 0 gives the
    // kind's own picture, while 1 and 2 give the drawer picture.
    struct Level {
        LONG kind;
        ULONG level;
        const char* thumbnail;
    } levels[] = {
        {LBL_AMINET, 0, "PROGDIR:Images/Img_Aminet.png"},
        {LBL_AMINET, 1, "ENVARC:Sys/def_drawer.info"},
        {LBL_OS4DEPOT, 0, "PROGDIR:Images/Img_OS4Depot.png"},
        {LBL_OS4DEPOT, 2, "ENVARC:Sys/def_drawer.info"},
        {LBL_ARCHIVE, 0, "PROGDIR:Images/Req_Archive.png"},
        {LBL_ARCHIVE, 1, "ENVARC:Sys/def_drawer.info"},
    };
    for (const Level& l : levels) {
        SCOPED_TRACE(std::to_string(l.kind) + " level " + std::to_string(l.level));
        // The baseline is set up once for all rows, so the recorded thumbnail is cleared here, or
        // a row could pass on the one before it.
        doubles::Reset();
        LBLocation = l.kind;
        // The three levels are set alike, so the one that belongs to the row's kind holds the
        // row's value.
        AminetLevel = OS4DepotLevel = l.level;
        ArchiveLevel = LONG(l.level);
        DetailsPaneBrowsers();
        EXPECT_EQ(Thumbnail(), l.thumbnail);
        EXPECT_EQ(Details(), (std::array<std::string, 9>{"", "", "", "", "", "", "12 items", "9.5 KB", ""}));
        EXPECT_STREQ(StatusBarBuffer1, "0/12 Selected | 0 B / 9.5 KB");
    }
    // SetUp does not touch the levels, so they go back to 0 here; otherwise the last row's 1 would
    // carry over into later tests.
    AminetLevel = OS4DepotLevel = 0;
    ArchiveLevel = 0;
}

}  // namespace

namespace {

// The thumbnail the selection shows in each list kind: the kind's picture
// with nothing selected, the record's own picture for one, and the kind's
// "several" picture for more.
TEST_F(DetailsTexts, TheThumbnailFollowsTheSelectionOfEachListKind) {
    std::filesystem::create_directories(tmp_ + "/root/home/Marked");
    // A drawer's icon lies beside it, not in it: Home:Marked has Home:Marked.info. The fills look
    // for a file of that name, and any content will do.
    std::ofstream(tmp_ + "/root/home/Marked.info") << "icon";
    // The records are static so that the lambdas in the table can name them without capturing
    // anything.
    static struct BookmarksNode bookmark{};
    std::strcpy(bookmark.bn_Path, "Home:Marked");
    static struct FavoritesNode favorite{};
    std::strcpy(favorite.fn_Path, "DH0:");
    static struct ContentNode drawer{}, file{}, item{};
    // A soft link to a drawer counts as a drawer and so shows the icon found beside its path.
    drawer.cn_EntryType = ET_SOFTLINK_DRAWER;
    SetContentPath(&drawer, "Home:Marked");
    // Same path as the drawer above but a file, which shows def_project.info although
    // Home:Marked.info exists. The entry type decides here, not the path alone.
    file.cn_EntryType = ET_FILE;
    SetContentPath(&file, "Home:Marked");
    item.cn_EntryType = 2;
    // A path that ends in a colon is a root, so this Workbench item shows the disk picture.
    SetContentPath(&item, "Other:");
    static struct DevicesNode usb{};
    std::strcpy(usb.dn_Volume, "USB0:");
    usb.dn_DeviceKind = 16;
    static struct AminetNode aminetFile{};
    // Entry type 1 marks a file in both repositories, and their pictures differ: def_archive.info
    // for Aminet, def_lha.info for OS4Depot.
    aminetFile.rn_EntryType = 1;
    static struct OS4DepotNode depotFile{};
    depotFile.rn_EntryType = 1;

    // The records function puts in place whatever the row needs, such as the current record for
    // one selected entry. Rows for none or several selected mostly need nothing, as the kind alone
    // picks the picture.
    const struct {
        const char* name;
        LONG kind;
        LONG selected;
        std::function<void()> records;
        const char* thumbnail;
    } cases[] = {
        {"bookmarks", LBL_BOOKMARKS, 0, [] {}, "PROGDIR:Images/Img_Bookmarks.png"},
        {"one bookmark", LBL_BOOKMARKS, 1, [] { BookmarksNode = &bookmark; }, "Home:Marked.info"},
        {"favorites", LBL_FAVORITES, 0, [] {}, "PROGDIR:Images/Img_Favorites.png"},
        {"one favorite", LBL_FAVORITES, 1, [] { FavoritesNode = &favorite; }, "ENVARC:Sys/def_sys.info"},
        {"several favorites", LBL_FAVORITES, 2, [] {}, "PROGDIR:Images/Img_MultiFavorites.png"},
        {"Workbench", LBL_WORKBENCH, 0, [] {}, "PROGDIR:Images/Img_Workbench.png"},
        {"one Workbench item", LBL_WORKBENCH, 1, [] { ContentNode = &item; }, "ENVARC:Sys/def_disk.info"},
        {"several Workbench items", LBL_WORKBENCH, 4, [] {}, "PROGDIR:Images/Img_MultiProject.png"},
        {"one device", LBL_COMPUTER, 1, [] { DevicesNode = &usb; }, "PROGDIR:Images/Img_USBDevice.png"},
        {"several devices", LBL_COMPUTER, 2, [] {}, "PROGDIR:Images/Img_MultiDevices.png"},
        {"assigns", LBL_ASSIGNS, 0, [] {}, "PROGDIR:Images/Img_Assigns.png"},
        {"one assign", LBL_ASSIGNS, 1, [] {}, "PROGDIR:Images/Img_Assigns.png"},
        {"several assigns", LBL_ASSIGNS, 3, [] {}, "PROGDIR:Images/Img_MultiAssigns.png"},
        {"FTP sites", LBL_FTPSITES, 0, [] {}, "PROGDIR:Images/Img_FTPSites.png"},
        {"one FTP site", LBL_FTPSITES, 1, [] {}, "PROGDIR:Images/Img_FTPSites.png"},
        {"several FTP sites", LBL_FTPSITES, 2, [] {}, "PROGDIR:Images/Img_MultiFTPSites.png"},
        {"OS4Depot", LBL_OS4DEPOT, 0, [] {}, "PROGDIR:Images/Img_OS4Depot.png"},
        {"one OS4Depot file", LBL_OS4DEPOT, 1, [] { OS4DepotNode = &depotFile; }, "ENVARC:Sys/def_lha.info"},
        {"several OS4Depot files", LBL_OS4DEPOT, 2, [] {}, "PROGDIR:Images/Img_MultiArchive.png"},
        {"Aminet", LBL_AMINET, 0, [] {}, "PROGDIR:Images/Img_Aminet.png"},
        {"one Aminet file", LBL_AMINET, 1, [] { AminetNode = &aminetFile; }, "ENVARC:Sys/def_archive.info"},
        {"several Aminet files", LBL_AMINET, 5, [] {}, "PROGDIR:Images/Img_MultiArchive.png"},
        {"one drawer entry", LBL_CONTENT, 1, [] { ContentNode = &drawer; }, "Home:Marked.info"},
        {"one file entry", LBL_CONTENT, 1, [] { ContentNode = &file; }, "ENVARC:Sys/def_project.info"},
        {"a drawer with its own icon", LBL_CONTENT, 0, [] { std::strcpy(CurrentPath, "Home:Marked/"); },
         "Home:Marked.info"},
        {"ENV:", LBL_CONTENT, 0, [] { std::strcpy(CurrentPath, "ENV:"); }, "PROGDIR:Images/Img_Assigns.png"},
        {"a drawer inside FTPMount", LBL_CONTENT, 0,
         [] {
             // No drawer Home:Gone is created, so there is no icon to find, and AtFTPMount then
             // leads to the FTP picture instead of the usual drawer one.
             std::strcpy(CurrentPath, "Home:Gone/");
             AtFTPMount = TRUE;
         },
         "PROGDIR:Images/Img_FTPSites.png"},
        {"several entries of a search", LBL_SEARCH, 2, [] {}, "PROGDIR:Images/Img_MultiProject.png"},
    };
    for (const auto& c : cases) {
        doubles::Reset();
        // Some rows change the path, so it goes back to Home:Work/, a drawer without an icon,
        // before each row.
        std::strcpy(CurrentPath, "Home:Work/");
        LBLocation = c.kind;
        NumSelected = c.selected;
        c.records();
        DetailsPane4();
        EXPECT_EQ(Thumbnail(), c.thumbnail) << c.name;
        // The current records are globals, so they are cleared for the next row. DevicesNode is
        // left to TearDown.
        ContentNode = nullptr;
        BookmarksNode = nullptr;
        FavoritesNode = nullptr;
        AminetNode = nullptr;
        OS4DepotNode = nullptr;
        AtFTPMount = FALSE;
    }
}

// After a file operation the shown drawer, device or assign root shows its
// own picture; a disk without an icon keeps the picture it had.
TEST_F(DetailsTexts, TheShownDrawerShowsItsOwnPictureAfterAFileOperation) {
    std::filesystem::create_directories(tmp_ + "/root/home/Marked");
    std::ofstream(tmp_ + "/root/home/Marked.info") << "icon";
    const struct {
        const char* path;
        const char* thumbnail;
    } cases[] = {
        {"Home:Marked/", "Home:Marked.info"},
        {"Home:Work/", "ENVARC:Sys/def_drawer.info"},
        {"env:", "PROGDIR:Images/Img_Assigns.png"},
        {"DH0:", "ENVARC:Sys/def_sys.info"},
        {"Other:", "(kept)"},
    };
    for (const auto& c : cases) {
        doubles::Reset();
        // Stored after the reset, which would clear it. If DetailsPane2 sets no thumbnail the text
        // is still there afterwards, as the row for Other: expects.
        doubles::LastArguments()["SetThumbnailImage"] = "(kept)";
        std::strcpy(CurrentPath, c.path);
        DetailsPane2();
        EXPECT_EQ(Thumbnail(), c.thumbnail) << c.path;
        EXPECT_EQ(Details()[6], "12 items") << c.path;
    }
}

}  // namespace

namespace {

// A mounted volume shows its name (a network share with the share beside
// it), its free and total space and its kind; the status bar repeats the
// space after the counts.
TEST_F(DetailsTexts, AVolumeWithMediaShowsItsSpaceAndKind) {
    const struct {
        ULONG kind;
        const char* title;
        const char* thumbnail;  // the volume has no icon of its own
    } cases[] = {
        {DK_HARDDISK, "Home:", "ENVARC:Sys/def_disk.info"},
        {DK_NETWORKSHARE, "Home: (server/home)", "PROGDIR:Images/Img_NetworkShare.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // The list is emptied first, so that the lookup of Home: finds this row's node and not the
        // one of the row before.
        Vek_ClearGenericList(MasterDevicesList);
        auto* d = reinterpret_cast<struct DevicesNode*>(Vek_CreateGenericListNode(sizeof(struct DevicesNode), "Home:"));
        std::strcpy(d->dn_Device, "Home:");
        std::strcpy(d->dn_Volume, "Home:");
        std::strcpy(d->dn_KindText, "Hard disk");
        std::strcpy(d->dn_Share, "server/home");
        d->dn_HasMedia = TRUE;
        d->dn_DeviceKind = c.kind;
        Vek_AddGenericListNode(MasterDevicesList, d, GL_ADD_TAIL);
        Selected = 1;
        std::strcpy(CurrentPath, "Home:");
        doubles::Reset();
        DetailsPane1();
        // The space texts start out empty and are written into the node by the fill. They depend
        // on the machine the test runs on, so the checks below build their expectations from the
        // node, and this one makes sure there is something to compare.
        ASSERT_NE(d->dn_TotalText[0], '\0') << "the volume's space is read";
        // The fill leaves the device it found as the current record.
        EXPECT_EQ(DevicesNode, d);
        EXPECT_EQ(Details(), (std::array<std::string, 9>{c.title, std::string("Free: ") + d->dn_FreeText, "",
                                                         "Hard disk", std::string("Total: ") + d->dn_TotalText, "",
                                                         "12 items", "", ""}));
        // Selected is 1 and TotalNodes 12, so the line starts "1/12 | ", followed by the free and
        // total space.
        EXPECT_EQ(std::string(StatusBarBuffer1), std::string("1/12 | Free: ") + d->dn_FreeText + ", Total: " +
                                                     d->dn_TotalText);
        EXPECT_EQ(Thumbnail(), c.thumbnail);
        EXPECT_EQ(doubles::CallCount("SetPreviewPaneNone"), 1);
    }
    DevicesNode = nullptr;
}

// A root that is neither an assign nor a known device is refused with a
// requester; the texts shown stay.
TEST_F(DetailsTexts, AnUnknownDeviceRootIsRefusedAndTheTextsStay) {
    std::strcpy(Details1Buffer, "before");
    std::strcpy(CurrentPath, "Nowhere:");
    doubles::Reset();
    intuition::ResetScriptedAnswers();
    intuition::EnableScriptedAnswers(true);
    // The answer is queued before the fill, so the requester is answered from the script and does
    // not wait for a user.
    intuition::QueueScriptedNumber(0);
    DetailsPane1();
    // The requests are copied before scripting is switched off, and their number is asserted
    // before the first one is read.
    const auto requests = intuition::RecordedRequests();
    intuition::EnableScriptedAnswers(false);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_NE(requests[0].body.find("Could not find device in list."), std::string::npos);
    EXPECT_STREQ(Details1Buffer, "before");
    EXPECT_EQ(DevicesNode, nullptr);
    // The preview pane is emptied even though the root is refused; only the texts stay.
    EXPECT_EQ(doubles::CallCount("SetPreviewPaneNone"), 1);
}

}  // namespace
