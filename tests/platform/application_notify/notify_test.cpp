// Notifications reach the notification service of the session bus. The test
// starts a private bus of its own and plays the service on it.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QStringList>
#include <QThread>
#include <mutex>
#include <QVariantMap>

#include "platform/application/application.h"
#include "platform/application/app_tree.h"
#include "platform/application/notify.h"

using namespace application;

extern char** environ;

namespace {

// A private session bus, started before Qt first looks for one.
class BusEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        char pattern[] = "/tmp/orvane-bus-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
        std::string conf = dir_ + "/bus.conf";
        std::ofstream(conf) << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                               " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                               "<busconfig><type>session</type><listen>unix:dir=" + dir_ + "</listen><auth>EXTERNAL</auth>"
                               "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                               "<allow eavesdrop=\"true\"/><allow own=\"*\"/>"
                               "</policy></busconfig>\n";
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        std::string confArg = "--config-file=" + conf;
        char* argv[] = {const_cast<char*>("dbus-daemon"), confArg.data(), const_cast<char*>("--nofork"),
                        const_cast<char*>("--print-address=1"), nullptr};
        int err = posix_spawnp(&pid_, "dbus-daemon", &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        ASSERT_EQ(err, 0);
        std::string address;
        char c;
        while (::read(fds[0], &c, 1) == 1 && c != '\n') address += c;
        ::close(fds[0]);
        ASSERT_FALSE(address.empty());
        setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
        static int argc = 1;
        static char name[] = "test_application_notify";
        static char* args[] = {name, nullptr};
        app_ = new QCoreApplication(argc, args);
    }
    void TearDown() override {
        delete app_;
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
        std::filesystem::remove_all(dir_);
    }

private:
    pid_t pid_ = -1;
    std::string dir_;
    QCoreApplication* app_ = nullptr;
};
const auto* const kEnv = ::testing::AddGlobalTestEnvironment(new BusEnvironment);

// The notification service: answers what it can do and writes down each
// notification. It runs on a thread of its own, as another process would.
class Service : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& m, const QDBusConnection& c) override {
        if (m.member() == "GetCapabilities") {
            c.send(m.createReply(QVariant(QStringList{"body", "body-markup"})));
        } else if (m.member() == "Notify") {
            std::lock_guard guard(lock);
            calls.push_back(m.arguments());
            c.send(m.createReply(QVariant(uint(calls.size()))));
        } else {
            return false;
        }
        return true;
    }
    std::mutex lock;
    std::vector<QList<QVariant>> calls;
};

}  // namespace

class ApplicationNotify : public AppTree {
protected:
    void SetUp() override {
        AppTree::SetUp();
        bus_ = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(QDBusConnection::SessionBus, "service"));
        ASSERT_TRUE(bus_->isConnected());
        service_.moveToThread(&thread_);
        thread_.start();
        ASSERT_TRUE(bus_->registerService("org.freedesktop.Notifications"));
        ASSERT_TRUE(bus_->registerVirtualObject("/org/freedesktop/Notifications", &service_));
        id_ = RegisterApplication("Orvane", {});
        ASSERT_NE(id_, 0u);
    }
    void TearDown() override {
        UnregisterApplication(id_);
        bus_->unregisterObject("/org/freedesktop/Notifications");
        bus_->unregisterService("org.freedesktop.Notifications");
        bus_.reset();
        QDBusConnection::disconnectFromBus("service");
        thread_.quit();
        thread_.wait();
        AppTree::TearDown();
    }
    // Runs events until the service has taken n notifications (or 5 s pass).
    bool waitFor(size_t n) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 5000) {
            {
                std::lock_guard guard(service_.lock);
                if (service_.calls.size() >= n) return true;
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        return false;
    }

    std::unique_ptr<QDBusConnection> bus_;
    QThread thread_;
    Service service_;
    ULONG id_ = 0;
};

TEST_F(ApplicationNotify, ANotificationCarriesNameTitleEscapedTextAndPicture) {
    std::ofstream(home_ + "/Ringhio.png") << "png";
    ASSERT_TRUE(Notify(id_, {{APPNOTIFY_Title, "Orvane"},
                             {APPNOTIFY_Text, "Copied <a&b>.txt"},
                             {APPNOTIFY_PubScreenName, "FRONT"},
                             {APPNOTIFY_ImageFile, "Home:Ringhio.png"},
                             {APPNOTIFY_BackMsg, ""},
                             {APPNOTIFY_CloseOnDC, TRUE}}));
    ASSERT_TRUE(waitFor(1));
    const QList<QVariant>& a = service_.calls[0];
    ASSERT_EQ(a.size(), 8);
    EXPECT_EQ(a[0].toString(), "Orvane");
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
    EXPECT_EQ(service_.calls.size(), 1u);
}
