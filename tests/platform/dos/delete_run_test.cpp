// A delete run keeps drawers open from one entry to the next: the entries
// it deletes are the ones their names give, never others beside or beyond.
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <thread>
#include <chrono>
#include <cstdio>
#include <optional>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dos_tree.h"
#include "platform/dos/delete_run.h"
#include "platform/dos/disk_kind.h"
#include "platform/dos/unlink_pool.h"

using namespace dos;
namespace fs = std::filesystem;

namespace {

// Each case opens a drawer by one delete, then deletes the next name: what
// is gone and what stays must be what DeleteFile of each name leaves.
struct NextEntry {
    const char* why;
    const char* opening;  // deleted first, which leaves its drawer open
    const char* name;
    const char* gone;  // host files below data/
    const char* kept;
};

const NextEntry kNextEntries[] = {
    {"a drawer whose name begins with the open one's", "DH1:t/a/y", "DH1:t/ab/x", "t/ab/x", "t/a/x"},
    {"a parent step after the open drawer", "DH1:t/a/y", "DH1:t/a//x", "t/x", "t/a/x"},
    {"a parent step between drawers", "DH1:t/a/y", "DH1:t/a/s//x", "t/a/x", "t/a/s/x"},
};

void PrintTo(const NextEntry& c, std::ostream* out) { *out << c.why << ": " << c.name; }

class DeleteRunNames : public DosTree, public testing::WithParamInterface<NextEntry> {};

TEST_P(DeleteRunNames, TheNextEntryIsTheOneItsNameGives) {
    const NextEntry& c = GetParam();
    for (const char* f : {"t/a/y", "t/a/x", "t/a/s/x", "t/ab/x", "t/x"}) WriteHost(std::string("data/") + f, f);
    DeleteRun* run = ObtainDeleteRun();
    ASSERT_TRUE(DeleteInRun(run, c.opening));
    EXPECT_TRUE(DeleteInRun(run, c.name)) << IoErr();
    ReleaseDeleteRun(run);
    EXPECT_FALSE(fs::exists(Host(std::string("data/") + c.gone)));
    EXPECT_TRUE(fs::exists(Host(std::string("data/") + c.kept)));
}

INSTANTIATE_TEST_SUITE_P(Cases, DeleteRunNames, testing::ValuesIn(kNextEntries),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// A drawer of the tree swapped for a link while the run deletes: what the
// link points at is not touched, whichever way the entry is deleted, and
// however many drawers below the open one the link lies.
TEST_F(DosTree, ADrawerSwappedForALinkIsNotFollowed) {
    for (const char* f :
         {"t/first", "t/sub/x", "t/sub/y", "t/deep/sub/z", "elsewhere/x", "elsewhere/y", "elsewhere/z"})
        WriteHost(std::string("data/") + f, f);
    const auto atOnce = UnlinksAtOnce;
    UnlinksAtOnce = [](dev_t) { return 4u; };
    DeleteRun* run = ObtainDeleteRun();
    ASSERT_TRUE(DeleteInRun(run, "DH1:t/first"));  // DH1:t is open now
    fs::rename(Host("data/t/sub"), Host("data/moved"));
    fs::create_directory_symlink("../elsewhere", Host("data/t/sub"));
    fs::rename(Host("data/t/deep/sub"), Host("data/moved-deep"));
    fs::create_directory_symlink("../../elsewhere", Host("data/t/deep/sub"));
    EXPECT_FALSE(DeleteInRun(run, "DH1:t/sub/x"));
    EXPECT_EQ(IoErr(), ERROR_OBJECT_WRONG_TYPE);
    EXPECT_EQ(BeginDeleteInRun(run, "DH1:t/sub/y", nullptr), Begun::Failed);
    EXPECT_EQ(IoErr(), ERROR_OBJECT_WRONG_TYPE);
    EXPECT_FALSE(DeleteInRun(run, "DH1:t/deep/sub/z"));
    EXPECT_EQ(IoErr(), ERROR_OBJECT_WRONG_TYPE);
    EXPECT_TRUE(EndedInRun(run, true).empty());
    ReleaseDeleteRun(run);
    UnlinksAtOnce = atOnce;
    EXPECT_TRUE(fs::exists(Host("data/elsewhere/x")));
    EXPECT_TRUE(fs::exists(Host("data/elsewhere/y")));
    EXPECT_TRUE(fs::exists(Host("data/elsewhere/z")));
    // Named whole, as the user gives it, a link to a drawer is gone through.
    EXPECT_TRUE(DeleteFile("DH1:t/sub/x"));
    EXPECT_FALSE(fs::exists(Host("data/elsewhere/x")));
}

// A drawer that still holds entries is told as such, whichever of the two
// answers POSIX allows the host file system gives for it.
TEST_F(DosTree, ADrawerNotEmptyIsToldAsSuchWhicheverWayTheHostSaysIt) {
    WriteHost("data/t/full/x", "x");
    for (const int hostError : {ENOTEMPTY, EEXIST}) {
        SetIoErr(0);
        EXPECT_FALSE(FinishDeleteInRun("DH1:t/full", hostError)) << hostError;
        EXPECT_EQ(IoErr(), ERROR_DIRECTORY_NOT_EMPTY) << hostError;
    }
    EXPECT_TRUE(fs::exists(Host("data/t/full/x")));
}

// Drawers unlinked a lane each: a drawer begun behind its contents goes on
// their lane and is gone once they are; one whose contents were not begun,
// or that is protected, is left to be deleted after the others end.
TEST_F(DosTree, ADrawerBegunBehindItsContentsGoesAfterThem) {
    for (const char* f : {"t/d/x", "t/d/y", "t/kept/x", "t/empty/.keep"}) WriteHost(std::string("data/") + f, f);
    fs::remove(Host("data/t/empty/.keep"));
    const auto atOnce = UnlinksAtOnce;
    const auto lanes = DrawerLanes;
    UnlinksAtOnce = [](dev_t) { return 1u; };
    DrawerLanes = [](int) { return 2u; };
    int tags[4] = {};
    DeleteRun* run = ObtainDeleteRun();
    EXPECT_EQ(BeginDeleteDrawerInRun(run, "DH1:t/d", &tags[3]), Begun::AfterOthers) << "no pool yet";
    ASSERT_EQ(BeginDeleteInRun(run, "DH1:t/d/x", &tags[0]), Begun::Running);
    ASSERT_EQ(BeginDeleteInRun(run, "DH1:t/d/y", &tags[1]), Begun::Running);
    EXPECT_EQ(BeginDeleteDrawerInRun(run, "DH1:t/empty", &tags[2]), Begun::AfterOthers);
    EXPECT_EQ(BeginDeleteDrawerInRun(run, "DH1:t/d", &tags[3]), Begun::Running);
    const auto ended = EndedInRun(run, true);
    ASSERT_EQ(ended.size(), 3u);
    EXPECT_EQ(ended[2].tag, &tags[3]);
    for (const auto& e : ended) EXPECT_EQ(e.hostError, 0);
    EXPECT_FALSE(fs::exists(Host("data/t/d")));
    EXPECT_TRUE(fs::exists(Host("data/t/empty")));
    // A protected drawer: its contents may go, the drawer waits for DeleteFile.
    ASSERT_EQ(BeginDeleteInRun(run, "DH1:t/kept/x", &tags[0]), Begun::Running);
    ASSERT_TRUE(SetProtection("DH1:t/kept", FIBF_DELETE));
    EXPECT_EQ(BeginDeleteDrawerInRun(run, "DH1:t/kept", &tags[1]), Begun::AfterOthers);
    EXPECT_EQ(EndedInRun(run, true).size(), 1u);
    ReleaseDeleteRun(run);
    UnlinksAtOnce = atOnce;
    DrawerLanes = lanes;
    EXPECT_TRUE(fs::exists(Host("data/t/kept")));
    EXPECT_FALSE(fs::exists(Host("data/t/kept/x")));
}

// Stopped, the deletes begun and not yet run end unrun and leave their
// entries; the one already running ends as it would.
TEST_F(DosTree, StoppedDeletesNotYetRunLeaveTheirEntries) {
    const std::string names = "abcdefghij";
    for (const char n : names) WriteHost(std::string("data/t/d/") + n, "x");
    const auto atOnce = UnlinksAtOnce;
    const auto lanes = DrawerLanes;
    const auto unlink = RunUnlink;
    static std::atomic<bool> started;
    static std::atomic<bool> release;
    started = false;
    release = false;
    UnlinksAtOnce = [](dev_t) { return 1u; };
    DrawerLanes = [](int) { return 2u; };
    RunUnlink = [](int dirFd, const char* name) {
        if (std::string(name) == "a") {
            started = true;
            for (int i = 0; i < 10000 && !release; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return ::unlinkat(dirFd, name, 0) == 0 ? 0 : errno;
    };
    char tags[10] = {};
    DeleteRun* run = ObtainDeleteRun();
    // One drawer's entries share a lane: the rest wait behind a.
    for (size_t i = 0; i < names.size(); ++i)
        ASSERT_EQ(BeginDeleteInRun(run, ("DH1:t/d/" + names.substr(i, 1)).c_str(), &tags[i]), Begun::Running);
    for (int i = 0; i < 10000 && !started; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(started);
    StopDeletesInRun(run);
    release = true;
    const auto ended = EndedInRun(run, true);
    ReleaseDeleteRun(run);
    UnlinksAtOnce = atOnce;
    DrawerLanes = lanes;
    RunUnlink = unlink;
    ASSERT_EQ(ended.size(), names.size());
    EXPECT_EQ(ended[0].hostError, 0);
    EXPECT_FALSE(fs::exists(Host("data/t/d/a")));
    for (size_t i = 1; i < names.size(); ++i) {
        EXPECT_EQ(ended[i].tag, &tags[i]);
        EXPECT_EQ(ended[i].hostError, ECANCELED) << names[i];
        EXPECT_TRUE(fs::exists(Host("data/t/d/" + names.substr(i, 1))));
    }
}

// A disk is taken as one without head seeks when the block layer says it
// does not rotate or takes discards (a partition tells by its disk); what
// is no block device, or has no such facts, is not.
TEST(DiskKind, TheBlockLayerTellsWhetherADiskSeeks) {
    EXPECT_FALSE(detail::IsSolidStateDisk(makedev(0, 42))) << "no block device";
    EXPECT_FALSE(detail::IsSolidStateDisk(makedev(4000, 999999))) << "no such device";
    const auto fact = [](const fs::path& device, const char* name) {
        for (const fs::path& queue : {device / "queue", device / ".." / "queue"}) {
            unsigned long long value = 0;
            if (std::ifstream(queue / name) >> value) return std::optional<unsigned long long>(value);
        }
        return std::optional<unsigned long long>();
    };
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/sys/dev/block", error)) {
        unsigned major = 0, minor = 0;
        if (std::sscanf(entry.path().filename().c_str(), "%u:%u", &major, &minor) != 2) continue;
        const auto rotates = fact(entry.path(), "rotational");
        const auto discards = fact(entry.path(), "discard_max_bytes");
        const bool solid = (rotates && *rotates == 0) || (discards && *discards > 0);
        EXPECT_EQ(detail::IsSolidStateDisk(makedev(major, minor)), solid) << entry.path();
    }
}

// Once an unlink failed, no other starts until its failure was taken: the
// caller stops a delete at its first failure, not some entries later.
TEST(UnlinkPool, NothingStartsAfterAFailureUntilItIsTaken) {
    const auto unlink = RunUnlink;
    RunUnlink = [](int, const char* name) { return std::string(name) == "bad" ? EBUSY : 0; };
    int tags[3] = {};
    {
        // One at a time: the second start waits for the first to end.
        detail::UnlinkPool pool(1);
        ASSERT_TRUE(pool.Start(-1, "bad", &tags[0]));
        EXPECT_FALSE(pool.Start(-1, "fine", &tags[1]));
        EXPECT_FALSE(pool.Start(-1, "fine", &tags[1])) << "held until the failure is taken";
        const auto ended = pool.Take(true);
        ASSERT_EQ(ended.size(), 1u);
        EXPECT_EQ(ended[0].tag, &tags[0]);
        EXPECT_EQ(ended[0].error, EBUSY);
        EXPECT_TRUE(pool.Start(-1, "fine", &tags[2]));
        const auto after = pool.Take(true);
        ASSERT_EQ(after.size(), 1u);
        EXPECT_EQ(after[0].tag, &tags[2]);
        EXPECT_EQ(after[0].error, 0);
    }
    RunUnlink = unlink;
}

// Given to a lane behind a failure, unlinks wait until the caller goes on
// (the next start after the failure was taken), or end unrun when dropped.
TEST(UnlinkPool, ThoseGivenBehindAFailureWaitForTheCallerToGoOn) {
    const auto unlink = RunUnlink;
    static std::vector<std::string> ran;
    static std::atomic<bool> release;
    // "bad" fails once released, so that what follows is given behind it.
    RunUnlink = [](int, const char* name) {
        ran.emplace_back(name);
        if (std::string(name) != "bad") return 0;
        for (int i = 0; i < 10000 && !release; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return EBUSY;
    };
    int tags[3] = {};
    for (const bool goOn : {true, false}) {
        ran.clear();
        release = false;
        detail::UnlinkPool pool(1, 8);
        ASSERT_TRUE(pool.Start({-1, "bad", &tags[0]}, 0));
        ASSERT_TRUE(pool.Start({-1, "x", &tags[1]}, 0));
        release = true;
        const auto first = pool.Take(true);
        ASSERT_EQ(first.size(), 1u);
        EXPECT_EQ(first[0].error, EBUSY);
        EXPECT_EQ(ran, std::vector<std::string>{"bad"}) << "nothing ran behind the failure";
        if (goOn) {
            ASSERT_TRUE(pool.Start({-1, "y", &tags[2]}, 0));
            const auto rest = pool.Take(true);
            ASSERT_EQ(rest.size(), 2u);
            EXPECT_EQ(rest[0].tag, &tags[1]);
            EXPECT_EQ(rest[1].error, 0);
            EXPECT_EQ(ran, (std::vector<std::string>{"bad", "x", "y"}));
        } else {
            pool.Drop();
            const auto dropped = pool.Take(true);
            ASSERT_EQ(dropped.size(), 1u);
            EXPECT_EQ(dropped[0].error, ECANCELED);
            EXPECT_EQ(ran, std::vector<std::string>{"bad"});
        }
    }
    RunUnlink = unlink;
}

}  // namespace
