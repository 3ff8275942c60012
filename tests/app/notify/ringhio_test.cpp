// The copy's notifications: formatted, cut to 255 characters, and silent
// while notifications are off or the copy is not registered.
#include <string>

#include "app/app_registration.h"
#include "app/app_services.h"
#include "common/prefs_defaults.h"
#include "common/private_session_bus.h"
#include "prefs/prefs_record.h"
#include "support/catalog.h"

namespace {

// GoogleTest takes ownership of the environment and sets it up before the first test runs, so the
// pointer is never deleted here; it exists only to make the registration happen during static
// initialisation.
const auto* const kEnv = ::testing::AddGlobalTestEnvironment(new orv_test::BusEnvironment);

class RinghioTest : public testing::Test {
protected:
    void SetUp() override {
        notifications_ = std::make_unique<orv_test::NotificationsOnBus>();
        ASSERT_TRUE(notifications_->Ready());
        ASSERT_TRUE(DefaultPrefs());
        ApplyPrefsDefaults();
        Prefs->EnableRinghio = TRUE;
        appShowInAmiDock = FALSE;  // no tray here
        ASSERT_TRUE(RegisterApp());
    }
    // Undoes SetUp in reverse: the copy unregisters while the preferences and the notification
    // service still exist.
    void TearDown() override {
        UnregisterApp();
        FreePrefs();
        notifications_.reset();
    }
    std::unique_ptr<orv_test::NotificationsOnBus> notifications_;
};

TEST_F(RinghioTest, ANotificationIsFormattedWithItsValues) {
    RinghioMessage("Orvane", Vek_LocaleString(771), "FRONT", nullptr, "", "12");
    ASSERT_TRUE(notifications_->WaitFor(1));
    // The arguments follow the desktop Notify call: index 3 is the summary, index 4 the body.
    const QList<QVariant> call = notifications_->Calls()[0];
    EXPECT_EQ(call[3].toString(), "Orvane");
    EXPECT_EQ(call[4].toString(), "12 item(s) copied to the clipboard.");
}

TEST_F(RinghioTest, ALongTextIsCutTo255Characters) {
    // Formatted, the text is 300 + 9 = 309 characters; the cut at 255 falls inside the name, so "
    // deleted." is lost entirely.
    const std::string name(300, 'n');
    RinghioMessage("Orvane", "%s deleted.", "FRONT", nullptr, "", name.c_str());
    ASSERT_TRUE(notifications_->WaitFor(1));
    EXPECT_EQ(notifications_->Calls()[0][4].toString().toStdString(), std::string(255, 'n'));
}

TEST_F(RinghioTest, NothingIsShownWhenOffOrNotRegistered) {
    Prefs->EnableRinghio = FALSE;
    RinghioMessage("Orvane", "one", "FRONT", nullptr, "");
    // Switched on again so that only the missing registration can silence "two".
    Prefs->EnableRinghio = TRUE;
    UnregisterApp();
    RinghioMessage("Orvane", "two", "FRONT", nullptr, "");
    ASSERT_TRUE(RegisterApp());
    RinghioMessage("Orvane", "three", "FRONT", nullptr, "");
    ASSERT_TRUE(notifications_->WaitFor(1));
    // "three" acts as a marker: being the first and only call recorded, it shows the earlier two
    // were dropped, not delayed.
    EXPECT_FALSE(notifications_->WaitFor(2, 300));
    EXPECT_EQ(notifications_->Calls()[0][4].toString(), "three");
}

}  // namespace
