// The window's screen: a named public screen that does not exist, the own
// screen and its visitors, and the fonts tagged with character sets.
#include <QGuiApplication>
#include <QScreen>
#include <cstdlib>
#include <cstring>

#include "app/app_services.h"
#include "app/screen_left_watch.h"
#include "app/screens.h"
#include "app/window_open_block.h"
#include "app_fixture.h"
#include "platform/exec/ports.h"
#include "platform/intuition/screen.h"
#include "prefs/prefs_record.h"
#include "support/screens.h"

namespace app_test {
namespace {

class ScreensTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ASSERT_TRUE(DefaultPrefs());
    }
    void TearDown() override {
        ReleaseActiveScreen();
        // The screen module alone closes the own screen, so that it never
        // holds a closed one into the next test.
        EXPECT_FALSE(CloseLeftScreenWhenFree()) << "the own screen was left to a visitor";
        FreePrefs();
        DefaultPubScreenID[0] = '\0';
        AppTest::TearDown();
    }
    // The window on its own screen and another copy's lock on that screen (the visitor).
    static intuition::Screen* OwnScreenWithAVisitor() {
        Prefs->OpenOnOwnScreen = TRUE;
        EXPECT_TRUE(OpenMainScreen());
        EXPECT_TRUE(SetActiveScreen());
        return intuition::LockPubScreen("Orvane");
    }
};

TEST_F(ScreensTest, AMissingNamedScreenGivesTheDefaultOneAndIsForgotten) {
    std::strcpy(DefaultPubScreenID, "NoSuchScreen");
    ASSERT_TRUE(OpenMainScreen());
    ASSERT_TRUE(SetActiveScreen());
    EXPECT_STREQ(DefaultPubScreenID, "");
    EXPECT_EQ(ActiveScreen, intuition::LockPubScreen(nullptr));
    intuition::UnlockPubScreen(nullptr, ActiveScreen);
    EXPECT_TRUE(OnWB);
    EXPECT_EQ(doubles::CallCount("ObtainPens"), 1);
    ReleaseActiveScreen();
    EXPECT_EQ(ActiveScreen, nullptr);
    EXPECT_EQ(DefaultPubScreen, nullptr);
    EXPECT_EQ(doubles::CallCount("ReleasePens"), 1);
    EXPECT_TRUE(RequesterBodies().empty());
}

TEST_F(ScreensTest, OwnScreenIsPublicUnderTheProgramsNameAndClosesWithTheLastCopy) {
    Prefs->OpenOnOwnScreen = TRUE;
    ASSERT_TRUE(OpenMainScreen());
    ASSERT_TRUE(SetActiveScreen());
    EXPECT_EQ(ActiveScreen, MainScreen);
    EXPECT_FALSE(OnWB);
    intuition::Screen* found = intuition::LockPubScreen("Orvane");  // as a second copy finds it
    EXPECT_EQ(found, MainScreen);
    intuition::UnlockPubScreen(nullptr, found);
    ASSERT_TRUE(SetActiveScreen());  // again, as a rebuild does: the pens are taken once
    ReleaseActiveScreen();
    EXPECT_EQ(MainScreen, nullptr);
    EXPECT_EQ(intuition::LockPubScreen("Orvane"), nullptr);  // closed
    EXPECT_EQ(doubles::CallCount("ObtainPens"), doubles::CallCount("ReleasePens"));
    EXPECT_TRUE(RequesterBodies().empty());  // its own hold never counted as a visitor
}

TEST_F(ScreensTest, AVisitorIsAskedForABoundedNumberOfTimes) {
    intuition::Screen* visitor = OwnScreenWithAVisitor();
    ASSERT_NE(visitor, nullptr);
    for (int i = 0; i < VISITOR_ASKS; ++i) intuition::QueueScriptedNumber(0);
    ReleaseActiveScreen();
    auto bodies = RequesterBodies();
    ASSERT_EQ(bodies.size(), size_t(VISITOR_ASKS));
    EXPECT_EQ(bodies[0], "There is a visitor on the screen.\nClose it and try again.");
    EXPECT_EQ(MainScreen, nullptr);
    EXPECT_TRUE(ScreenLeftToVisitors());
    intuition::UnlockPubScreen(nullptr, visitor);
    EXPECT_FALSE(CloseLeftScreenWhenFree());
    EXPECT_EQ(intuition::LockPubScreen("Orvane"), nullptr) << "closed once the visitor went";
}

// The own screen left on for a visitor while the window goes to the
// default screen is looked at until nothing keeps it: the look ends when
// the window comes back to it, and the screen closes once the visitor goes.
TEST_F(ScreensTest, AScreenLeftToAVisitorIsWatchedUntilTakenBackOrFree) {
    // Serves the watch as the main loop does, as long as it goes on (hang guard: ten seconds).
    auto serveWhileWatching = [] {
        for (int look = 0; look < 20 && LeftScreenWatchPort; ++look) {
            exec::WaitPort(LeftScreenWatchPort);
            ServeLeftScreenWatch();
        }
        return LeftScreenWatchPort == nullptr;
    };
    auto moveWindow = [](BOOL ownScreen) {
        ReleaseActiveScreen();
        Prefs->OpenOnOwnScreen = ownScreen;
        ASSERT_TRUE(OpenMainScreen());
        ASSERT_TRUE(SetActiveScreen());
    };
    intuition::Screen* visitor = OwnScreenWithAVisitor();
    intuition::Screen* own = MainScreen;
    ASSERT_EQ(visitor, own);
    for (int round = 0; round < 2 * VISITOR_ASKS; ++round) intuition::QueueScriptedNumber(0);
    moveWindow(FALSE);
    EXPECT_TRUE(OnWB);
    ASSERT_NE(LeftScreenWatchPort, nullptr);
    moveWindow(TRUE);
    EXPECT_EQ(MainScreen, own);
    EXPECT_TRUE(serveWhileWatching()) << "the screen is the window's again";
    moveWindow(FALSE);
    ASSERT_NE(LeftScreenWatchPort, nullptr);
    intuition::UnlockPubScreen(nullptr, visitor);
    EXPECT_TRUE(serveWhileWatching());
    EXPECT_EQ(intuition::LockPubScreen("Orvane"), nullptr) << "closed once free";
}

// A window opened again (after iconify) whose own screen cannot open,
// its public name held by another program's screen: the copy says so and
// ends, building no window.
TEST_F(ScreensTest, AWindowWhoseOwnScreenCannotOpenIsNotBuilt) {
    intuition::Screen* other = intuition::OpenScreenTags(nullptr, intuition::SA_LikeWorkbench, TRUE,
                                                         intuition::SA_PubName, "Orvane");
    ASSERT_NE(other, nullptr);
    Prefs->OpenOnOwnScreen = TRUE;
    intuition::QueueScriptedNumber(0);
    EXPECT_EQ(RunWindowOpenBlock(OpenBlockEntry::Window), OpenBlockResult::Exit);
    EXPECT_EQ(RequesterBodies(), std::vector<std::string>{"Could not open screen."});
    EXPECT_EQ(doubles::CallCount("CreateMainLayout"), 0);
    EXPECT_EQ(MainScreen, nullptr);
    EXPECT_TRUE(intuition::CloseScreen(other));
}

TEST_F(ScreensTest, CharacterSetFontsFollowTheScreenFont) {
    ASSERT_TRUE(OpenMainScreen());
    ASSERT_TRUE(SetActiveScreen());
    const graphics::TextAttr* font = ActiveScreen->Font;
    const ULONG sets[CHAR_SET_FONTS] = {3, 4, 10, 111};
    for (int i = 0; i < CHAR_SET_FONTS; ++i) {
        EXPECT_STREQ(fiso[i].tta_Name, font->ta_Name);
        EXPECT_EQ(fiso[i].tta_YSize, font->ta_YSize);
        EXPECT_TRUE(fiso[i].tta_Style & graphics::FSF_TAGGED);
        EXPECT_EQ(fiso[i].tta_Tags[0].ti_Tag, TA_CharSet);
        EXPECT_EQ(fiso[i].tta_Tags[0].ti_Data, sets[i]);
        EXPECT_EQ(fiso[i].tta_Tags[1].ti_Tag, utility::TAG_END);
    }
}

}  // namespace
}  // namespace app_test

namespace app_test {
namespace {

TEST_F(ScreensTest, OwnScreenTakesTheChosenMonitorsSize) {
    QScreen* monitor = QGuiApplication::screens().back();
    for (const std::string& chosen : {monitor->name().toStdString(), std::string("no such monitor")}) {
        SCOPED_TRACE(chosen);
        ::setenv("ORVANE_SCREEN_MONITOR", chosen.c_str(), 1);
        Prefs->OpenOnOwnScreen = TRUE;
        ASSERT_TRUE(OpenMainScreen());
        QScreen* expected = chosen == "no such monitor" ? QGuiApplication::primaryScreen() : monitor;
        EXPECT_EQ(MainScreen->Width, expected->geometry().width());
        EXPECT_EQ(MainScreen->Height, expected->geometry().height());
        ReleaseActiveScreen();
    }
    ::unsetenv("ORVANE_SCREEN_MONITOR");
}

}  // namespace
}  // namespace app_test
