// Copies with windows, in processes of their own on an X server: the
// arrangements sent by one copy reach every window, close-all ends the
// others and gives up on a copy that does not answer, and LOADPREFS reaches
// the others. The window boxes are read back from the copies.
#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/ports/copies.h"
#include "platform/rexx/rexx.h"

namespace {

using orv_test::RunningProgram;

struct Box {
    long left = 0, top = 0, width = 0, height = 0;
    bool operator==(const Box&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << "(" << b.left << "," << b.top << "," << b.width << "," << b.height << ")";
}

class CopiesWithWindows : public testing::Test {
protected:
    void SetUp() override {
        orv_test::PrivateRuntimeDir();
        answers_ = orv_test::PrivateRuntimeDir() + "/answers";
        std::ofstream(answers_) << "0\n";
        ::setenv("ORVANE_ANSWERS", answers_.c_str(), 1);
    }
    // Starts n copies, one after the other, so they take 1..n.
    void Start(int n) {
        for (int i = 0; i < n; ++i) {
            copies_.push_back(std::make_unique<RunningProgram>(WINDOW_PROBE_PATH));
            ASSERT_EQ(copies_.back()->ReadLine(), "ORVANE." + std::to_string(i + 1));
        }
    }
    static std::string Ask(int copy, const std::string& command, int timeoutMs = 3000) {
        rexx::Answer answer;
        const auto sent = rexx::SendCommand("ORVANE." + std::to_string(copy), command, true, &answer, timeoutMs);
        return sent == exec::PortSend::Answered ? answer.result : "(no answer)";
    }
    static void Tell(int copy, const std::string& command) {
        rexx::SendCommand("ORVANE." + std::to_string(copy), command, false, nullptr);
    }
    static Box BoxOf(int copy) {
        Box b;
        std::istringstream(Ask(copy, "GETBOX")) >> b.left >> b.top >> b.width >> b.height;
        return b;
    }
    // Waits (at most 5 s) until the copy's window has the box.
    static Box WaitForBox(int copy, const Box& expected) {
        Box now;
        for (int i = 0; i < 100 && !((now = BoxOf(copy)) == expected); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return now;
    }
    struct Screen {
        long width, height, titleBar;
        long Usable() const { return height - titleBar; }
    };
    static Screen ScreenOf(int copy) {
        Screen s{};
        std::istringstream(Ask(copy, "GETSCREEN")) >> s.width >> s.height >> s.titleBar;
        return s;
    }

    std::string answers_;
    std::vector<std::unique_ptr<RunningProgram>> copies_;
};

TEST_F(CopiesWithWindows, TwoCopiesArrangeFromEitherOfThem) {
    Start(2);
    const Screen s = ScreenOf(1);
    ASSERT_GT(s.width, 0);
    const long halfW = s.width / 2, halfH = s.Usable() / 2, T = s.titleBar;

    Tell(2, "TILEVERTICALLY");  // from the second copy: the list order decides, not the sender
    EXPECT_EQ(WaitForBox(1, {0, T, halfW, s.Usable()}), (Box{0, T, halfW, s.Usable()}));
    EXPECT_EQ(WaitForBox(2, {halfW, T, halfW, s.Usable()}), (Box{halfW, T, halfW, s.Usable()}));

    Tell(1, "TILEHORIZONTALLY");
    EXPECT_EQ(WaitForBox(1, {0, T, s.width, halfH}), (Box{0, T, s.width, halfH}));
    EXPECT_EQ(WaitForBox(2, {0, T + halfH, s.width, halfH}), (Box{0, T + halfH, s.width, halfH}));

    Tell(1, "FOURCORNERS");
    EXPECT_EQ(WaitForBox(1, {0, T, halfW, halfH}), (Box{0, T, halfW, halfH}));
    EXPECT_EQ(WaitForBox(2, {halfW, T, halfW, halfH}), (Box{halfW, T, halfW, halfH}));

    // The cascade leaves the sender where it is and moves the other.
    Tell(2, "CASCADE");
    const Box second = BoxOf(2);
    const Box cascaded{second.left + 10, second.top + 10, second.width, second.height};
    EXPECT_EQ(WaitForBox(1, cascaded), cascaded);
    EXPECT_EQ(BoxOf(2), second);
}

TEST_F(CopiesWithWindows, CloseAllEndsEveryOtherCopyAndLoadPrefsReachesThem) {
    Start(3);
    Tell(1, "LOADPREFSALL");
    EXPECT_EQ(Ask(1, "HEARD"), "");
    EXPECT_EQ(Ask(2, "HEARD"), "LOADPREFS;");
    EXPECT_EQ(Ask(3, "HEARD"), "LOADPREFS;");

    EXPECT_EQ(Ask(1, "CLOSEALLBUTTHISWINDOW", 10000), "");
    EXPECT_EQ(copies_[1]->Wait(), 0);
    EXPECT_EQ(copies_[2]->Wait(), 0);
    EXPECT_EQ(Ask(1, "COUNT"), "1");
    EXPECT_EQ(Ask(1, "REQUESTS"), "");
}

TEST_F(CopiesWithWindows, ACopyThatDoesNotAnswerIsReportedNotWaitedFor) {
    Start(3);
    Tell(3, "STUCK");  // from now on it serves nothing
    std::string answer;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while ((answer = Ask(3, "COUNT", 500)) != "(no answer)" && std::chrono::steady_clock::now() < deadline) {
    }
    EXPECT_EQ(answer, "(no answer)");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Ask(1, "CLOSEALLBUTTHISWINDOW", 60000), "");
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(waited, 4.5);   // the bound of five seconds was waited
    EXPECT_LE(waited, 50.0);  // and not without end (ten times the bound), however loaded the machine
    EXPECT_EQ(copies_[1]->Wait(), 0);
    EXPECT_EQ(Ask(1, "COUNT"), "2");
    EXPECT_EQ(Ask(1, "REQUESTS"), "These copies did not quit and are still running:\nORVANE.3|");
}

// Sent from another copy than the first, copy 1 may stay once told, but a
// copy that does not answer is still waited for and reported.
TEST_F(CopiesWithWindows, AStuckCopyIsReportedAlsoWhenAnotherCopyThanTheFirstClosesAll) {
    Start(3);
    Tell(3, "STUCK");
    std::string answer;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while ((answer = Ask(3, "COUNT", 500)) != "(no answer)" && std::chrono::steady_clock::now() < deadline) {
    }
    EXPECT_EQ(answer, "(no answer)");
    EXPECT_EQ(Ask(2, "CLOSEALLBUTTHISWINDOW", 60000), "");
    EXPECT_EQ(Ask(2, "REQUESTS"), "These copies did not quit and are still running:\nORVANE.3|");
}

}  // namespace
