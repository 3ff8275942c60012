// Resident mode's commodity: the broker with the hot key from the
// preferences, the messages that reach the copy's port, and the removal.
#include <cstdlib>
#include <string>

#include "app/commodity.h"
#include "app/app_services.h"
#include "app/main_loop.h"
#include "app/main_loop_parts.h"
#include "app/setup.h"
#include "app_fixture.h"
#include "platform/commodities/ix.h"
#include "platform/intuition/boopsi.h"
#include "prefs/prefs_record.h"
#include "support/bounded_copy.h"
#include "window/window_services.h"

namespace app_test {
namespace {

class CommodityTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ASSERT_TRUE(DefaultPrefs());
        BoundedCopy(Prefs->HotKey, "-capslock lcommand e", sizeof Prefs->HotKey);  // the default
    }
    void TearDown() override {
        ShutDownCommodity();
        FreePrefs();
        AppTest::TearDown();
    }
    // The messages on CxPort as "type/id" words, answered.
    static std::string TakeMessages() {
        std::string seen;
        while (exec::Message* m = exec::GetMsg(CxPort)) {
            auto* cx = reinterpret_cast<commodities::CxMsg*>(m);
            seen += std::to_string(commodities::CxMsgType(cx)) + "/" + std::to_string(commodities::CxMsgID(cx)) + " ";
            exec::ReplyMsg(m);
        }
        return seen;
    }
};

TEST_F(CommodityTest, TheHotKeyAndTheExchangeCommandsReachThePort) {
    char description[128];
    HotKeyDescription(description, sizeof description, Prefs->HotKey);
    EXPECT_STREQ(description, "rawkey -capslock lcommand e");
    ASSERT_TRUE(SetUpCommodity());
    ASSERT_NE(CxPort, nullptr);
    EXPECT_EQ(CxSignal, 1UL << CxPort->mp_SigBit);

    commodities::IX ix;
    ASSERT_EQ(commodities::ParseIX("rawkey lcommand e", &ix), 0);
    intuition::InputEvent key;
    key.ie_Class = intuition::IECLASS_RAWKEY;
    key.ie_Code = ix.ix_Code;
    key.ie_Qualifier = ix.ix_Qualifier;
    EXPECT_TRUE(commodities::RouteInputEvent(key));  // swallowed by the hot key
    EXPECT_TRUE(commodities::BrokerCommand("Orvane", commodities::CXCMD_DISAPPEAR));
    EXPECT_TRUE(commodities::BrokerCommand("Orvane", commodities::CXCMD_KILL));
    EXPECT_EQ(TakeMessages(), "32/1 64/21 64/23 ");

    // Messages still queued at removal are answered.
    EXPECT_TRUE(commodities::BrokerCommand("Orvane", commodities::CXCMD_APPEAR));
    ShutDownCommodity();
    EXPECT_EQ(CxPort, nullptr);
    EXPECT_EQ(CxSignal, 0u);
    EXPECT_EQ(broker, nullptr);
    EXPECT_EQ(commodities::PendingCxMessages(), 0u);
    EXPECT_FALSE(commodities::BrokerCommand("Orvane", commodities::CXCMD_APPEAR));
    ShutDownCommodity();  // nothing left: nothing happens
}

TEST_F(CommodityTest, AnInvalidHotKeyIsReportedAndNoBrokerIsMade) {
    BoundedCopy(Prefs->HotKey, "lcommand nosuchkey", sizeof Prefs->HotKey);
    intuition::QueueScriptedNumber(0);
    EXPECT_FALSE(SetUpCommodity());
    EXPECT_EQ(RequesterBodies(), std::vector<std::string>{"Invalid hot key combonation."});
    EXPECT_EQ(broker, nullptr);
}

TEST_F(CommodityTest, ASecondBrokerOfTheNameIsRefused) {
    commodities::NewBroker other;
    other.nb_Name = "Orvane";
    other.nb_Title = "Orvane";
    other.nb_Descr = "";
    other.nb_Unique = commodities::NBU_UNIQUE;
    LONG error = 0;
    commodities::CxObj* first = commodities::CxBroker(&other, &error);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(SetUpCommodity());
    EXPECT_EQ(broker, nullptr);
    commodities::DeleteCxObjAll(first);
}

// Without a display to grab the key on, the copy still runs resident: the
// broker and its commands work.
TEST_F(CommodityTest, AHotKeyThatCannotBeGrabbedDoesNotStopTheCommodity) {
    const char* display = std::getenv("DISPLAY");
    const std::string kept = display ? display : "";
    ::setenv("DISPLAY", ":99999", 1);
    EXPECT_TRUE(SetUpCommodity());
    EXPECT_TRUE(commodities::BrokerCommand("Orvane", commodities::CXCMD_APPEAR));
    if (display) ::setenv("DISPLAY", kept.c_str(), 1); else ::unsetenv("DISPLAY");
}

// What the main loop does with the messages that reach the port.
class CommodityMessagesTest : public CommodityTest {
protected:
    void SetUp() override {
        CommodityTest::SetUp();
        ASSERT_TRUE(SetUpCommodity());
        OpenBlockEntry stale;
        TakeOpenBlockRequest(&stale);
        done = FALSE;
    }
    void TearDown() override {
        OpenBlockEntry stale;
        TakeOpenBlockRequest(&stale);
        WindowClosed = TRUE;
        done = FALSE;
        CommodityTest::TearDown();
    }
    static bool HotKeySwallowed() {
        commodities::IX ix;
        commodities::ParseIX("rawkey lcommand e", &ix);
        intuition::InputEvent key;
        key.ie_Class = intuition::IECLASS_RAWKEY;
        key.ie_Code = ix.ix_Code;
        key.ie_Qualifier = ix.ix_Qualifier;
        return commodities::RouteInputEvent(key);
    }
    static bool ReopenRequested() {
        OpenBlockEntry entry;
        return TakeOpenBlockRequest(&entry) && entry == OpenBlockEntry::ScreenAndMenus;
    }
};

TEST_F(CommodityMessagesTest, TheHotKeyOpensTheClosedWindowAndAddsATabToAnOpenOne) {
    WindowClosed = TRUE;
    ASSERT_TRUE(HotKeySwallowed());
    ServeSignalSources(CxSignal);
    EXPECT_TRUE(ReopenRequested());
    EXPECT_EQ(doubles::CallCount("OpenNewTab"), 0);

    WindowClosed = FALSE;
    ASSERT_TRUE(HotKeySwallowed());
    ServeSignalSources(CxSignal);
    EXPECT_FALSE(ReopenRequested());
    EXPECT_EQ(doubles::CallCount("OpenNewTab"), 1);
    EXPECT_EQ(commodities::PendingCxMessages(), 0u) << "every message is answered";
}

TEST_F(CommodityMessagesTest, ExchangeCommands) {
    // Show reopens a closed window only; hide leaves the copy running (the
    // window's closing itself is the running program's to show).
    WindowClosed = FALSE;
    ASSERT_TRUE(commodities::BrokerCommand("Orvane", commodities::CXCMD_APPEAR));
    ServeSignalSources(CxSignal);
    EXPECT_FALSE(ReopenRequested());
    ASSERT_TRUE(commodities::BrokerCommand("Orvane", commodities::CXCMD_DISAPPEAR));
    ServeSignalSources(CxSignal);
    EXPECT_FALSE(done);
    WindowClosed = TRUE;
    ASSERT_TRUE(commodities::BrokerCommand("Orvane", commodities::CXCMD_APPEAR));
    ServeSignalSources(CxSignal);
    EXPECT_TRUE(ReopenRequested());

    // Disabled, the hot key passes by; enabled again, it is taken.
    ASSERT_TRUE(commodities::BrokerCommand("Orvane", commodities::CXCMD_DISABLE));
    ServeSignalSources(CxSignal);
    EXPECT_FALSE(HotKeySwallowed());
    ASSERT_TRUE(commodities::BrokerCommand("Orvane", commodities::CXCMD_ENABLE));
    ServeSignalSources(CxSignal);
    EXPECT_TRUE(HotKeySwallowed());
    ServeSignalSources(CxSignal);
    EXPECT_TRUE(ReopenRequested());

    ASSERT_TRUE(commodities::BrokerCommand("Orvane", commodities::CXCMD_KILL));
    ServeSignalSources(CxSignal);
    EXPECT_TRUE(done);
    EXPECT_EQ(commodities::PendingCxMessages(), 0u);
}

// Hide puts away an open window on a public screen, the copy staying; on
// its own screen the screen only goes to the back.
TEST_F(CommodityMessagesTest, HideClosesAWindowOnAPublicScreenOnly) {
    QuitNoSave = TRUE;
    for (BOOL ownScreen : {TRUE, FALSE}) {
        SCOPED_TRACE(ownScreen);
        Prefs->OpenOnOwnScreen = ownScreen;
        MainWindow = intuition::NewObject(nullptr, "window.class", utility::TAG_END);
        ASSERT_NE(MainWindow, nullptr);
        WindowClosed = FALSE;
        ASSERT_TRUE(commodities::BrokerCommand("Orvane", commodities::CXCMD_DISAPPEAR));
        ServeSignalSources(CxSignal);
        EXPECT_EQ(WindowClosed, !ownScreen);
        EXPECT_EQ(MainWindow == nullptr, !ownScreen);
        EXPECT_FALSE(done);
        if (MainWindow) intuition::DisposeObject(MainWindow);
        MainWindow = nullptr;
    }
    QuitNoSave = FALSE;
}

}  // namespace
}  // namespace app_test
