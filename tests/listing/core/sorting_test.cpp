// Sorting every list kind: the insertion order with its tie rules, the
// keys of each column, drawers first or last, unknown columns, the marker.
#include <gtest/gtest.h>

#include <cstring>
#include <list>
#include <random>

#include "app/arexx_node.h"
#include "doubles/doubles.h"
#include "listing/column_info_record.h"
#include "listing/list_release.h"
#include "listing/lists_setup.h"
#include "listing/sort_requests.h"
#include "listing/sorting.h"
#include "listing_fixture.h"
#include "platform/exec/exec.h"
#include "platform/gadgets/bevel.h"
#include "platform/utility/strings.h"
#include "prefs/prefs_record.h"
#include "support/memory.h"
#include "tools/tools_services.h"
#include "window/window_services.h"

namespace {

// Most tests fill ContentList through the fixture's helpers, set the column preference and call a
// sort function directly, so no rows or window are involved. Details view with the name column is
// the starting state; tests for other lists set LBLocation and their own preferences on top of it.
class ListingSort : public ListingTest {
  protected:
    void SetUp() override {
        ListingTest::SetUp();
        Prefs->ContentViewStyle = VIEWSTYLE_DETAILS;
        Prefs->ContentDetailsCISortColumn = 1;
    }
    // A Computer list in the list view of three devices, sorted by volume name.
    void ShowThreeDevices() {
        LBLocation = LBL_COMPUTER;
        Prefs->ComputerViewStyle = VIEWSTYLE_LIST;
        // With 1 the volume names decide: "Apps:", "Music:", "Workbench:" puts the devices in the
        // order DH1:, CD0:, DH0:. With 0 the device names decide instead.
        Prefs->SortDevices = 1;
        AddDevice("DH0:", "Workbench:");
        AddDevice("DH1:", "Apps:");
        AddDevice("CD0:", "Music:");
    }
};

// The insertion the order is defined by, written out literally; compare
// is <0, 0 or >0.
template <typename Key, typename Compare>
std::vector<int> InsertionOrder(const std::vector<Key>& keys, bool descending, Compare compare) {
    std::list<int> out;  // indices
    for (int i = 0; i < int(keys.size()); ++i) {
        if (out.empty()) {
            out.push_back(i);
            continue;
        }
        const Key& key = keys[i];
        // Ascending, a key equal to the last one is appended, so ties at the tail keep their
        // arrival order. This test must come before the walk below, which would put the same key
        // in front of its equals.
        if (!descending && compare(key, keys[out.back()]) >= 0) {
            out.push_back(i);
            continue;
        }
        // Descending, a key that is equal to or above the first goes to the front, so here the
        // later of two equal records comes first.
        if (descending && compare(key, keys[out.front()]) >= 0) {
            out.push_front(i);
            continue;
        }
        auto it = out.begin();
        // Stopping at equality puts the new index before its equals. Ascending, sizes 5, 9, 5 give
        // 0, then 0,1, then 2,0,1. Descending, a key below all others runs to the end and is
        // inserted there.
        for (; it != out.end(); ++it) {
            if (!descending && compare(key, keys[*it]) <= 0) break;
            if (descending && compare(key, keys[*it]) >= 0) break;
        }
        out.insert(it, i);
    }
    return {out.begin(), out.end()};
}

std::vector<int> InsertionOrder(const std::vector<int>& sizes, bool descending) {
    // The difference of the two comparisons yields -1, 0 or 1 and cannot overflow, as a plain
    // subtraction of ints could.
    return InsertionOrder(sizes, descending, [](int a, int b) { return (a > b) - (a < b); });
}

std::string Joined(const std::vector<int>& order) {
    std::string text;
    for (int i : order) text += (text.empty() ? "" : ",") + std::to_string(i);
    return text;
}

// Z ties with X but arrives after the larger Y. Ascending it misses the append rule, since 5 is
// below 9, and lands before X; descending it passes Y and again stops at X.
TEST_F(ListingSort, SizeTiesFollowTheInsertionRules) {
    AddContent("X", ET_FILE, 5);
    AddContent("Y", ET_FILE, 9);
    AddContent("Z", ET_FILE, 5);
    Prefs->ContentDetailsCISortColumn = 2;
    SortContentList(0);
    EXPECT_EQ(ContentNames(), "Z,X,Y");
    // The list is filled afresh because ties depend on the order of arrival; sorting the already
    // sorted Z,X,Y would test a different input.
    Vek_ClearGenericList(ContentList);
    AddContent("X", ET_FILE, 5);
    AddContent("Y", ET_FILE, 9);
    AddContent("Z", ET_FILE, 5);
    SortContentList(1);
    EXPECT_EQ(ContentNames(), "Y,Z,X");
}

TEST_F(ListingSort, MatchesTheInsertionOnRandomListsWithManyTies) {
    Prefs->ContentDetailsCISortColumn = 2;
    // A fixed seed makes each run produce the same lists, so a failing round number can be
    // reproduced.
    std::mt19937 random(7);
    for (int round = 0; round < 40; ++round) {
        const bool descending = round % 2;
        std::vector<int> sizes(1 + random() % 60);
        // Six possible sizes for up to 60 records force many ties, the only place where a sort
        // that is merely correct by key could differ from the insertion.
        for (int& s : sizes) s = int(random() % 6);
        Vek_ClearGenericList(ContentList);
        // The name is the index of arrival, so ContentNames() can be compared directly with the
        // joined indices of the reference.
        for (size_t i = 0; i < sizes.size(); ++i) AddContent(std::to_string(i), ET_FILE, UQUAD(sizes[i]));
        SortContentList(descending ? 1 : 0);
        ASSERT_EQ(ContentNames(), Joined(InsertionOrder(sizes, descending))) << "round " << round;
    }
}

// Names sort by keys folded once: the order and the ties (names equal but
// for case, UTF-8 against Latin-1) must be those of comparing the names.
TEST_F(ListingSort, NamesMatchTheInsertionWithCaseTies) {
    // The list mixes both cases of one umlaut in UTF-8 with its capital as a single Latin-1 byte,
    // so names that differ in bytes can still meet as equals. The euro sign has no Latin-1
    // counterpart.
    const char* const letters[] = {"a", "A", "b", "B", "_", "\xC3\xA4", "\xC3\x84", "\xC4", "\xC3\xB6", "\xE2\x82\xAC"};
    std::mt19937 random(11);
    for (int round = 0; round < 40; ++round) {
        const bool descending = round % 2;
        std::vector<std::string> names(1 + random() % 60);
        for (std::string& name : names)
            for (size_t length = 1 + random() % 3; length--;) name += letters[random() % std::size(letters)];
        Vek_ClearGenericList(ContentList);
        // Short names from ten letters may repeat, so the name cannot identify a record. The index
        // of arrival travels in cn_Size, which the name column does not sort by, and is read back
        // after the sort.
        for (size_t i = 0; i < names.size(); ++i) AddContent(names[i], ET_FILE, UQUAD(i));
        SortContentList(descending ? 1 : 0);
        std::vector<int> order;
        for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ)
            order.push_back(int(reinterpret_cast<struct ContentNode*>(n)->cn_Size));
        const auto byName = [](const std::string& a, const std::string& b) {
            // Both sides get the same leading character, so it never decides the comparison; only
            // the names after it do.
            return int(utility::Stricmp(("1" + a).c_str(), ("1" + b).c_str()));
        };
        ASSERT_EQ(Joined(order), Joined(InsertionOrder(names, descending, byName))) << "round " << round;
    }
}

TEST_F(ListingSort, DrawersStayFirstOrInterleaveByDrawersOrder) {
    const auto fill = [&] {
        // Every case starts from the same arrival order b, D, a, c, not from the result of the
        // case before.
        Vek_ClearGenericList(ContentList);
        AddContent("b", ET_FILE);
        AddContent("D", ET_DRAWER);
        AddContent("a", ET_FILE);
        AddContent("c", ET_SOFTLINK_DRAWER);
    };
    // Order 0 keeps drawers first in both directions, 1 mixes them with files by name, and 2 keeps
    // them last. Some results coincide, because D and c are also the highest names: 1 and 2 agree
    // ascending, 0 and 1 agree descending. Only the two directions together tell the three
    // settings apart.
    struct Case {
        LONG order;
        WORD direction;
        const char* expected;
    } cases[] = {
        {0, 0, "c,D,a,b"}, {0, 1, "D,c,b,a"}, {1, 0, "a,b,c,D"}, {1, 1, "D,c,b,a"}, {2, 0, "a,b,c,D"},
        {2, 1, "b,a,D,c"},
    };
    for (const Case& c : cases) {
        fill();
        Prefs->DrawersOrder = c.order;
        Prefs->ContentSortDirection = c.direction;
        // Called once the direction preference is in place and before the sort, because the
        // placing of drawers has to be settled for the new direction by the time the records are
        // compared.
        ReverseContentSortNameType();
        SortContentList(c.direction);
        EXPECT_EQ(ContentNames(), c.expected) << c.order << "/" << c.direction;
    }
}

TEST_F(ListingSort, ColumnKeysCompareAsTheirKind) {
    // One set of three records serves all four columns, with values chosen so that a key of the
    // wrong kind changes the order. The drawer comes last by track and by date, so these columns
    // go by their key alone.
    struct Case {
        LONG column;
        const char* expected;
    } cases[] = {
        {13, "ten,two,dir"},     // track as text: "10" before "2"
        {24, "dir,two,ten"},     // version: drawers carry -1.0
        {6, "dir,ten,two"},      // filenote: none counts as empty
        {3, "two,ten,dir"},      // date as a signed number
    };
    for (const Case& c : cases) {
        Vek_ClearGenericList(ContentList);
        auto* two = AddContent("two");
        auto* ten = AddContent("ten");
        auto* dir = AddContent("dir", ET_DRAWER);
        std::strcpy(AudioToWrite(dir).cn_Track, "3");
        std::strcpy(AudioToWrite(two).cn_Track, "2");
        std::strcpy(AudioToWrite(ten).cn_Track, "10");
        two->cn_Version = 2.5f;
        // As numbers 2.5 comes before 10.0; as text "10" would come before "2.5".
        ten->cn_Version = 10.0f;
        ten->cn_Comment = static_cast<STRPTR>(exec::AllocVec(4, exec::MEMF_CLEAR));
        std::strcpy(ten->cn_Comment, "abc");
        // The size counts the terminating zero: three characters and one more byte fill the four
        // allocated.
        ten->cn_CommentSize = 4;
        two->cn_Comment = static_cast<STRPTR>(exec::AllocVec(4, exec::MEMF_CLEAR));
        std::strcpy(two->cn_Comment, "b");
        two->cn_CommentSize = 4;
        // Read as signed this is the lowest 32-bit value, so "two" comes before 5 and 9; read as
        // unsigned it would come last.
        two->cn_Date = 0x80000000u;  // negative as a signed number
        ten->cn_Date = 5;
        dir->cn_Date = 9;
        Prefs->ContentDetailsCISortColumn = c.column;
        SortContentList(0);
        EXPECT_EQ(ContentNames(), c.expected) << "column " << c.column;
        // The filenotes allocated above belong to the records and are released before the next
        // round clears the list. The loop reads mln_Succ after the call, so FreeContentNode must
        // leave the node itself in place and linked.
        for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ)
            FreeContentNode(reinterpret_cast<struct ContentNode*>(n), TRUE);
    }
}

TEST_F(ListingSort, UnknownColumnsKeepTheOrderAndEveryRecord) {
    // Known content columns run from 1 to 24, so these are the number just below, the one just
    // above and one further off.
    for (LONG column : {0, 25, 30}) {
        Vek_ClearGenericList(ContentList);
        AddContent("b");
        AddContent("c");
        AddContent("a");
        Prefs->ContentDetailsCISortColumn = column;
        // Both directions run on the same list. An unknown column must neither reorder nor reverse
        // it, nor lose a record while the list is relinked.
        SortContentList(0);
        SortContentList(1);
        EXPECT_EQ(ContentNames(), "b,c,a");
    }
    // outside the column views the name key counts
    Prefs->ContentViewStyle = VIEWSTYLE_LIST;
    SortContentList(0);
    EXPECT_EQ(ContentNames(), "a,b,c");
}

// Sorting a single record has nothing to move, so its image survives. From two records on, the
// sort clears the image and label pointers, so code that holds such objects must not expect them
// to outlive a sort.
TEST_F(ListingSort, OneRecordKeepsItsObjectsAndLongerListsDropThem) {
    auto* only = AddContent("a");
    only->cn_Image = intuition::NewObject(gadgets::BevelClass(), nullptr, utility::TAG_END);
    SortContentList(0);
    EXPECT_NE(only->cn_Image, nullptr);
    // The second record brings the list to the length at which objects are dropped, and its label
    // shows that this covers more than the image of the first.
    auto* second = AddContent("b");
    second->cn_Label1 = intuition::NewObject(gadgets::BevelClass(), nullptr, utility::TAG_END);
    SortContentList(0);
    EXPECT_EQ(only->cn_Image, nullptr);
    EXPECT_EQ(second->cn_Label1, nullptr);
}

TEST_F(ListingSort, ComputerListByVolumeNameTogglesBack) {
    ShowThreeDevices();
    SortDevicesList(0);
    EXPECT_EQ(DeviceNames(), "DH1:,CD0:,DH0:");
    // The volume names are all different, so turning the order and turning it back must restore it
    // exactly; with ties the insertion rules would not promise that.
    SortDevicesList(1);
    SortDevicesList(0);
    EXPECT_EQ(DeviceNames(), "DH1:,CD0:,DH0:");
    Prefs->SortDevices = 0;
    // Now the device names are the key, and descending gives DH1:, DH0:, CD0:, which differs from
    // the volume order in either direction.
    SortDevicesList(1);
    EXPECT_EQ(DeviceNames(), "DH1:,DH0:,CD0:");
}

TEST_F(ListingSort, ArchiveRatioSortsAsText) {
    LBLocation = LBL_ARCHIVE;
    Prefs->ArchiveDetailsCISortColumn = 4;
    std::strcpy(AddArchive("half")->ar_RatioText, "45%");
    std::strcpy(AddArchive("full")->ar_RatioText, "100%");
    std::strcpy(AddArchive("some")->ar_RatioText, "9%");
    // Text compares character by character, so "100%" comes before "45%" and "45%" before "9%"; a
    // numeric sort would give the exact reverse.
    SortArchiveList(0);
    EXPECT_EQ(ArchiveNames(), "full,half,some");
}

TEST_F(ListingSort, RecentIndexIsNewestFirst) {
    // The pointer argument only carries the record type to the generic lambda. Its value is never
    // used, which is why the callers can pass null.
    const auto check = [](auto* sample, void (*sort)()) {
        using R = std::remove_pointer_t<decltype(sample)>;
        Vek_ClearGenericList(ContentList);
        // Dates arrive as 200, 100, 300, neither ascending nor descending, so the expected order
        // cannot come from leaving the list alone or reversing it.
        for (auto [name, date] : {std::pair{"mid", 200u}, {"old", 100u}, {"new", 300u}}) {
            auto* r = reinterpret_cast<R*>(AddRecord(ContentList, sizeof(R)));
            std::strcpy(r->rn_Name, name);
            r->rn_Date = date;
        }
        sort();
        std::string names;
        for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ)
            names += std::string(names.empty() ? "" : ",") + reinterpret_cast<R*>(n)->rn_Name;
        EXPECT_EQ(names, "new,mid,old");
    };
    LBLocation = LBL_AMINET;
    check(static_cast<struct AminetNode*>(nullptr), SortAminetRecentList);
    LBLocation = LBL_OS4DEPOT;
    check(static_cast<struct OS4DepotNode*>(nullptr), SortOS4DepotRecentList);
}

TEST_F(ListingSort, AssignsSortByNameInEitherDirection) {
    LBLocation = LBL_ASSIGNS;
    AddAssign("LIBS:");
    AddAssign("C:");
    AddAssign("FONTS:");
    SortAssignsList(1);
    EXPECT_EQ(AssignNames(), "LIBS:,FONTS:,C:");
}

TEST_F(ListingSort, DuplicateCandidatesByHashOrComparisonText) {
    DiscDupeFileList = Vek_CreateGenericList();
    // The two fields rank the records differently: dc_Compare gives a, b, c, while the hashes 1,
    // 2, 3 belong to b, c, a. The result therefore shows which field was used.
    for (auto [compare, hash] : {std::pair{"b", "1"}, {"a", "3"}, {"c", "2"}}) {
        auto* c = reinterpret_cast<DupeCandidateNode*>(AddRecord(DiscDupeFileList, sizeof(DupeCandidateNode)));
        std::strcpy(c->dc_Compare, compare);
        std::strcpy(c->dc_Hash, hash);
    }
    const auto order = [] {
        std::string out;
        for (auto* n = DiscDupeFileList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ)
            out += reinterpret_cast<DupeCandidateNode*>(n)->dc_Compare;
        return out;
    };
    // Mode 0 sorts by dc_Compare and mode 3 by dc_Hash. The second sort starts from the order the
    // first one left, which is harmless since no keys are equal.
    DuplicateFileComparisonMode = 0;
    SortDiscDupeFileList(0);
    EXPECT_EQ(order(), "abc");
    DuplicateFileComparisonMode = 3;
    SortDiscDupeFileList(0);
    EXPECT_EQ(order(), "bca");
    Vek_DeleteGenericList(DiscDupeFileList);
    // The global would otherwise keep pointing at the deleted list and be seen by whatever runs
    // next.
    DiscDupeFileList = nullptr;
}

TEST_F(ListingSort, ScriptsByName) {
    ARexxList = Vek_CreateGenericList();
    // The capital C shows that case is ignored: by character code it would come before both
    // lower-case names.
    for (const char* name : {"b.rexx", "C.rexx", "a.rexx"})
        std::strcpy(reinterpret_cast<ARexxNode*>(AddRecord(ARexxList, sizeof(ARexxNode)))->an_Name, name);
    SortARexxList();
    std::string order;
    for (auto* n = ARexxList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ)
        order += reinterpret_cast<ARexxNode*>(n)->an_Name[0];
    EXPECT_EQ(order, "abC");
    Vek_DeleteGenericList(ARexxList);
    ARexxList = nullptr;
}

// Column IDs and positions in the gadget drift apart once a column is hidden. With 2 hidden, the
// shown IDs 0, 1, 3, 4 take positions 0, 1, 2, 3, so the arrow for ID 3 belongs at position 2.
TEST_F(ListingSort, MarkerSkipsHiddenColumns) {
    GenericList* records = Vek_CreateGenericList();
    for (auto [id, shown] : {std::pair{0u, 1u}, {1u, 1u}, {2u, 0u}, {3u, 1u}, {4u, 1u}}) {
        auto* r = reinterpret_cast<ColumnInfoNode*>(AddRecord(records, sizeof(ColumnInfoNode)));
        r->ci_ID = id;
        r->ci_Shown = shown;
    }
    WhichCI = gadgets::AllocLBColumnInfo(5, utility::TAG_END);
    // SetSortColumnArrow gets only the column ID; the column infos, their records and the
    // direction come from these globals, so all three are set before the call.
    WhichCIList = records;
    SortDirection = 1;
    SetSortColumnArrow(3);  // Date: icon 0, Name 1, Date 2
    // Both start at values that would fail the checks, so a query that wrote nothing could not
    // pass.
    IPTR arrow = 0, direction = 9;
    gadgets::GetLBColumnInfoAttrs(WhichCI, gadgets::LBCIA_Column, 2, gadgets::LBCIA_SortArrow, &arrow,
                                  gadgets::LBCIA_SortDirection, &direction, utility::TAG_END);
    EXPECT_TRUE(arrow);
    EXPECT_EQ(direction, gadgets::LBMSORT_REVERSE);
    gadgets::FreeLBColumnInfo(WhichCI);
    // The globals are cleared along with the objects they pointed to, and the list pointer is
    // dropped before its records are deleted.
    WhichCI = nullptr;
    WhichCIList = nullptr;
    Vek_DeleteGenericList(records);
}

}  // namespace

// A title of the Computer list clicked again (or the menu's Sort) sorts the
// devices the other way at once.
TEST_F(ListingSort, TheComputerListAskedAgainSortsTheOtherWay) {
    ShowThreeDevices();
    Prefs->ComputerSortDirection = 0;
    // The list is first put in its ascending order, DH1:, CD0:, DH0:, so the request below has a
    // definite order to turn round.
    SortDevicesList(0);
    SortBy(SORT_CURRENT_COLUMN);
    EXPECT_EQ(Prefs->ComputerSortDirection, TRUE);
    EXPECT_EQ(DeviceNames(), "DH0:,CD0:,DH1:");
}

namespace {

// Records "b", "c" and "a" whose only difference is the field a column sorts
// by, ranked so that the column's order reads "a,b,c": a column that sorted
// by any other field would keep the order they came in.
template <typename Record>
using RankField = void (*)(Record*, int rank);

template <typename Record, typename Add, typename Names>
void ExpectEachColumnSortsByItsField(const std::vector<std::pair<LONG, RankField<Record>>>& columns, LONG* column,
                                     Add add, Names names, void (*sort)(WORD)) {
    for (const auto& [number, rankField] : columns) {
        // Only content records own extra data that must be released one by one before the list is
        // cleared. The compile-time test keeps this cast out of the versions for the other record
        // types.
        if constexpr (std::is_same_v<Record, struct ContentNode>)
            for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ)
                FreeContentNode(reinterpret_cast<struct ContentNode*>(n), TRUE);
        Vek_ClearGenericList(ContentList);
        // The records arrive as b, c, a with ranks 1, 2, 0. The ranks are all different, so no tie
        // rule affects the result, and the descending sort can run directly on the ascending list.
        for (auto [name, rank] : {std::pair{"b", 1}, {"c", 2}, {"a", 0}}) rankField(add(name), rank);
        *column = number;
        sort(0);
        EXPECT_EQ(names(), "a,b,c") << "column " << number;
        sort(1);
        EXPECT_EQ(names(), "c,b,a") << "column " << number;
    }
}

// Records "b", "c" and "a" sorted by a column the list does not have, either
// way: they keep the order they came in.
template <typename Add, typename Names>
void ExpectUnknownColumnsKeepTheOrder(std::initializer_list<LONG> unknown, LONG* column, Add add, Names names,
                                      void (*sort)(WORD)) {
    // Descending runs first, but the order does not matter: if either sort moved a record, its own
    // check would fail.
    for (LONG number : unknown) {
        Vek_ClearGenericList(ContentList);
        for (const char* name : {"b", "c", "a"}) add(name);
        *column = number;
        sort(1);
        EXPECT_EQ(names(), "b,c,a") << "column " << number;
        sort(0);
        EXPECT_EQ(names(), "b,c,a") << "column " << number;
    }
}

// Ranks 0, 1, 2 become "1", "2", "3". A single digit sorts the same as text and as a number, so
// these tables check which field is used, not how it is compared.
std::string Ranked(int rank) { return std::string(1, char('1' + rank)); }

// Taking the field as an array reference makes a pointer member fail to compile, so nothing is
// copied through an unset pointer. The array needs room for one digit and the terminating zero.
template <size_t N>
void PutRank(char (&field)[N], int rank) {
    std::strcpy(field, Ranked(rank).c_str());
}

}  // namespace

TEST_F(ListingSort, EveryContentColumnSortsByItsOwnFact) {
    using R = struct ContentNode;
    // Shifting the size by 33 bits gives 0, 8589934592 and 17179869184. A key cut to 32 bits would
    // see three zeros, and the ties would leave the list as b,c,a. Column 6, the filenote, is
    // absent because its text is allocated separately; another test covers it.
    const std::vector<std::pair<LONG, RankField<R>>> columns = {
        {2, [](R* r, int k) { r->cn_Size = UQUAD(k) << 33; }},
        {3, [](R* r, int k) { r->cn_Date = ULONG(0x70000000u + k); }},
        {4, [](R* r, int k) { PutRank(r->cn_TypeText, k); }},
        {5, [](R* r, int k) { PutRank(r->cn_ProtectionText, k); }},
        {7, [](R* r, int k) { PutRank(r->cn_Dimensions, k); }},
        {8, [](R* r, int k) { PutRank(AudioToWrite(r).cn_Title, k); }},
        {9, [](R* r, int k) { AudioToWrite(r).cn_Duration = ULONG(900 + k); }},
        {10, [](R* r, int k) { PutRank(AudioToWrite(r).cn_Artist, k); }},
        {11, [](R* r, int k) { PutRank(AudioToWrite(r).cn_AlbumArtist, k); }},
        {12, [](R* r, int k) { PutRank(AudioToWrite(r).cn_Album, k); }},
        {13, [](R* r, int k) { PutRank(AudioToWrite(r).cn_Track, k); }},
        {14, [](R* r, int k) { PutRank(AudioToWrite(r).cn_Disc, k); }},
        {15, [](R* r, int k) { PutRank(AudioToWrite(r).cn_Year, k); }},
        {16, [](R* r, int k) { PutRank(AudioToWrite(r).cn_Genre, k); }},
        {17, [](R* r, int k) { PutRank(AudioToWrite(r).cn_CommentTag, k); }},
        {18, [](R* r, int k) { PutRank(AudioToWrite(r).cn_Composer, k); }},
        {19, [](R* r, int k) { AudioToWrite(r).cn_BitRate = ULONG(64 + k); }},
        {20, [](R* r, int k) { AudioToWrite(r).cn_SampleRate = ULONG(8000 + k); }},
        {21, [](R* r, int k) { PutRank(AudioToWrite(r).cn_Encoder, k); }},
        {22, [](R* r, int k) { PutRank(AudioToWrite(r).cn_Mode, k); }},
        {23, [](R* r, int k) { PutRank(AudioToWrite(r).cn_Codec, k); }},
        {24, [](R* r, int k) { r->cn_Version = 1.5f + float(k); }},
    };
    const auto add = [this](const char* name) { return AddContent(name); };
    ExpectEachColumnSortsByItsField<R>(columns, &Prefs->ContentDetailsCISortColumn, add,
                                       [this] { return ContentNames(); }, SortContentList);
    // the Workbench list sorts by its own view's columns the same way
    Prefs->WorkbenchViewStyle = VIEWSTYLE_DETAILS;
    // The content view is switched away from details while the Workbench view uses it, yet the
    // column number is still read from ContentDetailsCISortColumn. One column, the size, is
    // repeated here.
    Prefs->ContentViewStyle = VIEWSTYLE_LIST;
    ExpectEachColumnSortsByItsField<R>({columns[0]}, &Prefs->ContentDetailsCISortColumn, add,
                                       [this] { return ContentNames(); }, SortWorkbenchList);
}

TEST_F(ListingSort, EveryComputerColumnSortsByItsOwnFact) {
    using R = struct DevicesNode;
    LBLocation = LBL_COMPUTER;
    Prefs->ComputerViewStyle = VIEWSTYLE_DETAILS;
    const std::vector<std::pair<LONG, RankField<R>>> columns = {
        {2, [](R* r, int k) { r->dn_FreeBytes = UQUAD(k) << 33; }},
        {3, [](R* r, int k) { r->dn_TotalBytes = UQUAD(k) << 33; }},
        {4, [](R* r, int k) { PutRank(r->dn_KindText, k); }},
        {5, [](R* r, int k) { r->dn_PercentUsed = 10 * k; }},
    };
    // Device and volume get the same text, so DeviceNames() returns the name the helper passed in.
    const auto add = [this](const char* name) { return AddDevice(name, name); };
    const auto names = [this] { return DeviceNames(); };
    ExpectEachColumnSortsByItsField<R>(columns, &Prefs->ComputerDetailsCISortColumn, add, names, SortDevicesList);
    // The list knows columns 1 to 5, so 0 and 6 are the nearest numbers outside on either side.
    ExpectUnknownColumnsKeepTheOrder({0, 6}, &Prefs->ComputerDetailsCISortColumn, add, names, SortDevicesList);
}

TEST_F(ListingSort, EveryArchiveColumnSortsByItsOwnFact) {
    using R = struct ArchiveNode;
    LBLocation = LBL_ARCHIVE;
    // Column 1 is the name itself, so its callback has nothing to set. Column 4, the ratio, has
    // its own test, because there the text order differs from the numeric one.
    const std::vector<std::pair<LONG, RankField<R>>> columns = {
        {1, [](R*, int) {}},
        {2, [](R* r, int k) { r->ar_UnpackedSize = UQUAD(k) << 33; }},
        {3, [](R* r, int k) { r->ar_PackedSize = UQUAD(k) << 33; }},
        {5, [](R* r, int k) { r->ar_Date = ULONG(0x80000000u + k); }},
        {6, [](R* r, int k) { PutRank(r->ar_ProtectionText, k); }},
        {7, [](R* r, int k) { PutRank(r->ar_Filenote, k); }},
    };
    const auto add = [this](const char* name) { return AddArchive(name); };
    const auto names = [this] { return ArchiveNames(); };
    ExpectEachColumnSortsByItsField<R>(columns, &Prefs->ArchiveDetailsCISortColumn, add, names, SortArchiveList);
    ExpectUnknownColumnsKeepTheOrder({0, 8}, &Prefs->ArchiveDetailsCISortColumn, add, names, SortArchiveList);
}

TEST_F(ListingSort, EveryRepositoryColumnSortsByItsOwnFact) {
    // Both record types use the same field names and column numbers, so one generic table serves
    // both; the sample pointer again supplies only the type.
    const auto run = [this](auto* sample, void (*sort)(WORD)) {
        using R = std::remove_pointer_t<decltype(sample)>;
        const std::vector<std::pair<LONG, RankField<R>>> columns = {
            {1, [](R*, int) {}},
            {2, [](R* r, int k) { PutRank(r->rn_VersionText, k); }},
            {3, [](R* r, int k) { r->rn_Size = UQUAD(k) << 33; }},
            {4, [](R* r, int k) { r->rn_Date = ULONG(0x80000000u + k); }},
            {5, [](R* r, int k) { PutRank(r->rn_Description, k); }},
        };
        const auto add = [](const char* name) {
            auto* r = reinterpret_cast<R*>(AddRecord(ContentList, sizeof(R)));
            std::strcpy(r->rn_Name, name);
            return r;
        };
        const auto names = [] {
            std::string out;
            for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ)
                out += std::string(out.empty() ? "" : ",") + reinterpret_cast<R*>(n)->rn_Name;
            return out;
        };
        // Both repository lists take their column from FTPSitesDetailsCISortColumn, so a change to
        // that preference affects these sorts too.
        ExpectEachColumnSortsByItsField<R>(columns, &Prefs->FTPSitesDetailsCISortColumn, add, names, sort);
        ExpectUnknownColumnsKeepTheOrder({0, 6}, &Prefs->FTPSitesDetailsCISortColumn, add, names, sort);
    };
    // The location is switched before each run so that it matches the record type and the sort
    // function passed in.
    LBLocation = LBL_AMINET;
    run(static_cast<struct AminetNode*>(nullptr), SortAminetList);
    LBLocation = LBL_OS4DEPOT;
    run(static_cast<struct OS4DepotNode*>(nullptr), SortOS4DepotList);
}

TEST_F(ListingSort, ArchiveDrawersFollowTheDirectionWhenItTurns) {
    LBLocation = LBL_ARCHIVE;
    Prefs->ArchiveDetailsCISortColumn = 1;
    AddArchive("file");
    AddArchive("dir", ET_DRAWER);
    SortArchiveList(0);
    EXPECT_EQ(ArchiveNames(), "dir,file");
    Prefs->ArchiveSortDirection = 1;
    ReverseArchiveSortNameType();
    // Descending by name alone would give file,dir. The drawer staying in front shows that its
    // placing was adjusted to the new direction; the ascending check above cannot show this, since
    // "dir" also precedes "file" by name.
    SortArchiveList(1);
    EXPECT_EQ(ArchiveNames(), "dir,file");
}

TEST_F(ListingSort, TheMachineAssignsAreKeptByName) {
    MasterAssignsList = Vek_CreateGenericList();
    for (const char* name : {"LIBS:", "C:", "FONTS:"})
        std::strcpy(reinterpret_cast<struct AssignsNode*>(AddRecord(MasterAssignsList, sizeof(struct AssignsNode)))->an_Name,
                    name);
    // There is no direction to pass: this list is sorted ascending by name, whatever the user
    // chose for the visible assigns.
    SortMasterAssignsList();
    std::string order;
    for (auto* n = MasterAssignsList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ)
        order += std::string(order.empty() ? "" : ",") + reinterpret_cast<struct AssignsNode*>(n)->an_Name;
    EXPECT_EQ(order, "C:,FONTS:,LIBS:");
    Vek_DeleteGenericList(MasterAssignsList);
    MasterAssignsList = nullptr;
}
