#include "platform/dos/replacement_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "dos_tree.h"
#include "platform/dos/files.h"
#include "platform/dos/leftover_replacements.h"
#include "platform/dos/namespace.h"

using namespace dos;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> Names(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

BOOL WriteText(BPTR file, const std::string& text) {
    return Write(file, text.data(), LONG(text.size())) == LONG(text.size());
}

int RefuseUnnamed(const char*, mode_t) {
    errno = EOPNOTSUPP;
    return -1;
}

int RefuseLinkByDescriptor(int, const char*) {
    errno = ENOENT;
    return -1;
}

// New files made unnamed and named by their descriptor, or through /proc as
// where the system refuses that, or under a temporary name as where the
// file system has no unnamed files; the tests run every way.
enum class Way { ByDescriptor, ThroughProc, TemporaryName };
constexpr Way kWays[] = {Way::ByDescriptor, Way::ThroughProc, Way::TemporaryName};
const char* const kWayNames[] = {"unnamed, named by descriptor", "unnamed, named through /proc", "temporary name"};

struct NewFilesWay {
    explicit NewFilesWay(Way way)
        : unnamed(way != Way::TemporaryName), trace(__FILE__, __LINE__, kWayNames[int(way)]) {
        if (way == Way::TemporaryName) OpenUnnamedFile = &RefuseUnnamed;
        if (way == Way::ThroughProc) LinkUnnamedByDescriptor = &RefuseLinkByDescriptor;
    }
    ~NewFilesWay() {
        OpenUnnamedFile = keptOpen;
        LinkUnnamedByDescriptor = keptLink;
    }
    NewFilesWay(const NewFilesWay&) = delete;
    NewFilesWay& operator=(const NewFilesWay&) = delete;
    const bool unnamed;
    int (*keptOpen)(const char*, mode_t) = OpenUnnamedFile;
    int (*keptLink)(int, const char*) = LinkUnnamedByDescriptor;
    testing::ScopedTrace trace;
};

// The records of temporary files kept in the runtime drawer.
size_t RecordsKept() {
    std::error_code ec;
    const fs::directory_iterator records(SessionRuntimeDir() + "/copies", ec);
    return ec ? 0 : size_t(std::distance(fs::begin(records), fs::end(records)));
}

// What a new file's drawer lists while it is written: nothing when it is
// unnamed, its temporary alone otherwise.
void ExpectOnlyTheTemporaryWay(const std::vector<std::string>& names, bool unnamed) {
    if (unnamed) {
        EXPECT_TRUE(names.empty());
        return;
    }
    ASSERT_EQ(names.size(), 1u);
    EXPECT_TRUE(IsReplacementName(names[0].c_str())) << names[0];
}

// A copy made by a process killed in the middle of writing it.
bool LeaveAKilledCopy(const char* name) {
    const pid_t child = ::fork();
    if (child == -1) return false;
    if (child == 0) {
        BPTR file = OpenReplacement(name, FALSE, nullptr);
        ::_exit(file && WriteText(file, "half") ? 0 : 1);
    }
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

TEST_F(DosTree, ReplacementAppearsOnlyWhenCommitted) {
    for (const Way w : kWays) {
        NewFilesWay way(w);
        const bool unnamed = way.unnamed;
        fs::remove_all(Host("data/d"));
        fs::create_directories(Host("data/d"));
        BOOL replacing = TRUE;
        BPTR file = OpenReplacement("DH1:d/new.txt", FALSE, &replacing);
        ASSERT_TRUE(file);
        EXPECT_FALSE(replacing);
        ASSERT_TRUE(WriteText(file, "fre"));
        EXPECT_FALSE(fs::exists(Host("data/d/new.txt"))) << "no half-written file under the name";
        ExpectOnlyTheTemporaryWay(Names(Host("data/d")), unnamed);
        ASSERT_TRUE(WriteText(file, "sh"));
        ASSERT_TRUE(CommitReplacement(file));
        EXPECT_EQ(Names(Host("data/d")), std::vector<std::string>{"new.txt"});
        EXPECT_EQ(ReadHost("data/d/new.txt"), "fresh");
        BPTR lock = Lock("DH1:d/NEW.txt", SHARED_LOCK);
        EXPECT_TRUE(lock) << "another case finds the new name";
        UnLock(lock);

        // A new file closed without a commit leaves nothing.
        file = OpenReplacement("DH1:d/gone", FALSE, nullptr);
        ASSERT_TRUE(file);
        ASSERT_TRUE(WriteText(file, "half"));
        ASSERT_TRUE(Close(file));
        EXPECT_EQ(Names(Host("data/d")), std::vector<std::string>{"new.txt"});
    }

    // Closed without a commit: the temporary goes, the old file stays.
    BOOL replacing = FALSE;
    BPTR file = OpenReplacement("DH1:d/new.txt", TRUE, &replacing);
    ASSERT_TRUE(file);
    EXPECT_TRUE(replacing);
    ASSERT_TRUE(WriteText(file, "abandoned"));
    ASSERT_TRUE(Close(file));
    EXPECT_EQ(RecordsKept(), 0u) << "the record goes with the temporary";
    EXPECT_EQ(Names(Host("data/d")), std::vector<std::string>{"new.txt"});
    EXPECT_EQ(ReadHost("data/d/new.txt"), "fresh");

    file = OpenReplacement("DH1:d/new.txt", TRUE, &replacing);
    ASSERT_TRUE(file);
    EXPECT_EQ(RecordsKept(), 1u) << "the temporary is recorded as the program's";
    ASSERT_TRUE(WriteText(file, "replaced"));
    ASSERT_TRUE(CommitReplacement(file));
    EXPECT_EQ(Names(Host("data/d")), std::vector<std::string>{"new.txt"});
    EXPECT_EQ(ReadHost("data/d/new.txt"), "replaced");
    EXPECT_EQ(RecordsKept(), 0u) << "the record goes with the temporary";
}

TEST_F(DosTree, ReplacementRefusesBeforeMakingAnything) {
    WriteHost("data/d/plain", "old");
    WriteHost("data/d/undeletable", "old");
    WriteHost("data/d/readonly", "old");
    fs::create_directories(Host("data/d/drawer"));
    fs::create_symlink("plain", Host("data/d/link"));
    ASSERT_TRUE(SetProtection("DH1:d/undeletable", FIBF_DELETE));
    ASSERT_TRUE(SetProtection("DH1:d/readonly", FIBF_WRITE));
    const std::vector<std::string> before = Names(Host("data/d"));
    struct Case {
        const char* target;
        BOOL mayReplace;
        LONG error;
    } cases[] = {
        {"DH1:d/plain", FALSE, ERROR_OBJECT_EXISTS},     {"DH1:d/drawer", TRUE, ERROR_OBJECT_WRONG_TYPE},
        {"DH1:d/link", TRUE, ERROR_OBJECT_WRONG_TYPE},   {"DH1:d/undeletable", TRUE, ERROR_DELETE_PROTECTED},
        {"DH1:d/readonly", TRUE, ERROR_WRITE_PROTECTED}, {"DH1:nodrawer/x", TRUE, ERROR_DIR_NOT_FOUND},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OpenReplacement(c.target, c.mayReplace, nullptr), ZERO) << c.target;
        EXPECT_EQ(IoErr(), c.error) << c.target;
        EXPECT_EQ(Names(Host("data/d")), before) << c.target;
    }
    EXPECT_EQ(ReadHost("data/d/plain"), "old");
}

// What changed between the open and the commit is not overwritten.
TEST_F(DosTree, ReplacementLeavesWhatAppearedOrWasProtectedMeanwhile) {
    for (const Way w : kWays) {
        NewFilesWay way(w);
        fs::remove_all(Host("data/d"));
        fs::create_directories(Host("data/d"));
        BPTR file = OpenReplacement("DH1:d/a", FALSE, nullptr);
        ASSERT_TRUE(file);
        ASSERT_TRUE(WriteText(file, "ours"));
        WriteHost("data/d/a", "theirs");
        EXPECT_FALSE(CommitReplacement(file));
        EXPECT_EQ(IoErr(), ERROR_OBJECT_EXISTS);
        EXPECT_EQ(Names(Host("data/d")), std::vector<std::string>{"a"});
        EXPECT_EQ(ReadHost("data/d/a"), "theirs");
        EXPECT_FALSE(CommitReplacement(file)) << "the handle is gone after a failed commit";
        EXPECT_EQ(IoErr(), ERROR_INVALID_LOCK);
    }

    // Locked by someone meanwhile: the file they hold stays theirs.
    BPTR held = OpenReplacement("DH1:d/a", TRUE, nullptr);
    ASSERT_TRUE(held);
    ASSERT_TRUE(WriteText(held, "ours"));
    BPTR lock = Lock("DH1:d/a", SHARED_LOCK);
    ASSERT_TRUE(lock);
    EXPECT_FALSE(CommitReplacement(held));
    EXPECT_EQ(IoErr(), ERROR_OBJECT_IN_USE);
    UnLock(lock);
    EXPECT_EQ(Names(Host("data/d")), std::vector<std::string>{"a"});
    EXPECT_EQ(ReadHost("data/d/a"), "theirs");

    BPTR file = OpenReplacement("DH1:d/a", TRUE, nullptr);
    ASSERT_TRUE(file);
    ASSERT_TRUE(SetProtection("DH1:d/a", FIBF_DELETE));
    EXPECT_FALSE(CommitReplacement(file));
    EXPECT_EQ(IoErr(), ERROR_DELETE_PROTECTED);
    EXPECT_EQ(Names(Host("data/d")), std::vector<std::string>{"a"});
    EXPECT_EQ(ReadHost("data/d/a"), "theirs");

    EXPECT_FALSE(CommitReplacement(file)) << "the handle is gone after a failed commit";
    EXPECT_EQ(IoErr(), ERROR_INVALID_LOCK);
}

// A copy killed in the middle of a new file: an unnamed one leaves nothing,
// a temporary is left for the leftover sweep.
TEST_F(DosTree, ReplacementOfAKilledCopy) {
    for (const Way w : kWays) {
        NewFilesWay way(w);
        const bool unnamed = way.unnamed;
        fs::remove_all(Host("data/d"));
        fs::create_directories(Host("data/d"));
        ASSERT_TRUE(LeaveAKilledCopy("DH1:d/new"));
        ExpectOnlyTheTemporaryWay(Names(Host("data/d")), unnamed);
    }
}

TEST_F(DosTree, ReplacementCarriesCommentDateAndProtection) {
    for (const Way w : kWays) {
        NewFilesWay way(w);
        fs::remove_all(Host("data/d"));
        fs::create_directories(Host("data/d"));
        struct DateStamp date {};
        date.ds_Days = 12000;
        date.ds_Minute = 600;
        const ULONG protection = FIBF_WRITE | FIBF_DELETE | FIBF_ARCHIVE;
        BPTR file = OpenReplacement("DH1:d/f", FALSE, nullptr);
        ASSERT_TRUE(file);
        ASSERT_TRUE(WriteText(file, "data"));
        EXPECT_FALSE(SetReplacementComment(file, std::string(80, 'x').c_str()));
        EXPECT_EQ(IoErr(), ERROR_COMMENT_TOO_BIG);
        ASSERT_TRUE(SetReplacementComment(file, "a note"));
        // A stamp the host cannot hold is refused, not taken as set.
        const struct DateStamp malformed {12000, 600, -1};
        EXPECT_FALSE(SetReplacementDate(file, &malformed));
        EXPECT_NE(IoErr(), 0);
        ASSERT_TRUE(SetReplacementDate(file, &date));
        ASSERT_TRUE(SetReplacementProtection(file, protection));
        ASSERT_TRUE(CommitReplacement(file));

        ExamineData* d = ExamineObjectTags({{EX_StringNameInput, "DH1:d/f"}, {EX_DataFields, EXF_ALL}});
        ASSERT_NE(d, nullptr);
        EXPECT_STREQ(d->Comment, "a note");
        EXPECT_EQ(d->Protection & 0xFF, protection);
        EXPECT_EQ(DateStampToSeconds(&d->Date), DateStampToSeconds(&date));
        EXPECT_EQ(d->FileSize, 4);
        FreeDosObject(DOS_EXAMINEDATA, d);

        // The group's and others' bits are the file's own, whatever the umask
        // was when the program first made a file (a drawer's default ACL gives
        // others the same way).
        const mode_t before = ::umask(077);
        file = OpenReplacement("DH1:d/private", FALSE, nullptr);
        ASSERT_TRUE(file);
        ASSERT_TRUE(SetReplacementProtection(file, FIBF_WRITE | FIBF_EXECUTE));
        ASSERT_TRUE(CommitReplacement(file));
        ::umask(before);
        struct stat st {};
        ASSERT_EQ(::stat(Host("data/d/private").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0400u);

        // A file to be given its rights is private while it is written, and
        // then has the rights of the word, whatever the umask; a word without
        // the group's and others' rights gives those of a new file.
        const struct {
            const char* name;
            ULONG protection;
            mode_t mode;
        } given[] = {{"DH1:d/secret", FIBF_SHARING_GIVEN | FIBF_EXECUTE, 0600},
                     {"DH1:d/shared", FIBF_SHARING_GIVEN | FIBF_EXECUTE | FIBF_GRP_READ | FIBF_OTR_READ, 0644},
                     {"DH1:d/owners", FIBF_EXECUTE, 0600}};
        ASSERT_EQ(::stat(Host("data/d/f").c_str(), &st), 0);
        const mode_t newFileSharing = st.st_mode & 077;
        const mode_t kept = ::umask(077);
        for (const auto& g : given) {
            file = OpenReplacement(g.name, FALSE, nullptr, TRUE);
            ASSERT_TRUE(file);
            ASSERT_TRUE(WriteText(file, "private data"));
            ASSERT_EQ(::fstat(HostFileDescriptor(file), &st), 0);
            EXPECT_EQ(st.st_mode & 077, 0u) << g.name;
            ASSERT_TRUE(SetReplacementProtection(file, g.protection));
            ASSERT_TRUE(CommitReplacement(file));
            ASSERT_EQ(::stat(Host(std::string("data/d/") + (std::strchr(g.name, '/') + 1)).c_str(), &st), 0);
            const mode_t sharing = g.protection & FIBF_SHARING_GIVEN ? 0 : newFileSharing;
            EXPECT_EQ(st.st_mode & 07777, g.mode | sharing) << g.name;
        }
        ::umask(kept);
    }

    // Marks given and taken back before the commit leave nothing behind.
    BPTR file = OpenReplacement("DH1:d/taken back", FALSE, nullptr);
    ASSERT_TRUE(file);
    ASSERT_TRUE(SetReplacementComment(file, "first"));
    ASSERT_TRUE(SetReplacementComment(file, ""));
    EXPECT_TRUE(SetReplacementComment(file, nullptr)) << "no filenote to take away is no failure";
    ASSERT_TRUE(SetReplacementProtection(file, FIBF_ARCHIVE | FIBF_SCRIPT));
    ASSERT_TRUE(SetReplacementProtection(file, 0));
    EXPECT_FALSE(SetReplacementDate(file, nullptr));
    EXPECT_EQ(IoErr(), ERROR_REQUIRED_ARG_MISSING);
    ASSERT_TRUE(CommitReplacement(file));
    ExamineData* d = ExamineObjectTags({{EX_StringNameInput, "DH1:d/taken back"}, {EX_DataFields, EXF_ALL}});
    ASSERT_NE(d, nullptr);
    EXPECT_STREQ(d->Comment, "");
    EXPECT_EQ(d->Protection & (FIBF_ARCHIVE | FIBF_SCRIPT), 0u);
    FreeDosObject(DOS_EXAMINEDATA, d);

    // A plain handle is no replacement.
    BPTR plain = Open("DH1:d/other", MODE_NEWFILE);
    ASSERT_TRUE(plain);
    const struct DateStamp date {12000, 0, 0};
    EXPECT_FALSE(SetReplacementComment(plain, "note"));
    EXPECT_FALSE(SetReplacementDate(plain, &date));
    EXPECT_FALSE(SetReplacementProtection(plain, 0));
    EXPECT_FALSE(CommitReplacement(plain));
    EXPECT_TRUE(Close(plain));
}

// Only a temporary file this user's program recorded is its own; it is a
// leftover once its maker is gone and it has lain untouched a while, and
// only such a file (protected or not) is taken away, with its record.
TEST_F(DosTree, OnlyRecordedCopiesOfAGoneMakerAreTakenAway) {
    const std::pair<const char*, long> names[] = {
        {".OVcopy-123-4", 123}, {".OVcopy-0-1", -1},  {".OVcopy-12a-1", -1}, {".OVcopy-1-", -1},
        {".OVcopy--1", -1},     {".OVcopy-12345678901-1", -1}, {"OVcopy-1-1", -1}, {".OVcopy-7-x", -1},
    };
    for (const auto& [name, pid] : names) {
        long found = -1;
        EXPECT_EQ(IsReplacementName(name, &found), pid > 0) << name;
        if (pid > 0) {
            EXPECT_EQ(found, pid) << name;
        }
    }
    EXPECT_FALSE(IsReplacementName(nullptr));

    NewFilesWay way(Way::TemporaryName);
    fs::create_directories(Host("data/d"));
    ASSERT_TRUE(LeaveAKilledCopy("DH1:d/new"));
    const std::vector<std::string> left = Names(Host("data/d"));
    ASSERT_EQ(left.size(), 1u);
    const std::string killed = left[0];
    const std::string mine = ".OVcopy-" + std::to_string(::getpid()) + "-999";
    WriteHost("data/d/" + mine, "a user's file of that form");
    const size_t records = RecordsKept();

    auto judge = [&](const std::string& name) {
        ExamineData* entry = ExamineObjectTags({{EX_StringNameInput, ("DH1:d/" + name).c_str()}});
        EXPECT_NE(entry, nullptr) << name;
        const std::pair<bool, bool> judged{IsOwnReplacement("DH1:d", entry), IsLeftoverReplacement("DH1:d", entry)};
        FreeDosObject(DOS_EXAMINEDATA, entry);
        return judged;
    };
    EXPECT_EQ(judge(killed), std::make_pair(true, false)) << "touched too lately";
    EXPECT_EQ(judge(mine), std::make_pair(false, false));
    // A date ahead of the clock (a clock put back) is no sign of age.
    const timespec ahead[2] = {{0, UTIME_OMIT}, {::time(nullptr) + 2 * LONG(LEFTOVER_REPLACEMENT_AGE_SECONDS), 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, Host("data/d/" + killed).c_str(), ahead, 0), 0);
    EXPECT_EQ(judge(killed), std::make_pair(true, false)) << "dated ahead of the clock";
    const timespec longAgo[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 2 * LONG(LEFTOVER_REPLACEMENT_AGE_SECONDS), 0}};
    for (const std::string& name : {killed, mine})
        ASSERT_EQ(::utimensat(AT_FDCWD, Host("data/d/" + name).c_str(), longAgo, 0), 0);
    EXPECT_EQ(judge(killed), std::make_pair(true, true));
    EXPECT_EQ(judge(mine), std::make_pair(false, false));
    EXPECT_FALSE(IsOwnReplacement(nullptr, nullptr));
    EXPECT_FALSE(IsLeftoverReplacement("DH1:d", nullptr));

    ASSERT_TRUE(SetProtection(("DH1:d/" + killed).c_str(), FIBF_DELETE));
    EXPECT_EQ(RemoveLeftoverReplacements("DH1:d", {killed, mine, ".OVcopy-5-5"}), 1);
    EXPECT_EQ(Names(Host("data/d")), std::vector<std::string>{mine});
    EXPECT_EQ(RecordsKept(), records - 1) << "its record goes with it";
}
