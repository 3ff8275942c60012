// Smart rename: the rules on names as a table, and batches on a temporary
// tree that permute names, collide, or change case only.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <cstring>
#include <string>
#include <vector>

#include "browse/browse_services.h"
#include "common/returns_in_time.h"
#include "fileops/fileops_fixture.h"
#include "fileops/fileops_services.h"
#include "support/rename_journal.h"
#include "fileops/smart_names.h"
#include "fileops/smart_rename.h"
#include "platform/dos/namespace.h"
#include "platform/intuition/scripted.h"
#include "prefs/prefs_record.h"
#include "support/bounded_copy.h"

namespace {

using intuition::QueueScriptedAnswer;
using intuition::ScriptedAnswer;

enum : LONG { SR_OK = 24, SR_CANCEL = 25 };
constexpr struct dos::DateStamp kDate{13474, 800, 2666};  // 22 Nov 2014 13:20:53

struct Rule {
    const char* what;
    std::function<void()> set;
    const char* name;
    LONG counter;
    const char* expected;
};

TEST(SmartNames, EachRuleOnItsNames) {
    std::string accents, cutAccents = "xx";  // a name of 126 bytes in 2-byte letters
    for (int i = 0; i < 63; ++i) accents += "\u00e9";
    for (int i = 0; i < 62; ++i) cutAccents += "\u00e9";
    const Rule rules[] = {
        {"date after, as first set", [] { SR_Operation = 0; }, "pic.jpg", 1, "pic 22-Nov-14 132053.jpg"},
        {"date after, nothing between", [] { SR_Operation = 0; SR_P0_SeparatedBy = 4; }, "pic.jpg", 1, "pic22-Nov-14132053.jpg"},
        {"date after, underscore", [] { SR_Operation = 0; SR_P0_SeparatedBy = 3; }, "pic.jpg", 1, "pic_22-Nov-14_132053.jpg"},
        {"date before, year", [] { SR_Operation = 0; SR_P0_Where = 1; SR_P0_Format = 3; }, "pic.jpg", 1, "2014 pic.jpg"},
        {"time, nothing", [] { SR_Operation = 0; SR_P0_Format = 6; SR_P0_SeparatedBy = 4; }, "a", 1, "a1320"},
        {"month-year has no slash", [] { SR_Operation = 0; SR_P0_Format = 2; }, "a", 1, "a 11-14"},
        {"text after", [] { SR_Operation = 1; BoundedCopy(SR_P1_Add, "_x", 128); }, "a.txt", 1, "a_x.txt"},
        {"text before", [] { SR_Operation = 1; SR_P1_Where = 1; BoundedCopy(SR_P1_Add, "x_", 128); }, "a.txt", 1, "x_a.txt"},
        {"too long, cut before a letter", [] { SR_Operation = 1; SR_P1_Where = 1; BoundedCopy(SR_P1_Add, "xx", 128); }, accents.c_str(), 1, cutAccents.c_str()},
        {"as extension", [] { SR_Operation = 1; SR_P1_Where = 2; BoundedCopy(SR_P1_Add, "txt", 128); }, "notes.old", 1, "notes.txt"},
        {"as extension, none before", [] { SR_Operation = 1; SR_P1_Where = 2; BoundedCopy(SR_P1_Add, "txt", 128); }, "notes", 1, "notes.txt"},
        {"full name title case", [] { SR_Operation = 2; SR_P2_NamePart = 1; }, "my holiday.jpg", 1, "My Holiday.Jpg"},
        {"full name camel case", [] { SR_Operation = 2; SR_P2_NamePart = 1; SR_P2_To = 3; }, "my holiday.jpg", 1, "MyHoliday.Jpg"},
        {"extension upper", [] { SR_Operation = 2; SR_P2_NamePart = 2; SR_P2_To = 1; }, "my holiday.jpg", 1, "my holiday.JPG"},
        {"basename lower", [] { SR_Operation = 2; SR_P2_To = 0; }, "ABC.TXT", 1, "abc.TXT"},
        {"numbered after", [] { BoundedCopy(SR_P3_BaseName, "Photo", 128); SR_P3_NumDigits = 2; }, "x.jpg", 7, "Photo-07.jpg"},
        {"numbered before", [] { BoundedCopy(SR_P3_BaseName, "Photo", 128); SR_P3_PlaceNumber = 1; SR_P3_NumDigits = 2; }, "x.jpg", 12, "12-Photo.jpg"},
        {"wider than the width", [] { SR_P3_NumDigits = 4; SR_P3_SeparatedBy = 4; }, "x", 10001, "10001"},
        {"width 1 unpadded", [] { SR_P3_SeparatedBy = 4; }, "x.png", 10, "10.png"},
        {"replace basename, any case", [] { SR_Operation = 4; BoundedCopy(SR_P4_FindThis, "a", 128); BoundedCopy(SR_P4_ReplaceWith, "o", 128); }, "Alpha.tga", 1, "olpho.tga"},
        {"replace with case", [] { SR_Operation = 4; SR_P4_CaseSensitive = 1; BoundedCopy(SR_P4_FindThis, "a", 128); BoundedCopy(SR_P4_ReplaceWith, "o", 128); }, "Alpha.tga", 1, "Alpho.tga"},
        {"replace finds nothing", [] { SR_Operation = 4; BoundedCopy(SR_P4_FindThis, "a", 128); }, "lemon.txt", 1, "lemon.txt"},
        {"replace takes the whole name", [] { SR_Operation = 4; SR_P4_In = 0; BoundedCopy(SR_P4_FindThis, "lemon.txt", 128); }, "lemon.txt", 1, ""},
        {"replace takes the basename", [] { SR_Operation = 4; SR_P4_In = 1; BoundedCopy(SR_P4_FindThis, "lemon", 128); }, "lemon.txt", 1, ""},
        {"replace takes the extension", [] { SR_Operation = 4; SR_P4_In = 2; BoundedCopy(SR_P4_FindThis, ".txt", 128); }, "lemon.txt", 1, "lemon"},
        {"replace in extension", [] { SR_Operation = 4; SR_P4_In = 2; BoundedCopy(SR_P4_FindThis, "jpeg", 128); BoundedCopy(SR_P4_ReplaceWith, "jpg", 128); }, "a.jpeg", 1, "a.jpg"},
    };
    for (const Rule& r : rules) {
        ResetSmartRenameSettings(3);
        r.set();
        EXPECT_EQ(SmartNewName(r.name, r.counter, kDate), r.expected) << r.what;
    }
    ResetSmartRenameSettings(3);
    EXPECT_EQ(SmartRenameExample(), "-1.xxx");
    SR_Operation = 4;
    EXPECT_EQ(SmartRenameExample(), "");
}

// Numbering starts as wide as the last number of the selection needs, so
// that the new names sort in their order.
TEST(SmartNames, TheNumbersAreAsWideAsTheSelectionNeeds) {
    const struct {
        LONG selected;
        const char* last;
    } cases[] = {{1, "1"},      {9, "9"},       {10, "10"},      {99, "99"},     {100, "100"},
                 {999, "999"}, {1000, "1000"}, {9999, "9999"}, {10000, "10000"}};
    for (const auto& c : cases) {
        ResetSmartRenameSettings(c.selected);
        SR_P3_SeparatedBy = 4;  // the number alone
        EXPECT_EQ(SmartNewName("x", 1, kDate), std::string(std::strlen(c.last) - 1, '0') + "1") << c.selected;
        EXPECT_EQ(SmartNewName("x", c.selected, kDate), c.last) << c.selected;
    }
}

TEST(SmartNames, ABatchCollidingWithItselfOrAnEntryThatStaysIsRefused) {
    using Steps = std::vector<SmartRenameStep>;
    EXPECT_EQ(SmartRenameCollision(Steps{{"a", "b"}, {"b", "a"}}, {"a", "b"}), "");
    EXPECT_EQ(SmartRenameCollision(Steps{{"a", "A"}}, {"a"}), "");
    EXPECT_EQ(SmartRenameCollision(Steps{{"a", "x"}, {"b", "X"}}, {"a", "b"}), "X");
    EXPECT_EQ(SmartRenameCollision(Steps{{"a", "c"}}, {"a", "C"}), "C");
    EXPECT_EQ(SmartRenameCollision(Steps{{"a", "x/y"}}, {"a"}), "x/y");
}

TEST(SmartNames, ABatchTakingOldNamesIsToldApartQuickly) {
    using Steps = std::vector<SmartRenameStep>;
    EXPECT_TRUE(SmartRenamePermutes(Steps{{"a", "b"}, {"b", "a"}}));
    EXPECT_TRUE(SmartRenamePermutes(Steps{{"a", "B"}, {"b", "c"}}));
    EXPECT_FALSE(SmartRenamePermutes(Steps{{"a", "A"}, {"b", "c"}}));  // a case change of itself only
    EXPECT_FALSE(SmartRenamePermutes(Steps{{"a", "x"}, {"b", "y"}}));
    // Ten thousands of files must not wait seconds before their progress
    // window; comparing the names in pairs would.
    Steps many;
    for (int i = 0; i < 60000; ++i) many.push_back({"f" + std::to_string(i), "g" + std::to_string(i)});
    EXPECT_TRUE(ReturnsInTime([&] { return !SmartRenamePermutes(many); }, 3));
}

class SmartRenameTest : public FileopsTree {
protected:
    // then: answers of the requesters that follow the rule's.
    void Run(std::initializer_list<const char*> names, const std::string& settings, std::vector<LONG> then = {}) {
        ASSERT_TRUE(Scan("data:Fix"));
        std::strcpy(CurrentPath, "data:Fix");
        SelectRows(names);
        QueueScriptedAnswer(ScriptedAnswer{SR_OK, settings});
        for (LONG answer : then) QueueScriptedAnswer(ScriptedAnswer{answer});
        SmartRenameFiles();
    }
};

// The date page and the page of added text rename as they are set; an
// added text that is empty or holds a separator is refused with a warning,
// and the requester stays open.
TEST_F(SmartRenameTest, TheDateAndAddedTextPagesRenameAsSetAndRefuseABadText) {
    Write(Fix("a.txt"), "a");
    const auto in2014 = std::filesystem::file_time_type::clock::now() -
                        std::chrono::duration_cast<std::filesystem::file_time_type::duration>(
                            std::chrono::sys_days{std::chrono::December / 18 / 2026} -
                            std::chrono::sys_days{std::chrono::June / 15 / 2014});
    std::filesystem::last_write_time(Fix("a.txt"), in2014);
    Run({"a.txt"}, "5=0;7=1;9=3");  // the file's date, before the name, its year
    EXPECT_EQ(Names(Fix("")), std::vector<std::string>{"2014 a.txt"});
    Run({"2014 a.txt"}, "5=1;10=_x");  // text after the name
    EXPECT_EQ(Names(Fix("")), std::vector<std::string>{"2014 a_x.txt"});

    const size_t before = intuition::RecordedRequests().size();
    ASSERT_TRUE(Scan("data:Fix"));
    SelectRows({"2014 a_x.txt"});
    QueueScriptedAnswer(ScriptedAnswer{SR_OK, "5=1;10="});
    QueueScriptedAnswer(ScriptedAnswer{1});  // its warning
    QueueScriptedAnswer(ScriptedAnswer{SR_OK, "10=b/c"});
    QueueScriptedAnswer(ScriptedAnswer{1});
    QueueScriptedAnswer(ScriptedAnswer{SR_CANCEL});
    SmartRenameFiles();
    EXPECT_EQ(Names(Fix("")), std::vector<std::string>{"2014 a_x.txt"});
    std::vector<std::string> bodies;
    for (size_t i = before; i < intuition::RecordedRequests().size(); ++i)
        bodies.push_back(intuition::RecordedRequests()[i].body);
    ASSERT_EQ(bodies.size(), 5u);
    EXPECT_EQ(bodies[1], "Value can not be empty.");
    EXPECT_EQ(bodies[3], dos::FaultText(dos::ERROR_INVALID_COMPONENT_NAME));
}

// Numbering from 2 over 1, 2 and 3 gives each entry the name of the next.
TEST_F(SmartRenameTest, ABatchWhoseNewNamesTakeOldOnesMovesThroughTemporaryNames) {
    for (const char* n : {"1", "2", "3"}) Write(Fix(std::string(n) + ".txt"), n);
    Run({"1.txt", "2.txt", "3.txt"}, "16=4;17=2");  // no separator, start at 2
    EXPECT_EQ(Names(Fix("")), (std::vector<std::string>{"2.txt", "3.txt", "4.txt"}));
    EXPECT_EQ(Read(Fix("2.txt")), "1");
    EXPECT_EQ(Read(Fix("4.txt")), "3");
}

// Ten thousands of files with icons shown as their own entries: each icon
// goes with its file, and the batch does not stand for seconds before it
// starts (looking each icon up through the whole list would).
TEST_F(SmartRenameTest, AHugeBatchWithIconsStartsAtOnce) {
    ASSERT_NE(Prefs, nullptr);
    Prefs->ProcessInfoFiles = TRUE;
    constexpr int kFiles = 20000;
    for (int i = 0; i < kFiles; ++i) Write(Fix("f" + std::to_string(100000 + i)), "");
    Write(Fix("f100000.info"), "icon");
    ASSERT_TRUE(Scan("data:Fix"));
    std::strcpy(CurrentPath, "data:Fix");
    for (exec::Node* row : Rows()) gadgets::SetListBrowserNodeAttrs(row, gadgets::LBNA_Selected, TRUE, utility::TAG_END);
    QueueScriptedAnswer(ScriptedAnswer{SR_OK, "16=4;17=2"});  // numbered from 2, no separator
    const auto started = std::chrono::steady_clock::now();
    SmartRenameFiles();
    const auto took = std::chrono::steady_clock::now() - started;
    Prefs->ProcessInfoFiles = FALSE;
    EXPECT_EQ(Read(Fix("00002.info")), "icon");
    EXPECT_EQ(Names(Fix("")).size(), size_t(kFiles) + 1);
    // A hang guard, ten times the 3 to 4 s a busy machine takes: a list
    // search per icon (23 s) shows in bench_fileops.
    EXPECT_LT(took, std::chrono::seconds(40));
}

// In search results the entries renamed show their new names, whether the
// batch went through temporary names or straight.
TEST_F(SmartRenameTest, SearchResultsShowTheNewNamesAndLetTheRenamedGo) {
    struct Case {
        const char* settings;
        std::vector<std::string> expected;
    } cases[] = {
        {"16=4;17=2", {"2.txt", "3.txt", "4.txt"}},     // each takes the next one's name
        {"5=2;12=1;13=1", {"1.TXT", "2.TXT", "3.TXT"}},  // no name is an old one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        std::filesystem::remove_all(Fix(""));
        std::filesystem::create_directories(Fix(""));
        for (const char* n : {"1", "2", "3"}) Write(Fix(std::string(n) + ".txt"), n);
        ASSERT_TRUE(Scan("data:Fix"));
        std::strcpy(CurrentPath, "data:Fix");
        LBLocation = LBL_SEARCH;
        SelectRows({"1.txt", "2.txt", "3.txt"});
        QueueScriptedAnswer(ScriptedAnswer{SR_OK, c.settings});
        SmartRenameFiles();
        std::vector<std::string> shown;
        for (struct ContentNode* r : Records()) {
            shown.push_back(r->cn_Name);
            EXPECT_FALSE(r->cn_Selected) << r->cn_Name;
        }
        std::sort(shown.begin(), shown.end());
        EXPECT_EQ(shown, c.expected);
        EXPECT_EQ(Names(Fix("")), c.expected);
        LBLocation = LBL_CONTENT;
    }
}

// The results stay the search's hits after the renames: the drawer the
// tab showed last is not read in their place.
TEST_F(SmartRenameTest, SearchResultsStayTheHitsAfterTheRenames) {
    Write(Fix("1.txt"), "1");
    Write(HomeHost("w/other"), "o");
    ASSERT_TRUE(Scan("data:Fix"));
    std::strcpy(CurrentPath, "Home:w");
    LBLocation = LBL_SEARCH;
    SelectRows({"1.txt"});
    QueueScriptedAnswer(ScriptedAnswer{SR_OK, "5=2;12=1;13=1"});  // full name, UPPERCASE
    SmartRenameFiles();
    LBLocation = LBL_CONTENT;
    std::vector<std::string> shown;
    for (struct ContentNode* r : Records()) shown.push_back(r->cn_Name);
    EXPECT_EQ(shown, std::vector<std::string>{"1.TXT"});
    EXPECT_EQ(Names(Fix("")), std::vector<std::string>{"1.TXT"});
}

TEST_F(SmartRenameTest, ACollidingBatchRenamesNothingAndACaseChangeWorks) {
    Write(Fix("a.txt"), "a");
    Write(Fix("b.txt"), "b");
    Write(Fix("Photo-1.txt"), "stays");
    Run({"a.txt", "b.txt"}, "14=Photo", {1});  // the refusal: Continue
    EXPECT_EQ(Names(Fix("")), (std::vector<std::string>{"Photo-1.txt", "a.txt", "b.txt"}));

    Run({"a.txt", "b.txt"}, "5=2;12=1;13=1");  // full name, UPPERCASE
    EXPECT_EQ(Names(Fix("")), (std::vector<std::string>{"A.TXT", "B.TXT", "Photo-1.txt"}));
}

// A rule that leaves an entry no name asks, naming it, and the rest go on.
TEST_F(SmartRenameTest, ARuleThatLeavesNoNameIsReportedAndTheRestAreRenamed) {
    Write(Fix("lemon.txt"), "l");
    Write(Fix("lemonade.txt"), "a");
    Run({"lemon.txt", "lemonade.txt"}, "5=4;19=lemon;20=1", {1});  // the refusal: Continue
    EXPECT_EQ(Names(Fix("")), (std::vector<std::string>{"ade.txt", "lemon.txt"}));
    bool reported = false;
    for (const auto& r : intuition::RecordedRequests())
        reported = reported || r.body.find("lemon.txt\n\nobject name invalid") != std::string::npos;
    EXPECT_TRUE(reported);
}

}  // namespace

namespace {

// The journal a killed batch leaves: before the last old name has left, the
// files go back; after, they go on. Either way the journal goes.
TEST_F(SmartRenameTest, AJournalLeftHalfWayGoesBackOrOnAndIsRemoved) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> done;  // host renames the batch had made
        std::vector<std::string> names;
    } cases[] = {
        {"one name parked", {{"1.txt", "t0"}}, {"1.txt", "2.txt", "3.txt"}},
        {"all parked", {{"1.txt", "t0"}, {"2.txt", "t1"}, {"3.txt", "t2"}}, {"2.txt", "3.txt", "4.txt"}},
        {"one renamed",
         {{"1.txt", "t0"}, {"2.txt", "t1"}, {"3.txt", "t2"}, {"t0", "2.txt"}},
         {"2.txt", "3.txt", "4.txt"}},
        {"nothing moved", {}, {"1.txt", "2.txt", "3.txt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(Fix(""));
        for (const char* n : {"1", "2", "3"}) Write(Fix(std::string(n) + ".txt"), n);
        const std::string journal =
            WriteRenameJournal("data:Fix", {{"1.txt", "t0", "2.txt"}, {"2.txt", "t1", "3.txt"}, {"3.txt", "t2", "4.txt"}});
        ASSERT_FALSE(journal.empty());
        for (const auto& [from, to] : c.done) std::filesystem::rename(Fix(from), Fix(to));
        EXPECT_TRUE(SettleRenameJournal(journal));
        EXPECT_EQ(Names(Fix("")), c.names);
        const bool on = c.names[0] == "2.txt";
        EXPECT_EQ(Read(Fix(on ? "4.txt" : "3.txt")), "3");
        std::string journals;
        ASSERT_TRUE(dos::AmigaToHostPath(RENAME_JOURNAL_DRAWER, journals));
        EXPECT_EQ(Names(journals), std::vector<std::string>{});
    }
}

}  // namespace

namespace {

// A name longer than a record holds is shown cut; the rename still takes the
// entry by its whole name and keeps its extension.
TEST_F(SmartRenameTest, AnEntryWhoseNameIsLongerThanARecordIsRenamed) {
    const std::string longName = std::string(140, 'Y') + ".txt";
    Write(Fix(longName), "long");
    Write(Fix("short.txt"), "short");
    ASSERT_TRUE(Scan("data:Fix"));
    std::string shown;
    for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ) {
        auto* r = reinterpret_cast<struct ContentNode*>(n);
        if (r->cn_Name[0] == 'Y') shown = r->cn_Name;
    }
    ASSERT_FALSE(shown.empty());
    Run({shown.c_str()}, "14=Photo");
    EXPECT_EQ(Names(Fix("")), (std::vector<std::string>{"Photo-1.txt", "short.txt"}));
    EXPECT_EQ(Read(Fix("Photo-1.txt")), "long");
}

}  // namespace
