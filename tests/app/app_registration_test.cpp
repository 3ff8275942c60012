// The copy's registration: the application file decides the dock icon
// before the preferences exist; afterwards the preference and an iconify
// into the dock do.
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "app/app_registration.h"
#include "app/app_services.h"
#include "app_fixture.h"
#include "prefs/prefs_record.h"

namespace app_test {
namespace {

// Checks how registering the program sets its dock icon, message port and application file. Each
// test starts with the icon wanted, no iconified dock and a private settings drawer, then drives
// the registration calls and reads the shared globals they set, such as appID and AppLibPort.
// Since those globals outlive a test, the tear-down unregisters and frees the preferences before
// the tree is removed.
class RegistrationTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        std::filesystem::create_directories(paths_.envarc + "/Orvane");
        file_ = paths_.envarc + "/Orvane/application";
        appShowInAmiDock = TRUE;
        IconifiedAppDocky = FALSE;
    }
    void TearDown() override {
        UnregisterApp();
        // Only tests that called DefaultPrefs have preferences to free.
        if (Prefs) FreePrefs();
        AppTest::TearDown();
    }
    // A missing file and an empty one both read as an empty string.
    std::string Read() const {
        std::ostringstream text;
        text << std::ifstream(file_).rdbuf();
        return text.str();
    }
    std::string file_;
};

TEST_F(RegistrationTest, TheApplicationFileDecidesTheDockIconAtStart) {
    struct Case {
        std::optional<std::string> content;  // nullopt: no file
        bool dockIcon;
    };
    // No file leaves the icon on, while an empty file turns it off. Only the first line counts:
    // "1\n0\n" still gives an icon.
    const Case cases[] = {
        {std::nullopt, true}, {"1\n", true}, {"0\n", false}, {"", false}, {"x\n", false}, {"1\n0\n", true},
        {"12345\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content.value_or("(none)"));
        // Otherwise the case without a file would find the content of the case before.
        std::filesystem::remove(file_);
        if (c.content) std::ofstream(file_) << *c.content;
        // An earlier case may have left this FALSE, and the case without a file relies on the TRUE
        // set here.
        appShowInAmiDock = TRUE;
        LoadApplicationPrefs();
        ASSERT_TRUE(RegisterApp());
        EXPECT_EQ(bool(application::ApplicationHasDockIcon(appID)), c.dockIcon);
        EXPECT_EQ(AppIconInfo.iconType, c.dockIcon ? 1 : 0);
        EXPECT_NE(AppLibPort, nullptr);
        UnregisterApp();
        EXPECT_EQ(appID, 0u);
        EXPECT_EQ(AppLibPort, nullptr);
    }
}

TEST_F(RegistrationTest, ReRegisteringFollowsThePreferenceAndTheIconifiedDock) {
    ASSERT_TRUE(DefaultPrefs());
    struct Case {
        BOOL showInDock, iconifiedDocky;
        bool dockIcon;
    };
    // The last case has the preference off and still expects the icon, as being iconified into the
    // dock is enough. The first call starts with nothing registered; the later ones replace a live
    // registration.
    for (const Case& c : {Case{FALSE, FALSE, false}, Case{TRUE, FALSE, true}, Case{FALSE, TRUE, true}}) {
        appShowInAmiDock = c.showInDock;
        IconifiedAppDocky = c.iconifiedDocky;
        ASSERT_TRUE(ReRegisterApp());
        EXPECT_EQ(bool(application::ApplicationHasDockIcon(appID)), c.dockIcon);
    }
}

// The Preferences window's OK and an uniconify register the copy again; a
// quit or an open the desktop sent meanwhile must still reach the copy.
TEST_F(RegistrationTest, MessagesWaitingWhenTheCopyRegistersAgainReachTheNewPort) {
    ASSERT_TRUE(DefaultPrefs());
    ASSERT_TRUE(RegisterApp());
    // Both messages go to the first registration and are left unread, so they are still waiting
    // when it is replaced.
    ASSERT_TRUE(application::SendApplicationMsg(appID, application::APPLIBMT_OpenDoc, "Work:Projects"));
    ASSERT_TRUE(application::SendApplicationMsg(appID, application::APPLIBMT_Quit));
    ASSERT_TRUE(ReRegisterApp());
    ASSERT_NE(AppLibPort, nullptr);
    // The order of sending must survive the move: the open comes first, then the quit.
    auto* open = reinterpret_cast<application::ApplicationOpenPrintDocMsg*>(exec::GetMsg(AppLibPort));
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->almsg.type, application::APPLIBMT_OpenDoc);
    EXPECT_STREQ(open->fileName, "Work:Projects");
    // The file name is compared before this, because a replied message belongs to its sender
    // again.
    exec::ReplyMsg(&open->almsg.msg);
    auto* quit = reinterpret_cast<application::ApplicationMsg*>(exec::GetMsg(AppLibPort));
    ASSERT_NE(quit, nullptr);
    EXPECT_EQ(quit->type, application::APPLIBMT_Quit);
    exec::ReplyMsg(&quit->msg);
    // An empty port shows that neither message was delivered twice.
    EXPECT_EQ(exec::GetMsg(AppLibPort), nullptr);
}

TEST_F(RegistrationTest, TheApplicationFileIsWrittenFromThePreference) {
    ASSERT_TRUE(DefaultPrefs());
    Prefs->ShowInAmiDock = FALSE;
    SaveApplicationPrefs();
    EXPECT_EQ(Read(), "0\n");
    Prefs->ShowInAmiDock = TRUE;
    // The second save must replace the content; appending would read back as "0\n1\n".
    SaveApplicationPrefs();
    EXPECT_EQ(Read(), "1\n");
    LoadApplicationPrefs();
    EXPECT_TRUE(appShowInAmiDock);
}

}  // namespace
}  // namespace app_test
