// Search and duplicate result rows.
#include <sys/inotify.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>
#include "common/drawer_events.h"
#include "listing/column_sets.h"
#include "listing/content_fill.h"
#include "listing/list_release.h"
#include "listing/result_icon_files.h"
#include "listing/row_state.h"
#include "listing/sorting.h"
#include "listing/special_rows.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/graphics/text.h"
#include "prefs/prefs_record.h"
#include "special_fixture.h"
#include "support/bounded_copy.h"
#include "tools/tools_services.h"
#include "doubles/doubles.h"
#include "window/window_services.h"

using namespace gadgets;

namespace {

struct ContentNode* AddResult(const char* path, ULONG type, UWORD shade = 0) {
    auto* r = NewContentNode("");
    EXPECT_NE(r, nullptr);
    Vek_AddGenericListNode(ContentList, r, GL_ADD_TAIL);
    r->cn_GroupShade = shade;
    DefaultContentNode(r);
    SetContentPath(r, path);
    const char* colon = std::strrchr(path, '/');
    if (!colon) colon = std::strrchr(path, ':');
    SetContentName(r, colon + 1);
    r->cn_EntryType = type;
    BoundedCopy(r->cn_TypeText, "Text", sizeof r->cn_TypeText);
    BoundedCopy(r->cn_SizeText, "5 B", sizeof r->cn_SizeText);
    BoundedCopy(r->cn_DateText, "today", sizeof r->cn_DateText);
    BoundedCopy(r->cn_VersionText, "1.0", sizeof r->cn_VersionText);
    SetContentHash(r, "ABCD");
    return r;
}

}  // namespace

TEST_F(SpecialListTest, SearchRowsDescribeEachHit) {
    LBLocation = LBL_SEARCH;
    Prefs->LinksBold = TRUE;
    auto* file = AddResult("DH1:d/a.txt", ET_FILE);
    AddResult("DH1:d/link", ET_SOFTLINK_FILE);
    AddResult("DH1:d/sub", ET_DRAWER);
    WriteHost("data/d/a.txt", "hello");
    BuildSearchList();
    ASSERT_EQ(RowCount(), 3);
    EXPECT_EQ(RowAttr(Row(0), LBNA_UserData), IPTR(file));
    EXPECT_EQ(CellLabel(Row(0), 1), "a.txt\nDH1:d\nText,  5 B,  today,  1.0\n");
    EXPECT_EQ(CellLabel(Row(1), 1), "link\nDH1:d\nText,  5 B,  today,  1.0\nDH1:d/link");
    EXPECT_EQ(CellLabel(Row(2), 1), "sub\nDH1:d\nText,  5 B,  today,  1.0\n");
    EXPECT_EQ(RowAttr(Row(0), LBNA_Priority), 1u);
    EXPECT_EQ(RowAttr(Row(2), LBNA_Priority), 0u);
    EXPECT_EQ(CellAttr(Row(0), 0, LBNCA_BGPen), 21u);
    EXPECT_EQ(CellAttr(Row(1), 1, LBNCA_BGPen), 22u);
    EXPECT_EQ(WhichCI, SearchCI);
    EXPECT_EQ(SortColumn, 1);
    EXPECT_FALSE(ShowVertSeparators);
    EXPECT_EQ(TotalNodes, 3);
    EXPECT_EQ(doubles::LastArguments()["SetCurrentPath"], "Search results");
    for (LONG slot : {OID_PARENT, OID_RELOAD, OID_SEARCH, OID_VIEWSTYLE}) EXPECT_TRUE(Disabled(slot)) << slot;
    EXPECT_EQ(doubles::CallCount("ChangeViewStyle"), 0);
}

// A fact a hit lacks leaves no empty place and no trailing comma.
TEST_F(SpecialListTest, SearchRowsLeaveOutMissingFacts) {
    LBLocation = LBL_SEARCH;
    struct Case {
        const char* size;
        const char* version;
        const char* line;
    } cases[] = {{"5 B", "", "Text,  5 B,  today"}, {"", "", "Text,  today"}, {"", "2.1", "Text,  today,  2.1"}};
    int n = 0;
    for (const Case& c : cases) {
        auto* r = AddResult(("DH1:d/a" + std::to_string(n++) + ".txt").c_str(), ET_FILE);
        BoundedCopy(r->cn_SizeText, c.size, sizeof r->cn_SizeText);
        BoundedCopy(r->cn_VersionText, c.version, sizeof r->cn_VersionText);
    }
    BuildSearchList();
    ASSERT_EQ(RowCount(), 3);
    for (LONG i = 0; i < 3; ++i)
        EXPECT_EQ(CellLabel(Row(i), 1), "a" + std::to_string(i) + ".txt\nDH1:d\n" + cases[i].line + "\n");
}

TEST_F(SpecialListTest, EmptyResultsShowOneMessageRow) {
    struct Case {
        LONG kind;
        void (*build)();
        const char* text;
    } cases[] = {{LBL_SEARCH, BuildSearchList, "\n\nNo items match your search."},
                 {LBL_DUPLICATES, BuildDuplicateFileList, "\n\nNo duplicate items found."}};
    for (const Case& c : cases) {
        LBLocation = c.kind;
        c.build();
        ASSERT_EQ(RowCount(), 1);
        EXPECT_EQ(CellLabel(Row(0), 1), c.text);
        EXPECT_EQ(CellAttr(Row(0), 1, LBNCA_HorizJustify), LCJ_CENTRE);
        EXPECT_EQ(CellAttr(Row(0), 0, LBNCA_BGPen), 22u);
        EXPECT_EQ(RowAttr(Row(0), LBNA_Flags) & LBFLG_READONLY, LBFLG_READONLY);
        EXPECT_EQ(ContentList->gl_Count, 0);
        EXPECT_EQ(TotalNodes, 0);
        ReleaseRows();
    }
}

TEST_F(SpecialListTest, DuplicateGroupsShareTheirShade) {
    LBLocation = LBL_DUPLICATES;
    AddResult("DH1:a/x", ET_FILE, 0);
    AddResult("DH1:b/x", ET_FILE, 0);
    AddResult("DH1:c/x", ET_FILE, 0);
    AddResult("DH1:a/y", ET_FILE, 1);
    DuplicateFileComparisonMode = 3;
    Prefs->DuplicateFileHashType = 0;
    BuildDuplicateFileList();
    ASSERT_EQ(RowCount(), 4);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(CellAttr(Row(i), 0, LBNCA_BGPen), 21u);
    EXPECT_EQ(CellAttr(Row(3), 1, LBNCA_BGPen), 22u);
    EXPECT_EQ(RowAttr(Row(0), LBNA_Priority), 1u);
    EXPECT_EQ(CellLabel(Row(0), 1), "x\nDH1:a\nText,  5 B,  today\n\nCRC16: ABCD\n     ");
    ReleaseRows();
    DuplicateFileComparisonMode = 0;
    BuildDuplicateFileList();
    EXPECT_EQ(CellLabel(Row(0), 1), "x\nDH1:a\nText,  5 B,  today\n\n     ");
    EXPECT_EQ(WhichCI, DuplicateCI);
    EXPECT_EQ(doubles::LastArguments()["SetCurrentPath"], "Duplicate File Finder results");
}

// The rows of a search show what the files' contents tell once it is read
// after them: only the rows of the records filled change, and a list not on
// show is filled only when it shows again (its rows could not be redone).
TEST_F(SpecialListTest, SearchRowsShowTheVersionsFilledInAfterThem) {
    Prefs->DetermineDatatype = 1;  // versions only: no type database needed
    WriteHost("data/d/tool", "$VER: tool 2.5 (1.1.2026)\n");
    WriteHost("data/d/plain.txt", "hello");
    const std::string before[] = {"tool\nDH1:d\nText,  5 B,  today\n", "plain.txt\nDH1:d\nText,  5 B,  today\n"};
    for (bool hiddenFirst : {false, true}) {
        SCOPED_TRACE(hiddenFirst ? "hidden first" : "shown");
        FreeContentList(TRUE);
        LBLocation = LBL_SEARCH;
        auto* tool = AddResult("DH1:d/tool", ET_FILE);
        auto* plain = AddResult("DH1:d/plain.txt", ET_FILE);
        for (auto* r : {tool, plain}) r->cn_VersionText[0] = '\0';
        StartResultsContentFill();
        BuildSearchList();
        ASSERT_EQ(CellLabel(Row(0), 1), before[0]);
        if (hiddenFirst) LBLocation = LBL_CONTENT;
        RunContentFill(0, 64);  // no signal here: fills at once when shown
        if (hiddenFirst) {
            EXPECT_STREQ(tool->cn_VersionText, "");
            EXPECT_TRUE(ContentFillRunning());
            LBLocation = LBL_SEARCH;
            ResumeContentFill();
        }
        EXPECT_FALSE(ContentFillRunning());
        EXPECT_STREQ(tool->cn_VersionText, "2.5");
        EXPECT_EQ(CellLabel(Row(0), 1), "tool\nDH1:d\nText,  5 B,  today,  2.5\n");
        EXPECT_EQ(CellLabel(Row(1), 1), before[1]);
        EXPECT_EQ(RowAttr(Row(0), LBNA_UserData), IPTR(tool));
    }
    StopContentFill();
}

// Whether a hit's icon file may exist is told by one read of its drawer: in
// any case, for a name longer than a record holds, and left to the path
// itself when the drawer cannot be read.
TEST_F(SpecialListTest, ResultIconFilesKnowEachDrawersIcons) {
    const std::string longName(200, 'L');
    WriteHost("data/d/A.TXT.INFO", "x");
    WriteHost("data/d/" + longName + ".info", "x");
    WriteHost("data/d/plain.txt", "x");
    WriteHost("data/top.info", "x");
    struct Case {
        std::string path;
        bool mayExist;
    } cases[] = {{"DH1:d/a.txt.info", true},      {"DH1:d/plain.txt.info", false},
                 {"DH1:d/" + longName + ".info", true}, {"DH1:top.info", true},
                 {"DH1:other.info", false},       {"DH1:gone/x.info", true}};
    ResultIconFiles files;
    for (const Case& c : cases) EXPECT_EQ(files.MayExist(c.path.c_str()), c.mayExist) << c.path;
}

// The hits of a search sorted by name lie in many drawers by turns. Each
// row's icon was looked for by its own path, and a lookup in any case reads
// the drawer: a drawer read per row, and the default icon decoded per row.
// 30,000 hits in 100 drawers took 3.3 s of the thread's time; the own icon must
// still be found. A watcher of one drawer counts its reads.
TEST_F(SpecialListTest, ResultRowsOfManyDrawersAreBuiltWithoutAReadPerRow) {
    constexpr int kDrawers = 100, kFiles = 300;
    for (int d = 0; d < kDrawers; ++d) {
        MakeHostDir("data/d" + std::to_string(d));
        for (int f = 0; f < kFiles; ++f) std::ofstream(Host("data/d" + std::to_string(d) + "/f" + std::to_string(f)));
    }
    PutIconOfWidth("DH1:d7/F3", 10);
    LBLocation = LBL_SEARCH;
    struct ContentNode* withIcon = nullptr;
    for (int f = 0; f < kFiles; ++f)
        for (int d = 0; d < kDrawers; ++d) {
            auto* r = AddResult(("DH1:d" + std::to_string(d) + "/f" + std::to_string(f)).c_str(), ET_FILE);
            r->cn_IconName = "def_project.info";
            if (d == 7 && f == 3) withIcon = r;
        }
    orv_test::DrawerEvents events(Host("data/d5"), IN_OPEN);
    ASSERT_TRUE(events.Ready());
    BuildSearchList();
    int drawerReads = 0;
    for (const orv_test::DrawerEvent& e : events.Seen())
        if ((e.mask & IN_OPEN) && (e.mask & IN_ISDIR) && e.name.empty()) ++drawerReads;
    ASSERT_EQ(RowCount(), kDrawers * kFiles);
    exec::Node* own = lblist2->lh_Head;
    while (own->ln_Succ && RowAttr(own, LBNA_UserData) != IPTR(withIcon)) own = own->ln_Succ;
    ASSERT_NE(own->ln_Succ, nullptr);
    EXPECT_EQ(CellImageWidth(own, 0), 10);
    EXPECT_NE(CellImageWidth(own->ln_Succ, 0), 10);
    EXPECT_LE(drawerReads, 2) << "reads of one drawer for its " << kFiles << " rows";
    ReleaseRows();
}
