// AppIcons, AppMenu items and AppWindows: the messages the desktop's side
// sends, their arguments as locks and names, and the host's widgets.
#include <QApplication>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QSystemTrayIcon>
#include <QDropEvent>
#include <QUrl>
#include <QWidget>

#include "platform/exec/exec.h"
#include "platform/intuition/boopsi.h"
#include "platform/intuition/qtbridge.h"
#include "platform/intuition/windowclass.h"
#include "platform/workbench/appobjects.h"
#include "platform/workbench/appobjects_internal.h"
#include "platform/workbench/desktop_tree.h"

using namespace workbench;

namespace {

// Drives AppIcons, AppMenu items and AppWindows from both ends: a test registers an object with a
// message port, acts on it through a direct call or a synthetic Qt event, then takes the resulting
// AppMessage from the port and checks it. One QApplication, made by the global environment before
// the tests run, serves them all. WorkbenchApp gives a test its own port, and WorkbenchAppWindow
// adds a window object and a hook that records calls. Messages taken from a port have to be
// answered, because the teardown expects none outstanding.
class GuiEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // QApplication keeps a reference to argc and uses argv for as long as it lives, so these
        // must outlast SetUp.
        static int argc = 1;
        static char name[] = "test_workbench";
        static char* argv[] = {name, nullptr};
        app_ = new QApplication(argc, argv);
        intuition::RegisterQtPump();
    }
    void TearDown() override { delete app_; }

private:
    QApplication* app_ = nullptr;
};
// Initialising this constant registers the environment before main runs. GoogleTest owns the
// object from then on, so nothing here may delete it.
const auto* const kEnv = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

std::string nameOf(BPTR lock) {
    char buf[1100];
    return dos::NameFromLock(lock, buf, sizeof buf) ? buf : "";
}

// Plays a whole drag on the widget, with the host paths as file URLs and the position in widget
// coordinates. The events hold just a pointer to the mime data, which may live on the stack
// because sendEvent returns after the widget has handled the event.
void dropOn(QWidget* w, const std::vector<std::string>& hostPaths, QPoint at = {5, 5}) {
    QMimeData data;
    QList<QUrl> urls;
    for (const auto& p : hostPaths) urls << QUrl::fromLocalFile(QString::fromStdString(p));
    data.setUrls(urls);
    // As a drag arrives: entering, moving, then the drop.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &drop);
}

}  // namespace

class WorkbenchApp : public DesktopTree {
protected:
    void SetUp() override {
        DesktopTree::SetUp();
        port_ = exec::CreateMsgPort();
        ASSERT_NE(port_, nullptr);
    }
    // Messages a test left in the port are answered before the port goes away. The count is
    // checked last, so a message that was taken but never answered fails the test here.
    void TearDown() override {
        while (exec::Message* m = exec::GetMsg(port_)) exec::ReplyMsg(m);
        exec::DeleteMsgPort(port_);
        EXPECT_EQ(PendingAppMessages(), 0u);
        DesktopTree::TearDown();
    }
    // Does not wait: an empty port gives null, which the tests also use to show that nothing was
    // sent. The cast relies on am_Message standing at the start of AppMessage.
    AppMessage* next() { return reinterpret_cast<AppMessage*>(exec::GetMsg(port_)); }

    exec::MsgPort* port_ = nullptr;
};

TEST_F(WorkbenchApp, OpeningAnAppIconSendsAMessageWithoutIconsUntilItIsRemoved) {
    AppIcon* icon = AddAppIcon(0, 77, "Orvane_1", port_, ZERO, nullptr);
    ASSERT_NE(icon, nullptr);
    ASSERT_TRUE(OpenAppIcon(icon));
    AppMessage* m = next();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->am_Type, AMTYPE_APPICON);
    EXPECT_EQ(m->am_ID, 0u);
    EXPECT_EQ(m->am_UserData, 77u);
    EXPECT_EQ(m->am_NumArgs, 0);
    EXPECT_EQ(m->am_Class, AMCLASSICON_Open);
    // Taking the message off the port does not end its life; it counts as pending until the reply.
    EXPECT_EQ(PendingAppMessages(), 1u);
    exec::ReplyMsg(&m->am_Message);
    EXPECT_EQ(PendingAppMessages(), 0u);  // freed once answered

    EXPECT_TRUE(RemoveAppIcon(icon));
    // The same pointer a second time is refused, so removal tells a registered icon from one that
    // has gone.
    EXPECT_FALSE(RemoveAppIcon(icon));
    EXPECT_EQ(next(), nullptr);
    EXPECT_EQ(AddAppIcon(0, 0, nullptr, port_, ZERO, nullptr), nullptr);
    EXPECT_EQ(AddAppIcon(0, 0, "x", nullptr, ZERO, nullptr), nullptr);
}

TEST_F(WorkbenchApp, DroppedFilesAndDrawersArriveAsDrawerLocksAndNames) {
    std::filesystem::create_directories(home_ + "/Pics/Holiday");
    file(home_ + "/Pics/a b.png");
    AppIcon* icon = AddAppIcon(3, 0, "Pics", port_, ZERO, nullptr);
    // Three paths go in and two arguments come out. The file becomes a lock on its parent drawer
    // plus the name "a b.png", while the drawer becomes a lock on itself with an empty name.
    ASSERT_TRUE(DropOnAppIcon(icon, {home_ + "/Pics/a b.png", home_ + "/Pics/Holiday", "/proc/outside-every-volume"}));
    AppMessage* m = next();
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->am_NumArgs, 2);  // the path outside every volume cannot be named
    EXPECT_EQ(m->am_ID, 3u);
    EXPECT_EQ(nameOf(m->am_ArgList[0].wa_Lock), amiga(home_ + "/Pics"));
    EXPECT_STREQ(m->am_ArgList[0].wa_Name, "a b.png");
    EXPECT_EQ(nameOf(m->am_ArgList[1].wa_Lock), amiga(home_ + "/Pics/Holiday"));
    EXPECT_STREQ(m->am_ArgList[1].wa_Name, "");
    exec::ReplyMsg(&m->am_Message);

    // With no argument left to send, the drop reports failure and no message is queued, unlike
    // opening the icon, which sends one with zero arguments.
    EXPECT_FALSE(DropOnAppIcon(icon, {"/proc/outside-every-volume"}));
    EXPECT_FALSE(DropOnAppIcon(icon, {}));
    EXPECT_EQ(next(), nullptr);
    RemoveAppIcon(icon);
}

TEST_F(WorkbenchApp, WithoutATrayTheStandInWindowOpensAndTakesDrops) {
    ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable());  // the offscreen platform has none
    file(home_ + "/f");
    icon::DiskObject* dob = icon::NewDiskObject(icon::WBTOOL);
    dob->do_CurrentX = 100;  // the program asks for a place
    dob->do_CurrentY = 40;
    AppIcon* icon = AddAppIcon(0, 0, "Orvane_2", port_, ZERO, dob);
    QWidget* standIn = detail::StandInOf(icon);
    ASSERT_NE(standIn, nullptr);
    EXPECT_EQ(standIn->windowTitle(), "Orvane_2");
    EXPECT_EQ(standIn->pos(), QPoint(100, 40));

    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(standIn, &dbl);
    AppMessage* m = next();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->am_NumArgs, 0);
    exec::ReplyMsg(&m->am_Message);

    dropOn(standIn, {home_ + "/f"});
    m = next();
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->am_NumArgs, 1);
    EXPECT_STREQ(m->am_ArgList[0].wa_Name, "f");
    exec::ReplyMsg(&m->am_Message);

    RemoveAppIcon(icon);
    // The disk object is kept until the icon added with it is removed. The local variable icon
    // does not get in the way here, since a name before :: is looked up among namespaces and types
    // alone.
    icon::FreeDiskObject(dob);
    EXPECT_EQ(detail::StandInOf(icon), nullptr);
}

TEST_F(WorkbenchApp, MenuItemsAreEntriesOfTheTrayMenuAndPickingOneSendsItsId) {
    AppMenuItem* item = AddAppMenuItem(0, 5, "Orvane", port_);
    ASSERT_NE(item, nullptr);
    QMenu* menu = detail::AppMenuOfTray();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions()[0]->text(), "Orvane");
    EXPECT_NE(detail::MenuHolderStandIn(), nullptr);  // something must hold the menu

    // Triggering the action takes the path of a user's click, so the message comes through the
    // menu's own connection and not from a direct PickAppMenuItem call.
    menu->actions()[0]->trigger();
    AppMessage* m = next();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->am_Type, AMTYPE_APPMENUITEM);
    EXPECT_EQ(m->am_UserData, 5u);
    exec::ReplyMsg(&m->am_Message);

    // With an AppIcon shown, the AppIcon holds the menu.
    AppIcon* icon = AddAppIcon(0, 0, "Orvane_1", port_, ZERO, nullptr);
    EXPECT_EQ(detail::MenuHolderStandIn(), nullptr);
    RemoveAppIcon(icon);
    EXPECT_NE(detail::MenuHolderStandIn(), nullptr);

    EXPECT_TRUE(RemoveAppMenuItem(item));
    EXPECT_TRUE(menu->actions().isEmpty());
    EXPECT_EQ(detail::MenuHolderStandIn(), nullptr);
    EXPECT_FALSE(PickAppMenuItem(item));
}

class WorkbenchAppWindow : public WorkbenchApp {
protected:
    void SetUp() override {
        WorkbenchApp::SetUp();
        // A lambda without captures converts to the plain function pointer h_Entry needs, so the
        // fixture is reached through h_Data. The message's values are copied, which leaves the
        // later checks independent of the message's lifetime.
        hook_.h_Entry = [](utility::Hook* h, APTR object, APTR message) -> IPTR {
            auto* self = static_cast<WorkbenchAppWindow*>(h->h_Data);
            auto* m = static_cast<AppMessage*>(message);
            self->hookCalls_.push_back({object, m->am_NumArgs, m->am_MouseX});
            return 0;
        };
        hook_.h_Data = this;
    }
    // Opens a window object that accepts drops, with port_ as its own port. Without the hook its
    // messages go to that port; with it the hook gets them instead. The result is null if opening
    // fails, so callers check it first.
    intuition::Window* open(bool withHook) {
        winObj_ = intuition::NewObject(nullptr, "window.class", intuition::WA_Title, "Drop", intuition::WA_Width, 200,
                                       intuition::WA_Height, 150, intuition::WINDOW_AppWindow, TRUE,
                                       intuition::WINDOW_AppPort, port_, intuition::WINDOW_AppMsgHook,
                                       withHook ? &hook_ : nullptr, utility::TAG_END);
        return reinterpret_cast<intuition::Window*>(intuition::DoMethod(winObj_, intuition::WM_OPEN));
    }
    void TearDown() override {
        // The window object was given port_, so it is disposed of before the base class deletes
        // the port.
        intuition::DisposeObject(winObj_);
        WorkbenchApp::TearDown();
    }
    struct Call {
        APTR object;
        LONG numArgs;
        WORD x;
    };
    // A member and not a local of open(), because the hook is called long after open() has
    // returned.
    utility::Hook hook_;
    std::vector<Call> hookCalls_;
    intuition::Object* winObj_ = nullptr;
};

TEST_F(WorkbenchAppWindow, AnAddedAppWindowSendsDropsToItsPortWithThePlaceInTheWindow) {
    file(home_ + "/f");
    intuition::Window* win = open(false);
    ASSERT_NE(win, nullptr);
    exec::MsgPort* other = exec::CreateMsgPort();
    // The window now has two possible receivers, its own port_ and this registration's port. The
    // registration takes the drop while it lasts.
    AppWindow* aw = AddAppWindow(9, 1, win, other);
    ASSERT_NE(aw, nullptr);
    dropOn(intuition::WindowWidget(win), {home_ + "/f"}, {20, 30});
    auto* m = reinterpret_cast<AppMessage*>(exec::GetMsg(other));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->am_Type, AMTYPE_APPWINDOW);
    EXPECT_EQ(m->am_ID, 9u);
    // The drop position is relative to the widget, whereas the message counts from the window's
    // outer corner, so the border is added: x is 20 plus BorderLeft.
    EXPECT_EQ(m->am_MouseX, 20 + win->BorderLeft);
    EXPECT_EQ(m->am_MouseY, 30 + win->BorderTop);
    exec::ReplyMsg(&m->am_Message);

    // Once removed, drops go to the window object's own port.
    EXPECT_TRUE(RemoveAppWindow(aw));
    dropOn(intuition::WindowWidget(win), {home_ + "/f"});
    EXPECT_EQ(exec::GetMsg(other), nullptr);
    m = next();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->am_ID, 0u);
    exec::ReplyMsg(&m->am_Message);
    exec::DeleteMsgPort(other);
}

TEST_F(WorkbenchAppWindow, AWindowObjectsHookGetsTheDropAfterTheDropEvent) {
    file(home_ + "/f");
    intuition::Window* win = open(true);
    ASSERT_NE(win, nullptr);
    dropOn(intuition::WindowWidget(win), {home_ + "/f", home_}, {1, 2});
    EXPECT_TRUE(hookCalls_.empty());  // not from inside the drop event
    // The hook call is queued during the drop and runs from the event loop, so the recorded call
    // appears after this line and not before.
    QApplication::processEvents();
    ASSERT_EQ(hookCalls_.size(), 1u);
    EXPECT_EQ(hookCalls_[0].object, static_cast<APTR>(winObj_));
    EXPECT_EQ(hookCalls_[0].numArgs, 2);
    // The window was also given port_, but a drop handed to the hook is not sent to the port as
    // well.
    EXPECT_EQ(next(), nullptr);
}
