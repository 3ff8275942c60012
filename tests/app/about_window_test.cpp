// The About window: the copy's own host name, links that leave the window
// open and reach the desktop's opener as one argument, and the pointer
// that follows the links.
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "app/about_window.h"
#include "app/app_fixture.h"
#include "app/app_services.h"
#include "app/copy_identity.h"
#include "support/bounded_copy.h"

namespace {

class AboutWindowTest : public app_test::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        opened_ = paths_.tmp + "/opened";
        const std::string opener = paths_.tmp + "/opener";
        std::ofstream(opener) << "#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" >> '" << opened_ << "'\n";
        ::chmod(opener.c_str(), 0700);
        setenv("ORVANE_OPENER", opener.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("ORVANE_OPENER");
        AppTest::TearDown();
    }
    // The links the opener was given ("count|first argument" per start).
    std::string Opened(size_t lines) const {
        std::string text;
        for (const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
             std::chrono::steady_clock::now() < deadline;) {
            std::ifstream in(opened_);
            std::stringstream s;
            s << in.rdbuf();
            text = s.str();
            if (static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) >= lines) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return text;
    }
    std::string opened_;
};

TEST_F(AboutWindowTest, LinksOpenOneByOneAndTheWindowStaysUntilOK) {
    BoundedCopy(ARexxPortBuffer, "ORVANE.2", sizeof ARexxPortBuffer);
    for (LONG id : {12, 15, 19, 22, 23}) intuition::QueueScriptedNumber(id);
    AboutProgram();
    const auto requests = intuition::RecordedRequests();
    ASSERT_EQ(requests.size(), 5u) << "every link leaves the window open";
    EXPECT_EQ(requests[0].body, "ARexx port: ORVANE.2");
    // The opener runs on its own, so the starts may log in any order.
    std::vector<std::string> opened;
    std::stringstream lines(Opened(4));
    for (std::string line; std::getline(lines, line);) opened.push_back(line);
    std::sort(opened.begin(), opened.end());
    EXPECT_EQ(opened, (std::vector<std::string>{"1|https://www.orvane.example/", "1|https://www.orvane.example/donate",
                                                "1|https://www.orvane.example/wishlist",
                                                "1|mailto:support@orvane.example"}));
    EXPECT_EQ(doubles::CallCount("SetPreviewPanePause"), 1);
}

TEST_F(AboutWindowTest, ThePointerHighlightsALinkUntilItLeavesEveryLink) {
    const LinkBox boxes[ABOUT_LINK_COUNT] = {{10, 10, 50, 20}, {10, 30, 50, 20}, {10, 50, 50, 20}, {10, 70, 50, 20}};
    struct Step {
        LONG x, y;
        LONG highlighted;
        BOOL changed;
    } steps[] = {
        {5, 5, -1, FALSE},    // over nothing
        {10, 10, 0, TRUE},    // the first pixel of the web-site link
        {59, 29, 0, FALSE},   // its last pixel
        {30, 35, 0, FALSE},   // straight onto the mail link: the first stays
        {60, 35, -1, TRUE},   // one past the right edge: over none
        {20, 89, 3, TRUE},    // the wish-list link's last row
        {20, 90, -1, TRUE},
    };
    LinkHover hover;
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << s.x << "," << s.y);
        EXPECT_EQ(hover.Move(boxes, s.x, s.y), s.changed);
        EXPECT_EQ(hover.highlighted, s.highlighted);
    }
}

}  // namespace
