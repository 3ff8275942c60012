// Delete on temporary trees: contents before their drawer, protected files
// forced or skipped, links deleted by their own path and never followed,
// Cancel deleting nothing.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "browse/browse_services.h"
#include "common/without_permission_override.h"
#include "doubles/doubles.h"
#include "fileops/delete_files.h"
#include "fileops_fixture.h"
#include "main_window_stand_in.h"
#include "listing/lists_setup.h"
#include "platform/dos/delete_run.h"
#include "platform/intuition/scripted.h"

namespace {

using intuition::QueueScriptedAnswer;
using intuition::ScriptedAnswer;

enum : LONG { CONFIRM_OK = 5, LINK_ONLY = 4, LINK_BOTH = 5, LINK_CANCEL = 7, FORCE_OK = 4, FORCE_ALL = 5, FORCE_SKIP = 6 };
enum : LONG { CONTINUE = 1, ABORT = 0 };

class DeleteTest : public FileopsTree {
protected:
    void Delete(std::initializer_list<const char*> names) {
        ASSERT_TRUE(Scan("data:Fix"));
        std::strcpy(CurrentPath, "data:Fix");
        SelectRows(names);
        DeleteFiles(TRUE);
    }
    static void Answer(LONG number) { QueueScriptedAnswer(ScriptedAnswer{number}); }
    // Files f000, f001, ... in the drawer D.
    void WriteFiles(int count) {
        for (int i = 0; i < count; ++i) Write(Fix("D/f" + std::to_string(1000 + i).substr(1)), "x");
    }
    static std::string Shown(const char* what) { return doubles::LastArguments()[what]; }
};

// The delete run's unlink hooks, put back as they were when the stand-in
// that replaced them goes.
class UnlinkHooks {
public:
    UnlinkHooks(const UnlinkHooks&) = delete;
    UnlinkHooks& operator=(const UnlinkHooks&) = delete;

protected:
    UnlinkHooks() = default;
    ~UnlinkHooks() {
        dos::UnlinksAtOnce = saved_.atOnce;
        dos::DrawerLanes = saved_.lanes;
        dos::RunUnlink = saved_.run;
    }

private:
    struct {
        unsigned (*atOnce)(dev_t) = dos::UnlinksAtOnce;
        unsigned (*lanes)(int) = dos::DrawerLanes;
        int (*run)(int, const char*) = dos::RunUnlink;
    } saved_;
};

// Unlinks that wait (a while at most) until so many of them arrived: those
// the test wants running at once.
class Meeting {
public:
    Meeting(int count, std::chrono::seconds most) : count_(count), most_(most) {}
    void Arrive() {
        std::unique_lock lock(mutex_);
        ++arrived_;
        arrived_cv_.notify_all();
        arrived_cv_.wait_for(lock, most_, [this] { return arrived_ == count_; });
    }

private:
    const int count_;
    const std::chrono::seconds most_;
    std::mutex mutex_;
    std::condition_variable arrived_cv_;
    int arrived_ = 0;
};

// The unlinks of files as the tests see them: four at once whatever the
// disk, each counted, and one of them failing.
class Unlinks : UnlinkHooks {
public:
    Unlinks() {
        self_ = this;
        dos::UnlinksAtOnce = [](dev_t) { return 4u; };
        dos::RunUnlink = [](int dirFd, const char* name) { return self_->Run(dirFd, name); };
    }
    ~Unlinks() { self_ = nullptr; }

    std::string failName;  // the file whose unlink fails
    int failCall = 0;      // or the unlink that fails, counted from 1
    int failError = EBUSY;  // as a mount point's would
    // The first four unlinks wait (a while at most) until all four run.
    bool meetFirstFour = false;

    int calls() const { return calls_; }
    int mostAtOnce() const { return mostAtOnce_; }
    int startedAfterTheFailure() const { return afterFailure_; }

private:
    int Run(int dirFd, const char* name) {
        const int call = ++calls_;
        if (failed_) ++afterFailure_;
        const int now = ++running_;
        for (int most = mostAtOnce_; now > most && !mostAtOnce_.compare_exchange_weak(most, now);) {
        }
        if (meetFirstFour && call <= 4) firstFour_.Arrive();
        int error = 0;
        if (name == failName || call == failCall) error = failError;
        else if (::unlinkat(dirFd, name, 0) != 0) error = errno;
        --running_;
        if (error) failed_ = true;
        return error;
    }
    static inline Unlinks* self_ = nullptr;
    std::atomic<int> calls_{0}, running_{0}, mostAtOnce_{0}, afterFailure_{0};
    std::atomic<bool> failed_{false};
    Meeting firstFour_{4, std::chrono::seconds(60)};
};

// Unlinks as on a file system held in memory: two lanes, each given whole
// drawers.
class LaneUnlinks : UnlinkHooks {
public:
    LaneUnlinks() {
        self_ = this;
        dos::UnlinksAtOnce = [](dev_t) { return 1u; };
        dos::DrawerLanes = [](int) { return 2u; };
        dos::RunUnlink = [](int dirFd, const char* name) { return self_->Run(dirFd, name); };
    }
    ~LaneUnlinks() { self_ = nullptr; }

    // The first files of the first two drawers wait (a while at most) until
    // both unlink at once.
    bool meetTwoDrawers = false;
    int failCall = 0;  // the unlink of a file that fails (EBUSY), counted from 1

    int files() const { return files_; }
    int filesAfterTheFailure() const { return afterFailure_; }
    int running() const { return running_; }
    int mostFilesOfADrawerAtOnce() const { return mostInADrawer_; }
    int mostDrawersAtOnce() const { return mostDrawers_; }

private:
    int Run(int dirFd, const char* name) {
        struct stat drawer {}, entry {};
        ::fstat(dirFd, &drawer);
        const bool file = ::fstatat(dirFd, name, &entry, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISDIR(entry.st_mode);
        bool meet = false;
        ++running_;
        if (file) {
            std::lock_guard lock(mutex_);
            ++files_;
            const int inDrawer = ++filesRunningIn_[drawer.st_ino];
            mostInADrawer_ = std::max(mostInADrawer_, inDrawer);
            int drawers = 0;
            for (const auto& [ino, n] : filesRunningIn_) drawers += n > 0;
            mostDrawers_ = std::max(mostDrawers_, drawers);
            meet = meetTwoDrawers && seen_.insert(drawer.st_ino).second && seen_.size() <= 2;
        }
        if (meet) twoDrawers_.Arrive();
        int error = 0;
        if (file && failed_) ++afterFailure_;
        if (file && files_ == failCall) error = EBUSY;
        else if (::unlinkat(dirFd, name, 0) != 0) error = errno;
        if (error == EBUSY) failed_ = true;
        if (file) {
            std::lock_guard lock(mutex_);
            --filesRunningIn_[drawer.st_ino];
        }
        --running_;
        return error;
    }
    static inline LaneUnlinks* self_ = nullptr;
    std::mutex mutex_;
    std::map<ino_t, int> filesRunningIn_;
    std::set<ino_t> seen_;
    int mostInADrawer_ = 0, mostDrawers_ = 0;
    Meeting twoDrawers_{2, std::chrono::seconds(10)};
    std::atomic<int> files_{0}, running_{0}, afterFailure_{0};
    std::atomic<bool> failed_{false};
};

using orv_test::WithoutOverridingPermissions;

// Whether this thread is refused a new entry in a read-only drawer.
bool ReadOnlyDrawerRefuses(const std::string& drawer) {
    const std::string probe = drawer + "/probe";
    const int fd = ::open(probe.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
    if (fd < 0) return true;
    ::close(fd);
    ::unlink(probe.c_str());
    return false;
}

// The rows of what went leave the shown drawer and every other row stays,
// a name the host also holds in another case among them.
TEST_F(DeleteTest, OnlyTheRowsOfWhatWentLeave) {
    for (const char* f : {"Tree/a", "Tree/Sub/b", "tree", "a.txt", "A.TXT", "keep"}) Write(Fix(f), "x");
    Answer(CONFIRM_OK);
    Delete({"Tree", "A.TXT"});
    std::vector<std::string> rows;
    for (auto* n = Vek_FirstGenericListNode(ContentList); n; n = Vek_NextGenericListNode(ContentList))
        rows.emplace_back(static_cast<struct ContentNode*>(n)->cn_Name);
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (std::vector<std::string>{"a.txt", "keep", "tree"}));
    EXPECT_EQ(Names(Fix("")), rows);
}

// An entry gone since the drawer was read is not asked about: its row
// leaves with the rows of what was deleted.
TEST_F(DeleteTest, AnEntryGoneMeanwhileLeavesItsRowUnasked) {
    for (const char* f : {"gone", "b", "keep"}) Write(Fix(f), "x");
    ASSERT_TRUE(Scan("data:Fix"));
    std::strcpy(CurrentPath, "data:Fix");
    SelectRows({"gone", "b"});
    std::filesystem::remove(Fix("gone"));
    Answer(CONFIRM_OK);
    DeleteFiles(TRUE);
    std::vector<std::string> rows;
    for (struct ContentNode* r : Records()) rows.push_back(r->cn_Name);
    EXPECT_EQ(rows, std::vector<std::string>{"keep"});
    EXPECT_EQ(Names(Fix("")), std::vector<std::string>{"keep"});
    EXPECT_EQ(intuition::RecordedRequests().size(), 1u) << "only the confirmation";
}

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

// Each question names what it is about, a long line broken at a space;
// Return answers the confirmation and Force, never the link question.
TEST_F(DeleteTest, TheQuestionsNameTheirEntriesAndReturnAnswersOnlyWhereItMay) {
    const std::string longName = "Quarterly figures of the northern region sales team, the end x.txt";
    Write(Fix(longName), "p");
    ASSERT_TRUE(dos::SetProtection(("data:Fix/" + longName).c_str(), dos::FIBF_DELETE));
    Write(Fix("file"), "f");
    ASSERT_EQ(::symlink("file", Fix("toFile").c_str()), 0);
    const auto pressReturn = [] { QueueScriptedAnswer(ScriptedAnswer{0, "return"}); };
    pressReturn();  // the confirmation
    pressReturn();  // Force
    Delete({longName.c_str()});
    EXPECT_FALSE(Exists(Fix(longName)));

    pressReturn();
    pressReturn();  // the link question stays open
    Answer(LINK_ONLY);
    Delete({"toFile"});
    EXPECT_FALSE(Exists(Fix("toFile")));
    EXPECT_EQ(Read(Fix("file")), "f");

    Write(Fix("g"), "g");
    Answer(CONFIRM_OK);
    Delete({"file", "g"});
    std::vector<std::string> bodies;
    for (const intuition::ScriptedRequest& r : intuition::RecordedRequests()) bodies.push_back(r.body);
    ASSERT_EQ(bodies.size(), 6u);
    EXPECT_EQ(bodies[0].rfind("Are you sure you want to delete this item?\n" + longName + "\n", 0), 0u) << bodies[0];
    EXPECT_EQ(bodies[1], "Quarterly figures of the northern region sales team, the end\nx.txt\n\n"
                         "Item is protected from deletion.\nForce delete?");
    EXPECT_EQ(bodies[2].rfind("Are you sure you want to delete this item?\ntoFile\n", 0), 0u) << bodies[2];
    EXPECT_EQ(bodies[3], bodies[4]);
    EXPECT_NE(bodies[3].find("toFile\nis a link which points to\n"), std::string::npos) << bodies[3];
    EXPECT_NE(bodies[3].find("\n\nDelete only the link?\n- Or -\nDelete the link and what it points to?"),
              std::string::npos) << bodies[3];
    EXPECT_EQ(bodies[5], "Are you sure you want to delete these 2 items?");
    EXPECT_EQ(Names(Fix("")), std::vector<std::string>{});
}

// The main window takes input again however a delete ends.
TEST_F(DeleteTest, TheWindowTakesInputAgainHoweverADeleteEnds) {
    MainWindowStandIn window;
    ASSERT_TRUE(window.made());
    for (const LONG answer : {LONG(6), LONG(CONFIRM_OK)}) {  // refused, then done
        Write(Fix("a"), "a");
        Answer(answer);
        Delete({"a"});
        EXPECT_EQ(window.Held(), 0u) << answer;
    }
    EXPECT_FALSE(Exists(Fix("a")));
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

// A link its drawer will not let go is forced by deleting the link again,
// never by clearing protection through it: the target keeps its bits.
TEST_F(DeleteTest, AForcedLinkLeavesItsTargetsProtectionAlone) {
    Write(HomeHost("w/target"), "t");
    ASSERT_TRUE(dos::SetProtection("Home:w/target", dos::FIBF_DELETE));
    ASSERT_EQ(::symlink(HomeHost("w/target").c_str(), Fix("link").c_str()), 0);
    WithoutOverridingPermissions ordinaryUser;
    ASSERT_EQ(::chmod(Fix("").c_str(), 0555), 0);
    if (!ReadOnlyDrawerRefuses(Fix(""))) GTEST_SKIP() << "this user may change a read-only drawer";
    Answer(CONFIRM_OK);
    Answer(LINK_ONLY);
    Answer(FORCE_OK);
    Answer(1);  // the link still would not go: Continue
    Delete({"link"});
    EXPECT_TRUE(Exists(Fix("link")));
    EXPECT_EQ(Read(HomeHost("w/target")), "t");
    dos::ExamineData* d = dos::ExamineObjectTags({{dos::EX_StringNameInput, "Home:w/target"}});
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->Protection & dos::FIBF_DELETE);
    dos::FreeDosObject(dos::DOS_EXAMINEDATA, d);
    EXPECT_EQ(intuition::RecordedRequests().size(), 4u);
}

// A search hit whose deletion was skipped stays in the results.
// The results lose only what went; the search details are told again, and the
// tabs that show the drawers of what went are marked to read them again.
TEST_F(DeleteTest, OnlyDeletedSearchHitsLeaveTheResults) {
    const struct Case {
        LONG kind;
        const char* pane;  // the details pane of that kind of results, shown anew
        const char* otherPane;
    } cases[] = {{LBL_SEARCH, "DetailsPaneSearch", "DetailsPaneDuplicateFile"},
                 {LBL_DUPLICATES, "DetailsPaneDuplicateFile", "DetailsPaneSearch"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pane);
        Write(Fix("a"), "a");
        Write(Fix("p"), "p");
        ASSERT_TRUE(dos::SetProtection("data:Fix/p", dos::FIBF_DELETE));
        ASSERT_TRUE(Scan("data:Fix"));
        LBLocation = c.kind;
        SelectRows({"a", "p"});
        Answer(CONFIRM_OK);
        Answer(FORCE_SKIP);
        doubles::Reset();
        DeleteFiles(TRUE);
        std::vector<std::string> left;
        for (struct ContentNode* r : Records()) left.push_back(r->cn_Name);
        EXPECT_EQ(left, std::vector<std::string>{"p"});
        EXPECT_FALSE(Exists(Fix("a")));
        EXPECT_EQ(doubles::CallCount(c.pane), 1);
        EXPECT_EQ(doubles::CallCount(c.otherPane), 0);
        EXPECT_EQ(doubles::LastArguments()["SetRescanAllTabsByPaths"], "data:Fix|0");
        EXPECT_EQ(doubles::LastArguments()["RinghioMessage text"], "1 item(s) deleted.");
        LBLocation = LBL_CONTENT;
        ASSERT_TRUE(dos::SetProtection("data:Fix/p", 0));
        std::filesystem::remove(Fix("p"));
    }
}

TEST_F(DeleteTest, ADeletedDrawerMarksTheTabsOfItsDrawerAndOfAllItHeld) {
    Write(Fix("Sub/Deeper/x"), "x");
    Answer(CONFIRM_OK);
    doubles::Reset();
    Delete({"Sub"});
    EXPECT_FALSE(Exists(Fix("Sub")));
    std::set<std::string> marked;
    std::stringstream joined(doubles::LastArguments()["SetRescanAllTabsByPaths"]);
    for (std::string drawer; std::getline(joined, drawer, '|');) marked.insert(drawer);
    EXPECT_EQ(marked, (std::set<std::string>{"data:Fix", "data:Fix/Sub", "data:Fix/Sub/Deeper", "0"}));
}

TEST_F(DeleteTest, RefusingTheConfirmationDeletesNothing) {
    Write(Fix("a"), "a");
    Answer(6);
    Delete({"a"});
    EXPECT_TRUE(Exists(Fix("a")));
}

// A delete that cannot show its progress says so and deletes nothing: the
// user could not follow it nor cancel it.
TEST_F(DeleteTest, ADeleteWithoutItsProgressWindowIsToldAndDeletesNothing) {
    Write(Fix("a"), "a");
    Write(Fix("D/b"), "b");
    Answer(CONFIRM_OK);
    Answer(CONTINUE);  // "Could not open window."
    const auto kept = std::exchange(InfoDataClass, nullptr);
    Delete({"a", "D"});
    InfoDataClass = kept;
    EXPECT_EQ(Read(Fix("a")), "a");
    EXPECT_EQ(Read(Fix("D/b")), "b");
    const std::vector<intuition::ScriptedRequest> asked = intuition::RecordedRequests();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].body, "Could not open window.");
}

// Files' unlinks overlap, four at once and never more, and everything is
// deleted and counted as one by one.
TEST_F(DeleteTest, FilesUnlinkFourAtOnce) {
    WriteFiles(40);  // and no drawer in D: its removal would end the first four early
    Write(Fix("keep"), "k");
    Unlinks unlinks;
    unlinks.meetFirstFour = true;
    Answer(CONFIRM_OK);
    doubles::Reset();
    Delete({"D"});
    EXPECT_EQ(unlinks.mostAtOnce(), 4);
    EXPECT_EQ(unlinks.calls(), 40);
    EXPECT_EQ(Names(Fix("")), std::vector<std::string>{"keep"});
    EXPECT_EQ(Shown("RinghioMessage text"), "41 item(s) deleted.");
    EXPECT_EQ(intuition::RecordedRequests().size(), 1u);
    std::vector<std::string> rows;
    for (struct ContentNode* r : Records()) rows.push_back(r->cn_Name);
    EXPECT_EQ(rows, std::vector<std::string>{"keep"});
}

// A protected file, and one that turns out to be when its unlink ran, among
// files whose unlinks overlap: each is asked about as one by one, and the
// answers hold.
TEST_F(DeleteTest, QuestionsAmongOverlappingUnlinksAreAnsweredAsOneByOne) {
    WriteFiles(30);
    Write(Fix("D/Protected"), "p");
    Write(Fix("D/Unremovable"), "u");
    ASSERT_TRUE(dos::SetProtection("data:Fix/D/Protected", dos::FIBF_DELETE));
    for (const char* f : {"a", "b", "keep"}) Write(Fix(f), f);
    Unlinks unlinks;
    unlinks.failName = "Unremovable";
    unlinks.failError = EACCES;
    Answer(CONFIRM_OK);
    Answer(FORCE_SKIP);
    Answer(FORCE_SKIP);
    Answer(CONTINUE);  // D is not empty
    doubles::Reset();
    Delete({"D", "a", "b"});
    EXPECT_EQ(Names(Fix("D")), (std::vector<std::string>{"Protected", "Unremovable"}));
    EXPECT_EQ(Names(Fix("")), (std::vector<std::string>{"D", "keep"}));
    const auto asked = intuition::RecordedRequests();
    ASSERT_EQ(asked.size(), 4u);
    std::set<std::string> named;
    for (size_t i = 1; i < 3; ++i) named.insert(asked[i].body.substr(0, asked[i].body.find('\n')));
    EXPECT_EQ(named, (std::set<std::string>{"Protected", "Unremovable"}));
    EXPECT_EQ(Shown("RinghioMessage text"), "32 item(s) deleted.");
    std::vector<std::string> rows;
    for (struct ContentNode* r : Records()) rows.push_back(r->cn_Name);
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (std::vector<std::string>{"D", "keep"}));
}

// An unlink that ends saying the name was not there, or named a drawer, is
// finished by the whole look-up: the file goes, is counted and leaves the
// list, with no question.
TEST_F(DeleteTest, AnUnlinkEndedUnsureIsFinishedAndCounted) {
    for (const int error : {ENOENT, EISDIR}) {
        SCOPED_TRACE(error);
        WriteFiles(12);
        Write(Fix("keep"), "k");
        Unlinks unlinks;
        unlinks.failName = "f005";
        unlinks.failError = error;
        Answer(CONFIRM_OK);
        doubles::Reset();
        const size_t asked = intuition::RecordedRequests().size();
        Delete({"D"});
        EXPECT_EQ(Names(Fix("")), std::vector<std::string>{"keep"});
        EXPECT_EQ(Shown("RinghioMessage text"), "13 item(s) deleted.");
        EXPECT_EQ(intuition::RecordedRequests().size() - asked, 1u) << "no question but the confirmation";
        std::vector<std::string> rows;
        for (struct ContentNode* r : Records()) rows.push_back(r->cn_Name);
        EXPECT_EQ(rows, std::vector<std::string>{"keep"});
    }
}

// A drawer whose tree cannot be listed whole (a path inside too long to
// name) is not deleted at all: the user is told, and everything stays.
TEST_F(DeleteTest, ADrawerThatCannotBeListedWholeIsToldAndKeptWhole) {
    const std::string deep = "D/" + std::string(255, 'a') + "/" + std::string(255, 'b') + "/" +
                             std::string(255, 'c') + "/" + std::string(255, 'd') + "/far";
    Write(Fix(deep), "far");
    Write(Fix("D/near"), "near");
    Write(Fix("e"), "e");
    Answer(CONFIRM_OK);
    Answer(CONTINUE);
    Delete({"D", "e"});
    const auto told = intuition::RecordedRequests();
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[1].body, "Could not create Exec list node.");
    EXPECT_EQ(Read(Fix(deep)), "far");
    EXPECT_EQ(Read(Fix("D/near")), "near");
    EXPECT_EQ(Read(Fix("e")), "e");
}

// Abort at a failed unlink: only those already running end, nothing new
// starts, and what went is counted and leaves the list.
TEST_F(DeleteTest, AbortAtAFailedUnlinkStartsNothingMore) {
    WriteFiles(200);
    Write(Fix("a"), "a");
    Unlinks unlinks;
    unlinks.failCall = 10;
    Answer(CONFIRM_OK);
    Answer(ABORT);
    doubles::Reset();
    Delete({"D"});
    // Three at most ran beside it, and as many again may start in the moment
    // between its end here and the pool taking note; not the 190 behind.
    EXPECT_LE(unlinks.startedAfterTheFailure(), 7);
    EXPECT_EQ(Names(Fix("D")).size(), static_cast<size_t>(200 - (unlinks.calls() - 1)));
    EXPECT_EQ(intuition::RecordedRequests().size(), 2u) << "no question for D";
    EXPECT_EQ(Shown("RinghioMessage text"), std::to_string(unlinks.calls() - 1) + " item(s) deleted.");
    std::vector<std::string> rows;
    for (struct ContentNode* r : Records()) rows.push_back(r->cn_Name);
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (std::vector<std::string>{"D", "a"}));
}

// On a file system held in memory drawers unlink on lanes of their own,
// each drawer after its files on its lane, and all is counted as one by one.
TEST_F(DeleteTest, DrawersUnlinkSideBySideEachItsFilesOneByOne) {
    for (const char* d : {"a", "b", "c", "d"})
        for (int i = 0; i < 10; ++i) Write(Fix(std::string("D/") + d + "/f" + std::to_string(i)), "x");
    Write(Fix("keep"), "k");
    LaneUnlinks unlinks;
    unlinks.meetTwoDrawers = true;
    Answer(CONFIRM_OK);
    doubles::Reset();
    Delete({"D"});
    EXPECT_EQ(Names(Fix("")), std::vector<std::string>{"keep"});
    EXPECT_EQ(unlinks.files(), 40);
    EXPECT_EQ(unlinks.mostFilesOfADrawerAtOnce(), 1);
    EXPECT_EQ(unlinks.mostDrawersAtOnce(), 2);
    EXPECT_EQ(Shown("RinghioMessage text"), "45 item(s) deleted.");
    EXPECT_EQ(intuition::RecordedRequests().size(), 1u) << "no question but the confirmation";
}

// A protected file among drawers on lanes is asked about with everything
// before it gone and nothing after it touched, nothing running; Cancel
// there leaves the rest.
TEST_F(DeleteTest, AProtectedFileAmongLanesIsAskedAboutAsOneByOne) {
    for (const char* d : {"a", "b", "c"})
        for (int i = 0; i < 20; ++i) Write(Fix(std::string("D/") + d + "/f" + std::to_string(i)), "x");
    ASSERT_TRUE(dos::SetProtection("data:Fix/D/b/f7", dos::FIBF_DELETE));
    LaneUnlinks unlinks;
    Answer(CONFIRM_OK);
    int asked = 0, before = 0, after = 0;
    const auto previous = intuition::SetUnansweredRequestHandler([&](const intuition::ScriptedRequest&) {
        ++asked;
        EXPECT_EQ(unlinks.running(), 0) << "nothing runs behind a question";
        bool reached = false;
        for (auto* n = DOSList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ) {
            const auto* r = reinterpret_cast<const struct DOSNode*>(n);
            if (r->dn_EntryType != ET_FILE) continue;
            const std::string path = r->dn_Path;
            if (path == "data:Fix/D/b/f7") {
                reached = true;
            } else if (reached) {
                ++after;
                EXPECT_TRUE(Exists(Fix(path.substr(9)))) << path;
            } else {
                ++before;
                EXPECT_FALSE(Exists(Fix(path.substr(9)))) << path;
            }
        }
    });
    Delete({"D"});  // the unanswered question cancels
    intuition::SetUnansweredRequestHandler(previous);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(before + after, 59);
    EXPECT_EQ(unlinks.files(), before) << "nothing more after Cancel";
    EXPECT_TRUE(Exists(Fix("D/b/f7")));
}

// Abort at a failed unlink among a drawer's files on a lane: those given to
// the lane behind it never run.
TEST_F(DeleteTest, AbortAtAFailedUnlinkOnALaneRunsNothingGivenAfterIt) {
    WriteFiles(200);
    LaneUnlinks unlinks;
    unlinks.failCall = 10;
    Answer(CONFIRM_OK);
    Answer(ABORT);
    doubles::Reset();
    Delete({"D"});
    EXPECT_EQ(unlinks.filesAfterTheFailure(), 0);
    EXPECT_EQ(Names(Fix("D")).size(), 191u);
    EXPECT_EQ(Shown("RinghioMessage text"), "9 item(s) deleted.");
}

// A drawer that kept a skipped protected file cannot go: its question comes
// with nothing running and everything after it untouched, and Abort there
// leaves all that.
TEST_F(DeleteTest, ADrawerThatKeptAFileIsAskedAboutBeforeAnythingAfterItRuns) {
    for (const char* d : {"a", "b", "c", "d", "e"}) {
        for (int i = 0; i < 20; ++i) Write(Fix(std::string("D/") + d + "/f" + std::to_string(i)), "x");
        ASSERT_TRUE(dos::SetProtection((std::string("data:Fix/D/") + d + "/f7").c_str(), dos::FIBF_DELETE));
    }
    LaneUnlinks unlinks;
    Answer(CONFIRM_OK);
    Answer(FORCE_SKIP);  // the first drawer's protected file
    int asked = 0, after = 0;
    const auto previous = intuition::SetUnansweredRequestHandler([&](const intuition::ScriptedRequest&) {
        ++asked;  // the first drawer is not empty
        EXPECT_EQ(unlinks.running(), 0) << "nothing runs behind a question";
        bool reached = false;
        for (auto* n = DOSList->gl_List.mlh_Head; n->mln_Succ; n = n->mln_Succ) {
            const auto* r = reinterpret_cast<const struct DOSNode*>(n);
            if (reached && r->dn_EntryType == ET_FILE) {
                ++after;
                EXPECT_TRUE(Exists(Fix(std::string(r->dn_Path).substr(9)))) << r->dn_Path;
            }
            if (r->dn_EntryType == ET_DRAWER && !reached) reached = std::strcmp(r->dn_Path, "data:Fix/D") != 0;
        }
    });
    Delete({"D"});  // the unanswered question aborts
    intuition::SetUnansweredRequestHandler(previous);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(after, 80);
    EXPECT_EQ(unlinks.files(), 19) << "nothing more after Abort";
}

}  // namespace
