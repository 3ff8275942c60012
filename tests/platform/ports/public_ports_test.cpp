// Public ports across processes: copy numbers held by locks, the port
// scan, framed messages in order, bounded waits and the same-user check.
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <future>
#include <thread>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

#include <sys/socket.h>
#include <sys/un.h>

#include "platform/exec/exec.h"
#include "platform/exec/publicports_internal.h"
#include "platform/exec/runtime_dir.h"
#include "platform/ports/copies.h"

using namespace exec;
using orv_test::RunningProgram;

namespace {

std::unique_ptr<RunningProgram> StartCopy() { return std::make_unique<RunningProgram>(PORT_COPY_PATH); }

// Waits until the process has really stopped (a signal takes its time on a
// busy machine).
bool StoppedSoon(pid_t pid) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        const size_t close = text.rfind(')');
        if (close != std::string::npos && close + 2 < text.size() && text[close + 2] == 'T') return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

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
    MsgPort* second = CreateMsgPort();
    char secondName[] = "ORVANE.2";
    second->mp_Node.ln_Name = secondName;
    AddPort(second);
    const auto names = PublicPortNames();
    const auto at = [&names](const char* n) { return std::find(names.begin(), names.end(), n) - names.begin(); };
    EXPECT_LT(at("ORVANE.2"), at("ORVANE.10")) << "copy numbers in number order, not text order";
    DeleteMsgPort(second);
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
    EXPECT_EQ(SendPortFrame("Orvane_1.port", 1, "x", &reply, 200), PortSend::NoAnswer);
    // Bounds below the 3 s port timeout of the tests, and above ten times the 0.2 s asked.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2500));

    copy->Kill(SIGKILL);
    start = std::chrono::steady_clock::now();
    EXPECT_EQ(SendPortFrame("Orvane_1.port", 1, "x", &reply), PortSend::NoPort);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2500));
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
    // Closed again, so later copies take the directory as their own.
    ::chmod(dir.c_str(), 0700);
    ::chmod(std::filesystem::path(dir).parent_path().c_str(), 0700);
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

// Another user's file in the ports directory, however it got there, is no
// copy, even while its lock is held.
TEST(PublicPorts, ALockFileOfAnotherUserIsNoCopy) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a file to another user";
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody) GTEST_SKIP() << "no user nobody";
    const std::string lock = PublicPortsDir() + "/Orvane_7.port.lock";
    const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::fchown(fd, nobody->pw_uid, nobody->pw_gid), 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    auto copy = StartCopy();
    ASSERT_EQ(copy->ReadLine(), "1");
    EXPECT_EQ(PublicPortNames(), (std::vector<std::string> {"Orvane_1.port"}));
    EXPECT_EQ(FindPort("Orvane_7.port"), nullptr);
    ::close(fd);
    ::unlink(lock.c_str());
}

// A runtime root that others can change is refused, naming it; one only the
// user can change (or a sticky shared one) is taken.
TEST(PublicPorts, ARuntimeRootOthersCanChangeIsRefusedByName) {
    const std::string base = orv_test::PrivateRuntimeDir() + "/roots";
    std::filesystem::create_directories(base);
    struct Case {
        const char* name;
        mode_t mode;
        bool foreign;
        const char* refusal;  // a part of the message, "" for none
    } cases[] = {
        {"own", 0700, false, ""},
        {"open", 0777, false, "can be changed by every user"},
        {"sticky", 01777, false, ""},
        {"foreign", 0700, true, "belongs to another user"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string dir = base + "/" + c.name;
        ASSERT_EQ(::mkdir(dir.c_str(), 0700), 0);
        ASSERT_EQ(::chmod(dir.c_str(), c.mode), 0);
        if (c.foreign) {
            if (::geteuid() == 0) {
                const passwd* nobody = ::getpwnam("nobody");
                if (!nobody) continue;
                ASSERT_EQ(::chown(dir.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
            } else {
                dir = "/";  // the machine's root belongs to root, not to this user
            }
        }
        const std::string why = RuntimeRootRefusal(dir);
        if (!*c.refusal) {
            EXPECT_EQ(why, "");
            continue;
        }
        EXPECT_NE(why.find(c.refusal), std::string::npos) << why;
        EXPECT_NE(why.find(dir), std::string::npos) << "names the directory: " << why;
    }
}

// The runtime directory as the environment gives it: a refused root gives
// none, and without XDG_RUNTIME_DIR it lies below the user's own home.
TEST(PublicPorts, TheRuntimeDirectoryComesFromARootOnlyTheUserCanChange) {
    const std::string saved[] = {std::getenv("ORVANE_RUNTIME_DIR"), std::getenv("HOME") ? std::getenv("HOME") : ""};
    const char* xdg = std::getenv("XDG_RUNTIME_DIR");
    const std::string savedXdg = xdg ? xdg : "";
    const std::string home = orv_test::PrivateRuntimeDir() + "/home";
    const std::string open = orv_test::PrivateRuntimeDir() + "/openroot";
    std::filesystem::create_directories(home);
    ASSERT_EQ(::mkdir(open.c_str(), 0700), 0);
    ASSERT_EQ(::chmod(open.c_str(), 0777), 0);
    ::unsetenv("ORVANE_RUNTIME_DIR");
    ::setenv("HOME", home.c_str(), 1);

    ::unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(RuntimeDirFromEnvironment().rfind(home + "/", 0), 0u) << RuntimeDirFromEnvironment();
    ::setenv("XDG_RUNTIME_DIR", open.c_str(), 1);
    std::string why;
    EXPECT_EQ(RuntimeDirFromEnvironment(&why), "");
    EXPECT_NE(why.find(open), std::string::npos) << why;
    ::setenv("XDG_RUNTIME_DIR", home.c_str(), 1);
    EXPECT_EQ(RuntimeDirFromEnvironment(), home + "/orvane");

    ::setenv("ORVANE_RUNTIME_DIR", saved[0].c_str(), 1);
    ::setenv("HOME", saved[1].c_str(), 1);
    if (xdg) ::setenv("XDG_RUNTIME_DIR", savedXdg.c_str(), 1);
    else ::unsetenv("XDG_RUNTIME_DIR");
}

// A stopped copy whose backlog is full takes no connection: the send gives
// up at the time-out instead of waiting for ever, says so, and the next send
// skips the copy without waiting.
TEST(PublicPorts, AStoppedCopyWithAFullBacklogIsGivenUpOnAtTheTimeOut) {
    auto copy = StartCopy();
    ASSERT_EQ(copy->ReadLine(), "1");
    copy->Kill(SIGSTOP);
    ASSERT_TRUE(StoppedSoon(copy->Pid())) << "a running copy would take every connection";
    sockaddr_un addr;
    ASSERT_TRUE(detail::SocketAddress("Orvane_1.port.sock", addr));
    std::vector<int> waiting;
    for (int i = 0; i < 4096; ++i) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        ASSERT_GE(fd, 0);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
            ::close(fd);
            break;
        }
        waiting.push_back(fd);
    }
    ASSERT_LT(waiting.size(), 4096u) << "the backlog never filled";

    auto sent = std::make_shared<std::promise<std::pair<PortSend, PortSend>>>();
    auto done = sent->get_future();
    std::thread([sent] {
        std::string reply;
        const PortSend first = SendPortFrame("Orvane_1.port", 1, "x", &reply, 300);
        const PortSend second = SendPortFrame("Orvane_1.port", 1, "x", nullptr, 300);
        sent->set_value({first, second});
    }).detach();
    const bool returned = done.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
    if (!returned) copy->Kill(SIGKILL);  // frees the stuck connect so the thread can end
    ASSERT_TRUE(returned) << "the send waited for the stopped copy";
    EXPECT_EQ(done.get(), std::make_pair(PortSend::NoAnswer, PortSend::NoAnswer));
    for (int fd : waiting) ::close(fd);
    copy->Kill(SIGKILL);
}

// A sender that opens connections and never closes them cannot use up the
// copy's descriptors: past the cap its oldest ones are closed.
TEST(PublicPorts, ConnectionsOfOneSenderAreCapped) {
    auto copy = StartCopy();
    ASSERT_EQ(copy->ReadLine(), "1");
    std::vector<std::unique_ptr<PortConnection>> held;
    for (int i = 0; i < 200; ++i) {
        auto conn = PortConnection::Open("Orvane_1.port");
        ASSERT_NE(conn, nullptr) << i;
        held.push_back(std::move(conn));
    }
    std::string reply;
    EXPECT_EQ(held.back()->Send(1, "x", &reply), PortSend::Answered) << "the newest still works";
    EXPECT_EQ(held.front()->Send(1, "x", &reply), PortSend::NoAnswer) << "the oldest was closed";
    std::string count;
    ASSERT_EQ(SendPortFrame("Orvane_1.port", 1, "FDS", &count), PortSend::Answered);
    EXPECT_LT(std::stoi(count), 100) << "open descriptors in the copy";
}

// A frame that announces a body past the limit ends its connection (the
// copy reads no further) and is refused by the sender before it is written.
TEST(PublicPorts, AFrameLongerThanTheBodyLimitIsRefused) {
    auto copy = StartCopy();
    ASSERT_EQ(copy->ReadLine(), "1");
    auto conn = PortConnection::Open("Orvane_1.port");
    ASSERT_TRUE(conn);
    EXPECT_EQ(conn->Send(1, std::string(detail::MAX_FRAME_BODY + 1, 'x')), PortSend::NoAnswer);

    sockaddr_un addr;
    ASSERT_TRUE(detail::SocketAddress("Orvane_1.port.sock", addr));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    const detail::FrameHeader h {detail::FRAME_MAGIC, 1, 1, detail::FRAME_WANTS_REPLY, detail::MAX_FRAME_BODY + 1};
    ASSERT_EQ(::send(fd, &h, sizeof h, MSG_NOSIGNAL), ssize_t(sizeof h));
    char c;
    EXPECT_EQ(::read(fd, &c, 1), 0) << "the copy closed the connection";
    ::close(fd);
    EXPECT_EQ(Dump(), "") << "nothing of it was taken";
}

// An answer that comes after its question timed out is skipped: the next
// question on the same connection gets its own answer.
TEST(PublicPorts, ALateAnswerOnAKeptConnectionDoesNotAnswerTheNextQuestion) {
    auto copy = StartCopy();
    ASSERT_EQ(copy->ReadLine(), "1");
    auto conn = PortConnection::Open("Orvane_1.port");
    ASSERT_TRUE(conn);
    copy->Kill(SIGSTOP);
    ASSERT_TRUE(StoppedSoon(copy->Pid()));
    std::string reply;
    EXPECT_EQ(conn->Send(1, "early", &reply, 200), PortSend::NoAnswer);
    copy->Kill(SIGCONT);
    ASSERT_EQ(conn->Send(1, "DUMP", &reply), PortSend::Answered);
    EXPECT_EQ(reply, "early\n") << "the dump, not the late \"ok\"";
}

// A copy that dies while its answer is awaited ends the wait at once: the
// sender neither spins on the closed connection nor waits out its time.
TEST(PublicPorts, ACopyDyingWhileItsAnswerIsAwaitedEndsTheWaitWithoutSpinning) {
    auto copy = StartCopy();
    ASSERT_EQ(copy->ReadLine(), "1");
    auto conn = PortConnection::Open("Orvane_1.port");
    ASSERT_TRUE(conn);
    copy->Kill(SIGSTOP);
    ASSERT_EQ(conn->Ask(1, "x"), PortSend::Delivered);
    auto waited = std::make_shared<std::promise<std::pair<PortSend, double>>>();
    auto done = waited->get_future();
    std::thread([waited, c = std::shared_ptr<PortConnection>(std::move(conn))] {
        timespec before {}, after {};
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &before);
        std::string reply;
        const PortSend got = c->Await(reply, 120000);
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &after);
        waited->set_value({got, double(after.tv_sec - before.tv_sec) + double(after.tv_nsec - before.tv_nsec) / 1e9});
    }).detach();
    copy->Kill(SIGKILL);
    ASSERT_EQ(done.wait_for(std::chrono::seconds(60)), std::future_status::ready) << "the wait outlived the copy";
    const auto [got, cpuSeconds] = done.get();
    EXPECT_EQ(got, PortSend::NoAnswer);
    EXPECT_LT(cpuSeconds, 5.0) << "CPU time of the waiting thread";
}

}  // namespace
