// Notifications reach the notification service of the session bus. The test
// starts a private bus of its own and plays the service on it.
#include "platform/application/application.h"
#include "platform/application/app_tree.h"
#include "platform/application/notify.h"
#include "common/private_session_bus.h"

using namespace application;

namespace {

// Set up while the program starts, before any test runs, so the private bus exists by the time a
// fixture connects to it. googletest owns the environment and deletes it.
const auto* const kEnv = ::testing::AddGlobalTestEnvironment(new orv_test::BusEnvironment);

}  // namespace

// Adds a notification service and a registered application to the private tree. The service is
// ready before the registration, and TearDown undoes the steps in reverse, so the service is still
// there while the application is unregistered.
class ApplicationNotify : public AppTree {
protected:
    void SetUp() override {
        AppTree::SetUp();
        notifications_ = std::make_unique<orv_test::NotificationsOnBus>();
        ASSERT_TRUE(notifications_->Ready());
        id_ = RegisterApplication("Orvane", {});
        ASSERT_NE(id_, 0u);
    }
    void TearDown() override {
        UnregisterApplication(id_);
        notifications_.reset();
        AppTree::TearDown();
    }
    bool waitFor(size_t n) { return notifications_->WaitFor(n); }

    std::unique_ptr<orv_test::NotificationsOnBus> notifications_;
    ULONG id_ = 0;
};

TEST_F(ApplicationNotify, ANotificationCarriesNameTitleEscapedTextAndPicture) {
    // The contents are no real picture; what counts is that its path reaches the service.
    std::ofstream(home_ + "/Ringhio.png") << "png";
    ASSERT_TRUE(Notify(id_, {{APPNOTIFY_Title, "Orvane"},
                             {APPNOTIFY_Text, "Copied <a&b>.txt"},
                             {APPNOTIFY_PubScreenName, "FRONT"},
                             {APPNOTIFY_ImageFile, "Home:Ringhio.png"},
                             {APPNOTIFY_BackMsg, ""},
                             {APPNOTIFY_CloseOnDC, TRUE}}));
    ASSERT_TRUE(waitFor(1));
    // The service's Notify call takes eight arguments. Position 0 is the application's name, 2 the
    // picture, 3 the title and 4 the text.
    const QList<QVariant> a = notifications_->Calls()[0];
    ASSERT_EQ(a.size(), 8);
    EXPECT_EQ(a[0].toString(), "Orvane");
    // The Amiga name has to arrive as a file URL with the host path, as the service knows nothing
    // of Home:.
    EXPECT_EQ(a[2].toString(), "file://" + QString::fromStdString(home_) + "/Ringhio.png");
    EXPECT_EQ(a[3].toString(), "Orvane");
    EXPECT_EQ(a[4].toString(), "Copied &lt;a&amp;b&gt;.txt");  // the service reads markup
}

TEST_F(ApplicationNotify, NothingIsPostedForAnUnregisteredCopyOrWithoutText) {
    EXPECT_FALSE(Notify(id_ + 1000, {{APPNOTIFY_Title, "Orvane"}, {APPNOTIFY_Text, "x"}}));
    EXPECT_FALSE(Notify(id_, {{APPNOTIFY_ImageFile, "Home:Ringhio.png"}}));
    // A notification that stays until it is closed.
    ASSERT_TRUE(Notify(id_, {{APPNOTIFY_Title, "Orvane"}, {APPNOTIFY_Text, "x"}, {APPNOTIFY_CloseOnDC, FALSE}}));
    ASSERT_TRUE(waitFor(1));
    // Both refused calls came before the accepted one, so a total of one shows that neither
    // reached the service.
    EXPECT_EQ(notifications_->Calls().size(), 1u);
}
