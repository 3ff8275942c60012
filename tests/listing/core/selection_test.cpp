// Rows and records: lookups, selection both ways, removal of selected
// results, type-ahead, and the release of rows, objects and records.
#include <gtest/gtest.h>

#include <time.h>

#include <cctype>
#include <cstring>
#include <string>

#include "app/app_services.h"
#include "browse/browse_services.h"
#include "doubles/doubles.h"
#include "listing/current_records.h"
#include "listing/list_release.h"
#include "listing/lists_setup.h"
#include "listing/lookup.h"
#include "listing/selected_file.h"
#include "listing/selection.h"
#include "listing/global_lists.h"
#include "online/ftp_sites_node.h"
#include "browse/bookmark_records.h"
#include "browse/cursors.h"
#include "listing_fixture.h"
#include "platform/exec/exec.h"
#include "platform/gadgets/bevel.h"
#include "platform/gadgets/listbrowser.h"
#include "prefs/prefs_record.h"
#include "support/bounded_copy.h"
#include "window/window_services.h"

namespace {

// Adds rows to the records of ListingTest. A row's selected state and its record's selected flag
// are two separate things: the Select functions copy rows to records and set NumConSel, and the
// Highlight function copies back.
class ListingRows : public ListingTest {
  protected:
    void SetUp() override {
        ListingTest::SetUp();
        // Icons go along with their entries only while this is on; a test of the other case turns
        // it off itself.
        Prefs->ProcessInfoFiles = TRUE;
        // Makes the next typed letter start a new text, so that nothing typed in an earlier test
        // is carried over.
        SameJumpTo = FALSE;
    }
    // A row for the record, as the row builders make it.
    exec::Node* AddRow(GenericNode* record, bool selected = false) {
        // The user data is the link from row to record; the selection goes by it and not by the
        // row's text. Priority and key come from the same functions the lookups rely on, so that
        // FindListNode can find the row.
        exec::Node* row = gadgets::AllocListBrowserNode(
            1, gadgets::LBNA_UserData, record, gadgets::LBNA_Priority, RecordRowPriority(record, LBLocation),
            gadgets::LBNA_Selected, selected, gadgets::LBNA_Column, 0, gadgets::LBNCA_CopyText, TRUE,
            gadgets::LBNCA_Text, RecordRowKey(record, LBLocation), utility::TAG_END);
        // The row belongs to lblist2 from here on, and TearDown frees it there.
        exec::AddTail(lblist2, row);
        return row;
    }
    static bool RowSelected(exec::Node* row) {
        // The attribute is written as a pointer-sized value, so a bool can't be handed in for it.
        IPTR selected = 0;
        gadgets::GetListBrowserNodeAttrs(row, gadgets::LBNA_Selected, &selected, utility::TAG_END);
        return selected;
    }
    // Comes from exec memory because the record's release frees it. The extra byte is for the
    // terminator, so "bye" takes 4 bytes, the number that goes in cn_CommentSize.
    static STRPTR Comment(const char* text) {
        auto* c = static_cast<STRPTR>(exec::AllocVec(ULONG(std::strlen(text) + 1), exec::MEMF_CLEAR));
        std::strcpy(c, text);
        return c;
    }
    // The CPU time of copying the rows' selection to the records.
    static double CpuMsToSelect() {
        // Counts this thread's own CPU time and not the time on the clock, so a busy machine
        // doesn't make the limit fail.
        timespec before{}, after{};
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &before);
        SelectContentListItems(lblist2);
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &after);
        // The nanosecond part may be negative and still add up: from 1.9 s to 2.1 s is 1000 ms
        // less 800 ms, which gives 200 ms.
        return double(after.tv_sec - before.tv_sec) * 1e3 + double(after.tv_nsec - before.tv_nsec) / 1e6;
    }
    static intuition::Object* Bevel() { return intuition::NewObject(gadgets::BevelClass(), nullptr, utility::TAG_END); }
};

// The icon has a row of its own here, so it can be counted by its row, by following its entry, or
// by both; it must count once. "Other" has no row and must stay out of the count.
TEST_F(ListingRows, IconsFollowTheirEntries) {
    auto* picture = AddContent("Picture.png");
    auto* icon = AddContent("Picture.png.info");
    AddContent("Other");
    exec::Node* pictureRow = AddRow(picture, true);
    exec::Node* iconRow = AddRow(icon);
    SelectContentListItems(lblist2);
    EXPECT_EQ(NumConSel, 2);
    EXPECT_TRUE(picture->cn_Selected && icon->cn_Selected);

    // Both rows are now selected, and the icon is also the picture's: still 2, not 3.
    gadgets::SetListBrowserNodeAttrs(iconRow, gadgets::LBNA_Selected, TRUE, utility::TAG_END);
    SelectContentListItems(lblist2);
    EXPECT_EQ(NumConSel, 2);

    // With the picture's row off, the icon counts by its own row alone, and the picture's flag
    // from the last copy must be cleared.
    gadgets::SetListBrowserNodeAttrs(pictureRow, gadgets::LBNA_Selected, FALSE, utility::TAG_END);
    SelectContentListItems(lblist2);
    EXPECT_EQ(NumConSel, 1);
    EXPECT_FALSE(picture->cn_Selected);

    // With icons not followed, the picture's selected row brings in only itself.
    Prefs->ProcessInfoFiles = FALSE;
    gadgets::SetListBrowserNodeAttrs(iconRow, gadgets::LBNA_Selected, FALSE, utility::TAG_END);
    gadgets::SetListBrowserNodeAttrs(pictureRow, gadgets::LBNA_Selected, TRUE, utility::TAG_END);
    SelectContentListItems(lblist2);
    EXPECT_EQ(NumConSel, 1);
}

// Drawer, result and archive lists of many entries, all selected, with icon
// files among them: each entry's icon is found (as spelt or in other case,
// or none) without a walk of the whole list for it (minutes at 20,000).
class LargeListSelection : public ListingRows {
  protected:
    // Archive entries and drawer contents are named by the whole text given. For the result lists
    // the name is the part after the last slash and the path keeps it all: "d3/f10.txt" gives the
    // name "f10.txt" and the path "Work:d3/f10.txt".
    GenericNode* AddEntry(const std::string& path) {
        if (LBLocation == LBL_ARCHIVE) return AddArchive(path);
        if (LBLocation == LBL_CONTENT) return AddContent(path);
        auto* r = AddContent(path.substr(path.rfind('/') + 1));
        SetContentPath(r, ("Work:" + path).c_str());
        return r;
    }
    // A third of the entries have no icon, a third have one spelt alike and a third one in other
    // case, by i % 3. That makes 10,000 icons for 15,000 entries, and a count of 25,000.
    void SelectAllWithIcons(LONG kind) {
        LBLocation = kind;
        constexpr int kEntries = 15000;
        int icons = 0;
        for (int i = 0; i < kEntries; ++i) {
            // A drawer's entries lie in it; those of the other lists in several.
            const std::string drawer = kind == LBL_CONTENT ? "" : "d" + std::to_string(i % 7) + "/";
            const std::string path = drawer + "f" + std::to_string(i) + ".txt";
            // Just the entry gets a row. Its icon is a record only, so it can be counted solely by
            // being looked up.
            AddRow(AddEntry(path), true);
            if (i % 3 == 0) continue;
            // Changes the case at both ends of the path: entry 2 of a result list, "d2/f2.txt",
            // gets the icon "D2/f2.txt.INFO".
            const std::string otherCase = char(std::toupper(path[0])) + path.substr(1) + ".INFO";
            AddEntry(i % 3 == 1 ? path + ".info" : otherCase);
            ++icons;
        }
        const double ms = CpuMsToSelect();
        EXPECT_EQ(NumConSel, kEntries + icons);
        // About 40 to 150 ms, busy or not: a walk per entry takes minutes.
        EXPECT_LT(ms, 2000.0) << "ms of CPU to copy the selection";
    }
};

TEST_F(LargeListSelection, DrawerEntries) { SelectAllWithIcons(LBL_CONTENT); }
TEST_F(LargeListSelection, SearchResults) { SelectAllWithIcons(LBL_SEARCH); }
TEST_F(LargeListSelection, DuplicateFiles) { SelectAllWithIcons(LBL_DUPLICATES); }
TEST_F(LargeListSelection, ArchiveEntries) { SelectAllWithIcons(LBL_ARCHIVE); }

// A search hit's icon is a file of its exact path, as spelt before any other
// case; a drawer of that name is no icon.
TEST_F(ListingRows, AResultTakesTheIconFileOfItsOwnPath) {
    LBLocation = LBL_SEARCH;
    auto* hit = AddContent("Tool");
    // Stands before the exact icon in the list, so a lookup that took the first match in any case
    // would pick this one.
    auto* other = AddContent("TOOL.INFO");
    auto* icon = AddContent("Tool.info");
    // Has the same name and path as the real icon, so its type is all that tells them apart.
    auto* drawer = AddContent("Tool.info", ET_DRAWER);
    SetContentPath(drawer, "Work:Tool.info");
    AddRow(hit, true);
    SelectContentListItems(lblist2);
    // The hit and its one icon.
    EXPECT_EQ(NumConSel, 2);
    EXPECT_TRUE(icon->cn_Selected);
    EXPECT_FALSE(other->cn_Selected || drawer->cn_Selected);
}

// A click makes its entry current and walks the selection; the walk's
// icon lookups must not take that away (a double-click opens it).
TEST_F(ListingRows, WalkingTheSelectionKeepsTheCurrentRecord) {
    auto* drawer = AddContent("Docs");
    auto* picture = AddContent("Picture.png");
    AddContent("Picture.png.info");
    AddRow(drawer, true);
    AddRow(picture, true);
    // Name lookups set the current record to what they find. Without care the search for the
    // picture's icon would leave ContentNode on the icon, or on nothing for "Docs", which has
    // none.
    ContentNode = drawer;
    SelectContentListItems(lblist2);
    EXPECT_EQ(ContentNode, drawer);
}

// In each pair the second record is the selected one. A copy that went from row to record by name
// would find the first of the pair and mark that.
TEST_F(ListingRows, RowsStandForTheirOwnRecordWhateverTheName) {
    // Names that differ only in case, and one name from two directories of
    // a multi-directory assign: each row marks its own record.
    auto* lower = AddContent("a");
    auto* upper = AddContent("A");
    auto* first = AddContent("dup");
    auto* second = AddContent("dup");
    SetContentPath(second, "Other:dup");
    AddRow(lower);
    AddRow(upper, true);
    AddRow(first);
    AddRow(second, true);
    SelectContentListItems(lblist2);
    EXPECT_EQ(NumConSel, 2);
    EXPECT_FALSE(lower->cn_Selected);
    EXPECT_TRUE(upper->cn_Selected);
    EXPECT_FALSE(first->cn_Selected);
    EXPECT_TRUE(second->cn_Selected);
}

// Only the All copy takes an entry's icon along; Files and Drawers count
// exactly the rows of their kind.
TEST_F(ListingRows, FileAndDrawerCopiesLeaveIconsOut) {
    Prefs->ProcessInfoFiles = TRUE;
    auto* picture = AddContent("Picture.png");
    auto* pictureIcon = AddContent("Picture.png.info");
    auto* drawer = AddContent("Drawer", ET_DRAWER);
    auto* drawerIcon = AddContent("Drawer.info");
    AddRow(picture, true);
    AddRow(drawer, true);
    // The picture's icon is in the list and icons are to be followed, yet the files copy counts 1:
    // the row's own record.
    SelectContentListItemsFiles(lblist2);
    EXPECT_EQ(NumConSel, 1);
    EXPECT_TRUE(picture->cn_Selected);
    EXPECT_FALSE(pictureIcon->cn_Selected);
    // Each copy starts afresh: the picture marked by the files copy is not added to the count of
    // drawers.
    SelectContentListItemsDrawers(lblist2);
    EXPECT_EQ(NumConSel, 1);
    EXPECT_TRUE(drawer->cn_Selected);
    EXPECT_FALSE(drawerIcon->cn_Selected);
    // The same two rows now bring their icons, which makes 4.
    SelectContentListItems(lblist2);
    EXPECT_EQ(NumConSel, 4);
}

// In drawer contents a link to a file counts as a file, so the two copies split the rows between
// them.
TEST_F(ListingRows, FileAndDrawerCopiesGoByKind) {
    auto* link = AddContent("link", ET_SOFTLINK_FILE);
    auto* drawer = AddContent("drawer", ET_DRAWER);
    AddRow(link, true);
    AddRow(drawer, true);
    SelectContentListItemsFiles(lblist2);
    EXPECT_EQ(NumConSel, 1);
    EXPECT_TRUE(link->cn_Selected);
    SelectContentListItemsDrawers(lblist2);
    EXPECT_EQ(NumConSel, 1);
    EXPECT_TRUE(drawer->cn_Selected);

    // The link's row is still selected, but its type is not 1, so in a search list it is passed
    // over.
    LBLocation = LBL_SEARCH;  // search results take files of exactly type 1
    SelectContentListItemsFiles(lblist2);
    EXPECT_EQ(NumConSel, 0);
}

// Duplicate files are all files; assigns and devices are neither
// files nor drawers: a file or drawer copy of them takes none.
TEST_F(ListingRows, FileAndDrawerCopiesOfOtherKindsTakeOnlyFiles) {
    // The expected counts for a single selected row of each kind. The plain copy, which doesn't
    // ask for a type, takes it in all three.
    const struct {
        LONG kind;
        LONG files, drawers;
    } cases[] = {{LBL_DUPLICATES, 1, 0}, {LBL_ASSIGNS, 0, 0}, {LBL_COMPUTER, 0, 0}};
    for (const auto& c : cases) {
        LBLocation = c.kind;
        // The casts give the branches one common type, which the conditional needs as the helpers
        // return different structs.
        GenericNode* record = c.kind == LBL_ASSIGNS ? static_cast<GenericNode*>(AddAssign("Work"))
                              : c.kind == LBL_COMPUTER ? static_cast<GenericNode*>(AddDevice("DH0:", "System"))
                                                       : static_cast<GenericNode*>(AddContent("a"));
        exec::Node* row = AddRow(record, true);
        SelectContentListItemsFiles(lblist2);
        EXPECT_EQ(NumConSel, c.files) << c.kind;
        SelectContentListItemsDrawers(lblist2);
        EXPECT_EQ(NumConSel, c.drawers) << c.kind;
        SelectContentListItems(lblist2);
        EXPECT_EQ(NumConSel, 1) << c.kind;
        // Taken out of the list before it is freed, so lblist2 has just one row in each round. The
        // records pile up in ContentList, which does no harm as the count starts from the rows.
        exec::Remove(row);
        gadgets::FreeListBrowserNode(row);
    }
}

// An archive's entries go by the type the archive gives (0 a drawer, 1 a file).
TEST_F(ListingRows, ArchiveFileAndDrawerCopiesGoByTheEntrysType) {
    LBLocation = LBL_ARCHIVE;
    auto* file = AddArchive("notes.txt", 1);
    auto* drawer = AddArchive("docs", 0);
    AddRow(file, true);
    AddRow(drawer, true);
    SelectContentListItemsFiles(lblist2);
    EXPECT_EQ(NumConSel, 1);
    EXPECT_TRUE(file->ar_Selected && !drawer->ar_Selected);
    SelectContentListItemsDrawers(lblist2);
    EXPECT_EQ(NumConSel, 1);
    EXPECT_TRUE(drawer->ar_Selected && !file->ar_Selected);
}

// Copies the other way, from records to rows. The rows are made unselected, as after a rebuild,
// and the link's row must take its state from the record's flag.
TEST_F(ListingRows, HighlightReselectsRowsAfterARebuild) {
    auto* link = AddContent("link", ET_SOFTLINK_DRAWER);
    auto* file = AddContent("file");
    link->cn_Selected = 1;
    exec::Node* linkRow = AddRow(link);
    exec::Node* fileRow = AddRow(file);
    HighlightContentListItems(lblist2);
    EXPECT_TRUE(RowSelected(linkRow));
    EXPECT_FALSE(RowSelected(fileRow));
    // The number asked for is the row's priority, 0 for drawers and 1 for files. A link to a
    // drawer ranks as a drawer, so the same name with 1 finds nothing.
    EXPECT_EQ(FindListNode("link", 0, lblist2), linkRow);
    EXPECT_EQ(FindListNode("link", 1, lblist2), nullptr);
}

// Sets the flag straight on the record, as the removal goes by records and no rows are needed. The
// removed one owns a comment and an image that must go with it; the other's comment must survive.
TEST_F(ListingRows, RemovingSelectedResultsReleasesTheirComments) {
    LBLocation = LBL_SEARCH;
    auto* gone = AddContent("gone");
    auto* kept = AddContent("kept");
    gone->cn_Comment = Comment("bye");
    gone->cn_CommentSize = 4;
    gone->cn_Image = Bevel();
    kept->cn_Comment = Comment("note");
    kept->cn_CommentSize = 5;
    gone->cn_Selected = 1;
    DeleteSelectedSearchItems();
    EXPECT_EQ(ContentNames(), "kept");
    EXPECT_STREQ(kept->cn_Comment, "note");
}

// With two case variants present, each spelling finds its own record and row.
TEST_F(ListingRows, ExactSpellingWinsOverOtherCase) {
    auto* lower = AddContent("case");
    auto* upper = AddContent("CASE");
    SetContentPath(lower, "Work:case");
    SetContentPath(upper, "Work:CASE");
    exec::Node* lowerRow = AddRow(lower);
    exec::Node* upperRow = AddRow(upper);
    // 99 asks for an entry of any type.
    EXPECT_EQ(FindContentNode("CASE", 99), upper);
    EXPECT_EQ(FindContentNode("case", 99), lower);
    EXPECT_EQ(FindContentNode("Case", 99), lower) << "no exact match: the first in any case";
    EXPECT_EQ(FindWorkbenchNode("CASE"), upper);
    EXPECT_EQ(FindDuplicateFileNode("Work:CASE"), upper);
    EXPECT_EQ(FindSearchNode("Work:CASE", ET_FILE), upper);
    // Both rows are files and share one priority, so the spelling alone decides.
    EXPECT_EQ(FindListNode("CASE", upperRow->ln_Pri, lblist2), upperRow);
    EXPECT_EQ(FindListNode("case", lowerRow->ln_Pri, lblist2), lowerRow);
}

// The number asked for is a class, not an exact type: 0 and 4 both find the drawer, 1 and 5 both
// find the file, 99 finds either, and 7 matches no class.
TEST_F(ListingRows, LookupsByClassAndName) {
    AddContent("x", ET_HARDLINK_DRAWER);
    auto* file = AddContent("X", ET_SOFTLINK_FILE);
    struct Case {
        LONG entryClass;
        bool found;
    } cases[] = {{99, true}, {0, true}, {4, true}, {1, true}, {5, true}, {7, false}};
    for (const Case& c : cases) EXPECT_EQ(FindContentNode("X", c.entryClass) != nullptr, c.found) << c.entryClass;
    // The drawer is spelt "x" exactly but is of the wrong class, so the file "X" is found although
    // its case differs.
    EXPECT_EQ(FindContentNode("x", 3), file);
    EXPECT_EQ(ContentNode, file);  // the current record follows the lookup

    // The content records must go before devices are added, as the device lookup reads whatever
    // the list holds as DevicesNode.
    Vek_ClearGenericList(ContentList);
    LBLocation = LBL_COMPUTER;
    auto* dh0 = AddDevice("DH0:", "Work:");
    // Its volume has the name of the first record's device, so "DH0:" fits both records and the
    // one with that device has to win.
    auto* work = AddDevice("DH1:", "DH0:");
    EXPECT_EQ(FindDevicesNode("dh0:"), dh0);
    EXPECT_EQ(FindDevicesNode("DH0:"), dh0);
    (void)work;
    // No device is called this, so the record is found by its volume.
    EXPECT_EQ(FindDevicesNode("work:"), dh0);
    EXPECT_EQ(FindDevicesNode("Nope:"), nullptr);
}

// Every kind's record is found by its own name or path in any case, and a
// record of another entry type or name is not.
TEST_F(ListingRows, EachListFindsItsRecordsByNameInAnyCase) {
    // Adds the wanted record with type 1 and another with type 0, each named by the caller's fill.
    // A lookup for the right name with type 0 must then find nothing, because the only record of
    // that type has another name.
    const auto make = [](GenericList* list, ULONG size, auto fill) {
        auto* wanted = AddRecord(list, size);
        auto* other = AddRecord(list, size);
        fill(other, "Other", 0);
        fill(wanted, "Wanted", 1);
        return wanted;
    };
    LBLocation = LBL_ARCHIVE;
    auto* archived = make(ContentList, sizeof(struct ArchiveNode), [](GenericNode* n, const char* name, ULONG type) {
        BoundedCopy(static_cast<struct ArchiveNode*>(n)->ar_Path, name, 1024);
        static_cast<struct ArchiveNode*>(n)->ar_EntryType = type;
    });
    EXPECT_EQ(FindArchiveNode("WANTED", 1), archived);
    // A successful lookup also moves the kind's current record.
    EXPECT_EQ(ArchiveNode, archived);
    EXPECT_EQ(FindArchiveNode("wanted", 0), nullptr);
    EXPECT_EQ(FindArchiveNode("Missing", 1), nullptr);
    Vek_ClearGenericList(ContentList);

    // The sample is a null pointer that is never read; it only carries the record type. The
    // current record comes in by reference, so that it is read after the lookup has changed it.
    const auto repository = [&](auto* sample, auto find, auto*& current) {
        using R = std::remove_pointer_t<decltype(sample)>;
        auto* wanted = make(ContentList, sizeof(R), [](GenericNode* n, const char* name, ULONG type) {
            BoundedCopy(static_cast<R*>(n)->rn_Path, name, 1024);
            static_cast<R*>(n)->rn_EntryType = type;
        });
        EXPECT_EQ(find("wANTED", 1), wanted);
        EXPECT_EQ(current, wanted);
        EXPECT_EQ(find("Wanted", 0), nullptr);
        EXPECT_EQ(find("Missing", 1), nullptr);
        Vek_ClearGenericList(ContentList);
    };
    repository(static_cast<struct AminetNode*>(nullptr), FindAminetNode, AminetNode);
    repository(static_cast<struct OS4DepotNode*>(nullptr), FindOS4DepotNode, OS4DepotNode);

    // The list is held by the address of its global, because some of these lists don't exist until
    // the loop makes them. The lambdas capture nothing, which is what lets them turn into plain
    // function pointers.
    struct NamedCase {
        const char* what;
        GenericList** list;
        ULONG size;
        void (*fill)(GenericNode*, const char*);
        GenericNode* (*find)(CONST_STRPTR);
    } named[] = {
        {"assign", &ContentList, sizeof(struct AssignsNode),
         [](GenericNode* n, const char* t) { BoundedCopy(static_cast<struct AssignsNode*>(n)->an_Name, t, 128); },
         [](CONST_STRPTR t) -> GenericNode* { return FindAssignsNode(t); }},
        {"site", &ContentList, sizeof(struct FTPSitesNode),
         [](GenericNode* n, const char* t) { BoundedCopy(static_cast<struct FTPSitesNode*>(n)->fs_Name, t, 128); },
         [](CONST_STRPTR t) -> GenericNode* { return FindFTPSitesNode(t); }},
        {"favorite", &ContentList, sizeof(struct FavoritesNode),
         [](GenericNode* n, const char* t) { BoundedCopy(static_cast<struct FavoritesNode*>(n)->fn_Path, t, 1024); },
         [](CONST_STRPTR t) -> GenericNode* { return FindFavoritesNode(t); }},
        {"bookmark", &ContentList, sizeof(struct BookmarksNode),
         [](GenericNode* n, const char* t) { BoundedCopy(static_cast<struct BookmarksNode*>(n)->bn_Name, t, 128); },
         [](CONST_STRPTR t) -> GenericNode* { return FindBookmarksNode(t); }},
        {"kept favorite", &MasterFavoritesList, sizeof(struct FavoritesNode),
         [](GenericNode* n, const char* t) { BoundedCopy(static_cast<struct FavoritesNode*>(n)->fn_Path, t, 1024); },
         [](CONST_STRPTR t) -> GenericNode* { return FindMasterFavoritesNode(t); }},
        {"navigation site", &FTPSitesList, sizeof(struct FTPSitesNode),
         [](GenericNode* n, const char* t) { BoundedCopy(static_cast<struct FTPSitesNode*>(n)->fs_Name, t, 128); },
         [](CONST_STRPTR t) -> GenericNode* { return FindNavFTPSitesNode(t); }},
    };
    for (const NamedCase& c : named) {
        // ContentList belongs to the fixture and is merely emptied. A list found null is made
        // here, and is deleted and its global nulled again after the case, so later tests find
        // things as they were.
        const bool own = *c.list == nullptr;
        if (own) *c.list = Vek_CreateGenericList();
        // These kinds are looked up without an entry type, so the type that make passes is
        // dropped.
        auto* wanted = make(*c.list, c.size, [&](GenericNode* n, const char* name, ULONG) { c.fill(n, name); });
        EXPECT_EQ(c.find("WANTED"), wanted) << c.what;
        EXPECT_EQ(c.find("Missing"), nullptr) << c.what;
        Vek_ClearGenericList(*c.list);
        if (own) {
            Vek_DeleteGenericList(*c.list);
            *c.list = nullptr;
        }
    }

    ToolbarList = Vek_CreateGenericList();
    for (UWORD id : {4, 9}) static_cast<struct ToolbarNode*>(AddRecord(ToolbarList, sizeof(struct ToolbarNode)))->tn_ID = id;
    EXPECT_EQ(FindToolbarNodeByID(9)->tn_ID, 9);
    EXPECT_EQ(FindToolbarNodeByID(5), nullptr);
    Vek_DeleteGenericList(ToolbarList);
    // Nulled by hand, as deleting the list doesn't change the global that pointed to it.
    ToolbarList = nullptr;

    // A link is found by type and target together: type 2 goes with "Work:a" and 3 with "Work:b",
    // so asking for 2 with "Work:b" must fail.
    for (auto [type, target] : {std::pair{2u, "Work:a"}, {3u, "Work:b"}}) {
        auto* link = static_cast<struct LinksNode*>(AddRecord(LinksList, sizeof(struct LinksNode)));
        link->ln_EntryType = type;
        BoundedCopy(link->ln_Target, target, sizeof link->ln_Target);
    }
    // Ends the test if nothing is found, since the next line reads through the result.
    ASSERT_NE(FindLinksNode(3, "work:B"), nullptr);
    EXPECT_STREQ(FindLinksNode(3, "work:B")->ln_Target, "Work:b");
    EXPECT_EQ(FindLinksNode(2, "Work:b"), nullptr);
}

// Each kind's row key and selected flag are its own record's fields, and
// entries of the indexes go after their drawers.
TEST_F(ListingRows, EveryKindKeepsItsOwnKeyAndSelection) {
    auto* bookmark = static_cast<struct BookmarksNode*>(AddRecord(LinksList, sizeof(struct BookmarksNode)));
    auto* favorite = static_cast<struct FavoritesNode*>(AddRecord(LinksList, sizeof(struct FavoritesNode)));
    auto* assign = static_cast<struct AssignsNode*>(AddRecord(LinksList, sizeof(struct AssignsNode)));
    auto* site = static_cast<struct FTPSitesNode*>(AddRecord(LinksList, sizeof(struct FTPSitesNode)));
    auto* depot = static_cast<struct OS4DepotNode*>(AddRecord(LinksList, sizeof(struct OS4DepotNode)));
    auto* aminet = static_cast<struct AminetNode*>(AddRecord(LinksList, sizeof(struct AminetNode)));
    std::strcpy(bookmark->bn_Key, "[Bkm]b");
    std::strcpy(favorite->fn_Key, "[Fav]f");
    std::strcpy(assign->an_Key, "[Asn]a");
    std::strcpy(site->fs_Key, "[FTP]s");
    std::strcpy(depot->rn_Key, "[OS4]d");
    std::strcpy(aminet->rn_Key, "[Ami]m");
    struct Case {
        LONG kind;
        GenericNode* record;
        const char* key;
        // The address of the flag and not its value: callers write the selection through it, so it
        // has to be the field inside this very record.
        UWORD* selected;
    } cases[] = {
        {LBL_BOOKMARKS, bookmark, "[Bkm]b", &bookmark->bn_Selected},
        {LBL_FAVORITES, favorite, "[Fav]f", &favorite->fn_Selected},
        {LBL_ASSIGNS, assign, "[Asn]a", &assign->an_Selected},
        {LBL_FTPSITES, site, "[FTP]s", &site->fs_Selected},
        {LBL_OS4DEPOT, depot, "[OS4]d", &depot->rn_Selected},
        {LBL_AMINET, aminet, "[Ami]m", &aminet->rn_Selected},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(RecordRowKey(c.record, c.kind), c.key) << c.kind;
        EXPECT_EQ(RecordSelectedFlag(c.record, c.kind), c.selected) << c.kind;
    }
    // The priority follows the entry type, 0 for a drawer and 1 for a file.
    for (ULONG type : {0u, 1u}) {
        depot->rn_EntryType = aminet->rn_EntryType = type == 0 ? ET_DRAWER : ET_FILE;
        EXPECT_EQ(RecordRowPriority(depot, LBL_OS4DEPOT), LONG(type));
        EXPECT_EQ(RecordRowPriority(aminet, LBL_AMINET), LONG(type));
    }
}

// Only rows that stand for an entry count, and the selection is found
// through each kind's own flag.
TEST_F(ListingRows, SelectedRowsAndRecordsAreFound) {
    auto* a = AddContent("a");
    auto* b = AddContent("b", ET_DRAWER);
    auto* c = AddContent("c");
    EXPECT_FALSE(ListHasItems(lblist2));
    EXPECT_EQ(EntryRowCount(lblist2), 0);
    AddRow(a);
    exec::Node* bRow = AddRow(b, true);
    AddRow(c, true);
    // Has no user data and so stands for no record, which is why the row count stays 3.
    exec::AddTail(lblist2, gadgets::AllocListBrowserNode(1, utility::TAG_END));  // a placeholder
    EXPECT_TRUE(ListHasItems(lblist2));
    EXPECT_EQ(EntryRowCount(lblist2), 3);
    // Two rows are selected, but the records don't know it until the selection has been copied.
    EXPECT_EQ(FindFirstSelectedContentNode(), nullptr);
    SelectContentListItems(lblist2);
    EXPECT_EQ(FindFirstSelectedContentNode(), b);
    // Passes over "b", the first selected record, because it is a drawer.
    EXPECT_EQ(FindFirstSelectedFileContentNode(), c);
    // Each call takes the first selected row and unselects it, so repeated calls walk the
    // selection: first b's row, then c's, then null. The check that expects another row than b's
    // is also the call that uses up c's.
    EXPECT_EQ(FindFirstSelectedListNodeAndUnselect(lblist2), bRow);
    EXPECT_FALSE(RowSelected(bRow));
    EXPECT_NE(FindFirstSelectedListNodeAndUnselect(lblist2), bRow);
    EXPECT_EQ(FindFirstSelectedListNodeAndUnselect(lblist2), nullptr);
}

// The single-file tools take the selected file, the current entry first,
// and never a drawer or (on the Workbench list) anything but a tool or project.
TEST_F(ListingRows, TheOneFileAToolTakesIsTheSelectedFile) {
    auto* dir = AddContent("dir", ET_DRAWER);
    auto* one = AddContent("one");
    auto* two = AddContent("two");
    AddRow(dir, true);
    exec::Node* oneRow = AddRow(one);
    exec::Node* twoRow = AddRow(two, true);
    ContentNode = one;
    // The selected drawer comes first in the list but is passed over for the file behind it.
    EXPECT_EQ(SelectedFileOfShownList(), two) << "the current entry is not selected";
    gadgets::SetListBrowserNodeAttrs(oneRow, gadgets::LBNA_Selected, TRUE, utility::TAG_END);
    EXPECT_EQ(SelectedFileOfShownList(), one);
    for (exec::Node* row : {oneRow, twoRow})
        gadgets::SetListBrowserNodeAttrs(row, gadgets::LBNA_Selected, FALSE, utility::TAG_END);
    // The selected drawer keeps the tool from falling back on the current entry, although that is
    // a file.
    EXPECT_EQ(SelectedFileOfShownList(), nullptr) << "only a drawer is selected";
    // The head row is the drawer's, as it was added first.
    gadgets::SetListBrowserNodeAttrs(lblist2->lh_Head, gadgets::LBNA_Selected, FALSE, utility::TAG_END);
    EXPECT_EQ(SelectedFileOfShownList(), one) << "nothing selected: the current entry";
    ContentNode = dir;
    EXPECT_EQ(SelectedFileOfShownList(), nullptr);

    // These lists each have a current record of their own. ContentNode is nulled in the loop, so a
    // result can only have come from the kind's own pointer, which is cleared again after its
    // turn.
    struct Cursor {
        LONG kind;
        struct ContentNode** current;
    } cursors[] = {{LBL_SEARCH, &SearchNode}, {LBL_DUPLICATES, &DuplicateFileNode}, {LBL_WORKBENCH, &WorkbenchNode}};
    for (const Cursor& c : cursors) {
        LBLocation = c.kind;
        ContentNode = nullptr;
        *c.current = two;
        // No row is selected any more, so the current entry is what is offered.
        two->cn_EntryType = c.kind == LBL_WORKBENCH ? 3u : ULONG(ET_FILE);  // a tool
        EXPECT_EQ(CurrentEntryOfShownList(), two) << c.kind;
        EXPECT_EQ(SelectedFileOfShownList(), two) << c.kind;
        if (c.kind == LBL_WORKBENCH) {
            two->cn_EntryType = 2;  // a drawer icon
            EXPECT_EQ(SelectedFileOfShownList(), nullptr);
            two->cn_EntryType = 4;  // a project
            EXPECT_EQ(SelectedFileOfShownList(), two);
            // Back to a plain file, so that the record doesn't carry a Workbench type into what
            // follows.
            two->cn_EntryType = ET_FILE;
        }
        *c.current = nullptr;
    }
    LBLocation = LBL_ASSIGNS;
    EXPECT_EQ(SelectedFileOfShownList(), nullptr) << "a list of no files";
    // The records are content records, and TearDown releases them as such only if LBLocation says
    // so.
    LBLocation = LBL_CONTENT;
}

// Devices are matched by volume. "W" finds Work, the first of two; "Wo" still fits it; "WoL" fits
// only Wolf, in spite of the capital. The browser's handler is called once for each letter that
// finds a row, which makes 3.
TEST_F(ListingRows, TypeAheadExtendsTheTextAndJumps) {
    LBLocation = LBL_COMPUTER;
    AddRow(AddDevice("DH0:", "System:"));
    exec::Node* work = AddRow(AddDevice("DH1:", "Work:"));
    exec::Node* wolf = AddRow(AddDevice("DH2:", "Wolf:"));
    // The jump is made by selecting a node in this gadget, so it needs the same list of rows as
    // its labels.
    Objects[OID_CONTENT] = intuition::NewObject(gadgets::ListBrowserClass(), nullptr, gadgets::LISTBROWSER_Labels,
                                                lblist2, utility::TAG_END);
    const auto jumpedTo = [] {
        IPTR node = 0;
        intuition::GetAttr(gadgets::LISTBROWSER_SelectedNode, Objects[OID_CONTENT], &node);
        return reinterpret_cast<exec::Node*>(node);
    };
    FindFirstNodeByLetter("W");
    EXPECT_EQ(jumpedTo(), work);
    EXPECT_EQ(ForceRelEvent, 1);
    FindFirstNodeByLetter("o");
    FindFirstNodeByLetter("L");
    EXPECT_STREQ(JumpToBuffer, "WoL");
    EXPECT_EQ(jumpedTo(), wolf);
    EXPECT_EQ(doubles::CallCount("HandleContentListBrowser"), 3);

    SameJumpTo = FALSE;  // the pause of about a second
    FindFirstNodeByLetter("q");
    EXPECT_STREQ(JumpToBuffer, "q");
    EXPECT_EQ(jumpedTo(), wolf);  // no volume begins with q: nothing changes
    // Still 3: a letter that finds nothing must not act as a click.
    EXPECT_EQ(doubles::CallCount("HandleContentListBrowser"), 3);
    // The rows belong to the fixture, so the list is taken off the gadget before the gadget goes,
    // and TearDown frees it.
    intuition::SetAttrs(Objects[OID_CONTENT], gadgets::LISTBROWSER_Labels, nullptr, utility::TAG_END);
    intuition::DisposeObject(Objects[OID_CONTENT]);
    Objects[OID_CONTENT] = nullptr;
}

// Typing jumps by the name each kind of list shows.
TEST_F(ListingRows, TypeAheadGoesByEachKindsShownName) {
    // Each entry fills the field that its list shows. For favorites that is fn_Name, while their
    // lookup goes by fn_Path.
    struct Kind {
        LONG kind;
        ULONG size;
        void (*name)(GenericNode*, const char*);
    } kinds[] = {
        {LBL_BOOKMARKS, sizeof(struct BookmarksNode),
         [](GenericNode* n, const char* t) { BoundedCopy(static_cast<struct BookmarksNode*>(n)->bn_Name, t, 128); }},
        {LBL_FAVORITES, sizeof(struct FavoritesNode),
         [](GenericNode* n, const char* t) { BoundedCopy(static_cast<struct FavoritesNode*>(n)->fn_Name, t, 128); }},
        {LBL_ASSIGNS, sizeof(struct AssignsNode),
         [](GenericNode* n, const char* t) { BoundedCopy(static_cast<struct AssignsNode*>(n)->an_Name, t, 128); }},
        {LBL_FTPSITES, sizeof(struct FTPSitesNode),
         [](GenericNode* n, const char* t) { BoundedCopy(static_cast<struct FTPSitesNode*>(n)->fs_Name, t, 128); }},
        {LBL_OS4DEPOT, sizeof(struct OS4DepotNode),
         [](GenericNode* n, const char* t) { BoundedCopy(static_cast<struct OS4DepotNode*>(n)->rn_Name, t, 128); }},
        {LBL_AMINET, sizeof(struct AminetNode),
         [](GenericNode* n, const char* t) { BoundedCopy(static_cast<struct AminetNode*>(n)->rn_Name, t, 128); }},
        {LBL_ARCHIVE, sizeof(struct ArchiveNode),
         [](GenericNode* n, const char* t) { BoundedCopy(static_cast<struct ArchiveNode*>(n)->ar_Name, t, 128); }},
    };
    for (const Kind& k : kinds) {
        LBLocation = k.kind;
        exec::Node* beta = nullptr;
        // "Alpha" stands first, so the jump has to pass over a row to reach "Beta" and can't
        // succeed by staying at the head.
        for (const char* name : {"Alpha", "Beta"}) {
            GenericNode* r = AddRecord(ContentList, k.size);
            k.name(r, name);
            exec::Node* row = gadgets::AllocListBrowserNode(1, gadgets::LBNA_UserData, r, utility::TAG_END);
            exec::AddTail(lblist2, row);
            if (name[0] == 'B') beta = row;
        }
        Objects[OID_CONTENT] = intuition::NewObject(gadgets::ListBrowserClass(), nullptr,
                                                    gadgets::LISTBROWSER_Labels, lblist2, utility::TAG_END);
        // Without this the second round would add to the first round's text, and "bb" begins no
        // name.
        SameJumpTo = FALSE;
        FindFirstNodeByLetter("b");
        IPTR node = 0;
        intuition::GetAttr(gadgets::LISTBROWSER_SelectedNode, Objects[OID_CONTENT], &node);
        EXPECT_EQ(reinterpret_cast<exec::Node*>(node), beta) << k.kind;
        intuition::SetAttrs(Objects[OID_CONTENT], gadgets::LISTBROWSER_Labels, nullptr, utility::TAG_END);
        intuition::DisposeObject(Objects[OID_CONTENT]);
        Objects[OID_CONTENT] = nullptr;
        // Rows first and then the records they point at, so the next kind starts with both lists
        // empty. Leftover records would be read as the wrong struct.
        gadgets::FreeListBrowserList(lblist2);
        Vek_ClearGenericList(ContentList);
    }
    // ContentList is empty by now, so going back to the fixture's kind is sound for TearDown.
    LBLocation = LBL_CONTENT;
}

// FALSE releases what belongs to the display, the rows with the image and labels, and keeps the
// record with its comment. TRUE empties the records as well.
TEST_F(ListingRows, ReleasingRowsKeepsOrEmptiesTheRecords) {
    auto* file = AddContent("file");
    file->cn_Comment = Comment("kept");
    file->cn_CommentSize = 5;
    file->cn_Image = Bevel();
    file->cn_Label1 = Bevel();
    AddRow(file);
    // Gives LinksList a record too, to show that clearing the contents also clears the links.
    LinksNode = reinterpret_cast<struct LinksNode*>(AddRecord(LinksList, sizeof(struct LinksNode)));

    FreeContentList(FALSE);
    EXPECT_TRUE(exec::IsListEmpty(lblist2));
    EXPECT_EQ(file->cn_Image, nullptr);
    EXPECT_EQ(file->cn_Label1, nullptr);
    EXPECT_STREQ(file->cn_Comment, "kept");
    // The pointers were nulled the first time, so a second release finds no object to free twice.
    FreeContentList(FALSE);  // nothing left to release
    EXPECT_EQ(Vek_GenericListCount(ContentList), 1);

    // A drawer of icon files only has records but no rows; clearing still empties it.
    Iconified = TRUE;
    FreeContentList(TRUE);
    // A global that other tests read too, so it is put back before the checks.
    Iconified = FALSE;
    EXPECT_EQ(Vek_GenericListCount(ContentList), 0);
    EXPECT_EQ(Vek_GenericListCount(LinksList), 0);
}

// Each round ends with the list emptied, so the next has one device again. Image and gauge go
// through DisposeImage, which makes 2 for each of 20 rounds, or 40; the labels are disposed of
// without being counted there.
TEST_F(ListingRows, ReleasingTheComputerRowsDisposesEveryObject) {
    LBLocation = LBL_COMPUTER;
    for (int i = 0; i < 20; ++i) {
        auto* d = AddDevice("DH" + std::to_string(i) + ":", "V:");
        d->dn_Image = Bevel();
        d->dn_Gauge = Bevel();
        // Taken by reference, so that the record's own slots are filled and not copies of the
        // pointers.
        for (auto*& label : d->dn_Labels) label = Bevel();
        AddRow(d);
        FreeContentList(TRUE);  // the leak checker sees anything left behind
    }
    EXPECT_EQ(doubles::CallCount("DisposeImage"), 40);
}

// Releasing the rows of an index drops each record's picture and labels
// and keeps the records.
TEST_F(ListingRows, ReleasingIndexRowsDropsTheirObjects) {
    // The null sample only names the record type, so one body can serve both index kinds, whose
    // fields have the same names.
    const auto check = [this](auto* sample, LONG kind) {
        using R = std::remove_pointer_t<decltype(sample)>;
        LBLocation = kind;
        // Sets the call counts back to zero, or the second kind would see the first one's disposal
        // as well.
        doubles::Reset();
        auto* r = reinterpret_cast<R*>(AddRecord(ContentList, sizeof(R)));
        r->rn_Image = Bevel();
        r->rn_Label1 = Bevel();
        r->rn_Label2 = Bevel();
        AddRow(r);
        FreeContentList(FALSE);
        EXPECT_EQ(r->rn_Image, nullptr) << kind;
        EXPECT_EQ(r->rn_Label1, nullptr) << kind;
        EXPECT_EQ(r->rn_Label2, nullptr) << kind;
        // The picture alone is counted; the two labels are released some other way.
        EXPECT_EQ(doubles::CallCount("DisposeImage"), 1) << kind;
        EXPECT_EQ(Vek_GenericListCount(ContentList), 1) << kind;
        // Empties the list, so that the next kind is not mixed with records of this one.
        FreeContentList(TRUE);
    };
    check(static_cast<struct OS4DepotNode*>(nullptr), LBL_OS4DEPOT);
    check(static_cast<struct AminetNode*>(nullptr), LBL_AMINET);
    LBLocation = LBL_CONTENT;
}

// The release must do nothing while the pane is off and empty the list once it is on, so the same
// call is made in both states.
TEST_F(ListingRows, NavigationReleaseOnlyWithThePane) {
    ASSERT_TRUE(SetUpGenericLists());
    ASSERT_TRUE(SetUpOtherLists());
    // Navigation rows point at a key text and not at a record. The row keeps the pointer, so the
    // text is static and outlives it.
    static const char kComputer[] = "Computer";
    exec::Node* computer = gadgets::AllocListBrowserNode(1, gadgets::LBNA_UserData, kComputer, utility::TAG_END);
    exec::AddTail(lblist1, computer);
    EXPECT_EQ(FindListNode("computer", 0, lblist1), computer);  // navigation rows carry their key text
    // A row without user data, which the release must cope with too.
    exec::AddTail(lblist1, gadgets::AllocListBrowserNode(1, utility::TAG_END));
    Prefs->NavigationPane = FALSE;
    FreeNavigationList();
    EXPECT_FALSE(exec::IsListEmpty(lblist1));
    Prefs->NavigationPane = TRUE;
    FreeNavigationList();
    EXPECT_TRUE(exec::IsListEmpty(lblist1));
    // ListingTest's TearDown knows nothing of these lists, so they go here, while the pool they
    // were made from still exists.
    FreeOtherLists();
    FreeGenericLists();
}

}  // namespace
