// A double-click in a drawer's list: drawers open here, in a new tab (Ctrl)
// or in new windows (Alt); files are handed to WBRun as single arguments,
// whatever their names hold.
#include <sys/stat.h>

#include <QImage>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/app_services.h"
#include "browse/bookmark_records.h"
#include "browse/browse_services.h"
#include "browse/content_events.h"
#include "browse/history.h"
#include "browse/opening.h"
#include "browse/tabs.h"
#include "browse_fixture.h"
#include "doubles/doubles.h"
#include "doubles/online_answers.h"
#include "listing/current_records.h"
#include "listing/drawer_reading.h"
#include "listing/file_types.h"
#include "listing/content_fill.h"
#include "listing/lookup.h"
#include "browse/cursors.h"
#include "browse/navigation.h"
#include "listing/records.h"
#include "listing/row_state.h"
#include "online/ftp_sites_node.h"
#include "online/online_services.h"
#include "platform/dos/commands.h"
#include "platform/dos/objects.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/intuition/scripted.h"
#include "prefs/prefs_record.h"
#include "support/bounded_copy.h"
#include "tools/tools_services.h"
#include "window/window_services.h"

namespace {

using Texts = std::vector<std::string>;

constexpr UWORD kNone = 0, kShift = 0x01, kCtrl = 0x08, kAlt = 0x10;
const std::string kHostile = "My \"odd\" $(touch pwned) `id`.txt";

class DoubleClick : public BrowseTest {
  protected:
    void SetUp() override {
        BrowseTest::SetUp();
        drawer_ = tmp_ + "/root/home/Alpha";
        for (const std::string& file : {kHostile, std::string("b.txt")}) std::ofstream(drawer_ + "/" + file) << "x";
        std::filesystem::create_directories(drawer_ + "/Sub");
        std::filesystem::create_directories(drawer_ + "/Sub2");
        record_ = tmp_ + "/wbrun-record";
        std::string recorder = tmp_ + "/wbrun";
        std::ofstream(recorder) << "#!/bin/sh\nprintf '%s\\0' \"$@\" >> '" << record_ << "'\n";
        ::chmod(recorder.c_str(), 0755);
        dos::AddHostCommand({{"WBRun"}, recorder});

        ASSERT_TRUE(SetUpTabs());
        SetFirstTab();
        AddHistoryNode("Home:Alpha", "Home:Alpha", LBL_CONTENT);
        ShowAlpha();
    }

    // What showing the drawer leaves behind (the window's part of it is a stand-in here).
    void ShowAlpha() {
        SetCurrentPath("Home:Alpha");
        ASSERT_TRUE(ScanDrawer());
        LBLocation = LBL_CONTENT;
        doubles::Reset();
    }

    // Selects the named rows (the records follow them, as after a user's
    // clicks) and returns the record of the first; nullptr for none.
    static struct ContentNode* SelectByName(const Texts& names) {
        struct ContentNode* first = nullptr;
        NumSelected = 0;
        for (LONG i = 0;; ++i) {
            auto* r = static_cast<struct ContentNode*>(Vek_GetGenericListNode(ContentList, i));
            if (!r) break;
            r->cn_Selected = std::find(names.begin(), names.end(), r->cn_Name) != names.end();
            if (r->cn_Selected) ++NumSelected;
            if (!names.empty() && names.front() == r->cn_Name) first = r;
            if (exec::Node* row = FindListNodeByRecord(r, lblist2))
                gadgets::SetListBrowserNodeAttrs(row, gadgets::LBNA_Selected, IPTR(r->cn_Selected), utility::TAG_END);
        }
        return first;
    }

    // A record added to the shown list, as the Workbench list or the results hold them.
    static struct ContentNode* AddEntry(const char* name, const char* path, ULONG type) {
        struct ContentNode* entry = NewContentNode(name);
        if (!entry) return nullptr;
        Vek_AddGenericListNode(ContentList, entry, GL_ADD_TAIL);
        SetContentPath(entry, path);
        entry->cn_EntryType = type;
        return entry;
    }

    // Selects the named rows and double-clicks the first.
    void Click(const Texts& names, UWORD qualifier) {
        ContentNode = SelectByName(names);
        ASSERT_NE(ContentNode, nullptr) << names.front();
        Qualifier = qualifier;
        DoubleClickEntry(LBL_CONTENT);
        Qualifier = 0;
    }

    // Every argument WBRun was started with, in order; waits for `expected`
    // (a started program may take seconds on a loaded machine).
    Texts Started(size_t expected) {
        Texts arguments;
        for (const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
             std::chrono::steady_clock::now() < deadline;) {
            arguments.clear();
            std::ifstream in(record_, std::ios::binary);
            for (std::string a; std::getline(in, a, '\0');) arguments.push_back(a);
            if (arguments.size() >= expected) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return arguments;
    }

    std::string drawer_, record_;
};

TEST_F(DoubleClick, AFileWithAHostileNameReachesWBRunAsOneArgument) {
    Click({kHostile}, kNone);
    EXPECT_EQ(Started(1), (Texts{drawer_ + "/" + kHostile}));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(std::filesystem::exists(drawer_ + "/pwned"));
    EXPECT_FALSE(std::filesystem::exists(tmp_ + "/pwned"));
}

// Shift only extends the selection: the double-click runs the clicked file
// alone, with or without it, however many rows are selected.
TEST_F(DoubleClick, OnlyTheClickedFileRunsWhateverElseIsSelected) {
    Click({"b.txt", kHostile}, kShift);
    Click({"b.txt", kHostile}, kNone);
    EXPECT_EQ(Started(2), (Texts{drawer_ + "/b.txt", drawer_ + "/b.txt"}));
    // Nothing else arrives once a later run has.
    Click({"b.txt"}, kNone);
    EXPECT_EQ(Started(3), (Texts{drawer_ + "/b.txt", drawer_ + "/b.txt", drawer_ + "/b.txt"}));
}

// The list's double-click event: the entry under the pointer opens, not the
// record a read of the drawer (here after another program added files) or
// an earlier click left current.
TEST_F(DoubleClick, TheEventOpensTheRowUnderThePointerAfterTheDrawerWasReadAgain) {
    for (int i = 0; i < 20; ++i) std::ofstream(drawer_ + "/added" + std::to_string(i) + ".sh") << "x";
    ASSERT_TRUE(ScanDrawer());
    ContentNode = SelectByName({"added7.sh"});
    SelectByName({});
    exec::Node* row = nullptr;
    for (LONG i = 0;; ++i) {
        auto* r = static_cast<struct ContentNode*>(Vek_GetGenericListNode(ContentList, i));
        ASSERT_NE(r, nullptr) << "b.txt has a row";
        if (std::string(r->cn_Name) == "b.txt") {
            row = FindListNodeByRecord(r, lblist2);
            break;
        }
    }
    ASSERT_NE(row, nullptr);
    intuition::SetAttrs(Objects[OID_CONTENT], gadgets::LISTBROWSER_SelectedNode, IPTR(row), utility::TAG_END);
    ForceRelEvent = gadgets::LBRE_DOUBLECLICK;
    HandleContentListBrowser("");
    EXPECT_EQ(Started(1), (Texts{drawer_ + "/b.txt"}));
    EXPECT_STREQ(ContentNode->cn_Name, "b.txt");
}

// A drive without a medium opens nothing; with one it shows its volume.
TEST_F(DoubleClick, AnEmptyDriveOpensNothing) {
    struct DevicesNode drive {};
    BoundedCopy(drive.dn_Device, "DF0:", sizeof drive.dn_Device);
    BoundedCopy(drive.dn_Volume, "Empty:", sizeof drive.dn_Volume);
    DevicesNode = &drive;
    NumSelected = 1;
    DoubleClickEntry(LBL_COMPUTER);
    EXPECT_EQ(doubles::CallCount("PopulateComputer2"), 0);
    drive.dn_HasMedia = 1;
    DoubleClickEntry(LBL_COMPUTER);
    EXPECT_EQ(doubles::CallCount("PopulateComputer2"), 1);
    DevicesNode = nullptr;
}

TEST_F(DoubleClick, DrawersOpenHereInATabOrInAWindowByQualifier) {
    struct Case {
        Texts selected;
        UWORD qualifier;
        std::string call;       // the recorded call that must happen
        std::string arguments;  // its last arguments ("" when none are recorded)
        int newTabs;
    } cases[] = {
        {{"Sub"}, kNone, "PopulateContent2", "Sub|Home:Alpha/Sub", 0},
        {{"Sub"}, kCtrl, "PopulateContent2", "Sub|Home:Alpha/Sub", 1},
        {{"Sub"}, kAlt, "OpenNewOrvaneWindow", "Home:Alpha/Sub", 0},
        {{"Sub", "Sub2"}, kAlt, "OpenMultipleNewOrvaneWindows", "", 0},
        {{"Sub", "Sub2"}, kCtrl, "PopulateContent2", "Sub2|Home:Alpha/Sub2", 2},
        {{"Sub", "Sub2"}, kNone, "PopulateContent2", "Sub|Home:Alpha/Sub", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected.size() == 1 ? c.selected[0] + " q" + std::to_string(c.qualifier)
                                            : "two, q" + std::to_string(c.qualifier));
        ShowAlpha();
        LONG tabsBefore = Vek_GenericListCount(TabsList);
        Click(c.selected, c.qualifier);
        EXPECT_GE(doubles::CallCount(c.call), 1);
        if (!c.arguments.empty()) {
            EXPECT_EQ(doubles::LastArguments()[c.call], c.arguments);
        }
        EXPECT_EQ(Vek_GenericListCount(TabsList) - tabsBefore, c.newTabs);
        EXPECT_FALSE(std::filesystem::exists(record_)) << "a drawer is never run";
    }
}

// A double-click on a place of the special lists opens it by the qualifier:
// here, in a new tab (Ctrl) or in a new window (Alt); with several selected
// Alt opens them all and a plain double-click opens nothing, unless the
// list keeps its selection (drives, assigns).
TEST_F(DoubleClick, APlaceOfAListOpensHereInATabOrInAWindow) {
    struct BookmarksNode bookmark {};
    BoundedCopy(bookmark.bn_Name, "Beta", sizeof bookmark.bn_Name);
    BoundedCopy(bookmark.bn_Path, "Home:Beta", sizeof bookmark.bn_Path);
    struct FavoritesNode favorite {};
    BoundedCopy(favorite.fn_Name, "Gamma", sizeof favorite.fn_Name);
    BoundedCopy(favorite.fn_Path, "Home:Gamma", sizeof favorite.fn_Path);
    struct DevicesNode drive {};
    BoundedCopy(drive.dn_Device, "DBX0:", sizeof drive.dn_Device);
    BoundedCopy(drive.dn_Volume, "Home:", sizeof drive.dn_Volume);
    drive.dn_HasMedia = 1;
    drive.dn_DeviceKind = 10;
    struct AssignsNode assign {};
    BoundedCopy(assign.an_Name, "Docs:", sizeof assign.an_Name);
    struct FTPSitesNode site {};
    BoundedCopy(site.fs_Name, "Mirror", sizeof site.fs_Name);
    BoundedCopy(site.fs_Host, "ftp.example.org", sizeof site.fs_Host);
    BoundedCopy(site.fs_User, "joe", sizeof site.fs_User);
    site.fs_Port = 21;
    struct ContentNode* drawerIcon = AddEntry("Alpha", "Home:Alpha", 2);
    ASSERT_NE(drawerIcon, nullptr);
    struct ContentNode* found = AddEntry("Sub", "Home:Alpha/Sub", ET_DRAWER);
    ASSERT_NE(found, nullptr);
    struct Case {
        LONG kind;
        UWORD qualifier;
        LONG selected;
        BOOL persistent;
        const char* call;  // nullptr: nothing opens
        const char* arguments;
        int newTabs;
    } cases[] = {
        {LBL_BOOKMARKS, kNone, 1, FALSE, "PopulateContent2", "Beta|Home:Beta", 0},
        {LBL_BOOKMARKS, kCtrl, 1, FALSE, "PopulateContent2", "Beta|Home:Beta", 1},
        {LBL_BOOKMARKS, kAlt, 1, FALSE, "OpenNewOrvaneWindow", "Home:Beta", 0},
        {LBL_BOOKMARKS, kNone, 2, FALSE, nullptr, "", 0},
        {LBL_BOOKMARKS, kAlt, 2, FALSE, "OpenMultipleNewOrvaneWindows", "", 0},
        {LBL_FAVORITES, kNone, 1, FALSE, "PopulateContent2", "Gamma|Home:Gamma", 0},
        {LBL_FAVORITES, kNone, 2, TRUE, nullptr, "", 0},
        {LBL_COMPUTER, kNone, 1, FALSE, "PopulateComputer2", "Home:|Home:|10", 0},
        {LBL_COMPUTER, kCtrl, 1, FALSE, "PopulateComputer2", "Home:|Home:|10", 1},
        {LBL_COMPUTER, kAlt, 1, FALSE, "OpenNewOrvaneWindow", "Home:", 0},
        {LBL_COMPUTER, kNone, 2, FALSE, nullptr, "", 0},
        {LBL_COMPUTER, kNone, 2, TRUE, "PopulateComputer2", "Home:|Home:|10", 0},
        {LBL_ASSIGNS, kNone, 1, FALSE, "PopulateAssigns2", "Docs:|Docs:", 0},
        {LBL_ASSIGNS, kCtrl, 1, FALSE, "PopulateAssigns2", "Docs:|Docs:", 1},
        {LBL_ASSIGNS, kAlt, 1, FALSE, "OpenNewOrvaneWindow", "Docs:", 0},
        {LBL_ASSIGNS, kAlt, 2, FALSE, "OpenMultipleNewOrvaneWindows", "", 0},
        {LBL_ASSIGNS, kNone, 2, FALSE, nullptr, "", 0},
        {LBL_ASSIGNS, kNone, 2, TRUE, "PopulateAssigns2", "Docs:|Docs:", 0},
        {LBL_FTPSITES, kNone, 1, FALSE, "PopulateContent2", "ftp.example.org|FTPMount:joe@ftp.example.org,21", 0},
        {LBL_FTPSITES, kAlt, 1, FALSE, "OpenNewOrvaneWindow", "FTPMount:joe@ftp.example.org,21", 0},
        {LBL_WORKBENCH, kNone, 1, FALSE, "PopulateContent2", "Alpha|Home:Alpha", 0},
        {LBL_WORKBENCH, kCtrl, 1, FALSE, "PopulateContent2", "Alpha|Home:Alpha", 1},
        {LBL_WORKBENCH, kNone, 2, FALSE, "PopulateContent2", "Alpha|Home:Alpha", 0},
        {LBL_WORKBENCH, kAlt, 2, FALSE, "OpenMultipleNewOrvaneWindows", "", 0},
        {LBL_SEARCH, kNone, 1, FALSE, "PopulateContent2", "Sub|Home:Alpha/Sub", 0},
        {LBL_SEARCH, kAlt, 1, FALSE, "OpenNewOrvaneWindow", "Home:Alpha/Sub", 0},
        {LBL_FAVORITES, kCtrl, 1, FALSE, "PopulateContent2", "Gamma|Home:Gamma", 1},
        {LBL_FAVORITES, kAlt, 1, FALSE, "OpenNewOrvaneWindow", "Home:Gamma", 0},
        {LBL_COMPUTER, kAlt, 2, FALSE, "OpenMultipleNewOrvaneWindows", "", 0},
        {LBL_FTPSITES, kCtrl, 1, FALSE, "PopulateContent2", "ftp.example.org|FTPMount:joe@ftp.example.org,21", 1},
        {LBL_FTPSITES, kNone, 2, FALSE, nullptr, "", 0},
        {LBL_FTPSITES, kNone, 2, TRUE, "PopulateContent2", "ftp.example.org|FTPMount:joe@ftp.example.org,21", 0},
        {LBL_WORKBENCH, kAlt, 1, FALSE, "OpenNewOrvaneWindow", "Home:Alpha", 0},
        {LBL_SEARCH, kCtrl, 1, FALSE, "PopulateContent2", "Sub|Home:Alpha/Sub", 1},
        {LBL_SEARCH, kNone, 2, FALSE, "PopulateContent2", "Sub|Home:Alpha/Sub", 0},
        {LBL_SEARCH, kAlt, 2, FALSE, "OpenMultipleNewOrvaneWindows", "", 0},
        {LBL_SEARCH, kCtrl, 2, FALSE, nullptr, "", 0},  // the selected ones, none here
    };
    const char* const opens[] = {"PopulateContent2", "PopulateComputer2", "PopulateAssigns2", "OpenNewOrvaneWindow",
                                 "OpenMultipleNewOrvaneWindows"};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " q" + std::to_string(c.qualifier) + " n" + std::to_string(c.selected) +
                     (c.persistent ? " persistent" : ""));
        // Each tab keeps its own current records: a tab opened by a case has none.
        BookmarksNode = &bookmark;
        FavoritesNode = &favorite;
        DevicesNode = &drive;
        AssignsNode = &assign;
        FTPSitesNode = &site;
        WorkbenchNode = drawerIcon;
        SearchNode = found;
        Prefs->PersistentSelect = c.persistent;
        NumSelected = c.selected;
        Qualifier = c.qualifier;
        FTPMountSiteName[0] = '\0';
        const LONG tabsBefore = Vek_GenericListCount(TabsList);
        doubles::Reset();
        DoubleClickEntry(c.kind);
        Qualifier = 0;
        for (const char* open : opens) {
            const bool expected = c.call && std::string(open) == c.call;
            EXPECT_EQ(doubles::CallCount(open) > 0, expected) << open;
        }
        if (c.call) {
            EXPECT_EQ(doubles::LastArguments()[c.call], c.arguments);
        }
        EXPECT_EQ(Vek_GenericListCount(TabsList) - tabsBefore, c.newTabs);
        if (c.kind == LBL_FTPSITES) {
            EXPECT_STREQ(FTPMountSiteName, "Mirror");
        }
    }
    // A disk of the Workbench list opens its volume as a drawer opens.
    WorkbenchNode = AddEntry("Home", "Home:", 1);
    ASSERT_NE(WorkbenchNode, nullptr);
    for (LONG selected : {1, 2}) {
        NumSelected = selected;
        doubles::Reset();
        DoubleClickEntry(LBL_WORKBENCH);
        EXPECT_EQ(doubles::LastArguments()["PopulateContent2"], "Home|Home:") << selected;
    }
    Prefs->PersistentSelect = FALSE;
    NumSelected = 0;
    ForgetCurrentRecords();
}

// A double-click whose list has no current entry (the row went while the
// click was on its way) opens and runs nothing, whatever the list.
TEST_F(DoubleClick, WithoutACurrentEntryNothingOpens) {
    ForgetCurrentRecords();
    NumSelected = 1;
    const char* const opens[] = {"PopulateContent2",    "PopulateComputer2",           "PopulateAssigns2",
                                 "OpenNewOrvaneWindow", "OpenMultipleNewOrvaneWindows", "OS4DepotBrowser",
                                 "AminetBrowser",       "ArchiveBrowser"};
    for (LONG kind : {LBL_BOOKMARKS, LBL_FAVORITES, LBL_WORKBENCH, LBL_COMPUTER, LBL_ASSIGNS, LBL_FTPSITES,
                      LBL_OS4DEPOT, LBL_AMINET, LBL_SEARCH, LBL_ARCHIVE, LBL_CONTENT}) {
        SCOPED_TRACE(kind);
        const LONG tabs = Vek_GenericListCount(TabsList);
        doubles::Reset();
        DoubleClickEntry(kind);
        for (const char* open : opens) EXPECT_EQ(doubles::CallCount(open), 0) << open;
        EXPECT_EQ(Vek_GenericListCount(TabsList), tabs);
        EXPECT_STREQ(CurrentPath, "Home:Alpha");
    }
    EXPECT_FALSE(std::filesystem::exists(record_)) << "nothing ran";
    NumSelected = 0;
}

// Files of the Workbench list and the search results run alone, by their
// whole paths; the selected duplicates all run.
TEST_F(DoubleClick, FilesOfTheListsOfFilesRunByTheirWholePaths) {
    struct ContentNode* tool = AddEntry("Tool", "Home:Alpha/b.txt", 3);
    ASSERT_NE(tool, nullptr);
    WorkbenchNode = tool;
    NumSelected = 2;
    DoubleClickEntry(LBL_WORKBENCH);
    EXPECT_EQ(Started(1), (Texts{drawer_ + "/b.txt"}));
    // A project of the Workbench list runs as a tool does.
    std::filesystem::remove(record_);
    tool->cn_EntryType = 4;
    NumSelected = 1;
    DoubleClickEntry(LBL_WORKBENCH);
    EXPECT_EQ(Started(1), (Texts{drawer_ + "/b.txt"}));
    SearchNode = SelectByName({kHostile});
    DoubleClickEntry(LBL_SEARCH);
    EXPECT_EQ(Started(2), (Texts{drawer_ + "/b.txt", drawer_ + "/" + kHostile}));
    std::filesystem::remove(record_);
    SelectByName({"b.txt", kHostile});
    DoubleClickEntry(LBL_DUPLICATES);
    Texts run = Started(2);
    std::sort(run.begin(), run.end());
    EXPECT_EQ(run, (Texts{drawer_ + "/" + kHostile, drawer_ + "/b.txt"}));
    WorkbenchNode = nullptr;
    SearchNode = nullptr;
    NumSelected = 0;
}

}  // namespace

namespace {

// The details and status texts a click leaves, for the selections a user makes.
class ClickTexts : public DoubleClick {};

TEST_F(ClickTexts, OneFileOneDrawerSeveralAndNone) {
    struct Case {
        Texts selected;
        const char* details1;
        const char* details4;
        const char* leftStatus;
        const char* rightStatus;  // its start and the size part; the date text is made by the program's hook
        const char* rightSize;
    } cases[] = {
        {{"b.txt"}, "b.txt", nullptr, "1/4 Selected | 1 B / 2 B", "", " | 1 B | "},
        {{"Sub"}, "Sub", "Drawer", "1/4 Selected | 0 B / 2 B", "Drawer | ", " | 0 B | "},
        {{"b.txt", kHostile}, "2 items selected", nullptr, "2/4 Selected | 2 B / 2 B", nullptr, nullptr},
        {{}, "", nullptr, "0/4 Selected | 0 B / 2 B", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected.empty() ? std::string("none") : c.selected.front());
        ShowAlpha();
        struct ContentNode* clicked = SelectByName(c.selected);
        if (!clicked) clicked = static_cast<struct ContentNode*>(Vek_GetGenericListNode(ContentList, 0));  // deselecting
        ClickFileEntry(LBL_CONTENT, {clicked, !c.selected.empty()});
        EXPECT_GT(doubles::CallCount("SetDetailsGadBufferAll"), 0) << "the pane shows the texts";
        EXPECT_GT(doubles::CallCount("SetStatusBar"), 0) << "the status bar shows the texts";
        EXPECT_STREQ(Details1Buffer, c.details1);
        if (c.details4) {
            EXPECT_STREQ(Details4Buffer, c.details4);
        }
        // One entry tells its date and protection bits, a file its size too;
        // several tell the bytes selected and the count and bytes of all.
        const bool one = c.selected.size() == 1;
        const bool file = one && c.selected.front() == "b.txt";
        EXPECT_STREQ(Details2Buffer, one ? clicked->cn_DateText : c.selected.empty() ? "" : SelectedBytesBuffer);
        if (one) {
            EXPECT_STRNE(Details3Buffer, "");
        }
        EXPECT_STREQ(Details3Buffer, one ? clicked->cn_ProtectionText : "");
        EXPECT_STREQ(Details7Buffer, file ? clicked->cn_SizeText : one ? "" : "4 items");
        if (!one) {
            EXPECT_STREQ(Details8Buffer, TotalBytesBuffer);
        }
        EXPECT_STREQ(StatusBarBuffer1, c.leftStatus);
        const std::string right = StatusBarBuffer2;
        if (!c.rightStatus) {
            EXPECT_EQ(right, "");
        } else {
            EXPECT_EQ(right.rfind(c.rightStatus, 0), 0u) << right;
            EXPECT_NE(right.find(c.rightSize), std::string::npos) << right;
            EXPECT_EQ(right.substr(right.rfind(" | ") + 3).size(), 8u) << "the protection bits: " << right;
        }
    }
}

// A picture clicked tells its dimensions; a picture's icon file tells none.
TEST_F(ClickTexts, APictureTellsItsDimensionsAndItsIconDoesNot) {
    for (bool icon : {false, true}) {
        SCOPED_TRACE(icon ? "icon" : "picture");
        ShowAlpha();
        struct ContentNode* clicked = SelectByName({"b.txt"});
        ASSERT_NE(clicked, nullptr);
        clicked->cn_DTGroup = DTG_PICTURE;
        BoundedCopy(clicked->cn_Dimensions, "640 x 480", sizeof clicked->cn_Dimensions);
        if (icon) SetContentPath(clicked, "Home:Alpha/b.info");
        ClickFileEntry(LBL_CONTENT, {clicked, true});
        EXPECT_STREQ(Details5Buffer, icon ? "" : "640 x 480");
    }
}

// A file is made the backdrop by handing its whole path, whatever it holds,
// to the backdrop preferences program; a drawer is refused, and so is a file
// the program could not take.
TEST_F(DoubleClick, AFileBecomesTheBackdropByItsWholePathAndAFailureIsReported) {
    const std::string backdrop = tmp_ + "/backdrop-record";
    for (int exitCode : {0, 20}) {
        SCOPED_TRACE(exitCode);
        std::filesystem::remove(backdrop);
        const std::string program = tmp_ + "/wbpattern" + std::to_string(exitCode);
        std::ofstream(program) << "#!/bin/sh\nprintf '%s\\0' \"$@\" >> '" << backdrop << "'\nexit " << exitCode
                               << "\n";
        ::chmod(program.c_str(), 0755);
        dos::AddHostCommand({{"SYS:Prefs/WBPattern"}, program});
        ShowAlpha();
        EXPECT_FALSE(SetAsBackground(SelectByName({"Sub"})));
        EXPECT_FALSE(std::filesystem::exists(backdrop)) << "a drawer is no backdrop";
        EXPECT_FALSE(SetAsBackground(nullptr));
        EXPECT_EQ(SetAsBackground(SelectByName({kHostile})) != FALSE, exitCode == 0);
        Texts words;
        std::ifstream in(backdrop, std::ios::binary);
        for (std::string word; std::getline(in, word, '\0');) words.push_back(word);
        EXPECT_EQ(words, (Texts{"SAVE", "WBIMAGE", drawer_ + "/" + kHostile}));
    }
}

// The one file selected is previewed by its kind; an icon, a drawer or a
// selection of several clear the pane.
TEST_F(ClickTexts, TheOneFileSelectedIsPreviewedByItsKind) {
    std::ofstream(drawer_ + "/c.info") << "x";
    struct Case {
        Texts selected;
        ULONG group;
        const char* typeText;
        const char* call;  // the preview made
        bool withPath;     // its argument is the file's path
    } cases[] = {
        {{"b.txt"}, DTG_TEXT, "ASCII Text", "PreviewText", true},
        {{"b.txt"}, DTG_TEXT, "HTML", "SetPreviewPaneNone", false},
        {{"b.txt"}, DTG_PICTURE, "JPEG", "SetPreviewImage", true},
        {{"b.txt"}, DTG_ANIMATION, "ANIM", "SetPreviewAnim", true},
        {{"b.txt"}, DTG_SOUND, "WAV", "PreviewSound", false},
        {{"b.txt"}, DTG_SYSTEM, "Binary", "SetPreviewPaneNone", false},
        {{"c.info"}, DTG_PICTURE, "JPEG", "SetPreviewPaneNone", false},
        {{"Sub"}, DTG_SYSTEM, "Drawer", "SetPreviewPaneNone", false},
        {{"b.txt", "c.info"}, DTG_PICTURE, "JPEG", "SetPreviewPaneNone", false},
    };
    const char* previews[] = {"PreviewText", "SetPreviewImage", "SetPreviewAnim", "PreviewSound", "SetPreviewPaneNone"};
    Prefs->PreviewPane = TRUE;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected.front() + " " + c.typeText);
        ShowAlpha();
        struct ContentNode* clicked = SelectByName(c.selected);
        ASSERT_NE(clicked, nullptr);
        FillEntryNow(clicked);
        clicked->cn_DTGroup = c.group;
        BoundedCopy(clicked->cn_TypeText, c.typeText, sizeof clicked->cn_TypeText);
        doubles::Reset();
        ClickFileEntry(LBL_CONTENT, {clicked, true});
        for (const char* preview : previews)
            EXPECT_EQ(doubles::CallCount(preview) > 0, std::strcmp(preview, c.call) == 0) << preview;
        if (c.withPath) {
            EXPECT_EQ(doubles::LastArguments()[c.call], ContentPath(clicked));
        }
    }
    Prefs->PreviewPane = FALSE;
}

// More of the preview by kind: a known archive lists its contents, a movie
// and the groups without a preview leave the pane as it is, an unknown
// group clears it; a file gone from the disk clears the pane; a game's
// slave shows the game's picture.
TEST_F(ClickTexts, ThePreviewOfArchivesMoviesGoneFilesAndGames) {
    struct Case {
        const char* name;
        ULONG group;
        bool knownArchive, gone, gamesDrawer;
        const char* call;  // nullptr: none of the previews
        const char* argument;
    } cases[] = {
        {"b.txt", DTG_SYSTEM, true, false, false, "ArchiveListFilesPreview", "Home:Alpha/b.txt"},
        {"b.txt", DTG_MOVIE, false, false, false, nullptr, nullptr},
        {"b.txt", 2, false, false, false, nullptr, nullptr},
        {"b.txt", 9, false, false, false, "SetPreviewPaneNone", nullptr},
        {"b.txt", DTG_PICTURE, false, true, false, "SetPreviewPaneNone", nullptr},
        {"Game.slave", DTG_SYSTEM, false, false, true, "SetPreviewImage", "T:OVx_WHDLoad"},
        {"Game.slave", DTG_SYSTEM, false, false, false, "SetPreviewPaneNone", nullptr},
    };
    const char* const previews[] = {"ArchiveListFilesPreview", "SetPreviewImage", "SetPreviewAnim", "PreviewSound",
                                    "SetPreviewPaneNone"};
    std::ofstream(drawer_ + "/Game.slave") << "slave";
    Prefs->PreviewPane = TRUE;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " group " + std::to_string(c.group) + (c.gone ? " gone" : ""));
        std::ofstream(drawer_ + "/b.txt") << "x";
        ShowAlpha();
        struct ContentNode* clicked = SelectByName({c.name});
        ASSERT_NE(clicked, nullptr);
        FillEntryNow(clicked);
        clicked->cn_DTGroup = c.group;
        BoundedCopy(clicked->cn_TypeText, "Data", sizeof clicked->cn_TypeText);
        if (c.gone) std::filesystem::remove(drawer_ + "/b.txt");
        OnlineDoubleAnswers.knownArchive = c.knownArchive;
        AtWHDLoadGamesRootDrawer = c.gamesDrawer;
        doubles::Reset();
        ClickFileEntry(LBL_CONTENT, {clicked, true});
        for (const char* preview : previews)
            EXPECT_EQ(doubles::CallCount(preview) > 0, c.call && std::string(preview) == c.call) << preview;
        if (c.argument) {
            EXPECT_EQ(doubles::LastArguments()[c.call], c.argument);
        }
        EXPECT_EQ(doubles::LastArguments()["PreviewText"], c.knownArchive ? OV_ArchivePreview : "");
    }
    OnlineDoubleAnswers.knownArchive = FALSE;
    AtWHDLoadGamesRootDrawer = FALSE;
    Prefs->PreviewPane = FALSE;
}

// A file's details: a text shown in the pane tells its lines, and the last
// line tells a sound's album, else the file's comment.
TEST_F(ClickTexts, AFileTellsItsLinesAndItsAlbumOrComment) {
    ASSERT_TRUE(dos::SetComment("Home:Alpha/b.txt", "a note"));
    struct Case {
        BOOL pane;
        ULONG group;
        const char* typeText;
        const char* album;
        const char* details5;
        const char* details8;
    } cases[] = {
        {TRUE, DTG_TEXT, "ASCII Text", "", "0 lines", "a note"},
        {FALSE, DTG_TEXT, "ASCII Text", "", "", "a note"},
        {TRUE, DTG_TEXT, "HTML", "", "", "a note"},
        {FALSE, DTG_SOUND, "MP3 sound", "Blue", "", "Blue"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typeText) + (c.pane ? " pane" : ""));
        Prefs->PreviewPane = c.pane;
        ShowAlpha();
        struct ContentNode* clicked = SelectByName({"b.txt"});
        ASSERT_NE(clicked, nullptr);
        FillEntryNow(clicked);
        clicked->cn_DTGroup = c.group;
        BoundedCopy(clicked->cn_TypeText, c.typeText, sizeof clicked->cn_TypeText);
        if (c.album[0]) {
            ContentAudio& audio = AudioToWrite(clicked);
            BoundedCopy(audio.cn_Album, c.album, sizeof audio.cn_Album);
            BoundedCopy(audio.cn_Title, "Song", sizeof audio.cn_Title);
        }
        ClickFileEntry(LBL_CONTENT, {clicked, true});
        if (c.group != DTG_SOUND) {
            EXPECT_STREQ(Details5Buffer, c.details5);
        }
        EXPECT_STREQ(Details8Buffer, c.details8);
        EXPECT_STREQ(Details7Buffer, "1 B");
    }
    Prefs->PreviewPane = FALSE;
}

// Without the preview pane a picture is its own thumbnail; any other file
// shows its icon; a picture's status bar starts with its dimensions.
TEST_F(ClickTexts, APictureIsItsOwnThumbnailAndOtherFilesShowTheirIcon) {
    std::ofstream(drawer_ + "/b.txt.info") << "icon";
    Prefs->PreviewPane = FALSE;
    Prefs->ShowThumbnail = TRUE;
    for (bool picture : {true, false}) {
        SCOPED_TRACE(picture ? "picture" : "text");
        ShowAlpha();
        struct ContentNode* clicked = SelectByName({"b.txt"});
        ASSERT_NE(clicked, nullptr);
        FillEntryNow(clicked);
        clicked->cn_DTGroup = picture ? DTG_PICTURE : DTG_TEXT;
        BoundedCopy(clicked->cn_TypeText, picture ? "JPEG" : "ASCII Text", sizeof clicked->cn_TypeText);
        BoundedCopy(clicked->cn_Dimensions, "640 x 480", sizeof clicked->cn_Dimensions);
        ClickFileEntry(LBL_CONTENT, {clicked, true});
        EXPECT_EQ(doubles::LastArguments()["SetThumbnailImage"],
                  std::string(ContentPath(clicked)) + (picture ? "" : ".info"));
        const std::string right = StatusBarBuffer2;
        EXPECT_EQ(right.rfind(picture ? "640 x 480 | JPEG | 1 B | " : "ASCII Text | 1 B | ", 0), 0u) << right;
    }
    Prefs->ShowThumbnail = FALSE;
}

// Without the preview pane the thumbnail is a picture's own picture, a
// sound's cover (asked of the reader of its format) or else the entry's own
// icon, else the default icon of its kind, else nothing; a file gone from
// the disk shows its icon.
TEST_F(ClickTexts, WithoutThePaneAnEntryShowsItsPictureItsIconOrTheDefault) {
    const std::string envarc = tmp_ + "/root/System/Prefs/Env-Archive/Sys";
    std::filesystem::create_directories(envarc);
    for (const char* icon : {"def_text.info", "def_drawer.info"}) std::ofstream(envarc + "/" + icon) << "icon";
    Prefs->PreviewPane = FALSE;
    struct Case {
        const char* name;
        ULONG group;
        const char* typeText;
        BOOL thumbnails;
        const char* ownIcon;  // made beside the entry first; nullptr: none
        bool gone;            // the file is deleted before the click
        const char* defaultIcon;
        const char* shown;    // in the drawer; "" for none
        const char* coverReader;
    } cases[] = {
        {"b.txt", DTG_PICTURE, "JPEG", TRUE, "b.txt.info", false, "def_text.info", "b.txt", nullptr},
        {"b.txt", DTG_PICTURE, "JPEG", FALSE, "b.txt.info", false, "def_text.info", "b.txt.info", nullptr},
        {"b.txt", DTG_PICTURE, "JPEG", TRUE, "b.txt.info", true, "def_text.info", "b.txt.info", nullptr},
        {"b.txt", DTG_TEXT, "ASCII Text", TRUE, nullptr, false, "def_text.info", "ENVARC:Sys/def_text.info", nullptr},
        {"b.txt", DTG_TEXT, "ASCII Text", TRUE, nullptr, false, "def_none.info", "", nullptr},
        {"b.txt", DTG_SOUND, "MP3 sound", TRUE, "b.txt.info", false, "def_text.info", "b.txt.info", "GetTagsID3_APIC"},
        {"b.txt", DTG_SOUND, "FLAC sound", TRUE, "b.txt.info", false, "def_text.info", "b.txt.info",
         "GetTagsFLAC_Picture"},
        {"b.txt", DTG_SOUND, "WAV sound", TRUE, "b.txt.info", false, "def_text.info", "b.txt.info", nullptr},
        {"Sub", 0, "Drawer", TRUE, "Sub.info", false, "", "Sub.info", nullptr},
        {"Sub", 0, "Drawer", TRUE, nullptr, false, "", "ENVARC:Sys/def_drawer.info", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typeText) + (c.ownIcon ? " own icon" : "") + (c.gone ? " gone" : "") +
                     (c.thumbnails ? "" : " no thumbnails") + " " + c.defaultIcon);
        for (const char* icon : {"b.txt.info", "Sub.info"}) std::filesystem::remove(drawer_ + "/" + icon);
        std::ofstream(drawer_ + "/b.txt") << "x";
        if (c.ownIcon) std::ofstream(drawer_ + "/" + c.ownIcon) << "icon";
        Prefs->ShowThumbnail = c.thumbnails;
        ShowAlpha();
        struct ContentNode* clicked = SelectByName({c.name});
        ASSERT_NE(clicked, nullptr);
        FillEntryNow(clicked);
        if (c.group) {
            clicked->cn_DTGroup = c.group;
            BoundedCopy(clicked->cn_TypeText, c.typeText, sizeof clicked->cn_TypeText);
            clicked->cn_IconName = c.defaultIcon;
        }
        if (c.gone) std::filesystem::remove(drawer_ + "/b.txt");
        doubles::Reset();
        doubles::LastArguments()["SetThumbnailImage"] = "left over";
        ClickFileEntry(LBL_CONTENT, {clicked, true});
        const std::string shown = c.shown;
        EXPECT_EQ(doubles::LastArguments()["SetThumbnailImage"],
                  shown.empty() || shown.starts_with("ENVARC:") ? shown : "Home:Alpha/" + shown);
        for (const char* reader : {"GetTagsID3_APIC", "GetTagsFLAC_Picture"})
            EXPECT_EQ(doubles::CallCount(reader) > 0, c.coverReader && std::string(reader) == c.coverReader) << reader;
    }
    // In the games drawer a game's slave shows the game's picture.
    std::ofstream(drawer_ + "/Game.slave") << "slave";
    std::filesystem::create_directories(tmp_ + "/root/run/T");
    std::ofstream(tmp_ + "/root/run/T/OVx_WHDLoad") << "picture";
    for (BOOL thumbnails : {TRUE, FALSE}) {
        SCOPED_TRACE(thumbnails);
        Prefs->ShowThumbnail = thumbnails;
        ShowAlpha();
        AtWHDLoadGamesRootDrawer = TRUE;
        struct ContentNode* slave = SelectByName({"Game.slave"});
        ASSERT_NE(slave, nullptr);
        ClickFileEntry(LBL_CONTENT, {slave, true});
        EXPECT_EQ(doubles::LastArguments()["SetThumbnailImage"], "T:OVx_WHDLoad");
    }
    AtWHDLoadGamesRootDrawer = FALSE;
    Prefs->ShowThumbnail = FALSE;
}

// In the WHDLoad games drawer a game's slave file opens the game by its
// icon (the name without ".slave"); a game that cannot be opened says so.
// Elsewhere the slave file runs as any file.
TEST_F(DoubleClick, AGameSlaveOpensItsGameAndAGameThatCannotOpenSaysSo) {
    const std::string game = drawer_ + "/Game";
    std::ofstream(game + ".Slave") << "slave";
    std::ofstream(game) << "#!/bin/sh\n";
    ::chmod(game.c_str(), 0755);
    ShowAlpha();
    AtWHDLoadGamesRootDrawer = TRUE;
    Click({"Game.Slave"}, kNone);
    EXPECT_EQ(Started(1), (Texts{game}));
    EXPECT_TRUE(RequesterBodies().empty());
    std::filesystem::remove(game);
    std::filesystem::remove(record_);
    intuition::QueueScriptedNumber(0);
    Click({"Game.Slave"}, kNone);
    EXPECT_EQ(RequesterBodies().size(), 1u);
    AtWHDLoadGamesRootDrawer = FALSE;
    Click({"Game.Slave"}, kNone);
    EXPECT_EQ(Started(1), (Texts{game + ".Slave"}));
}

// On FTPMount's root a host's icon opens that host, logged in as its user
// and in its drawer when its icon names them.
TEST_F(DoubleClick, AHostIconOnFTPMountsRootOpensThatHost) {
    struct Case {
        const char* user;
        const char* drawer;
        const char* path;
    } cases[] = {{"joe", "pub", "Home:joe@ftp.example.org/pub"}, {"", "", "Home:ftp.example.org"}};
    SetCurrentPath("Home:");
    ASSERT_TRUE(ScanDrawer());
    AtFTPMount = TRUE;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        BoundedCopy(FTPMountAddress, "ftp.example.org", sizeof FTPMountAddress);
        BoundedCopy(FTPMountUsername, c.user, sizeof FTPMountUsername);
        BoundedCopy(FTPMountRemoteDrawer, c.drawer, sizeof FTPMountRemoteDrawer);
        doubles::Reset();
        Click({"Alpha"}, kNone);
        EXPECT_EQ(doubles::LastArguments()["GetFTPMountTooltypes"], "Alpha");
        EXPECT_EQ(doubles::LastArguments()["PopulateContent2"], std::string("ftp.example.org|") + c.path);
    }
    AtFTPMount = FALSE;
    FTPMountAddress[0] = FTPMountUsername[0] = FTPMountRemoteDrawer[0] = '\0';
}

// The Workbench list tells a disk as a disk, a drawer as a drawer and a
// tool by its type; a record gone from a list with rows says so.
TEST_F(ClickTexts, WorkbenchItemsAreToldByTheirKindAndAGoneEntrySaysSo) {
    HandleNavigationListBrowser("Workbench");
    ASSERT_EQ(LBLocation, LBL_WORKBENCH);
    struct Case {
        const char* name;
        ULONG type;
        const char* details4;
    } cases[] = {{"Home:", 1, "Disk"}, {"Alpha", 2, "Drawer"}, {"b.txt", 3, "Tool"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        struct ContentNode* item =
            AddEntry(c.name, c.type == 1 ? "Home:" : c.type == 2 ? "Home:Alpha" : "Home:Alpha/b.txt", c.type);
        ASSERT_NE(item, nullptr);
        BoundedCopy(item->cn_TypeText, "Tool", sizeof item->cn_TypeText);
        NumSelected = 1;
        ClickFileEntry(LBL_WORKBENCH, {item, true});
        EXPECT_STREQ(Details1Buffer, c.name);
        EXPECT_STREQ(Details4Buffer, c.details4);
        EXPECT_EQ(WorkbenchNode, item);
    }
    intuition::QueueScriptedNumber(1);
    ClickFileEntry(LBL_WORKBENCH, {nullptr, true});
    EXPECT_EQ(RequesterBodies(), (Texts{"Could not find entry in list."}));
    NumSelected = 0;
    WorkbenchNode = nullptr;
}

// An archive double-clicked is browsed, here or in a new tab (Ctrl), from
// its whole path; one that cannot be listed is reported as not opened.
TEST_F(DoubleClick, AnArchiveIsBrowsedHereOrInANewTab) {
    std::ofstream(drawer_ + "/a.lha") << "an archive";
    OnlineDoubleAnswers.knownArchive = TRUE;
    for (UWORD qualifier : {kNone, kCtrl}) {
        SCOPED_TRACE(qualifier);
        ShowAlpha();
        const LONG tabs = Vek_GenericListCount(TabsList);
        const Texts history = HistoryPaths();
        Click({"a.lha"}, qualifier);
        EXPECT_EQ(doubles::LastArguments()["ArchiveListFiles"], "Home:Alpha/a.lha");
        EXPECT_EQ(doubles::CallCount("ArchiveBrowser"), 1);
        EXPECT_EQ(Vek_GenericListCount(TabsList) - tabs, qualifier == kCtrl ? 1 : 0);
        // Browsed here, the tab's history is left as it was (the archive's
        // browser records the archive); a new tab keeps one entry.
        if (qualifier == kCtrl) {
            EXPECT_EQ(HistoryPaths().size(), 1u);
        } else {
            EXPECT_EQ(HistoryPaths(), history);
        }
        EXPECT_FALSE(std::filesystem::exists(record_)) << "an archive is not run";
    }
    OnlineDoubleAnswers.listFiles = FALSE;
    char quoted[] = "\"Home:Alpha/a.lha\"";
    doubles::Reset();
    EXPECT_FALSE(HandleDoubleClick(quoted, FALSE));
    EXPECT_EQ(doubles::CallCount("ArchiveBrowser"), 0);
    OnlineDoubleAnswers.listFiles = TRUE;
    OnlineDoubleAnswers.knownArchive = FALSE;
}

// With types determined at the click, a file still shown by the plain
// word for its kind ("Tool" on the Workbench list, "File" in a drawer) is
// identified when it is clicked alone; otherwise its type is left.
TEST_F(ClickTexts, AFileClickedAloneIsIdentifiedWhenThePreferenceSaysSo) {
    struct Case {
        LONG kind;
        const char* shownType;
        LONG determine;
        bool identified;
    } cases[] = {{LBL_WORKBENCH, "Tool", 1, true}, {LBL_CONTENT, "File", 1, true}, {LBL_WORKBENCH, "Tool", 0, false},
                 {LBL_CONTENT, "File", 0, false},  {LBL_CONTENT, "Tool", 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + c.shownType + std::to_string(c.determine));
        ShowAlpha();
        struct ContentNode* clicked = SelectByName({"b.txt"});
        ASSERT_NE(clicked, nullptr);
        FillEntryNow(clicked);
        clicked->cn_EntryType = c.kind == LBL_WORKBENCH ? 3 : clicked->cn_EntryType;
        BoundedCopy(clicked->cn_TypeText, c.shownType, sizeof clicked->cn_TypeText);
        Prefs->DetermineDatatype = c.determine;
        ClickFileEntry(c.kind, {clicked, true});
        EXPECT_EQ(std::string(clicked->cn_TypeText) != c.shownType, c.identified) << clicked->cn_TypeText;
    }
    Prefs->DetermineDatatype = 0;
}

// A sound clicked alone and identified then has its tags read by the reader
// of its own format, and by no other.
TEST_F(ClickTexts, ASoundIdentifiedAtTheClickHasItsTagsReadByItsFormat) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* reader;
    } cases[] = {
        {"a.mp3", std::string("ID3\x03\0\0\0\0\0\0", 10) + std::string(64, '\0'), "GetMP3Tags"},
        {"a.flac", std::string("fLaC\0\0\0\x22", 8) + std::string(64, '\0'), "GetFLACTags"},
        {"a.wav", std::string("RIFF\x24\0\0\0WAVEfmt ", 16) + std::string(64, '\0'), "GetWAVTags"},
        {"a.aiff", std::string("FORM\0\0\0\x40" "AIFFCOMM", 16) + std::string(64, '\0'), "GetAIFFTags"},
    };
    for (const Case& c : cases) std::ofstream(drawer_ + "/" + c.name, std::ios::binary) << c.bytes;
    Prefs->DetermineDatatype = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShowAlpha();
        struct ContentNode* clicked = SelectByName({c.name});
        ASSERT_NE(clicked, nullptr);
        FillEntryNow(clicked);
        BoundedCopy(clicked->cn_TypeText, "File", sizeof clicked->cn_TypeText);
        doubles::Reset();
        ClickFileEntry(LBL_CONTENT, {clicked, true});
        EXPECT_EQ(clicked->cn_DTGroup, DTG_SOUND) << clicked->cn_TypeText;
        for (const char* reader : {"GetMP3Tags", "GetFLACTags", "GetWAVTags", "GetAIFFTags"})
            EXPECT_EQ(doubles::Calls()[reader], std::string(reader) == c.reader ? 1 : 0) << reader;
    }
    Prefs->DetermineDatatype = 0;
}

// A picture clicked alone and identified is measured and its dimensions
// told; a file of another kind is not measured.
TEST_F(ClickTexts, APictureIdentifiedAtTheClickIsMeasuredAndOtherFilesAreNot) {
    QImage(4, 3, QImage::Format_RGB32).save(QString::fromStdString(drawer_ + "/p.png"), "PNG");
    Prefs->DetermineDatatype = 1;
    for (const char* name : {"p.png", "b.txt"}) {
        SCOPED_TRACE(name);
        const bool picture = std::string(name) == "p.png";
        ShowAlpha();
        struct ContentNode* clicked = SelectByName({name});
        ASSERT_NE(clicked, nullptr);
        FillEntryNow(clicked);
        BoundedCopy(clicked->cn_TypeText, "File", sizeof clicked->cn_TypeText);
        ClickFileEntry(LBL_CONTENT, {clicked, true});
        EXPECT_EQ(clicked->cn_DTGroup == DTG_PICTURE, picture) << clicked->cn_TypeText;
        EXPECT_EQ(std::string(clicked->cn_Dimensions).rfind("4x3x", 0) == 0, picture) << clicked->cn_Dimensions;
        EXPECT_STREQ(Details5Buffer, picture ? clicked->cn_Dimensions : "");
    }
    Prefs->DetermineDatatype = 0;
}

// A sound found by a search or among duplicates has its missing tags read
// at the click, by the reader of its own format alone; one whose title and
// length are known is not read again. Its title, length and album are told.
TEST_F(ClickTexts, ASoundOfTheResultsHasItsMissingTagsReadByItsFormat) {
    Prefs->PreviewPane = FALSE;
    Prefs->ShowThumbnail = FALSE;
    const char* const readers[] = {"GetMP3Tags", "GetFLACTags", "GetWAVTags", "GetAIFFTags"};
    struct Case {
        LONG kind;
        const char* typeText;
        bool tagged;
        const char* reader;  // nullptr: none
    } cases[] = {
        {LBL_SEARCH, "MP3 sound", false, "GetMP3Tags"},   {LBL_SEARCH, "FLAC sound", false, "GetFLACTags"},
        {LBL_SEARCH, "WAV sound", false, "GetWAVTags"},   {LBL_DUPLICATES, "AIFF sound", false, "GetAIFFTags"},
        {LBL_SEARCH, "AIFF sound", true, nullptr},        {LBL_SEARCH, "Ogg sound", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typeText) + (c.tagged ? " tagged" : ""));
        ShowAlpha();
        struct ContentNode* clicked = SelectByName({"b.txt"});
        ASSERT_NE(clicked, nullptr);
        FillEntryNow(clicked);
        clicked->cn_DTGroup = DTG_SOUND;
        BoundedCopy(clicked->cn_TypeText, c.typeText, sizeof clicked->cn_TypeText);
        ContentAudio& audio = AudioToWrite(clicked);
        BoundedCopy(audio.cn_Album, "Album", sizeof audio.cn_Album);
        if (c.tagged) {
            BoundedCopy(audio.cn_Title, "Song", sizeof audio.cn_Title);
            BoundedCopy(audio.cn_DurationText, "3:05", sizeof audio.cn_DurationText);
        }
        doubles::Reset();
        ClickFileEntry(c.kind, {clicked, true});
        for (const char* reader : readers)
            EXPECT_EQ(doubles::Calls()[reader], c.reader && std::string(reader) == c.reader ? 1 : 0) << reader;
        EXPECT_STREQ(Details1Buffer, "b.txt");
        EXPECT_STREQ(Details5Buffer, c.tagged ? "Song" : "");
        EXPECT_EQ(std::string(Details6Buffer).rfind(c.tagged ? "3:05   " : "   ", 0), 0u) << Details6Buffer;
        EXPECT_STREQ(Details8Buffer, "Album");
        if (c.tagged) {
            EXPECT_EQ(std::string(StatusBarBuffer2).rfind("3:05 | AIFF sound | ", 0), 0u) << StatusBarBuffer2;
        }
    }
    SearchNode = DuplicateFileNode = nullptr;
}

// A member opened from an archive is named to the unpacker as itself (a
// name like "#?.txt" is no pattern that unpacks every text) and run by its
// whole name, which the list shows cut when it is long; one that climbs out,
// has no drawer to go to or fails to unpack is refused.
TEST_F(DoubleClick, AnArchiveMemberIsUnpackedAsItselfAndRunByItsWholeName) {
    const std::string unpacked = tmp_ + "/xad-record";
    const std::string recorder = tmp_ + "/xad";
    std::ofstream(recorder) << "#!/bin/sh\nprintf '%s\\0' \"$@\" >> '" << unpacked << "'\n";
    ::chmod(recorder.c_str(), 0755);
    const std::string programDir = ProgramDir;
    BoundedCopy(ProgramDir, "Home:Prog", sizeof ProgramDir);
    dos::AddHostCommand({{"Home:Prog/Tools/xadunfile"}, recorder, dos::XadunfilePathWords});
    std::ofstream(drawer_ + "/a.zip") << "an archive";
    BoundedCopy(ArchiveCompletePath, "Home:Alpha/a.zip", sizeof ArchiveCompletePath);
    const std::string longName = std::string(196, 'L') + ".txt";
    for (const std::string& name : {std::string("#?.txt"), longName}) {
        char shown[128];
        BoundedCopy(shown, name.c_str(), sizeof shown);
        EXPECT_TRUE(HandleDoubleClickArchive(("\"docs/" + name + "\"").c_str(), shown));
    }
    // A member that would land outside the unpacking drawer is refused and
    // the refusal is told: nothing is unpacked or run.
    for (const char* climbing : {"\"docs/../../x.txt\"", "\"Home:x.txt\""}) {
        intuition::QueueScriptedAnswer(intuition::ScriptedAnswer{1});
        EXPECT_FALSE(HandleDoubleClickArchive(climbing, "x.txt")) << climbing;
    }
    // So is one whose unpacking drawer cannot be made (a link to a drawer
    // that is gone holds its name): the unpacker would have nowhere to put it.
    const std::string members = tmp_ + "/root/run/T/OV" + std::to_string(PortNumber) + "_Members";
    std::filesystem::remove_all(members);
    std::filesystem::create_symlink(tmp_ + "/gone", members);
    intuition::QueueScriptedAnswer(intuition::ScriptedAnswer{1});
    EXPECT_FALSE(HandleDoubleClickArchive("\"docs/c.txt\"", "c.txt"));
    // A member the unpacker fails on is told, and not run.
    std::filesystem::remove(members);
    std::ofstream(recorder) << "#!/bin/sh\nexit 5\n";
    intuition::QueueScriptedAnswer(intuition::ScriptedAnswer{1});
    EXPECT_FALSE(HandleDoubleClickArchive("\"docs/d.txt\"", "d.txt"));
    EXPECT_EQ(RequesterBodies().size(), 4u);
    Texts patterns;
    std::ifstream in(unpacked, std::ios::binary);
    for (std::string word, last; std::getline(in, word, '\0'); last = word)
        if (last == "file") patterns.push_back(word);
    EXPECT_EQ(patterns, (Texts{"docs/'#'?.txt", "docs/" + longName}));
    const Texts started = Started(2);
    ASSERT_EQ(started.size(), 2u);
    EXPECT_TRUE(started[0].ends_with("/#?.txt")) << started[0];
    EXPECT_TRUE(started[1].ends_with("/" + longName)) << started[1];
    BoundedCopy(ProgramDir, programDir.c_str(), sizeof ProgramDir);
}

// With nothing selected the thumbnail is the place's own picture: a volume's
// Disk.info, else the picture of its drive's kind, else none; a drawer's
// icon, else the default drawer icon.
TEST_F(ClickTexts, WithNothingSelectedThePlaceShowsItsOwnPicture) {
    const std::string home = tmp_ + "/root/home", envarc = tmp_ + "/root/System/Prefs/Env-Archive/Sys";
    std::filesystem::create_directories(envarc);
    for (const char* icon : {"def_drawer.info", "def_dropbox.info"}) std::ofstream(envarc + "/" + icon) << "icon";
    struct DevicesNode cloud {};
    BoundedCopy(cloud.dn_Device, "DBX0:", sizeof cloud.dn_Device);
    cloud.dn_DeviceKind = 10;
    struct Case {
        const char* place;
        const char* ownIcon;  // host file made first, nullptr: none
        struct DevicesNode* drive;
        const char* shown;
    } cases[] = {
        {"Home:", "Disk.info", &cloud, "Home:Disk.info"},
        {"Home:", nullptr, &cloud, "ENVARC:Sys/def_dropbox.info"},
        {"Home:", nullptr, nullptr, ""},
        {"Home:Alpha", "Alpha.info", nullptr, "Home:Alpha.info"},
        {"Home:Alpha", nullptr, nullptr, "ENVARC:Sys/def_drawer.info"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.place) + (c.ownIcon ? c.ownIcon : "-"));
        for (const char* icon : {"Disk.info", "Alpha.info"}) std::filesystem::remove(home + "/" + icon);
        if (c.ownIcon) std::ofstream(home + "/" + c.ownIcon) << "icon";
        SetCurrentPath(c.place);
        ASSERT_TRUE(ScanDrawer());
        DevicesNode = c.drive;
        LBLocation = LBL_CONTENT;
        SelectByName({});
        doubles::LastArguments()["SetThumbnailImage"] = "left over";
        ClickFileEntry(LBL_CONTENT, {static_cast<struct ContentNode*>(Vek_GetGenericListNode(ContentList, 0)), false});
        EXPECT_EQ(doubles::LastArguments()["SetThumbnailImage"], c.shown);
    }
    DevicesNode = nullptr;
}

// A Ctrl-click that takes its row out of a selection of two leaves one row
// selected: the details showed the entry just deselected, as if it were
// the selection, and the commands of one entry (Information) took it.
TEST_F(ClickTexts, AClickThatDeselectedItsRowDoesNotShowThatEntry) {
    for (BOOL persistent : {FALSE, TRUE}) {
        SCOPED_TRACE(persistent ? "persistent" : "plain");
        Prefs->PersistentSelect = persistent;
        ShowAlpha();
        struct ContentNode* left = SelectByName({"b.txt"});
        struct ContentNode* deselected = nullptr;
        for (LONG i = 0; auto* r = static_cast<struct ContentNode*>(Vek_GetGenericListNode(ContentList, i)); ++i)
            if (std::string(r->cn_Name) == kHostile) deselected = r;
        ASSERT_NE(deselected, nullptr);
        ClickFileEntry(LBL_CONTENT, {deselected, false});
        EXPECT_STREQ(Details1Buffer, "");
        EXPECT_STREQ(Details7Buffer, "4 items");
        EXPECT_STREQ(StatusBarBuffer1, "1/4 Selected | 1 B / 2 B");
        EXPECT_STREQ(StatusBarBuffer2, "");
        EXPECT_EQ(ContentNode, left);
    }
    Prefs->PersistentSelect = FALSE;
}

// A click on the list tells what the click left: the row it selected shows
// its entry; a row it took out of a selection of two shows the one left.
TEST_F(ClickTexts, TheListsClickEventTellsWhetherItsRowIsStillSelected) {
    struct Case {
        std::string clicked;
        const char* details1;
    } cases[] = {{"b.txt", "b.txt"}, {kHostile, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clicked);
        ShowAlpha();
        struct ContentNode* left = SelectByName({"b.txt"});
        exec::Node* row = nullptr;
        for (LONG i = 0; auto* r = static_cast<struct ContentNode*>(Vek_GetGenericListNode(ContentList, i)); ++i)
            if (r->cn_Name == c.clicked) row = FindListNodeByRecord(r, lblist2);
        ASSERT_NE(row, nullptr);
        intuition::SetAttrs(Objects[OID_CONTENT], gadgets::LISTBROWSER_SelectedNode, IPTR(row), utility::TAG_END);
        SelectByName({"b.txt"});  // the pointer's row, selected or not, as the click left it
        ForceRelEvent = gadgets::LBRE_NORMAL;
        HandleContentListBrowser("");
        EXPECT_STREQ(Details1Buffer, c.details1);
        EXPECT_STREQ(StatusBarBuffer1, "1/4 Selected | 1 B / 2 B");
        EXPECT_EQ(ContentNode, left);
    }
}

}  // namespace
