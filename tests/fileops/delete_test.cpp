// Delete on temporary trees: contents before their drawer, protected files
// forced or skipped, links deleted by their own path and never followed,
// Cancel deleting nothing.
#include <unistd.h>

#include <cstring>

#include "browse/browse_services.h"
#include "fileops/delete_files.h"
#include "fileops_fixture.h"
#include "platform/intuition/scripted.h"

namespace {

using intuition::QueueScriptedAnswer;
using intuition::ScriptedAnswer;

enum : LONG { CONFIRM_OK = 5, LINK_ONLY = 4, LINK_BOTH = 5, LINK_CANCEL = 7, FORCE_OK = 4, FORCE_ALL = 5, FORCE_SKIP = 6 };

class DeleteTest : public FileopsTree {
protected:
    void Delete(std::initializer_list<const char*> names) {
        ASSERT_TRUE(Scan("data:Fix"));
        std::strcpy(CurrentPath, "data:Fix");
        SelectRows(names);
        DeleteFiles(TRUE);
    }
    static void Answer(LONG number) { QueueScriptedAnswer(ScriptedAnswer{number}); }
};

TEST_F(DeleteTest, ADrawerGoesContentsFirstAndASkippedProtectedFileKeepsItsDrawers) {
    Write(Fix("D/a"), "a");
    Write(Fix("D/Sub/b"), "b");
    Write(Fix("D/Sub/Deep/p"), "p");
    ASSERT_TRUE(dos::SetProtection("data:Fix/D/Sub/Deep/p", dos::FIBF_DELETE));
    Answer(CONFIRM_OK);
    Answer(FORCE_SKIP);
    Answer(1);  // Deep is not empty: Continue
    Answer(1);  // Sub
    Answer(1);  // D
    Delete({"D"});
    EXPECT_TRUE(Exists(Fix("D/Sub/Deep/p")));
    EXPECT_FALSE(Exists(Fix("D/a")));
    EXPECT_FALSE(Exists(Fix("D/Sub/b")));
    EXPECT_TRUE(Exists(Fix("D/Sub/Deep")));
}

TEST_F(DeleteTest, ForceAllDeletesEveryProtectedFileAfterOneQuestion) {
    for (const char* f : {"p", "q", "r"}) {
        Write(Fix(f), f);
        ASSERT_TRUE(dos::SetProtection((std::string("data:Fix/") + f).c_str(), dos::FIBF_DELETE));
    }
    Answer(CONFIRM_OK);
    Answer(FORCE_ALL);
    Delete({"p", "q", "r"});
    EXPECT_EQ(Names(Fix("")), std::vector<std::string>{});
    EXPECT_EQ(intuition::RecordedRequests().size(), 2u);
}

TEST_F(DeleteTest, LinkOnlyKeepsTheTargetAndBothDeletesIt) {
    Write(Fix("Target/inside"), "i");
    Write(Fix("file"), "f");
    ASSERT_EQ(::symlink("Target", Fix("toDrawer").c_str()), 0);
    ASSERT_EQ(::symlink("file", Fix("toFile").c_str()), 0);
    Answer(CONFIRM_OK);
    Answer(LINK_ONLY);
    Delete({"toDrawer"});
    EXPECT_FALSE(Exists(Fix("toDrawer")));
    EXPECT_EQ(Read(Fix("Target/inside")), "i");

    ASSERT_EQ(::symlink("Target", Fix("toDrawer").c_str()), 0);
    Answer(CONFIRM_OK);
    Answer(LINK_BOTH);
    Answer(LINK_BOTH);
    Delete({"toDrawer", "toFile"});
    EXPECT_EQ(Names(Fix("")), std::vector<std::string>{});
}

TEST_F(DeleteTest, CancelInTheLinkRequesterDeletesNothing) {
    Write(Fix("a"), "a");
    Write(Fix("file"), "f");
    ASSERT_EQ(::symlink("file", Fix("z").c_str()), 0);
    Answer(CONFIRM_OK);
    Answer(LINK_CANCEL);
    Delete({"a", "z"});
    EXPECT_EQ(Names(Fix("")), (std::vector<std::string>{"a", "file", "z"}));
}

// A link inside a deleted drawer goes by itself; what it points at stays.
TEST_F(DeleteTest, ALinkInsideADeletedDrawerIsNeverFollowed) {
    Write(HomeHost("w/outside/keep"), "k");
    Write(Fix("D/own"), "o");
    ASSERT_EQ(::symlink(HomeHost("w/outside").c_str(), Fix("D/away").c_str()), 0);
    ASSERT_EQ(::symlink(HomeHost("w/outside/keep").c_str(), Fix("D/awayFile").c_str()), 0);
    ASSERT_TRUE(dos::SetProtection("Home:w/outside/keep", dos::FIBF_DELETE));
    Answer(CONFIRM_OK);
    Delete({"D"});
    EXPECT_FALSE(Exists(Fix("D")));
    EXPECT_EQ(Read(HomeHost("w/outside/keep")), "k");
    dos::ExamineData* d = dos::ExamineObjectTags({{dos::EX_StringNameInput, "Home:w/outside/keep"}});
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->Protection & dos::FIBF_DELETE);
    dos::FreeDosObject(dos::DOS_EXAMINEDATA, d);
}

// A search hit whose deletion was skipped stays in the results.
TEST_F(DeleteTest, OnlyDeletedSearchHitsLeaveTheResults) {
    Write(Fix("a"), "a");
    Write(Fix("p"), "p");
    ASSERT_TRUE(dos::SetProtection("data:Fix/p", dos::FIBF_DELETE));
    ASSERT_TRUE(Scan("data:Fix"));
    LBLocation = LBL_SEARCH;
    SelectRows({"a", "p"});
    Answer(CONFIRM_OK);
    Answer(FORCE_SKIP);
    DeleteFiles(TRUE);
    std::vector<std::string> left;
    for (struct ContentNode* r : Records()) left.push_back(r->cn_Name);
    EXPECT_EQ(left, std::vector<std::string>{"p"});
    EXPECT_FALSE(Exists(Fix("a")));
    LBLocation = LBL_CONTENT;
}

TEST_F(DeleteTest, RefusingTheConfirmationDeletesNothing) {
    Write(Fix("a"), "a");
    Answer(6);
    Delete({"a"});
    EXPECT_TRUE(Exists(Fix("a")));
}

}  // namespace
