// Protection bits and filenotes on temporary trees: the word and its text,
// the requester's Hold rule, All, the recursion that meets a soft link, and
// notes at the file system's limit.
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "browse/browse_services.h"
#include "doubles/doubles.h"
#include "others_fixture.h"
#include "fileops/fileops_services.h"
#include "fileops/private_mounts.h"
#include "fileops/protection.h"
#include "platform/intuition/scripted.h"

namespace {

using intuition::QueueScriptedAnswer;
using intuition::ScriptedAnswer;

enum : LONG { P_OK = 14, P_ALL = 15, P_SKIP = 16, P_CANCEL = 17, N_OK = 6, N_ALL = 7, N_SKIP = 8, N_CANCEL = 9 };

class ProtectTest : public ShownDrawerTest {
protected:
    static ULONG Bits(const char* path) {
        dos::ExamineData* d = dos::ExamineObjectTags({{dos::EX_StringNameInput, path}});
        EXPECT_NE(d, nullptr) << path;
        if (!d) return ~0u;
        const ULONG bits = d->Protection;
        dos::FreeDosObject(dos::DOS_EXAMINEDATA, d);
        return bits;
    }
    static std::string Note(const char* path) {
        dos::ExamineData* d = dos::ExamineObjectTags({{dos::EX_StringNameInput, path}});
        std::string note = d && d->Comment ? d->Comment : "";
        if (d) dos::FreeDosObject(dos::DOS_EXAMINEDATA, d);
        return note;
    }
};

TEST(ProtectionWord, ReadsAsText) {
    struct Case {
        ULONG word;
        const char* text;
    } cases[] = {{0, "----rwed"},
                 {dos::FIBF_DELETE | dos::FIBF_WRITE, "----r-e-"},
                 {dos::FIBF_HOLD | dos::FIBF_PURE | dos::FIBF_ARCHIVE, "h-parwed"},
                 {0xFF, "hspa----"},
                 {dos::FIBF_SCRIPT | dos::FIBF_READ, "-s---wed"}};
    for (const Case& c : cases) EXPECT_EQ(ProtectionText(c.word), c.text) << c.word;
}

TEST_F(ProtectTest, HoldBringsPureReadAndExecuteAndTheWordIsWritten) {
    Write(Fix("f"), "f");
    ASSERT_TRUE(dos::SetProtection("data:Fix/f", dos::FIBF_READ | dos::FIBF_EXECUTE | dos::FIBF_DELETE));
    Show({"f"});
    Answer(0, "5=1;10=0");  // Hold, Write off
    Answer(P_OK);
    ProtectFiles();
    EXPECT_EQ(Bits("data:Fix/f") & 0xFF, dos::FIBF_HOLD | dos::FIBF_PURE | dos::FIBF_WRITE | dos::FIBF_DELETE);
    ASSERT_NE(Record("f"), nullptr);
    EXPECT_STREQ(Record("f")->cn_ProtectionText, "h-p-r-e-");

    Show({"f"});
    Answer(0, "7=0");  // clearing Pure clears Hold
    Answer(P_OK);
    ProtectFiles();
    EXPECT_EQ(Bits("data:Fix/f") & 0xFF, dos::FIBF_WRITE | dos::FIBF_DELETE);
}

// All gives the first choice to every later entry, recursion included; a
// soft link inside is neither followed nor changed, icons keep their bits,
// and drawers stay readable and searchable for their owner.
TEST_F(ProtectTest, AllAndRecursionSkipSoftLinksAndKeepDrawersOpen) {
    Write(Fix("a"), "a");
    Write(Fix("D/in"), "i");
    Write(Fix("D/in.info"), "icon");
    Write(Fix("D/Sub/deep"), "d");
    Write(HomeHost("w/outside"), "o");
    ASSERT_EQ(::symlink(HomeHost("w/outside").c_str(), Fix("D/away").c_str()), 0);
    const ULONG iconBefore = Bits("data:Fix/D/in.info"), outsideBefore = Bits("Home:w/outside");
    Show({"a", "D"});
    Answer(0, "13=1;9=0;12=0");  // recursive, Read off, Delete off
    Answer(P_ALL);
    ProtectFiles();
    const ULONG noRead = dos::FIBF_READ | dos::FIBF_DELETE;
    EXPECT_EQ(Bits("data:Fix/a") & 0xFF, noRead);
    EXPECT_EQ(Bits("data:Fix/D/in") & 0xFF, noRead);
    EXPECT_EQ(Bits("data:Fix/D/Sub/deep") & 0xFF, noRead);
    EXPECT_EQ(Bits("data:Fix/D/in.info"), iconBefore);
    EXPECT_EQ(Bits("data:Fix/D/Sub") & 0xFF, ULONG(dos::FIBF_DELETE));
    EXPECT_EQ(Bits("data:Fix/D") & 0xFF, ULONG(dos::FIBF_DELETE));
    EXPECT_EQ(Bits("Home:w/outside"), outsideBefore);
}

// A drawer whose tree cannot be taken whole (a path too long for the
// records) stops the run: the entries after it keep their bits.
TEST_F(ProtectTest, ADrawerNotTakenWholeStopsTheRun) {
    std::string deep = "D";
    while (deep.size() < 1100) deep += "/" + std::string(100, 'n');
    Write(Fix(deep + "/f"), "f");
    Write(Fix("z"), "z");
    const ULONG zBefore = Bits("data:Fix/z");
    Show({"D", "z"});
    Answer(0, "13=1;9=0");  // recursive, Read off
    Answer(P_ALL);
    ProtectFiles();
    EXPECT_EQ(Bits("data:Fix/z"), zBefore);
}

// Execute off reaches the files inside, while the drawers keep their
// owner's search right and can still be entered.
TEST_F(ProtectTest, ExecuteOffWithRecursionKeepsDrawersEnterable) {
    Write(Fix("D/Sub/in"), "i");
    Show({"D"});
    Answer(0, "13=1;11=0");  // recursive, Execute off
    Answer(P_OK);
    ProtectFiles();
    EXPECT_EQ(Bits("data:Fix/D/Sub/in") & 0xFF, ULONG(dos::FIBF_EXECUTE));
    for (const char* drawer : {"D", "D/Sub"}) {
        struct stat st {};
        ASSERT_EQ(::stat(Fix(drawer).c_str(), &st), 0) << drawer;
        EXPECT_TRUE(st.st_mode & S_IXUSR) << drawer;
        EXPECT_EQ(Bits((std::string("data:Fix/") + drawer).c_str()) & dos::FIBF_EXECUTE, 0u) << drawer;
    }
}

// Recursion stops at a mount point (here a bind mount of the same file
// system, which no device number tells apart) and names it.
TEST_F(ProtectTest, RecursionLeavesAMountedTreeAlone) {
    EXPECT_PRIVATE_MOUNTS_HOLD([&] {
        Write(Fix("D/in"), "i");
        Write(HomeHost("outside/keep"), "k");
        std::filesystem::create_directories(Fix("D/mnt"));
        private_mounts::Mounts mounts;
        if (!mounts.Bind(HomeHost("outside"), Fix("D/mnt"))) return private_mounts::kNoMounts;
        const ULONG keepBefore = Bits("data:Fix/D/mnt/keep"), pointBefore = Bits("data:Fix/D/mnt");
        Show({"D"});
        Answer(0, "13=1;10=0");  // recursive, Write off
        Answer(P_OK);
        Answer(1);  // the mount point: Continue
        ProtectFiles();
        if ((Bits("data:Fix/D/in") & 0xFF) != ULONG(dos::FIBF_WRITE)) return 1;
        if (Bits("data:Fix/D/mnt/keep") != keepBefore || Bits("data:Fix/D/mnt") != pointBefore) return 2;
        for (const auto& r : intuition::RecordedRequests())
            if (r.body.find("data:Fix/D/mnt") != std::string::npos) return 0;
        return 3;
    });
}

TEST_F(ProtectTest, ANoteOf79CharactersIsSetAndOneOf80FailsUncut) {
    for (const char* f : {"a", "b", "c"}) Write(Fix(f), f);
    Show({"a", "b", "c"});
    Answer(N_OK, std::string(79, 'n'));
    Answer(N_OK, std::string(80, 'x'));
    Answer(1);  // the DOS error: Continue
    Answer(N_SKIP);
    Filenote();
    EXPECT_EQ(Note("data:Fix/a"), std::string(79, 'n'));
    EXPECT_EQ(Note("data:Fix/b"), "");
    ASSERT_NE(Record("a"), nullptr);
    EXPECT_STREQ(Record("a")->cn_Comment, std::string(79, 'n').c_str());

    Show({"a", "b", "c"});
    Answer(N_ALL, "same");
    Filenote();
    for (const char* p : {"data:Fix/a", "data:Fix/b", "data:Fix/c"}) EXPECT_EQ(Note(p), "same") << p;

    Show({"a"});
    Answer(N_OK, "5=");  // an empty note removes it
    Filenote();
    EXPECT_EQ(Note("data:Fix/a"), "");
}

// A link's note is not edited: it is told and passed over. The requester
// names each entry under its heading, with its present note to edit; Cancel
// ends the walk, and the notes set are counted.
TEST_F(ProtectTest, ALinkIsPassedOverCancelEndsAndTheNotesSetAreCounted) {
    for (const char* f : {"a", "c", "d", "e"}) Write(Fix(f), f);
    ASSERT_EQ(::symlink(Fix("a").c_str(), Fix("b").c_str()), 0);
    ASSERT_TRUE(dos::SetComment("data:Fix/a", "old note"));
    Show({"a", "b", "c", "d", "e"});
    Answer(N_OK, "new a");
    Answer(1);  // b is a link: Continue
    Answer(N_OK, "new c");
    Answer(N_CANCEL);  // d, and e is not asked about
    Filenote();
    EXPECT_EQ(Note("data:Fix/a"), "new a");
    EXPECT_EQ(Note("data:Fix/c"), "new c");
    EXPECT_EQ(Note("data:Fix/d"), "");
    std::vector<std::string> bodies;
    for (const intuition::ScriptedRequest& r : intuition::RecordedRequests()) bodies.push_back(r.body);
    EXPECT_EQ(bodies, (std::vector<std::string>{"\nEnter new filenote\na", "b\nis a link.\nCan not edit filenote.",
                                                "\nEnter new filenote\nc", "\nEnter new filenote\nd"}));
    EXPECT_EQ(doubles::LastArguments()["RinghioMessage text"], "2 filenote(s) set.");
    ASSERT_NE(Record("c"), nullptr);
    EXPECT_STREQ(Record("c")->cn_Comment, "new c");
}

// A link's bits are not set: it is told and passed over. Skip keeps an
// entry's bits, Cancel ends the walk, and the entries protected are counted.
TEST_F(ProtectTest, ALinkIsPassedOverSkipKeepsCancelEndsAndTheProtectedAreCounted) {
    for (const char* f : {"a", "c", "d", "e"}) Write(Fix(f), f);
    ASSERT_EQ(::symlink(Fix("a").c_str(), Fix("b").c_str()), 0);
    const ULONG before = Bits("data:Fix/a");
    Show({"a", "b", "c", "d", "e"});
    Answer(P_SKIP);  // a
    Answer(1);       // b is a link: Continue
    Answer(P_OK, "10=0");  // c: Write off, the rest as it was
    Answer(P_CANCEL);      // d, and e is not asked about
    doubles::Reset();
    ProtectFiles();
    for (const char* p : {"data:Fix/a", "data:Fix/d", "data:Fix/e"}) EXPECT_EQ(Bits(p), before) << p;
    EXPECT_EQ(Bits("data:Fix/c") & 0xFF, ULONG(dos::FIBF_WRITE | dos::FIBF_EXECUTE));
    const auto asked = intuition::RecordedRequests();
    ASSERT_EQ(asked.size(), 4u);
    EXPECT_EQ(asked[1].body, "b\nis a link.\nCan not edit filenote.");
    EXPECT_EQ(doubles::LastArguments()["RinghioMessage text"], "1 item(s) protected.");
    ASSERT_NE(Record("c"), nullptr);
    EXPECT_STREQ(Record("c")->cn_ProtectionText, "----r--d");
}

// With one entry selected All and Skip are off: pressing them leaves the
// requester open, and OK then sets what was chosen.
TEST_F(ProtectTest, WithOneEntryAllAndSkipAreOff) {
    Write(Fix("f"), "f");
    const struct Case {
        const char* what;
        LONG all, skip, ok;
        std::string choice;
        void (*run)();
    } cases[] = {
        {"filenote", N_ALL, N_SKIP, N_OK, "5=chosen", &Filenote},
        {"protection", P_ALL, P_SKIP, P_OK, "10=0", &ProtectFiles},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Show({"f"});
        const size_t before = intuition::RecordedRequests().size();
        Answer(c.all);
        Answer(c.skip);
        Answer(c.ok, c.choice);
        c.run();
        EXPECT_EQ(intuition::RecordedRequests().size() - before, 3u) << "the requester stayed open";
    }
    EXPECT_EQ(Note("data:Fix/f"), "chosen");
    EXPECT_EQ(Bits("data:Fix/f") & dos::FIBF_WRITE, ULONG(dos::FIBF_WRITE));
}

}  // namespace
