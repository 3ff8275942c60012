// The search engine over a temporary tree: whole-name patterns in any case,
// wildcards, drawers listed and entered, links listed by name with their
// target as path and never entered, and the advanced criteria (sizes, dates,
// text in contents and filenotes, no sub-drawers).
#include <unistd.h>

#include <algorithm>
#include <utility>
#include <string>
#include <vector>

#include "browse/bookmark_records.h"
#include "browse/browse_services.h"
#include "doubles/doubles.h"
#include "fileops/others/others_fixture.h"
#include "fileops/progress_window.h"
#include "listing/entry_names.h"
#include "listing/global_lists.h"
#include "listing/list_release.h"
#include "listing/records.h"
#include "platform/dos/dates.h"
#include "platform/dos/examine.h"
#include "platform/dos/objects.h"
#include "prefs/prefs_record.h"
#include "support/bounded_copy.h"
#include "support/paths.h"
#include "tools/file_contains_text.h"
#include "tools/hex_dump.h"
#include "tools/search_criteria.h"
#include "tools/tools_services.h"
#include "window/window_services.h"

namespace {

class SearchTest : public ShownDrawerTest {
protected:
    void SetUp() override {
        ShownDrawerTest::SetUp();
        Write(Fix("Tree/Report.txt"), "quarterly NUMBERS here");
        Write(Fix("Tree/report.old"), std::string(100, 'r'));
        Write(Fix("Tree/Sub/deep report.txt"), "nothing to see");
        Write(Fix("Tree/Sub/Report"), std::string(5000, 'x') + "numbers");
        MakeDrawer("Fix/Tree/Report");
        Write(Fix("Tree/Report/inner"), "x");
        Write(Fix("Outside/Report.txt"), "not below the root");
        MakeSymlink("../Outside", "Fix/Tree/report.lnk");
    }
    // The names and entry types of the results, sorted.
    static std::vector<std::string> Results() {
        std::vector<std::string> out;
        for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ) {
            const auto* r = reinterpret_cast<const struct ContentNode*>(n);
            out.push_back(std::string(r->cn_Name) + ":" + std::to_string(r->cn_EntryType));
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    static const struct ContentNode* Result(const std::string& name) {
        for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ) {
            const auto* r = reinterpret_cast<const struct ContentNode*>(n);
            if (name == r->cn_Name) return r;
        }
        return nullptr;
    }
    void QuickSearch(const char* text) {
        Show({});
        LBLocation = LBL_CONTENT;
        BoundedCopy(CurrentPath, "data:Fix/Tree", sizeof CurrentPath);
        BoundedCopy(SearchBuffer, text, sizeof SearchBuffer);
        Prefs->SearchResultsNewTab = 0;
        Search();
    }
    // An advanced search of data:Fix/Tree with the criteria set by set.
    template <typename Set>
    std::vector<std::string> Advanced(Set set, const char* root = "data:Fix/Tree") {
        FreeContentList(TRUE);
        SetQuickSearchCriteria("");
        AS_HasFilenamePattern = 0;
        NumberSearchCriteria = 0;
        AS_AdvancedSearch = 1;
        set();
        SearchProgDone = 0;
        ItemsSearched = 0;
        EXPECT_TRUE(DoSearch(root, &ItemsSearched));
        return Results();
    }
};

TEST_F(SearchTest, QuickSearchMatchesWholeNamesInAnyCase) {
    QuickSearch("report");
    EXPECT_EQ(LBLocation, LBL_SEARCH);
    EXPECT_EQ(Results(), (std::vector<std::string>{"Report:0", "Report:1"}));
    EXPECT_EQ(ProgressWindow, nullptr);
    const struct ContentNode* drawer = Result("Report");
    EXPECT_EQ(std::string(ContentKey(drawer)).rfind("[Sea]", 0), 0u);
}

// After a search the hit found last is the list's current entry: the hex
// view without a selection shows it.
TEST_F(SearchTest, TheLastHitIsTheCurrentEntryOfTheResults) {
    QuickSearch("report.old");
    ASSERT_EQ(Results(), (std::vector<std::string>{"report.old:1"}));
    const int shown = doubles::CallCount("PreviewText");
    HexView("");
    EXPECT_TRUE(intuition::RecordedRequests().empty());
    ASSERT_EQ(doubles::CallCount("PreviewText"), shown + 1);
    EXPECT_EQ(std::string(Misc4Buffer), "data:Fix/Tree/report.old");
}

TEST_F(SearchTest, WildcardsFindContainedNamesDrawersAndLinks) {
    ASSERT_TRUE(dos::SetComment("data:Fix/Tree/report.old", "kept note"));
    QuickSearch("#?report#?");
    EXPECT_EQ(Results(), (std::vector<std::string>{"Report.txt:1", "Report:0", "Report:1", "deep report.txt:1",
                                                   "report.lnk:2", "report.old:1"}));
    // The link is listed with its target and not entered.
    const std::string target = ContentPath(Result("report.lnk"));
    EXPECT_TRUE(target.size() > 7 && target.compare(target.size() - 7, 7, "Outside") == 0) << target;
    // The walk reads names alone; a hit still shows all its facts.
    const struct ContentNode* old = Result("report.old");
    EXPECT_EQ(old->cn_Size, 100u);
    ASSERT_NE(old->cn_Comment, nullptr);
    EXPECT_STREQ(old->cn_Comment, "kept note");
    EXPECT_NE(old->cn_Date, 0u);
    EXPECT_NE(old->cn_DateText[0], '\0');
}

// A hit whose name is longer than a record holds is shown cut, as in a
// drawer, and keeps its whole name for what is done with it.
TEST_F(SearchTest, AHitWithANameLongerThanARecordKeepsItWhole) {
    const std::string longName = "Report " + std::string(190, 'x') + ".txt";
    Write(Fix("Tree/" + longName), "long");
    QuickSearch("#?x.txt");  // the end of the name, past what a record holds
    const struct ContentNode* hit = nullptr;
    for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ)
        if (std::string(EntryName(reinterpret_cast<const struct ContentNode*>(n))) == longName)
            hit = reinterpret_cast<const struct ContentNode*>(n);
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(std::string(hit->cn_Name).ends_with("\xE2\x80\xA6")) << hit->cn_Name;
}

TEST_F(SearchTest, ASearchFromTheResultListOrWithoutTextDoesNothing) {
    LBLocation = LBL_SEARCH;
    BoundedCopy(SearchBuffer, "x", sizeof SearchBuffer);
    Search();
    LBLocation = LBL_CONTENT;
    SearchBuffer[0] = '\0';
    Search();
    EXPECT_EQ(LBLocation, LBL_CONTENT);
    EXPECT_EQ(doubles::CallCount("SetPreviewPaneNone"), 0);
}

// From a list of places the quick search walks every drawer the list
// leads to: bookmarks and favorites of drawers, volumes with a disk in and
// every assign; a place that is no drawer is passed over.
TEST_F(SearchTest, QuickSearchFromAListOfPlacesWalksEachDrawerItNames) {
    struct Place {
        const char* path;
        bool walked;  // a drawer bookmark, a volume with media
    };
    struct Case {
        LONG kind;
        std::vector<Place> places;
        std::vector<std::string> hits;  // the paths found
    } cases[] = {
        {LBL_BOOKMARKS, {{"data:Fix/Tree", true}, {"data:Fix/Outside", false}}, {"data:Fix/Tree/Report.txt"}},
        {LBL_FAVORITES, {{"Workbench", false}, {"data:Fix/Outside", true}}, {"data:Fix/Outside/Report.txt"}},
        {LBL_COMPUTER, {{"data:Fix/Outside", false}, {"data:Fix/Tree", true}}, {"data:Fix/Tree/Report.txt"}},
        {LBL_ASSIGNS,
         {{"data:Fix/Tree", true}, {"data:Fix/Outside", true}},
         {"data:Fix/Outside/Report.txt", "data:Fix/Tree/Report.txt"}},
    };
    GenericList* kept[] = {MasterBookmarksList, MasterFavoritesList};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Show({});
        FreeContentList(TRUE);
        MasterBookmarksList = Vek_CreateGenericList();
        MasterFavoritesList = Vek_CreateGenericList();
        LBLocation = c.kind;
        for (const Place& p : c.places) {
            GenericList* list = c.kind == LBL_BOOKMARKS   ? MasterBookmarksList
                                : c.kind == LBL_FAVORITES ? MasterFavoritesList
                                                          : ContentList;
            if (c.kind == LBL_BOOKMARKS) {
                auto* b = static_cast<struct BookmarksNode*>(Vek_CreateGenericListNode(sizeof(struct BookmarksNode), ""));
                b->bn_Kind = p.walked ? LBL_CONTENT : LBL_COMPUTER;
                BoundedCopy(b->bn_Path, p.path, sizeof b->bn_Path);
                Vek_AddGenericListNode(list, b, GL_ADD_TAIL);
            } else if (c.kind == LBL_FAVORITES) {
                auto* f = static_cast<struct FavoritesNode*>(Vek_CreateGenericListNode(sizeof(struct FavoritesNode), ""));
                f->fn_Kind = p.walked ? LBL_CONTENT : LBL_WORKBENCH;
                BoundedCopy(f->fn_Path, p.path, sizeof f->fn_Path);
                Vek_AddGenericListNode(list, f, GL_ADD_TAIL);
            } else if (c.kind == LBL_COMPUTER) {
                auto* d = static_cast<struct DevicesNode*>(Vek_CreateGenericListNode(sizeof(struct DevicesNode), ""));
                d->dn_HasMedia = p.walked ? 1 : 0;
                BoundedCopy(d->dn_Volume, p.path, sizeof d->dn_Volume);
                Vek_AddGenericListNode(list, d, GL_ADD_TAIL);
            } else {
                auto* a = static_cast<struct AssignsNode*>(Vek_CreateGenericListNode(sizeof(struct AssignsNode), ""));
                BoundedCopy(a->an_Name, p.path, sizeof a->an_Name);
                Vek_AddGenericListNode(list, a, GL_ADD_TAIL);
            }
        }
        BoundedCopy(SearchBuffer, "report.txt", sizeof SearchBuffer);
        Prefs->SearchResultsNewTab = 0;
        Search();
        EXPECT_EQ(LBLocation, LBL_SEARCH);
        EXPECT_TRUE(intuition::RecordedRequests().empty());
        std::vector<std::string> hits;
        for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ)
            hits.emplace_back(ContentPath(reinterpret_cast<const struct ContentNode*>(n)));
        std::sort(hits.begin(), hits.end());
        EXPECT_EQ(hits, c.hits);
        Vek_DeleteGenericList(MasterBookmarksList);
        Vek_DeleteGenericList(MasterFavoritesList);
    }
    MasterBookmarksList = kept[0];
    MasterFavoritesList = kept[1];
    // The Workbench window's list is no place to search from.
    Show({});
    LBLocation = LBL_WORKBENCH;
    const int previewsCleared = doubles::CallCount("SetPreviewPaneNone");
    Search();
    EXPECT_EQ(LBLocation, LBL_WORKBENCH);
    EXPECT_EQ(doubles::CallCount("SetPreviewPaneNone"), previewsCleared);
    LBLocation = LBL_CONTENT;
}

TEST_F(SearchTest, AnUnreadableRootIsReported) {
    Show({});
    LBLocation = LBL_CONTENT;
    BoundedCopy(CurrentPath, "data:Fix/missing", sizeof CurrentPath);
    BoundedCopy(SearchBuffer, "x", sizeof SearchBuffer);
    Prefs->SearchResultsNewTab = 0;
    Answer(1);
    Answer(1);  // the empty result list says so
    Search();
    ASSERT_GE(intuition::RecordedRequests().size(), 1u);
    EXPECT_NE(intuition::RecordedRequests()[0].body.find("Error occurred during search."), std::string::npos);
    EXPECT_EQ(LBLocation, LBL_SEARCH);
}

TEST_F(SearchTest, AdvancedCriteria) {
    EXPECT_EQ(Advanced([] {
                  AS_MinSizeSelected = AS_MaxSizeSelected = 1;
                  AS_MinSize = AS_MaxSize = 100;
                  NumberSearchCriteria = 2;
              }),
              (std::vector<std::string>{"report.old:1"}));
    // A file of just the minimum size is one of the hits.
    EXPECT_EQ(Advanced([] {
                  AS_MinSizeSelected = 1;
                  AS_MinSize = 100;
                  NumberSearchCriteria = 1;
              }),
              (std::vector<std::string>{"Report:1", "report.old:1"}));
    // Contents without case; a drawer is never a text hit.
    EXPECT_EQ(Advanced([] {
                  BoundedCopy(AS_SearchFor, "numbers", sizeof AS_SearchFor);
                  AS_HasSearchForText = 1;
                  NumberSearchCriteria = 1;
              }),
              (std::vector<std::string>{"Report.txt:1", "Report:1"}));
    EXPECT_EQ(Advanced([] {
                  BoundedCopy(AS_SearchFor, "numbers", sizeof AS_SearchFor);
                  AS_HasSearchForText = 1;
                  AS_CaseSensitive = 1;
                  NumberSearchCriteria = 1;
              }),
              (std::vector<std::string>{"Report:1"}));
    // A name pattern with text: both must hold; without sub-drawers only the top.
    EXPECT_EQ(Advanced([] {
                  BoundedCopy(AS_FilenamePattern, "#?.txt", sizeof AS_FilenamePattern);
                  AS_HasFilenamePattern = 1;
                  BoundedCopy(AS_SearchFor, "NUMBERS", sizeof AS_SearchFor);
                  AS_HasSearchForText = 1;
                  AS_Recursive = 0;
                  NumberSearchCriteria = 2;
              }),
              (std::vector<std::string>{"Report.txt:1"}));
    EXPECT_EQ(Advanced([] {
                  BoundedCopy(AS_FilenamePattern, "#?", sizeof AS_FilenamePattern);
                  AS_HasFilenamePattern = 1;
                  AS_Recursive = 0;
                  AS_ExcludeInfoFiles = 1;
                  NumberSearchCriteria = 1;
              }),
              (std::vector<std::string>{"Report.txt:1", "Report:0", "Sub:0", "report.lnk:2", "report.old:1"}));
}

// Icons are left out wherever they lie and whatever the case of their
// ending; the drawer beside a drawer icon is still entered.
TEST_F(SearchTest, ExcludingInfoFilesLeavesOutEveryIcon) {
    Write(Fix("Tree/Report.txt.info"), "icon");
    Write(Fix("Tree/Sub.info"), "icon");
    Write(Fix("Tree/Sub/deep.INFO"), "icon");
    Write(Fix("Tree/Sub/information"), "not an icon");
    auto everything = [this](ULONG exclude) {
        return Advanced([exclude] {
            BoundedCopy(AS_FilenamePattern, "#?", sizeof AS_FilenamePattern);
            AS_HasFilenamePattern = 1;
            AS_ExcludeInfoFiles = exclude;
            NumberSearchCriteria = 1;
        });
    };
    std::vector<std::string> withoutIcons{"Report.txt:1", "Report:0",     "Report:1",     "Sub:0",       "deep report.txt:1",
                                          "information:1", "inner:1",     "report.lnk:2", "report.old:1"};
    std::sort(withoutIcons.begin(), withoutIcons.end());
    EXPECT_EQ(everything(1), withoutIcons);
    std::vector<std::string> withIcons = withoutIcons;
    withIcons.insert(withIcons.end(), {"Report.txt.info:1", "Sub.info:1", "deep.INFO:1"});
    std::sort(withIcons.begin(), withIcons.end());
    EXPECT_EQ(everything(0), withIcons);
}

// The size and date limits take an entry that lies exactly on them and
// none a byte or a second beyond, each alone and both together.
TEST_F(SearchTest, SizeAndDateLimitsHoldAtExactlyTheirBounds) {
    constexpr ULONG kAt = 1500000000;  // seconds since 1978
    const struct {
        const char* name;
        size_t size;
        ULONG date;
    } files[] = {{"below", 99, kAt - 1}, {"at", 100, kAt}, {"above", 101, kAt + 1}};
    for (const auto& f : files) {
        const std::string path = std::string("data:Fix/Bounds/") + f.name;
        Write(Fix(std::string("Bounds/") + f.name), std::string(f.size, 'b'));
        struct dos::DateStamp stamp {};
        ASSERT_TRUE(dos::SetFileDate(path.c_str(), dos::SecondsToDateStamp(f.date, &stamp)));
    }
    const struct {
        const char* what;
        ULONG minSize, maxSize, after, before;  // 0: not selected
        std::vector<std::string> hits;
    } cases[] = {
        {"minimum", 100, 0, 0, 0, {"above:1", "at:1"}},
        {"maximum", 0, 100, 0, 0, {"at:1", "below:1"}},
        {"minimum and maximum", 100, 100, 0, 0, {"at:1"}},
        {"a byte either side", 99, 101, 0, 0, {"above:1", "at:1", "below:1"}},
        {"after", 0, 0, kAt, 0, {"above:1", "at:1"}},
        {"before", 0, 0, 0, kAt, {"at:1", "below:1"}},
        {"after and before", 0, 0, kAt, kAt, {"at:1"}},
        {"a second either side", 0, 0, kAt - 1, kAt + 1, {"above:1", "at:1", "below:1"}},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> found = Advanced(
            [&c] {
                AS_MinSizeSelected = c.minSize != 0, AS_MinSize = c.minSize;
                AS_MaxSizeSelected = c.maxSize != 0, AS_MaxSize = c.maxSize;
                AS_ModAfterSelected = c.after != 0, AS_ModAfter = c.after;
                AS_ModBeforeSelected = c.before != 0, AS_ModBefore = c.before;
                NumberSearchCriteria = AS_MinSizeSelected + AS_MaxSizeSelected + AS_ModAfterSelected +
                                       AS_ModBeforeSelected;
            },
            "data:Fix/Bounds");
        EXPECT_EQ(found, c.hits) << c.what;
    }
}

// Texts are UTF-8 here: an accented letter typed in either case finds the
// file's letter in either case, also when its two bytes meet at a block end.
TEST_F(SearchTest, AccentedLettersOfTheTextInAnyCase) {
    Write(Fix("Tree/greeting.txt"), "Gr\xC3\xBC\xC3\x9F" "e aus K\xC3\xB6ln");
    Write(Fix("Tree/shout.txt"), "K\xC3\x96LN!");
    auto containing = [this](const char* text, UWORD caseSensitive) {
        return Advanced([&] {
            BoundedCopy(AS_SearchFor, text, sizeof AS_SearchFor);
            AS_HasSearchForText = 1;
            AS_CaseSensitive = caseSensitive;
            NumberSearchCriteria = 1;
        });
    };
    EXPECT_EQ(containing("k\xC3\xB6ln", 0), (std::vector<std::string>{"greeting.txt:1", "shout.txt:1"}));
    EXPECT_EQ(containing("GR\xC3\x9C\xC3\x9F" "E", 0), (std::vector<std::string>{"greeting.txt:1"}));
    EXPECT_EQ(containing("K\xC3\xB6ln", 1), (std::vector<std::string>{"greeting.txt:1"}));
    std::string big(256 * 1024 - 1, 'a');
    Write(Fix("split"), big + "\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(FileContainsText("data:Fix/split", "\xC3\x89T\xC3\x89", false), TextInFile::Found);
}

// A hit's facts come from the walk's own examine of the entry; they must be
// those a fresh examine of it reads, whether the walk read names alone or
// took each entry's status for a date criterion.
TEST_F(SearchTest, AHitsFactsAreThoseOfAFreshExamine) {
    Write(Fix("Facts/plain.txt"), "twelve bytes");
    ASSERT_TRUE(dos::SetComment("data:Fix/Facts/plain.txt", "a note"));
    ASSERT_TRUE(dos::SetProtection("data:Fix/Facts/plain.txt", dos::FIBF_ARCHIVE | dos::FIBF_WRITE));
    MakeDrawer("Fix/Facts/Drawer");
    ASSERT_TRUE(dos::SetComment("data:Fix/Facts/Drawer", "drawer note"));
    MakeSymlink("plain.txt", "Fix/Facts/soft");
    ASSERT_EQ(::link(Fix("Facts/plain.txt").c_str(), Fix("Facts/hard").c_str()), 0);
    Write(Fix("Facts/protected"), std::string(5000, 'p'));
    ASSERT_TRUE(dos::SetProtection("data:Fix/Facts/protected", dos::FIBF_SCRIPT | dos::FIBF_DELETE));

    struct Case {
        const char* name;
        ULONG type;
    };
    constexpr Case kCases[] = {{"plain.txt", ET_FILE}, {"Drawer", ET_DRAWER},  {"soft", ET_SOFTLINK_FILE},
                               {"hard", ET_FILE},      {"protected", ET_FILE}};
    // From above, the hits' drawer is read by its name in its parent's read.
    for (const auto& [dateCriterion, start] : {std::pair{false, "data:Fix/Facts"}, std::pair{true, "data:Fix/Facts"},
                                               std::pair{false, "data:Fix"}}) {
        SCOPED_TRACE(dateCriterion ? "walk with status" : "walk of names");
        SCOPED_TRACE(start);
        // Copied in: clang before 16 cannot capture a structured binding.
        Advanced([&, dateCriterion = dateCriterion] {
            BoundedCopy(AS_FilenamePattern, "#?", sizeof AS_FilenamePattern);
            AS_HasFilenamePattern = 1;
            NumberSearchCriteria = 1;
            TotalBytes = 0;
            if (dateCriterion) {
                AS_ModAfterSelected = 1;
                AS_ModAfter = 1;
                ++NumberSearchCriteria;
            }
        }, start);
        for (const Case& c : kCases) {
            SCOPED_TRACE(c.name);
            const struct ContentNode* hit = Result(c.name);
            ASSERT_NE(hit, nullptr);
            EXPECT_EQ(hit->cn_EntryType, c.type);
            const std::string path = std::string("data:Fix/Facts/") + c.name;
            dos::ExamineData* fresh = dos::ExamineObjectTags({{dos::EX_StringNameInput, path.c_str()}});
            ASSERT_NE(fresh, nullptr);
            EXPECT_EQ(hit->cn_Protection, fresh->Protection);
            EXPECT_EQ(hit->cn_Date, dos::DateStampToSeconds(&fresh->Date));
            EXPECT_EQ(std::string(hit->cn_Comment ? hit->cn_Comment : ""), std::string(fresh->Comment));
            if (c.type == ET_FILE) {
                EXPECT_EQ(hit->cn_Size, UQUAD(fresh->FileSize));
            }
            // A link is listed with its target, a file or drawer with its own path.
            EXPECT_STREQ(ContentPath(hit), c.type == ET_SOFTLINK_FILE ? "data:Fix/Facts/plain.txt" : path.c_str());
            dos::FreeDosObject(dos::DOS_EXAMINEDATA, fresh);
        }
        if (std::string(start) == "data:Fix/Facts") {
            EXPECT_EQ(TotalBytes, 12u + 12u + 5000u);  // the hard link's bytes count with its own name
        }
        AS_ModAfterSelected = AS_ModAfter = 0;
    }
}

// A relative target names an entry beside the link: the row leads there
// and to nothing of the same name elsewhere, whatever drawer is current.
TEST_F(SearchTest, ALinkWithARelativeTargetLeadsToWhatItPointsAt) {
    Write(Fix("Tree/Links/file one.txt"), "the target");
    MakeDrawer("Fix/Tree/Links/sub");
    MakeSymlink("file one.txt", "Fix/Tree/Links/to file");
    MakeSymlink("sub", "Fix/Tree/Links/to sub");
    MakeSymlink("../Report.txt", "Fix/Tree/Links/to parent's");
    Write(Fix("file one.txt"), "an unrelated file");
    QuickSearch("to #?");
    ASSERT_EQ(Results(), (std::vector<std::string>{"to file:3", "to parent's:3", "to sub:2"}));
    EXPECT_STREQ(ContentPath(Result("to file")), "data:Fix/Tree/Links/file one.txt");
    EXPECT_STREQ(ContentPath(Result("to sub")), "data:Fix/Tree/Links/sub");
    EXPECT_STREQ(ContentPath(Result("to parent's")), "data:Fix/Tree/Report.txt");
    // Its row is its own, not the row of what it points at.
    EXPECT_STREQ(ContentKey(Result("to file")), "[Sea]data:Fix/Tree/Links/to file");
    // What the row's actions read is the target's contents.
    EXPECT_EQ(WriteHexDump(ContentPath(Result("to file")), "data:dump", kHexDumpLimit), 0);
    EXPECT_NE(Read(Host("dump")).find("the target"), std::string::npos);
}

// A target that joined with the link's drawer would not fit a path leaves
// the hit the link's own path, which leads there too: never a cut one.
TEST_F(SearchTest, ALinkWhoseTargetIsTooLongForAPathKeepsItsOwn) {
    std::string deep;
    while (deep.size() < VEK_PATH_SIZE) deep += "drawer/";
    deep += "file";
    MakeDrawer("Fix/Tree/Links");
    MakeSymlink(deep, "Fix/Tree/Links/relative far");
    MakeSymlink("/" + deep, "Fix/Tree/Links/absolute far");
    MakeSymlink(deep.substr(deep.size() - VEK_PATH_SIZE + 40), "Fix/Tree/Links/near enough");
    QuickSearch("#?far");
    for (const char* name : {"relative far", "absolute far"}) {
        ASSERT_NE(Result(name), nullptr) << name;
        EXPECT_EQ(std::string(ContentPath(Result(name))), std::string("data:Fix/Tree/Links/") + name);
    }
    QuickSearch("near enough");
    ASSERT_NE(Result("near enough"), nullptr);
    EXPECT_EQ(std::string(ContentPath(Result("near enough"))),
              "data:Fix/Tree/Links/" + deep.substr(deep.size() - VEK_PATH_SIZE + 40));
}

// Bytes above 0x7F are compared as the bytes they are: "\xF7" (a division
// sign in ISO-8859-1, the one letter-range byte with no case) is found as
// itself and never folds onto "\xD7", nor its UTF-8 form onto that of "\xD7";
// "\xFF" has no upper case in the range either.
TEST_F(SearchTest, BytesAboveSevenBitsAreFoundAsThemselves) {
    const struct {
        const char* contents;
        const char* text;
        bool caseSensitive;
        TextInFile found;
    } cases[] = {
        {"a\xF7" "b", "\xF7", true, TextInFile::Found},
        {"a\xF7" "b", "A\xF7" "B", false, TextInFile::Found},
        {"a\xD7" "b", "\xF7", false, TextInFile::NotFound},
        {"a\xD7" "b", "\xF7", true, TextInFile::NotFound},
        {"a\xF7" "b", "\xD7", false, TextInFile::NotFound},
        {"a\xDF" "b", "\xFF", false, TextInFile::NotFound},
        {"a\xC0" "b", "\xE0", false, TextInFile::Found},
        {"\xC3\x97", "\xC3\xB7", false, TextInFile::NotFound},
        {"\xC3\xB7", "\xC3\xB7", false, TextInFile::Found},
        // The first and last letters of the range fold, in either form.
        {"\xC3\x80", "\xC3\xA0", false, TextInFile::Found},
        {"\xC3\x9E", "\xC3\xBE", false, TextInFile::Found},
        {"\xC3\xBE", "\xC3\x9E", false, TextInFile::Found},
        {"a\xDE" "b", "\xFE", false, TextInFile::Found},
        {"\xC3\x9E", "\xC3\xBE", true, TextInFile::NotFound},
    };
    for (const auto& c : cases) {
        Write(Fix("high"), c.contents);
        EXPECT_EQ(FileContainsText("data:Fix/high", c.text, c.caseSensitive), c.found)
            << ::testing::PrintToString(std::string(c.contents)) << " for " << ::testing::PrintToString(std::string(c.text))
            << (c.caseSensitive ? " with case" : "");
    }
}

TEST_F(SearchTest, TextAcrossBlockBoundariesAndUnreadableFiles) {
    std::string big(256 * 1024 - 3, 'a');
    Write(Fix("big"), big + "NEEDLE" + big);
    EXPECT_EQ(FileContainsText("data:Fix/big", "needle", false), TextInFile::Found);
    EXPECT_EQ(FileContainsText("data:Fix/big", "needle", true), TextInFile::NotFound);
    EXPECT_EQ(FileContainsText("data:Fix/big", "NEEDLEX", false), TextInFile::NotFound);
    EXPECT_EQ(FileContainsText("data:Fix/missing", "x", false), TextInFile::Unreadable);
}

}  // namespace

#include "listing/byte_units.h"
#include "listing/drawer_reading.h"

namespace {

// The results go to a new tab when the preference asks for one, and the
// details pane's total counts the bytes of the files found.
TEST_F(SearchTest, ResultsTakeANewTabWhenAskedAndTheirBytesAreTotalled) {
    for (const BOOL newTab : {FALSE, TRUE}) {
        SCOPED_TRACE(newTab);
        doubles::Reset();
        SBLLocation = 99;
        Show({});
        LBLocation = LBL_CONTENT;
        BoundedCopy(CurrentPath, "data:Fix/Tree", sizeof CurrentPath);
        BoundedCopy(SearchBuffer, "#?report#?", sizeof SearchBuffer);
        Prefs->SearchResultsNewTab = newTab;
        Search();
        Prefs->SearchResultsNewTab = 0;
        EXPECT_EQ(doubles::CallCount("OpenNewTab"), newTab ? 1 : 0);
        EXPECT_EQ(SBLLocation, newTab ? LBL_SEARCH : 99);
        EXPECT_EQ(LBLocation, LBL_SEARCH);
        UQUAD files = 0;
        for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ) {
            const auto* r = reinterpret_cast<const struct ContentNode*>(n);
            if (!IsDrawerLike(r->cn_EntryType)) files += r->cn_Size;
        }
        EXPECT_GE(files, 5000u);
        BytesToUnit(files);
        EXPECT_STREQ(TotalBytesBuffer, BTUBuffer);
    }
}

}  // namespace

#include "listing/file_types.h"

namespace {

// With "File type" ticked, a file counts only when its identified group is
// the one picked: a text finds the text, a picture the picture. Where types
// are not found while reading drawers, every file is of the System group.
TEST_F(SearchTest, TheFileTypeCriterionTakesOnlyFilesOfThePickedGroup) {
    Write(Fix("Groups/notes.txt"), "plain words\n");
    Write(Fix("Groups/sig.png"), std::string("\x89PNG\r\n\x1a\n", 8) + std::string(32, '\0'));
    const LONG determine = Prefs->DetermineDatatype;
    const struct {
        LONG determine;
        ULONG group;
        std::vector<std::string> hits;
    } cases[] = {
        {0, DTG_TEXT, {"notes.txt:1"}},
        {0, DTG_PICTURE, {"sig.png:1"}},
        {0, DTG_MOVIE, {}},
        {0, DTG_SYSTEM, {}},
        {2, DTG_SYSTEM, {"notes.txt:1", "sig.png:1"}},
        {2, DTG_TEXT, {}},
    };
    for (const auto& c : cases) {
        Prefs->DetermineDatatype = c.determine;
        EXPECT_EQ(Advanced(
                      [&c] {
                          AS_DatatypeSelected = 1;
                          AS_DatatypeUserData = c.group;
                          NumberSearchCriteria = 1;
                      },
                      "data:Fix/Groups"),
                  c.hits)
            << "group " << c.group << ", types found " << c.determine;
    }
    AS_DatatypeSelected = 0;
    Prefs->DetermineDatatype = determine;
}

}  // namespace
