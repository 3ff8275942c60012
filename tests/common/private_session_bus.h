// A private session bus for tests of notifications: the bus is started
// before Qt first looks for one, and a notification service on it writes
// down each notification it is given.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QStringList>
#include <QThread>
#include <QVariantMap>
#include <filesystem>
#include <memory>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

extern char** environ;

namespace orv_test {

// A private session bus, started before Qt first looks for one. With the
// system's session services it starts them on demand (the accessibility
// bus, for one); they end with it.
class BusEnvironment : public ::testing::Environment {
public:
    explicit BusEnvironment(bool systemServices = false) : systemServices_(systemServices) {}
    void SetUp() override {
        char pattern[] = "/tmp/orvane-bus-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
        std::string conf = dir_ + "/bus.conf";
        std::ofstream(conf) << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                               " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                               "<busconfig><type>session</type><listen>unix:dir=" + dir_ + "</listen><auth>EXTERNAL</auth>" +
                                   (systemServices_ ? "<standard_session_servicedirs/>" : "") +
                               "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                               "<allow eavesdrop=\"true\"/><allow own=\"*\"/>"
                               "</policy></busconfig>\n";
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);  // its services in its group
        posix_spawnattr_setpgroup(&attributes, 0);
        std::string confArg = "--config-file=" + conf;
        char* argv[] = {const_cast<char*>("dbus-daemon"), confArg.data(), const_cast<char*>("--nofork"),
                        const_cast<char*>("--print-address=1"), nullptr};
        int err = posix_spawnp(&pid_, "dbus-daemon", &actions, &attributes, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
        ::close(fds[1]);
        ASSERT_EQ(err, 0);
        std::string address;
        char c;
        while (::read(fds[0], &c, 1) == 1 && c != '\n') address += c;
        ::close(fds[0]);
        ASSERT_FALSE(address.empty());
        setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
        static int argc = 1;
        static char name[] = "test";
        static char* args[] = {name, nullptr};
        app_ = new QCoreApplication(argc, args);
    }
    void TearDown() override {
        delete app_;
        if (pid_ > 0) {
            ::kill(-pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
        std::filesystem::remove_all(dir_);
    }

private:
    bool systemServices_;
    pid_t pid_ = -1;
    std::string dir_;
    QCoreApplication* app_ = nullptr;
};

// The notification service: answers what it can do and writes down each
// notification. It runs on a thread of its own, as another process would.
class NotificationService : public QDBusVirtualObject {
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

// The service on the private bus, on a thread of its own as another process
// would be, for the length of one test.
class NotificationsOnBus {
public:
    NotificationsOnBus() {
        bus_ = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(QDBusConnection::SessionBus, "service"));
        service_.moveToThread(&thread_);
        thread_.start();
        ready_ = bus_->isConnected() && bus_->registerService("org.freedesktop.Notifications") &&
                 bus_->registerVirtualObject("/org/freedesktop/Notifications", &service_);
    }
    ~NotificationsOnBus() {
        bus_->unregisterObject("/org/freedesktop/Notifications");
        bus_->unregisterService("org.freedesktop.Notifications");
        bus_.reset();
        QDBusConnection::disconnectFromBus("service");
        thread_.quit();
        thread_.wait();
    }
    bool Ready() const { return ready_; }
    // Runs events until the service has taken n notifications (or the time passes).
    bool WaitFor(size_t n, int ms = 5000) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            {
                std::lock_guard guard(service_.lock);
                if (service_.calls.size() >= n) return true;
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        return false;
    }
    std::vector<QList<QVariant>> Calls() {
        std::lock_guard guard(service_.lock);
        return service_.calls;
    }

private:
    std::unique_ptr<QDBusConnection> bus_;
    QThread thread_;
    NotificationService service_;
    bool ready_ = false;
};

}  // namespace orv_test
