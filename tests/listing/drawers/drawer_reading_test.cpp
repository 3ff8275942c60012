// Reading drawers into records: entry kinds, links, protection, comments,
// hidden icon files, names differing only in case, multi-directory assigns.
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "app/app_services.h"
#include "browse/browse_services.h"
#include "doubles/doubles.h"
#include "drawer_fixture.h"
#include "fileops/fileops_services.h"
#include "listing/column_sets.h"
#include "listing/devices.h"
#include "listing/drawer_reading.h"
#include "listing/drawer_turns.h"
#include "listing/list_release.h"
#include "listing/lists_setup.h"
#include "platform/dos/doslist.h"
#include "platform/dos/errors.h"
#include "platform/dos/examine.h"
#include "platform/dos/locks.h"
#include "platform/dos/objects.h"
#include "platform/dos/paths.h"
#include "platform/dos/work_names.h"
#include "platform/intuition/scripted.h"
#include "prefs/prefs_record.h"
#include "support/bounded_copy.h"
#include "window/window_services.h"

namespace fs = std::filesystem;

namespace {

// The local buffer receives the key, and the returned std::string is built before that buffer goes
// out of scope, so a caller may keep the result after the record is gone.
std::string NameKey(const struct ContentNode* r) {
    char key[kNameKeyWidth];
    return ContentNameKey(r, key);
}

// One protection word and the eight marks expected for it, in the order h s p a r w e d.
struct ProtectionCase {
    ULONG bits;
    const char* text;
};

}  // namespace

TEST(ProtectionText, BitsBecomeMarks) {
    // The upper four flags show their mark when set, but the lower four work the other way round:
    // a set bit takes the mark away. So 0 gives "----rwed", 0x0F clears the last four marks, and
    // HOLD with READ puts h in and takes r out, giving "h----wed".
    const ProtectionCase cases[] = {
        {0, "----rwed"},
        {dos::FIBF_HOLD | dos::FIBF_READ, "h----wed"},
        {dos::FIBF_HOLD | dos::FIBF_SCRIPT | dos::FIBF_PURE | dos::FIBF_ARCHIVE, "hsparwed"},
        {0x0F, "--------"},
        {dos::FIBF_WRITE | dos::FIBF_DELETE, "----r-e-"},
    };
    for (const auto& c : cases) {
        // Eight marks and the terminating zero need nine bytes.
        char text[10];
        ProtectionText(c.bits, text);
        EXPECT_STREQ(text, c.text) << c.bits;
    }
}

// Adds a mixed drawer to the base fixture. It is not built in SetUp, so that a test with exact
// counts or totals can start from a drawer holding just what that test wrote.
class DrawerReading : public DrawerTest {
  protected:
    // Makes eight entries directly in Fix: four files, one drawer and three links. The text
    // lengths matter to the tests that use it: 5, 15, 2048 and 4 bytes. Changing a text or adding
    // an entry changes the counts and totals they expect. The twin names need a host file system
    // that tells upper from lower case.
    void MakeFixture() {
        WriteFile("Fix/Readme", "upper");
        WriteFile("Fix/README", "lower-case twin");
        WriteFile("Fix/picture.iff", std::string(2048, 'p'));
        WriteFile("Fix/picture.iff.info", "icon");
        MakeDrawer("Fix/Sub");
        WriteFile("Fix/Sub/inner", "i");
        MakeSymlink("Readme", "Fix/ToFile");
        MakeSymlink("Sub", "Fix/ToDrawer");
        MakeSymlink("gone", "Fix/Dangling");
        ASSERT_TRUE(dos::SetComment("data:Fix/Readme", "a note"));
        ASSERT_TRUE(dos::SetProtection("data:Fix/picture.iff", dos::FIBF_HOLD | dos::FIBF_ARCHIVE));
    }
};

TEST_F(DrawerReading, FixtureDrawerBecomesRecords) {
    MakeFixture();
    Prefs->DetermineDatatype = 1;  // no file contents read
    ASSERT_TRUE(Scan("data:Fix"));
    EXPECT_STREQ(CurrentPath, "data:Fix/") << "a '/' is appended before the read";
    EXPECT_EQ(LBLocation, LBL_CONTENT);
    // Four files, the drawer Sub and three links make eight. Sub/inner is missing from the count
    // because a read goes one level deep.
    ASSERT_EQ(Records().size(), 8u);

    struct ContentNode* upper = Record("Readme");
    struct ContentNode* lower = Record("README");
    ASSERT_TRUE(upper && lower);
    EXPECT_NE(upper, lower);
    EXPECT_STREQ(ContentPath(upper), "data:Fix/Readme");
    EXPECT_STREQ(ContentPath(lower), "data:Fix/README");
    EXPECT_EQ(upper->cn_Size, 5u);
    EXPECT_STREQ(upper->cn_SizeText, "5 B");
    EXPECT_EQ(lower->cn_Size, 15u);
    EXPECT_STREQ(upper->cn_TypeText, "File");
    EXPECT_STREQ(upper->cn_IconName, "def_project.info");
    // The name key starts with a character for the kind of entry, here '1' for a file, while
    // ContentKey gives the bare name. Sub below gets '0', which sorts it ahead of the files.
    EXPECT_EQ(NameKey(upper), "1Readme");
    EXPECT_STREQ(ContentKey(upper), "Readme");
    ASSERT_NE(upper->cn_Comment, nullptr);
    EXPECT_STREQ(upper->cn_Comment, "a note");
    // The recorded size is not the length of the text: "a note" has six characters, seven with its
    // terminator, and the record says eight. A record without a comment has a null pointer and a
    // size of zero, so test the pointer before using the text.
    EXPECT_EQ(upper->cn_CommentSize, 8u);
    EXPECT_EQ(lower->cn_Comment, nullptr);
    EXPECT_EQ(lower->cn_CommentSize, 0u);
    EXPECT_STREQ(upper->cn_ProtectionText, "----rw-d") << "a file without execute mode";
    EXPECT_NE(upper->cn_Date, 0u);
    EXPECT_EQ(std::strlen(upper->cn_DateText), 18u) << upper->cn_DateText;

    struct ContentNode* picture = Record("picture.iff");
    ASSERT_NE(picture, nullptr);
    // HOLD and ARCHIVE add h and a. None of the lower four bits is set, so r, w, e and d all stay.
    EXPECT_STREQ(picture->cn_ProtectionText, "h--arwed");
    EXPECT_STREQ(picture->cn_SizeText, "2.00 KB");
    EXPECT_NE(Record("picture.iff.info"), nullptr) << "icon files are read; the rows hide them";

    struct ContentNode* sub = Record("Sub");
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->cn_EntryType, ULONG(ET_DRAWER));
    EXPECT_STREQ(sub->cn_TypeText, "Drawer");
    EXPECT_EQ(NameKey(sub), "0Sub");
    EXPECT_STREQ(sub->cn_SizeText, "");
    // A drawer has -1 as its version, which keeps it apart from a file whose version text is no
    // number; that one gets 0.
    EXPECT_FLOAT_EQ(sub->cn_Version, -1.0f);
    EXPECT_STREQ(ContentPath(sub), "data:Fix/Sub");

    // The four file sizes make 2072 bytes, and 2072 / 1024 is 2.02 KB. The icon file counts
    // although the rows hide it; the links and the drawer add nothing, and neither does the file
    // inside Sub.
    EXPECT_EQ(TotalBytes, 5u + 15u + 2048u + 4u);
    EXPECT_STREQ(TotalBytesBuffer, "2.02 KB");
    EXPECT_EQ(SelectedBytes, 0u);
}

// A link leaves two traces: a record in the content list, whose path is that of the link itself,
// and a node in LinksList that holds the target. The test checks that both agree on the entry
// type.
TEST_F(DrawerReading, LinksKeepTheirOwnPathAndShowTheirTarget) {
    MakeFixture();
    Prefs->DetermineDatatype = 1;
    ASSERT_TRUE(Scan("data:Fix/"));
    struct Expect {
        const char* name;
        ULONG type;
        const char* typeText;
        const char* target;
    };
    // The links are made with relative targets, so "Readme" has to come back joined to the drawer
    // of the link, as data:Fix/Readme. A target that does not exist is still given as a full path,
    // and its link is classed as a link to a drawer.
    const Expect links[] = {
        {"ToFile", ET_SOFTLINK_FILE, "Soft link", "data:Fix/Readme"},
        {"ToDrawer", ET_SOFTLINK_DRAWER, "Soft link", "data:Fix/Sub"},
        {"Dangling", ET_SOFTLINK_DRAWER, "Soft link", "data:Fix/gone"},
    };
    ASSERT_EQ(Vek_GenericListCount(LinksList), 3);
    for (const auto& e : links) {
        struct ContentNode* r = Record(e.name);
        ASSERT_NE(r, nullptr) << e.name;
        EXPECT_EQ(r->cn_EntryType, e.type) << e.name;
        EXPECT_STREQ(r->cn_TypeText, e.typeText);
        EXPECT_EQ(std::string(ContentPath(r)), std::string("data:Fix/") + e.name) << "file operations act on the link";
        EXPECT_EQ(r->cn_Size, 0u);
        EXPECT_EQ(r->cn_Comment, nullptr);
        bool found = false;
        // The walk stops at the node without a successor, which is the list's end marker and holds
        // no data. The cast relies on LinksNode starting with its list node.
        for (auto* n = LinksList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ) {
            auto* l = reinterpret_cast<struct LinksNode*>(n);
            // Nodes are matched by the path of the link, so the test does not depend on the order
            // in which the links were read.
            if (std::strcmp(l->ln_LinkPath, ContentPath(r)) != 0) continue;
            found = true;
            EXPECT_EQ(l->ln_EntryType, e.type);
            EXPECT_STREQ(l->ln_Target, e.target);
        }
        EXPECT_TRUE(found) << e.name;
    }
    // The icon follows the kind of the target, although the type text is "Soft link" for both.
    EXPECT_STREQ(Record("ToDrawer")->cn_IconName, "def_drawer.info");
    EXPECT_STREQ(Record("ToFile")->cn_IconName, "def_project.info");
}

// Showing a soft link to a drawer (double-click, Return, CHANGEPATH, a new
// tab all come here) shows the drawer it points to, through a chain of links
// too; a broken link gets the requester.
TEST_F(DrawerReading, ALinkToADrawerShowsTheDrawerItPointsTo) {
    MakeFixture();
    MakeSymlink("ToDrawer", "Fix/ToToDrawer");
    Prefs->DetermineDatatype = 1;
    // The second path adds two difficulties at once: a link to a link, and a trailing '/'. Both
    // paths have to end in the same drawer.
    for (const char* link : {"data:Fix/ToDrawer", "data:Fix/ToToDrawer/"}) {
        SCOPED_TRACE(link);
        // Going back to Fix first makes both rounds start from the same place, so a result left by
        // the first link cannot pass for the second.
        ASSERT_TRUE(Scan("data:Fix"));
        ASSERT_TRUE(Scan(link));
        EXPECT_EQ(std::string(CurrentPath), "data:Fix/Sub/");
        std::vector<std::string> names;
        for (struct ContentNode* r : Records()) names.push_back(r->cn_Name);
        EXPECT_EQ(names, (std::vector<std::string>{"inner"}));
        EXPECT_EQ(doubles::LastArguments()["SetCurrentPath"], "data:Fix/Sub") << "the path shown";
    }
    // A drawer that is no link, read again as a reload does, keeps the path
    // its window shows (its tab titled by the drawer's name, not "data:Fix/").
    doubles::Reset();
    ASSERT_TRUE(Scan("data:Fix/"));
    EXPECT_EQ(doubles::CallCount("SetCurrentPath"), 0) << doubles::LastArguments()["SetCurrentPath"];
    // The answer has to be queued before the scan, because the requester comes up inside it.
    intuition::QueueScriptedNumber(0);
    EXPECT_FALSE(Scan("data:Fix/Dangling"));
    // Stops the test here when nothing was asked, as back() on an empty list is undefined.
    ASSERT_FALSE(intuition::RecordedRequests().empty());
    EXPECT_EQ(intuition::RecordedRequests().back().body, "Drawer does not exist.");
}

TEST_F(DrawerReading, DrawersOrderSetsTheNameKeyPrefixes) {
    WriteFile("Fix/file");
    MakeDrawer("Fix/dir");
    Prefs->DetermineDatatype = 1;
    // The prefix alone decides how the two kinds sort. With 0 drawers get the lower digit and come
    // first, with 2 files do, and with 1 both get a blank, so that the names themselves decide and
    // the kinds mix.
    const struct {
        LONG order;
        const char* drawer;
        const char* file;
    } cases[] = {{0, "0dir", "1file"}, {1, " dir", " file"}, {2, "1dir", "0file"}};
    for (const auto& c : cases) {
        Prefs->DrawersOrder = c.order;
        ASSERT_TRUE(Scan("data:Fix"));
        EXPECT_EQ(NameKey(Record("dir")), c.drawer);
        EXPECT_EQ(NameKey(Record("file")), c.file);
    }
}

// Drawers come first in either direction, as after a column-title click.
TEST_F(DrawerReading, DrawersFirstInBothSortDirections) {
    for (const char* name : {"a-file", "m-file", "z-file"}) WriteFile(std::string("Fix/") + name);
    for (const char* name : {"b-drawer", "y-drawer"}) MakeDrawer(std::string("Fix/") + name);
    Prefs->DetermineDatatype = 1;
    Prefs->ContentDetailsCISortColumn = 1;
    // Turning the direction reverses the names inside each group but leaves the groups in place. A
    // plain reversal of the first list would put z-file on top and the drawers last.
    const struct {
        BOOL direction;
        std::vector<std::string> order;
    } cases[] = {{0, {"b-drawer", "y-drawer", "a-file", "m-file", "z-file"}},
                 {1, {"y-drawer", "b-drawer", "z-file", "m-file", "a-file"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.direction);
        Prefs->ContentSortDirection = c.direction;
        ASSERT_TRUE(Scan("data:Fix"));
        std::vector<std::string> names;
        for (struct ContentNode* r : Records()) names.push_back(r->cn_Name);
        EXPECT_EQ(names, c.order);
    }
}

// A version text that is no number counts as none instead of poisoning the sort.
TEST_F(DrawerReading, VersionThatIsNoNumberCountsAsNone) {
    // The length is given because the bytes begin with zeros; built from the literal alone, the
    // string would end at the first one and be empty.
    const std::string hunk("\0\0\x03\xf3", 4);
    const struct {
        const char* name;
        const char* version;
        float value;
    } cases[] = {{"nan", "nan", 0.0f}, {"inf", "inf", 0.0f}, {"good", "2.5", 2.5f}, {"nan2", "NAN(1)", 0.0f}};
    // The version text sits between two runs of 64 non-text bytes, so it has to be found inside
    // the contents and not at the start or end of the file.
    for (const auto& c : cases)
        WriteFile(std::string("Fix/") + c.name, hunk + std::string(64, '\x01') + "$VER: tool " + c.version + " (1.1.2020)" +
                                                    std::string(64, '\x01'));
    // Versions come from the file contents, so here the contents have to be read, unlike in the
    // tests that set this to 1. The flag on the next line asks for the version as well.
    Prefs->DetermineDatatype = 0;
    ColInfo_GetVersion = TRUE;
    ASSERT_TRUE(Scan("data:Fix"));
    for (const auto& c : cases) {
        struct ContentNode* r = Record(c.name);
        ASSERT_NE(r, nullptr) << c.name;
        // The text stays as the file spells it even when its value is dropped, so a row can show
        // "nan" and sort as 0. A real NaN compares false with any number, itself included, which
        // leaves a sort without a consistent order.
        EXPECT_STREQ(r->cn_VersionText, c.version) << c.name;
        EXPECT_EQ(r->cn_Version, c.value) << c.name;
    }
    // This flag is a global outside the preferences record, so it is put back for the tests that
    // follow.
    ColInfo_GetVersion = FALSE;
}

// Two long names sharing their start must never end up naming one object.
TEST_F(DrawerReading, PathTooLongForTheRecordIsNeverCut) {
    std::string deep = "Fix";
    // Each round adds 181 characters, so the drawer's path is 8 + 5 * 181 = 913 characters long.
    // With "/s" it has 915 and still fits; with one of the 121-character names it has 1035 and
    // does not. The parts stay at 180 because host file systems commonly limit a single name to
    // 255 bytes.
    for (char c : {'a', 'b', 'c', 'd', 'e'}) deep += "/" + std::string(180, c);
    // The two names differ in their last character alone, so any cut would make them equal.
    const std::string one = std::string(120, 'n') + "1", two = std::string(120, 'n') + "2";
    MakeDrawer(deep);
    WriteFile(deep + "/" + one);
    WriteFile(deep + "/" + two);
    WriteFile(deep + "/s");
    Prefs->DetermineDatatype = 1;
    ASSERT_TRUE(Scan("data:" + deep));
    EXPECT_EQ(std::string(ContentPath(Record("s"))), "data:" + deep + "/s");
    for (const std::string& name : {one, two}) {
        struct ContentNode* r = Record(name);
        ASSERT_NE(r, nullptr) << "the entry is shown";
        // The path must fail as too long. A cut path could fail as not found, or worse, succeed on
        // some other object.
        EXPECT_EQ(dos::Lock(ContentPath(r), dos::SHARED_LOCK), ZERO);
        EXPECT_EQ(dos::IoErr(), dos::ERROR_PATH_TOO_LONG);
        const char* path = ContentPath(r);
        // PathPart points to where the drawer part of the path ends, so this copies everything
        // before it. The drawer part has to be refused as well, otherwise an operation that works
        // on the parent of an entry would still go ahead.
        const std::string drawer(path, static_cast<const char*>(dos::PathPart(path)));
        EXPECT_EQ(dos::Lock(drawer.c_str(), dos::SHARED_LOCK), ZERO);
        EXPECT_EQ(dos::IoErr(), dos::ERROR_PATH_TOO_LONG);
        EXPECT_FALSE(dos::DeleteFile(ContentPath(r)));
    }
    // The refused deletion must have left both files on the disk; the return value alone would not
    // show that.
    EXPECT_TRUE(std::filesystem::exists(Host(deep + "/" + one)));
    EXPECT_TRUE(std::filesystem::exists(Host(deep + "/" + two)));
}

// A name the record cannot hold is shown cut with a mark, so that it is never
// taken for a sibling spelt as the cut name; its path stays whole.
TEST_F(DrawerReading, NameTooLongForTheRecordIsMarkedAsCut) {
    // The short name fills the 127 bytes a record shows, and the long one has 131. The cut version
    // keeps 124 bytes and adds the three-byte ellipsis, which makes 127 again and yet differs from
    // the short name.
    const std::string shortName(127, 'y'), longName = shortName + ".txt";
    // Cutting at byte 124 would leave the first half of the two-byte character, which is not valid
    // UTF-8. The cut therefore moves back to 123 bytes, and the mark brings the name to 126.
    const std::string wide = std::string(123, 'w') + "\xC3\x9C.txt";  // the cut falls inside a character
    for (const std::string& name : {shortName, longName, wide}) WriteFile("Fix/" + name, name);
    ASSERT_TRUE(Scan("data:Fix"));
    ASSERT_NE(Record(shortName), nullptr);
    EXPECT_EQ(std::string(ContentPath(Record(shortName))), "data:Fix/" + shortName);
    struct ContentNode* cut = Record(std::string(124, 'y') + "\xE2\x80\xA6");
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(std::string(ContentPath(cut)), "data:Fix/" + longName);
    EXPECT_NE(Record(std::string(123, 'w') + "\xE2\x80\xA6"), nullptr) << "cut before the two-byte character";
}

// A drawer that cannot be found must be noticed before the old list is given up: both the records
// and the rows of the earlier scan have to survive.
TEST_F(DrawerReading, MissingDrawerChangesNothing) {
    WriteFile("Fix/kept");
    Prefs->DetermineDatatype = 1;
    ASSERT_TRUE(Scan("data:Fix"));
    intuition::QueueScriptedNumber(0);
    EXPECT_FALSE(Scan("data:NoSuchDrawer"));
    const auto requests = intuition::RecordedRequests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().body, "Drawer does not exist.");
    ASSERT_EQ(Records().size(), 1u);
    EXPECT_STREQ(Records()[0]->cn_Name, "kept");
    EXPECT_EQ(Rows().size(), 1u);
}

// A drawer that is there but may not be read is not passed off as empty:
// it is shown without entries, and the reason is told.
TEST_F(DrawerReading, AnUnreadableDrawerIsToldNotShownAsEmpty) {
    MakeDrawer("Fix/Locked");
    WriteFile("Fix/Locked/secret");
    // Taking the host permissions away stops an ordinary user; a superuser can read the drawer
    // regardless, so the test needs to run without such rights.
    std::filesystem::permissions(Host("Fix/Locked"), std::filesystem::perms::none);
    intuition::QueueScriptedNumber(1);
    EXPECT_TRUE(Scan("data:Fix/Locked"));
    // The rights come back right after the scan and ahead of the assertions, since one that fails
    // leaves the test at once and would leave a locked drawer in the tree.
    std::filesystem::permissions(Host("Fix/Locked"), std::filesystem::perms::owner_all);
    const auto requests = intuition::RecordedRequests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().body, "DOS error message:\n\nfile is read protected");
    EXPECT_TRUE(Records().empty());
    EXPECT_EQ(TellDrawerUnreadable(dos::ERROR_OBJECT_NOT_FOUND), FALSE) << "absence is the caller's to tell";
    // Refusing the error must also stay silent, so the number of requests is compared with the one
    // taken before the call.
    EXPECT_EQ(intuition::RecordedRequests().size(), requests.size());
}

// The same for a directory of an assign read in turns of the main loop: told
// when the rows show, not passed over because the open went on.
TEST_F(DrawerReading, AnUnreadableDirectoryOfADrawerBuiltInTurnsIsTold) {
    MakeDrawer("big");
    // The number has to be large enough that the build does not finish in one turn; with a small
    // drawer the two rounds would not differ.
    for (int i = 0; i < 6000; ++i) WriteFile("big/f" + std::to_string(i));
    MakeDrawer("Locked");
    // Both locks are taken while the drawers can still be read. The rights go away inside the
    // loop, so what fails is the reading of the directory and not the making of the assign.
    ASSERT_TRUE(dos::AssignLock("Both", dos::Lock("data:big", dos::SHARED_LOCK)));
    ASSERT_TRUE(dos::AssignAdd("Both", dos::Lock("data:Locked", dos::SHARED_LOCK)));
    for (const bool inTurns : {false, true}) {
        SCOPED_TRACE(inTurns);
        std::filesystem::permissions(Host("Locked"), std::filesystem::perms::none);
        // Shows the empty drawer Fix first. That is why the round in turns finds 0 records right
        // after the open: the old list stays until the build is done, while the round at once
        // already has its 6000.
        ASSERT_TRUE(Scan("data:Fix"));
        // Requests add up over both rounds, so each round measures from its own starting count and
        // expects exactly one more.
        const size_t before = intuition::RecordedRequests().size();
        intuition::QueueScriptedNumber(1);
        BoundedCopy(CurrentPath, "Both:", sizeof CurrentPath);
        {
            // The object allows building in turns for as long as it lives. The optional leaves it
            // unmade in the first round, and the block ends its life before the turns run, as it
            // is needed for the opening alone.
            std::optional<DrawerOpensInTurns> opens;
            if (inTurns) opens.emplace(FALSE);
            ASSERT_TRUE(ScanDrawerThen([] {}));
        }
        EXPECT_EQ(Records().size(), inTurns ? 0u : 6000u);
        while (DrawerBuildRunning()) RunDrawerBuildTurn();
        std::filesystem::permissions(Host("Locked"), std::filesystem::perms::owner_all);
        const auto requests = intuition::RecordedRequests();
        ASSERT_EQ(requests.size(), before + 1);
        EXPECT_EQ(requests.back().body, "DOS error message:\n\nfile is read protected");
        EXPECT_EQ(Records().size(), 6000u);
    }
    // A zero lock removes the assign.
    dos::AssignLock("Both", ZERO);
}

// Over another kind of list, or with the window iconified, a large drawer is
// built in turns too, and the list shown meanwhile stays as it is. Freeing
// that list as the drawer took its place once ended the build being adopted.
TEST_F(DrawerReading, ALargeDrawerTakesThePlaceOfAnyListInTurns) {
    MakeDrawer("big");
    for (int i = 0; i < 6000; ++i) WriteFile("big/f" + std::to_string(i));
    WriteFile("Fix/a");
    // Being static lets the lambda below set it without a capture. It therefore keeps its value
    // between rounds and is cleared in each.
    static bool shown = false;
    struct Case {
        const char* over;
        LONG kind;
        BOOL iconified;
    } const cases[] = {{"the Computer list", LBL_COMPUTER, FALSE}, {"an iconified drawer", LBL_CONTENT, TRUE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.over);
        if (c.kind == LBL_COMPUTER) {
            FreeContentList(TRUE);
            LBLocation = LBL_COMPUTER;
            ASSERT_TRUE(GetDevices());
            CopyFromMasterDevicesList();
        } else {
            ASSERT_TRUE(Scan("data:Fix"));
        }
        Iconified = c.iconified;
        // The count before the open is the measure for the check below that the old list was not
        // touched; a list that was empty already would prove nothing, hence the assertion.
        const LONG shownRecords = Vek_GenericListCount(ContentList);
        ASSERT_GT(shownRecords, 0);
        shown = false;
        BoundedCopy(CurrentPath, "data:big", sizeof CurrentPath);
        {
            DrawerOpensInTurns opens(FALSE);
            ASSERT_TRUE(ScanDrawerThen([] { shown = true; }));
        }
        // With the build already finished, the checks on the old list and on the noted change
        // would mean nothing, so the test stops here.
        ASSERT_TRUE(DrawerBuildRunning()) << "built in one turn";
        EXPECT_EQ(LBLocation, c.kind);
        EXPECT_EQ(Vek_GenericListCount(ContentList), shownRecords);
        // The change is reported in the middle of the build, and the build accepts it instead of
        // having it acted on at once. It is collected by TakeChangeAfterBuild once the turns are
        // over.
        EXPECT_TRUE(DrawerBuildTakesChange());
        while (DrawerBuildRunning()) RunDrawerBuildTurn();
        Iconified = FALSE;
        EXPECT_TRUE(shown);
        EXPECT_TRUE(TakeChangeAfterBuild()) << "a change while it was built is read again";
        EXPECT_EQ(LBLocation, LBL_CONTENT);
        EXPECT_STREQ(CurrentPath, "data:big/");
        EXPECT_EQ(Records().size(), 6000u);
        EXPECT_EQ(Rows().size(), 6000u);
    }
}

// Showing a built drawer's texts saves its tab, which cancels any build of
// it: a change seen while the drawer was built is still read again after.
TEST_F(DrawerReading, AChangeWhileBuiltOutlivesTheShowingOfTheTexts) {
    MakeDrawer("big");
    for (int i = 0; i < 6000; ++i) WriteFile("big/f" + std::to_string(i));
    BoundedCopy(CurrentPath, "data:big", sizeof CurrentPath);
    {
        DrawerOpensInTurns opens(FALSE);
        // The function passed in does what saving the tab would do, cancelling the build from
        // inside the step that shows the texts. The noted change must not be lost with it.
        ASSERT_TRUE(ScanDrawerThen([] { CancelDrawerBuild(); }));
    }
    ASSERT_TRUE(DrawerBuildRunning()) << "built in one turn";
    EXPECT_TRUE(DrawerBuildTakesChange());
    while (DrawerBuildRunning()) RunDrawerBuildTurn();
    EXPECT_TRUE(TakeChangeAfterBuild()) << "the files gone meanwhile would stay on show";
    // Taking the change also clears it. If it stayed set, the drawer would be read again without
    // end.
    EXPECT_FALSE(TakeChangeAfterBuild()) << "read again once";
}

// Only what the program marked as its work is kept out of the rows: a
// name of the form alone makes an entry like any other.
TEST_F(DrawerReading, OnlyTheProgramsOwnWorkIsNoRow) {
    // Has the form of a work name but carries no mark, so it counts as the user's own drawer and
    // keeps its contents.
    MakeDrawer("Fix/.OVwork-1-1-mydata");
    WriteFile("Fix/.OVwork-1-1-mydata/thesis.tex", "my thesis");
    WriteFile("Fix/.OVwork-999999-5-notes", "notes");
    const std::string work = ".OVwork-" + std::to_string(::getpid()) + "-1-lha-a1b2c3";  // our id, another start
    MakeDrawer("Fix/" + work);
    // Marking takes the host path, whereas the scan below takes an Amiga path for the same drawer.
    ASSERT_TRUE(dos::MarkWorkDrawer(Host("Fix/" + work)));
    // This prefix belongs to the running program, unlike the name above, which shares the process
    // id but not the start. Both drawers are marked and both are kept out of the rows; the prefix
    // decides which of them stays on disk.
    const std::string running = dos::WorkNamePrefix() + "xad2lha-d4e5f6";
    MakeDrawer("Fix/" + running);
    ASSERT_TRUE(dos::MarkWorkDrawer(Host("Fix/" + running)));
    Prefs->DetermineDatatype = 1;
    ASSERT_TRUE(Scan("data:Fix"));
    ASSERT_EQ(Records().size(), 2u);
    ASSERT_NE(Record(".OVwork-1-1-mydata"), nullptr);
    EXPECT_EQ(Record(".OVwork-1-1-mydata")->cn_EntryType, ULONG(ET_DRAWER));
    EXPECT_NE(Record(".OVwork-999999-5-notes"), nullptr);
    EXPECT_TRUE(fs::exists(Host("Fix/.OVwork-1-1-mydata/thesis.tex")));
    // Reading a drawer can change the disk: the scan removes a marked work drawer left by an
    // earlier start. The mark is thus what protects an unmarked drawer of similar name from
    // deletion.
    EXPECT_FALSE(fs::exists(Host("Fix/" + work))) << "its maker is gone";
    EXPECT_TRUE(fs::exists(Host("Fix/" + running))) << "its maker runs";
}

TEST_F(DrawerReading, EmptyDrawerTotalsZero) {
    Prefs->DetermineDatatype = 1;
    ASSERT_TRUE(Scan("data:Fix"));
    EXPECT_TRUE(Records().empty());
    EXPECT_STREQ(TotalBytesBuffer, "0 B");
}

// Two directories joined under one name give one list. Nothing may be merged by name, since the
// two files called "same" are different objects.
TEST_F(DrawerReading, MultiDirectoryAssignIsOneListWithDistinctEntries) {
    MakeDrawer("one");
    MakeDrawer("two");
    WriteFile("one/same", "first");
    WriteFile("one/only1", "1");
    WriteFile("two/same", "second!");
    WriteFile("two/only2", "22");
    ASSERT_TRUE(dos::AssignLock("Multi", dos::Lock("data:one", dos::SHARED_LOCK)));
    ASSERT_TRUE(dos::AssignAdd("Multi", dos::Lock("data:two", dos::SHARED_LOCK)));
    Prefs->DetermineDatatype = 1;
    ASSERT_TRUE(Scan("Multi:"));
    // A path ending in ':' is already complete, so no '/' is appended as it is for data:Fix.
    EXPECT_STREQ(CurrentPath, "Multi:");
    ASSERT_EQ(Records().size(), 4u);
    struct ContentNode* first = Record("same", 0);
    struct ContentNode* second = Record("same", 1);
    ASSERT_TRUE(first && second);
    // The sizes are 5 and 7. Their sum is checked because the order of two equal names is not part
    // of what is tested.
    EXPECT_EQ(first->cn_Size + second->cn_Size, 12u);
    EXPECT_STRNE(ContentPath(first), ContentPath(second)) << "equal names in two directories stay two objects";
    for (struct ContentNode* r : {first, second}) {
        // Examining the object through the record's path shows that path and size belong together.
        // If both records were called Multi:same, the name would resolve to the first directory
        // holding it and the other file could not be reached.
        dos::ExamineData* d = dos::ExamineObjectTags({{dos::EX_StringNameInput, ContentPath(r)}});
        ASSERT_NE(d, nullptr) << ContentPath(r);
        EXPECT_EQ(QUAD(r->cn_Size), d->FileSize) << ContentPath(r) << " names its own file";
        dos::FreeDosObject(dos::DOS_EXAMINEDATA, d);
    }
    EXPECT_EQ(TotalBytes, 5u + 1u + 7u + 2u) << "the totals of every directory";
    dos::AssignLock("Multi", ZERO);
}

// Reading a whole drawer at once (no turns) takes every object of every
// directory of an assign and shows their total.
TEST_F(DrawerReading, AWholeDrawerReadAtOnceTotalsEveryDirectory) {
    MakeDrawer("one");
    MakeDrawer("two");
    WriteFile("one/same", std::string(1024, 'a'));
    MakeDrawer("one/inner");
    WriteFile("two/same", std::string(512, 'b'));
    MakeSymlink("same", "two/link");
    ASSERT_TRUE(dos::AssignLock("Whole", dos::Lock("data:one", dos::SHARED_LOCK)));
    ASSERT_TRUE(dos::AssignAdd("Whole", dos::Lock("data:two", dos::SHARED_LOCK)));
    BoundedCopy(CurrentPath, "Whole:", sizeof CurrentPath);
    // The test calls the reading function directly, so it clears the total itself; the directories
    // add to it one after the other.
    TotalBytes = 0;
    ASSERT_TRUE(DoAllAssigns(CurrentPath, ListContents));
    EXPECT_EQ(Records().size(), 4u);
    ASSERT_TRUE(Record("same", 1) && Record("inner") && Record("link"));
    EXPECT_STRNE(ContentPath(Record("same", 0)), ContentPath(Record("same", 1)));
    EXPECT_EQ(Record("inner")->cn_EntryType, ULONG(ET_DRAWER));
    EXPECT_EQ(Record("link")->cn_EntryType, ULONG(ET_SOFTLINK_FILE));
    // 1024 + 512 bytes; the drawer and the link add nothing. 1536 / 1024 gives the 1.50 KB shown.
    EXPECT_EQ(TotalBytes, 1536u);
    EXPECT_STREQ(TotalBytesBuffer, "1.50 KB");
    dos::AssignLock("Whole", ZERO);
}

TEST_F(DrawerReading, DoAllAssignsStopsWhenTheFunctionRefuses) {
    MakeDrawer("one");
    MakeDrawer("two");
    ASSERT_TRUE(dos::AssignLock("Pair", dos::Lock("data:one", dos::SHARED_LOCK)));
    ASSERT_TRUE(dos::AssignAdd("Pair", dos::Lock("data:two", dos::SHARED_LOCK)));
    // Static so that the lambdas can count without a capture. The assignment is separate because a
    // static is initialised just once, even if the test is repeated in the same run.
    static int visits;
    visits = 0;
    EXPECT_TRUE(DoAllAssigns("Pair:", [](BPTR) -> BOOL { return ++visits > 0; }));
    EXPECT_EQ(visits, 2);
    visits = 0;
    // The first visit makes the counter 1, and 1 > 1 is false, so the function refuses at once.
    // The walk then ends with FALSE and the second directory is not visited.
    EXPECT_FALSE(DoAllAssigns("Pair:", [](BPTR) -> BOOL { return ++visits > 1; }));
    EXPECT_EQ(visits, 1);
    // An assign that does not exist gives FALSE even though the function would accept anything;
    // success needs a directory that was visited.
    EXPECT_FALSE(DoAllAssigns("Nowhere:", [](BPTR) -> BOOL { return TRUE; }));
    // A path below the assign is visited in the directories that hold it.
    MakeDrawer("two/inner");
    visits = 0;
    // The lock is turned back into a name to show which directory was reached: the real place on
    // the volume, not a path through the assign.
    EXPECT_TRUE(DoAllAssigns("Pair:inner", [](BPTR lock) -> BOOL {
        char name[1024];
        return ++visits && dos::NameFromLock(lock, name, sizeof name) && std::string(name) == "data:two/inner";
    }));
    EXPECT_EQ(visits, 1) << "the directory without it is passed over";
    dos::AssignLock("Pair", ZERO);
}

// Both forms of the examination leave their result in the shared ExamineSingleNode, which the next
// call replaces. Copy whatever has to outlast that call.
TEST_F(DrawerReading, SingleExamination) {
    WriteFile("Fix/one", "12345");
    ASSERT_TRUE(dos::SetComment("data:Fix/one", "note"));
    ASSERT_TRUE(ExamineSingleFull("data:Fix/one", FALSE));
    ASSERT_NE(ExamineSingleNode, nullptr);
    EXPECT_EQ(Vek_GenericListCount(ExamineSingleList), 1);
    EXPECT_STREQ(ExamineSingleNode->cn_Name, "one");
    EXPECT_EQ(ExamineSingleNode->cn_EntryType, ULONG(ET_FILE));
    EXPECT_STREQ(ExamineSingleNode->cn_SizeText, "5 B");
    EXPECT_STREQ(ExamineSingleNode->cn_Comment, "note");
    EXPECT_STREQ(ExamineSingleNode->cn_ProtectionText, "----rw-d");
    EXPECT_NE(ExamineSingleNode->cn_Date, 0u);

    ASSERT_TRUE(ExamineSingle("data:Fix"));
    EXPECT_EQ(Vek_GenericListCount(ExamineSingleList), 1) << "the previous record is released";
    EXPECT_EQ(ExamineSingleNode->cn_EntryType, ULONG(ET_DRAWER));
    EXPECT_STREQ(ExamineSingleNode->cn_TypeText, "Drawer");
    EXPECT_EQ(ExamineSingleNode->cn_Date, 0u) << "the short form leaves the seconds";
    EXPECT_STRNE(ExamineSingleNode->cn_DateText, "");

    EXPECT_FALSE(ExamineSingle("data:Fix/missing"));
}

TEST_F(DrawerReading, TrailingSlashRemoval) {
    // The path is changed in place, one '/' at most. The second call finds no slash and leaves the
    // text alone, and an empty path, which has no last character to look at, stays empty.
    char path[32] = "Work:a/";
    CheckLastCharPathOther(path);
    EXPECT_STREQ(path, "Work:a");
    CheckLastCharPathOther(path);
    EXPECT_STREQ(path, "Work:a");
    char empty[4] = "";
    CheckLastCharPathOther(empty);
    EXPECT_STREQ(empty, "");
}


// The mark needs three things together: support switched on, a root that is not empty, and a path
// under that root. Each of the last three cases takes one of them away. The second case shows that
// letter case does not matter, as with Amiga paths in general.
TEST_F(DrawerReading, WHDLoadRootDrawerNeedsTheSupportAndARoot) {
    MakeDrawer("Games/Demo");
    Prefs->DetermineDatatype = 1;
    const struct {
        BOOL enabled;
        const char* root;
        const char* path;
        UWORD at;
    } cases[] = {
        {TRUE, "data:Games", "data:Games/Demo", 1},
        {TRUE, "DATA:games", "data:Games/Demo", 1},
        {FALSE, "data:Games", "data:Games/Demo", 0},
        {TRUE, "", "data:Games/Demo", 0},
        {TRUE, "data:Other", "data:Games/Demo", 0},
    };
    for (const auto& c : cases) {
        Prefs->EnableWHDLoadSupport = c.enabled;
        BoundedCopy(Prefs->WHDLoadGamesRootDrawer, c.root, sizeof Prefs->WHDLoadGamesRootDrawer);
        ASSERT_TRUE(Scan(c.path));
        EXPECT_EQ(AtWHDLoadGamesRootDrawer, c.at) << c.root;
    }
}

TEST_F(DrawerReading, FTPMountPathsReadNoFilenotes) {
    WriteFile("Fix/noted");
    ASSERT_TRUE(dos::SetComment("data:Fix/noted", "kept on disk"));
    // The assign leads to an ordinary drawer on the data volume, so the name FTPMount alone brings
    // about the different treatment. The comment is really there on disk, and the null in the
    // record shows it was not read.
    ASSERT_TRUE(dos::AssignLock("FTPMount", dos::Lock("data:Fix", dos::SHARED_LOCK)));
    ASSERT_TRUE(Scan("FTPMount:"));
    EXPECT_EQ(AtFTPMount, 1);
    ASSERT_NE(Record("noted"), nullptr);
    EXPECT_EQ(Record("noted")->cn_Comment, nullptr);
    EXPECT_STREQ(Record("noted")->cn_TypeText, "File") << "no identification on FTPMount";
    dos::AssignLock("FTPMount", ZERO);
}

// ScanDrawerOther treats the path the other way round from Scan: the trailing '/' is taken off
// instead of added. It also updates the picture, the history and the detail texts, which is what
// the recorded calls and buffers show.
TEST_F(DrawerReading, DrawerShownAsANewLocation) {
    WriteFile("Fix/a", "123");
    WriteFile("Fix/b", "4567");
    Prefs->DetermineDatatype = 1;
    BoundedCopy(CurrentPath, "data:Fix/", sizeof CurrentPath);
    ASSERT_TRUE(ScanDrawerOther());
    EXPECT_STREQ(CurrentPath, "data:Fix");
    EXPECT_EQ(doubles::LastArguments()["SetContentImage"], "data:Fix");
    EXPECT_EQ(doubles::LastArguments()["AddHistoryNode"], "Fix|data:Fix|13");
    // Two files of 3 and 4 bytes. The status bar gives the selected and total number first, then
    // the selected and total bytes.
    EXPECT_STREQ(Details7Buffer, "2 items");
    EXPECT_STREQ(Details8Buffer, "7 B");
    EXPECT_STREQ(StatusBarBuffer1, "0/2 Selected | 0 B / 7 B") << "the drawer's bytes, as in the details";
    EXPECT_EQ(Records().size(), 2u);

    // A device that is not known is refused before the old list is touched, so the two records
    // from above are still there.
    intuition::QueueScriptedNumber(0);
    BoundedCopy(CurrentPath, "NoSuchDevice:", sizeof CurrentPath);
    EXPECT_FALSE(ScanDrawerOther());
    EXPECT_EQ(intuition::RecordedRequests().back().body, "Could not find device in list.");
    EXPECT_EQ(Records().size(), 2u) << "nothing was read";
}

// Texts are kept by the second they show while a drawer is read: e is
// 256 seconds after a (the same place in that store), g half a second after.
TEST_F(DrawerReading, EqualAndDifferentDatesEachGetTheirOwnText) {
    for (const char* name : {"a", "b", "c", "d", "e", "g"}) WriteFile(std::string("Fix/") + name);
    const auto now = fs::file_time_type::clock::now();
    // Rounded down to a full second, so that half a second more, as for g, still falls in the same
    // second. Without this, g could slip into the next one and the case would not be tested.
    const auto old = std::chrono::floor<std::chrono::seconds>(now - std::chrono::hours(24 * 400));
    fs::last_write_time(Host("Fix/a"), old);
    fs::last_write_time(Host("Fix/b"), old);
    // The file d is given no time of its own and keeps the one from its creation a moment ago, so
    // c and d lie about three hours apart.
    fs::last_write_time(Host("Fix/c"), now - std::chrono::hours(3));
    fs::last_write_time(Host("Fix/e"), old + std::chrono::seconds(256));
    fs::last_write_time(Host("Fix/g"), old + std::chrono::milliseconds(500));
    Prefs->DetermineDatatype = 1;
    ASSERT_TRUE(Scan("data:Fix"));
    for (const char* name : {"a", "b", "c", "d", "e", "g"}) {
        std::string text = Record(name)->cn_DateText;
        // Examining one object by itself gives the text to compare with. The text from the drawer
        // was copied before, so this call cannot change it.
        ASSERT_TRUE(ExamineSingle((std::string("data:Fix/") + name).c_str()));
        EXPECT_EQ(text, ExamineSingleNode->cn_DateText) << name;
    }
    EXPECT_STREQ(Record("a")->cn_DateText, Record("b")->cn_DateText);
    EXPECT_STRNE(Record("a")->cn_DateText, Record("c")->cn_DateText);
    EXPECT_STRNE(Record("c")->cn_DateText, Record("d")->cn_DateText);
    // The two share a place in the store, so this fails if a stored text is used without comparing
    // the second it belongs to.
    EXPECT_STRNE(Record("a")->cn_DateText, Record("e")->cn_DateText);
}

TEST_F(DrawerReading, DeviceRootShowsItsDevicePicture) {
    auto* device = reinterpret_cast<struct DevicesNode*>(Vek_CreateGenericListNode(sizeof(struct DevicesNode), ""));
    Vek_AddGenericListNode(MasterDevicesList, device, GL_ADD_TAIL);
    // The defaults go in first, so that the name, volume and kind set below are the ones that
    // stand.
    DefaultDeviceNode(device);
    BoundedCopy(device->dn_Device, "DH1:", sizeof device->dn_Device);
    BoundedCopy(device->dn_Volume, "data:", sizeof device->dn_Volume);
    device->dn_DeviceKind = 3;
    Prefs->DetermineDatatype = 1;
    // Written in capitals while the node says "data:", so the volume has to be matched without
    // regard to case. The picture then comes from the node, by its device name and kind: DH1: and
    // 3.
    BoundedCopy(CurrentPath, "DATA:", sizeof CurrentPath);
    ASSERT_TRUE(ScanDrawerOther());
    EXPECT_EQ(doubles::LastArguments()["SetDevicesImage"], "DH1:|3");
    EXPECT_EQ(doubles::LastArguments()["AddHistoryNode"], "DATA:|DATA:|13") << "a root is its own label";
}
