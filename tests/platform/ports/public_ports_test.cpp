// Public ports across processes: copy numbers held by locks, the port
// scan, framed messages in order, bounded waits and the same-user check.
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <set>

#include <sys/socket.h>
#include <sys/un.h>

#include "platform/exec/exec.h"
#include "platform/exec/publicports_internal.h"
#include "platform/ports/copies.h"

using namespace exec;
using orv_test::RunningProgram;

namespace {

std::unique_ptr<RunningProgram> StartCopy() { return std::make_unique<RunningProgram>(PORT_COPY_PATH); }

std::string Dump() {
    std::string reply;
    EXPECT_EQ(SendPortFrame("Orvane_1.port", 1, "DUMP", &reply), PortSend::Answered);
    return reply;
}

TEST(PublicPorts, CopiesStartedAtOnceGetDistinctLowestNumbers) {
    for (int count : {2, 3}) {
        std::vector<std::unique_ptr<RunningProgram>> copies;
        for (int i = 0; i < count; ++i) copies.push_back(StartCopy());
        std::set<std::string> numbers;
        for (auto& c : copies) numbers.insert(c->ReadLine());
        std::set<std::string> expected;
        for (int i = 1; i <= count; ++i) expected.insert(std::to_string(i));
        EXPECT_EQ(numbers, expected) << count << " copies";
    }
}

TEST(PublicPorts, AKilledCopyFreesItsNumberAndIsNoLongerListed) {
    auto first = StartCopy();
    ASSERT_EQ(first->ReadLine(), "1");
    auto second = StartCopy();
    ASSERT_EQ(second->ReadLine(), "2");
    EXPECT_NE(FindPort("Orvane_1.port"), nullptr);
    EXPECT_TRUE(IsRemotePort(FindPort("Orvane_1.port")));
    EXPECT_EQ(PublicPortNames(), (std::vector<std::string> {"Orvane_1.port", "Orvane_2.port"}));

    first->Kill(SIGKILL);
    EXPECT_EQ(FindPort("Orvane_1.port"), nullptr);
    EXPECT_EQ(PublicPortNames(), (std::vector<std::string> {"Orvane_2.port"}));
    auto third = StartCopy();
    EXPECT_EQ(third->ReadLine(), "1");
}

TEST(PublicPorts, OwnPortsAreListedWithOtherCopiesInNumberOrder) {
    MsgPort* own = CreateMsgPort();
    char name[] = "ORVANE.10";
    own->mp_Node.ln_Name = name;
    AddPort(own);
    auto copy = StartCopy();
    ASSERT_EQ(copy->ReadLine(), "1");
    std::vector<std::string> seen;
    Forbid();
    for (Node* n = PublicPortList()->lh_Head; n->ln_Succ; n = n->ln_Succ) seen.push_back(n->ln_Name);
    Permit();
    EXPECT_EQ(seen, (std::vector<std::string> {"ORVANE.10", "Orvane_1.port"}));
    EXPECT_EQ(FindPort("ORVANE.10"), own);  // the own port itself, not a stand-in
    DeleteMsgPort(own);
    EXPECT_EQ(PublicPortNames(), (std::vector<std::string> {"Orvane_1.port"}));
}

TEST(PublicPorts, AThousandMessagesOverOneConnectionArriveInOrder) {
    auto copy = StartCopy();
    ASSERT_EQ(copy->ReadLine(), "1");
    auto conn = PortConnection::Open("Orvane_1.port");
    ASSERT_TRUE(conn);
    std::string expected;
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(conn->Send(1, "cmd " + std::to_string(i)), PortSend::Delivered);
        expected += "cmd " + std::to_string(i) + "\n";
    }
    std::string reply;
    ASSERT_EQ(conn->Send(1, "DUMP", &reply), PortSend::Answered);
    EXPECT_EQ(reply, expected);
}

TEST(PublicPorts, FramesOfASenderThatClosesAtOnceStillArrive) {
    auto copy = StartCopy();
    ASSERT_EQ(copy->ReadLine(), "1");
    for (const char* body : {"first", "second", "third"})
        EXPECT_EQ(SendPortFrame("Orvane_1.port", 1, body), PortSend::Delivered);
    EXPECT_EQ(Dump(), "first\nsecond\nthird\n");
}

TEST(PublicPorts, AGoneCopyAnswersNoPortAtOnceAndAStoppedOneTimesOut) {
    auto copy = StartCopy();
    ASSERT_EQ(copy->ReadLine(), "1");
    copy->Kill(SIGSTOP);
    std::string reply;
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(SendPortFrame("Orvane_1.port", 1, "x", &reply, 300), PortSend::NoAnswer);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));

    copy->Kill(SIGKILL);
    start = std::chrono::steady_clock::now();
    EXPECT_EQ(SendPortFrame("Orvane_1.port", 1, "x", &reply), PortSend::NoPort);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
}

TEST(PublicPorts, AConnectionFromAnotherUserIsRefusedAndItsMessageNotRun) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to start a child as another user";
    auto copy = StartCopy();
    ASSERT_EQ(copy->ReadLine(), "1");
    // Open the directory and socket so that only the peer check stands in the way.
    const std::string dir = PublicPortsDir();
    ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
    ASSERT_EQ(::chmod((dir + "/Orvane_1.port.sock").c_str(), 0777), 0);
    ASSERT_EQ(::chmod(std::filesystem::path(dir).parent_path().c_str(), 0755), 0);

    const pid_t child = ::fork();
    if (child == 0) {
        const passwd* nobody = ::getpwnam("nobody");
        if (!nobody || ::setgroups(0, nullptr) != 0 || ::setgid(nobody->pw_gid) != 0 ||
            ::setuid(nobody->pw_uid) != 0)
            ::_exit(2);
        // A raw frame, as a forger would send it.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr {};
        addr.sun_family = AF_UNIX;
        std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s/Orvane_1.port.sock", dir.c_str());
        if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) ::_exit(3);
        const std::string body = "FORGED QUITNOSAVE";
        const detail::FrameHeader h {detail::FRAME_MAGIC, 1, 1, detail::FRAME_WANTS_REPLY,
                                     static_cast<uint32_t>(body.size())};
        // The copy may have closed the connection already: no SIGPIPE.
        (void)!::send(fd, &h, sizeof h, MSG_NOSIGNAL);
        (void)!::send(fd, body.data(), body.size(), MSG_NOSIGNAL);
        char c;
        ::_exit(::read(fd, &c, 1) > 0 ? 1 : 0);  // refused: closed without an answer
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(Dump(), "");
}

TEST(PublicPorts, APortsDirectoryOwnedByAnotherUserIsRefused) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to make a directory of another user";
    const std::string dir = orv_test::PrivateRuntimeDir() + "/foreign";
    ASSERT_EQ(::mkdir(dir.c_str(), 0700), 0);
    const passwd* nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    ASSERT_EQ(::chown(dir.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    const std::string own = std::getenv("ORVANE_PORTS_DIR");
    ::setenv("ORVANE_PORTS_DIR", dir.c_str(), 1);
    RunningProgram probe(PORT_COPY_PATH, {"--ports-dir"});
    ::setenv("ORVANE_PORTS_DIR", own.c_str(), 1);
    EXPECT_EQ(probe.ReadAll(), "\n");
}

TEST(PublicPorts, AnOpenDirectoryOfOursIsRefusedAndLeftAsItIs) {
    const std::string dir = orv_test::PrivateRuntimeDir() + "/open";
    ASSERT_EQ(::mkdir(dir.c_str(), 0700), 0);
    ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
    const std::string own = std::getenv("ORVANE_PORTS_DIR");
    ::setenv("ORVANE_PORTS_DIR", dir.c_str(), 1);
    RunningProgram probe(PORT_COPY_PATH, {"--ports-dir"});
    ::setenv("ORVANE_PORTS_DIR", own.c_str(), 1);
    EXPECT_EQ(probe.ReadAll(), "\n");
    struct stat st {};
    ASSERT_EQ(::stat(dir.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0755u);
}

}  // namespace
