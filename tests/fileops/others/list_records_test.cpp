// Delete and rename in the bookmarks, favorites and FTP sites lists, and delete inside
// a browsed LhA archive: records leave or change only when asked, the source
// lists and what is built from them follow, and archive member names reach
// the LhA command as themselves.
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "app/app_services.h"
#include "browse/bookmark_records.h"
#include "doubles/doubles.h"
#include "doubles/master_list_controls.h"
#include "fileops/delete_files.h"
#include "fileops/delete_members.h"
#include "fileops/fileops_services.h"
#include "listing/list_release.h"
#include "listing/lookup.h"
#include "listing/special_rows.h"
#include "online/ftp_sites_node.h"
#include "online/online_services.h"
#include "others_fixture.h"
#include "platform/dos/commands.h"

namespace {

// Drives DeleteFiles, RenameFiles and the archive member deletion over records built by hand.
// ShowRecords fills ContentList with one kind of record, builds its rows and marks the selected
// ones, and LBLocation tells the called code which kind it has. When that code copies the list to
// its master, the CopyToMasterAction hook stores the names shown at that moment in HandedToMaster,
// which the tests then compare. The archive tests add their members to ContentList themselves and
// register a host program as LhA that dumps the words it receives. Scripted answers have to be
// queued before the call that asks for them.
enum : LONG { CONFIRM_OK = 5, CONFIRM_CANCEL = 6 };

// The cast follows kind alone, and a kind that is neither bookmarks nor favorites is read as an
// FTP site. Pass one of those three, matching the record's real type.
const char* RecordName(LONG kind, GenericNode* record) {
    if (kind == LBL_BOOKMARKS) return static_cast<struct BookmarksNode*>(record)->bn_Name;
    if (kind == LBL_FAVORITES) return static_cast<struct FavoritesNode*>(record)->fn_Name;
    return static_cast<struct FTPSitesNode*>(record)->fs_Name;
}

// The names of the shown records, in their order.
std::string ShownNames() {
    std::string names;
    // The closing node of the list has no successor, so the walk stops before it and an empty list
    // gives an empty string.
    for (auto* n = ContentList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ) {
        if (!names.empty()) names += '|';
        names += RecordName(LBLocation, reinterpret_cast<GenericNode*>(n));
    }
    return names;
}

// The names of the shown records when they were copied to the master list.
std::string HandedToMaster;

// Each copy overwrites the one before, so HandedToMaster holds the names at the latest copy. Names
// missing from it were taken out of ContentList before the copy, not after.
void NoteHandedToMaster() { HandedToMaster = ShownNames(); }

class RecordListTest : public ShownDrawerTest {
protected:
    void SetUp() override {
        ShownDrawerTest::SetUp();
        CopyToMasterAction = NoteHandedToMaster;
        // The string is a global and would otherwise carry names over from the test before.
        HandedToMaster.clear();
    }
    void TearDown() override {
        CopyToMasterAction = nullptr;
        FoundFTPMount = FALSE;
        // LBLocation must still name the kind shown when the records are released, so it is reset
        // only afterwards.
        FreeContentList(TRUE);  // the records of the kind shown, released as such
        LBLocation = LBL_CONTENT;
        IsLhAArchive = 0;
        ShownDrawerTest::TearDown();
    }
    // Shows records of the kind named names, the selected ones marked.
    void ShowRecords(LONG kind, std::initializer_list<const char*> names, std::initializer_list<const char*> selected) {
        FreeContentList(FALSE);
        LBLocation = kind;
        for (const char* name : names) {
            // Each branch allocates the size of its own record type, since RecordName later casts
            // back by kind.
            if (kind == LBL_BOOKMARKS) {
                auto* r = static_cast<struct BookmarksNode*>(Vek_CreateGenericListNode(sizeof(struct BookmarksNode), ""));
                r->bn_Kind = LBL_CONTENT;
                std::strcpy(r->bn_Name, name);
                std::strcpy(r->bn_Path, "data:Fix");
                Vek_AddGenericListNode(ContentList, r, GL_ADD_TAIL);
            } else if (kind == LBL_FAVORITES) {
                auto* r = static_cast<struct FavoritesNode*>(Vek_CreateGenericListNode(sizeof(struct FavoritesNode), ""));
                r->fn_Kind = LBL_CONTENT;
                std::strcpy(r->fn_Name, name);
                std::strcpy(r->fn_Path, "data:Fix");
                Vek_AddGenericListNode(ContentList, r, GL_ADD_TAIL);
            } else {
                auto* r = static_cast<struct FTPSitesNode*>(Vek_CreateGenericListNode(sizeof(struct FTPSitesNode), ""));
                std::strcpy(r->fs_Name, name);
                std::strcpy(r->fs_Host, "ftp.example.org");
                Vek_AddGenericListNode(ContentList, r, GL_ADD_TAIL);
            }
        }
        if (kind == LBL_BOOKMARKS) BuildBookmarksList();
        else if (kind == LBL_FAVORITES) BuildFavoritesList();
        else BuildFTPSitesList();
        // Rows exist only once the list is built, so the selection is set in a second pass and
        // matched by name.
        for (exec::Node* row : Rows()) {
            GenericNode* record = RowRecord(row);
            // A row can have no record behind it; it has no name to compare and is left alone.
            if (!record) continue;
            bool wanted = false;
            for (const char* s : selected) wanted = wanted || std::strcmp(s, RecordName(kind, record)) == 0;
            // Written for TRUE and FALSE alike, so the state of each record's row follows from
            // selected and not from an earlier call.
            gadgets::SetListBrowserNodeAttrs(row, gadgets::LBNA_Selected, wanted ? TRUE : FALSE, utility::TAG_END);
        }
        // Comes last, so that the calls counted by a test are those of the code it runs and not of
        // this setup.
        doubles::Reset();
    }
};

TEST_F(RecordListTest, DeleteRemovesOnlyTheSelectedRecordsAndRebuildsWhatShowsThem) {
    struct Case {
        LONG kind;
        const char* fillMenu;
        bool bars;
    } cases[] = {{LBL_BOOKMARKS, "FillInBookmarksItems", true}, {LBL_FAVORITES, "FillInFavoritesItems", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ShowRecords(c.kind, {"a", "b", "c", "d"}, {"b", "d"});
        Answer(CONFIRM_OK);
        DeleteFiles(TRUE);
        // With b and d selected out of a, b, c and d, the copy must see "a|c": removal comes
        // first, then the copy to the master list.
        EXPECT_EQ(HandedToMaster, "a|c");
        EXPECT_EQ(doubles::CallCount(c.fillMenu), 1);
        EXPECT_EQ(doubles::CallCount("ChangeToolbars"), c.bars ? 1 : 0);
        EXPECT_EQ(doubles::LastArguments()["SetRescanAllTabsByLocation"], std::to_string(c.kind));
        // Two records went, yet there is one message: it is given per deletion, not per record.
        EXPECT_EQ(doubles::CallCount("RinghioMessage"), 1);
    }
}

// FTP sites go under a progress window; a delete that cannot have one says
// so and keeps every site.
TEST_F(RecordListTest, FTPSitesLeaveOnlyUnderTheirProgressWindow) {
    FoundFTPMount = TRUE;
    ShowRecords(LBL_FTPSITES, {"a", "b", "c"}, {"b"});
    Answer(CONFIRM_OK);
    Answer(1);  // "Could not open window."
    // Without InfoDataClass the progress window cannot open. The class is put back right after the
    // call, because the second delete below needs it.
    const auto kept = std::exchange(InfoDataClass, nullptr);
    DeleteFiles(TRUE);
    InfoDataClass = kept;
    EXPECT_EQ(ShownNames(), "a|b|c");
    EXPECT_EQ(doubles::CallCount("CopyToFTPSitesList"), 0);
    // The first request is the confirmation, the second the message about the window.
    ASSERT_EQ(intuition::RecordedRequests().size(), 2u);
    EXPECT_EQ(intuition::RecordedRequests()[1].body, "Could not open window.");

    Answer(CONFIRM_OK);
    DeleteFiles(TRUE);
    EXPECT_EQ(doubles::CallCount("CopyToFTPSitesList"), 1);
    // This entry holds the format with its %s unfilled; the finished text is kept under
    // "RinghioMessage text".
    EXPECT_EQ(doubles::LastArguments()["RinghioMessage"], "Orvane|%s item(s) deleted.|");
}

// The confirmation of one record names it.
TEST_F(RecordListTest, ARefusedConfirmationOrNoAskKeepsOrRemovesAtOnce) {
    ShowRecords(LBL_BOOKMARKS, {"a", "b"}, {"a"});
    Answer(CONFIRM_CANCEL);
    DeleteFiles(TRUE);
    EXPECT_EQ(doubles::CallCount("CopyToMasterBookmarksList"), 0);
    EXPECT_EQ(Rows().size(), 2u);
    ASSERT_EQ(intuition::RecordedRequests().size(), 1u);
    const std::string asked = intuition::RecordedRequests()[0].body;
    // The body's first line is cut off, leaving the name and its line end.
    EXPECT_EQ(asked.substr(asked.find('\n') + 1), "a\n") << "the confirmation names the record";

    // No names are given, so the records of the first call are shown again with a new selection.
    // Removing a from them leaves "b".
    ShowRecords(LBL_BOOKMARKS, {}, {"a"});
    // FALSE skips the confirmation, so no answer is queued for it.
    DeleteFiles(FALSE);
    EXPECT_EQ(HandedToMaster, "b");
}

TEST_F(RecordListTest, RenameAsksForEverySelectedRecordAndRebuildsOnlyAfterAChange) {
    ShowRecords(LBL_BOOKMARKS, {"a", "b", "c"}, {"a", "c"});
    doubles::Failing().insert("RenameBookmarks");  // Cancel in both edit requesters
    RenameFiles("", "");
    // Both a and c are asked about, so Cancel at the first does not end the walk.
    EXPECT_EQ(doubles::CallCount("RenameBookmarks"), 2);
    EXPECT_EQ(doubles::CallCount("CopyToMasterBookmarksList"), 0);
    EXPECT_EQ(Rows().size(), 3u);

    ShowRecords(LBL_BOOKMARKS, {}, {"b"});
    // The double would otherwise go on refusing, and no rename would count as a change.
    doubles::Failing().clear();
    RenameFiles("", "");
    EXPECT_EQ(doubles::CallCount("RenameBookmarks"), 1);
    // The double reports success without altering the name, so the copy still reads "a|b|c";
    // success alone is what triggers it.
    EXPECT_EQ(HandedToMaster, "a|b|c");
    EXPECT_EQ(doubles::CallCount("UpdateSpeedBar_Bookmarks"), 1);
    EXPECT_NE(doubles::LastArguments()["RinghioMessage"].find("%s item(s) renamed."), std::string::npos);
    // The direct form (ARexx) does nothing in these lists.
    doubles::Reset();
    RenameFiles("a", "z");
    EXPECT_EQ(doubles::CallCount("RenameBookmarks"), 0);
}

// Each kind of record is renamed through its own edit requester, and the
// renames are counted.
TEST_F(RecordListTest, RenameUsesTheEditRequesterOfTheKindShown) {
    const struct Case {
        LONG kind;
        const char* edit;
    } cases[] = {{LBL_BOOKMARKS, "RenameBookmarks"}, {LBL_FAVORITES, "RenameFavorites"}, {LBL_FTPSITES, "RenameFTPSites"}};
    FoundFTPMount = TRUE;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit);
        ShowRecords(c.kind, {"a", "b", "c"}, {"b", "c"});
        EXPECT_TRUE(RenameFiles("", ""));
        // Two records are selected, so the edit requester of the kind shown is called twice and
        // the other two not at all.
        for (const Case& other : cases) EXPECT_EQ(doubles::CallCount(other.edit), other.kind == c.kind ? 2 : 0) << other.edit;
        EXPECT_EQ(doubles::LastArguments()["RinghioMessage text"], "2 item(s) renamed.");
    }
}

// An apostrophe goes before each pattern character, so "Sub(1)" becomes "Sub'(1')" and matches
// only itself. A drawer also gets "/#?" so that its contents match. Inside the quotes an asterisk
// is the escape: a quote becomes *" and an asterisk is doubled, as the last case shows.
TEST(LhaDeleteCommand, MemberNamesArePatternEscapedAndQuoted) {
    struct Case {
        const char* member;
        bool drawer;
        const char* line;
    } cases[] = {
        {"a.txt", false, R"(APPDIR:LhA d "Work:x.lha" "a.txt")"},
        {"Dir/#?", false, R"(APPDIR:LhA d "Work:x.lha" "Dir/'#'?")"},
        {"Sub(1)", true, R"(APPDIR:LhA d "Work:x.lha" "Sub'(1')/#?")"},
        {"say \"hi\"*", false, R"(APPDIR:LhA d "Work:x.lha" "say *"hi*"**")"},
    };
    for (const Case& c : cases) EXPECT_EQ(LhaDeleteCommand("Work:x.lha", c.member, c.drawer), c.line) << c.member;
}

#ifdef ARGV_DUMP_PROGRAM
// The member reaches LhA as one word that matches itself only, and the
// archive's listing is read again afterwards.
TEST_F(RecordListTest, ArchiveMembersGoThroughTheLhaCommand) {
    const std::string dump = tmp_ + "/lha-args";
    setenv("ARGV_DUMP_FILE", dump.c_str(), 1);
    dos::AddHostCommand({{"APPDIR:LhA", "LhA"}, ARGV_DUMP_PROGRAM, dos::LhaPathWords});
    WriteFile("Fix/x.lha", "not really");
    LBLocation = LBL_ARCHIVE;
    IsLhAArchive = 1;
    std::strcpy(ArchiveCompletePath, "data:Fix/x.lha");
    std::strcpy(ArchiveBrowsePath, "Dir");
    auto* member = static_cast<struct ArchiveNode*>(Vek_CreateGenericListNode(sizeof(struct ArchiveNode), ""));
    std::strcpy(member->ar_Name, "a?b");
    member->ar_EntryType = ET_FILE;
    member->ar_Selected = 1;
    Vek_AddGenericListNode(ContentList, member, GL_ADD_TAIL);
    ProgDone = 0;
    Changes = 0;
    doubles::Reset();
    // Starts as true, so the check below proves that the call itself sets it to false.
    bool failed = true;
    EXPECT_EQ(DeleteArchiveMembers(failed), 1);
    EXPECT_FALSE(failed);
    const std::string words = Read(dump);
    // The dump separates words by NULs, so the explicit lengths 2 and 10 are needed to keep them
    // in the strings. The browse path Dir and the name a?b are joined into Dir/a'?b, and the
    // archive arrives as its host path although it was given as data:Fix/x.lha.
    EXPECT_NE(words.find(std::string("d\0", 2) + Host("Fix/x.lha") + std::string("\0Dir/a'?b\0", 10)), std::string::npos);
    EXPECT_TRUE(RefreshArchiveAfterDelete());
    EXPECT_EQ(doubles::LastArguments()["ArchiveRefreshFiles"], "data:Fix/x.lha");
    // The path was set without a slash and has one by now.
    EXPECT_EQ(std::string(ArchiveBrowsePath), "Dir/");
    unsetenv("ARGV_DUMP_FILE");
}

// Only the selected members go, each counted; a member the command cannot
// delete is told and ends the run.
TEST_F(RecordListTest, OnlySelectedMembersGoAndAFailedOneEndsTheRun) {
    const std::string dump = tmp_ + "/lha-args";
    dos::AddHostCommand({{"APPDIR:LhA", "LhA"}, ARGV_DUMP_PROGRAM, dos::LhaPathWords});
    WriteFile("Fix/x.lha", "not really");
    LBLocation = LBL_ARCHIVE;
    IsLhAArchive = 1;
    std::strcpy(ArchiveCompletePath, "data:Fix/x.lha");
    std::strcpy(ArchiveBrowsePath, "");
    for (const char* name : {"first", "kept", "last"}) {
        auto* member = static_cast<struct ArchiveNode*>(Vek_CreateGenericListNode(sizeof(struct ArchiveNode), ""));
        std::strcpy(member->ar_Name, name);
        member->ar_EntryType = ET_FILE;
        // The one in the middle is left out, so the run has to pass over it and go on to the next.
        member->ar_Selected = std::strcmp(name, "kept") != 0;
        Vek_AddGenericListNode(ContentList, member, GL_ADD_TAIL);
    }
    ProgDone = 0;
    ProgComplete = 0;
    setenv("ARGV_DUMP_FILE", dump.c_str(), 1);
    bool failed = true;
    EXPECT_EQ(DeleteArchiveMembers(failed), 2);
    EXPECT_FALSE(failed);
    EXPECT_EQ(ProgComplete, 2);
    // Five characters are the four of "last" and its closing NUL, so the newest words dumped end
    // with that member.
    EXPECT_EQ(Read(dump).substr(Read(dump).size() - 5), std::string("last\0", 5)) << "the last one selected";
    EXPECT_TRUE(intuition::RecordedRequests().empty());

    unsetenv("ARGV_DUMP_FILE");  // the command fails without it
    Answer(1);  // Continue
    // The same list is run again, now with a command that fails. Nothing is deleted, so the count
    // is 0, and one message for two selected members shows that the second is not tried.
    EXPECT_EQ(DeleteArchiveMembers(failed), 0);
    EXPECT_TRUE(failed);
    const auto told = intuition::RecordedRequests();
    ASSERT_EQ(told.size(), 1u) << "one failure ends the run";
    EXPECT_EQ(told[0].body, "Could not read archive contents.");
}
#endif

}  // namespace
