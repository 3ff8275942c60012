// Screen notification from the host's monitors: the Workbench screen's
// monitor going away tells "about to close" (and "a screen about to close"
// to those who asked for that), its return tells "opened"; a notification
// cannot end while its messages are unanswered.
#include <QGuiApplication>
#include <gtest/gtest.h>

#include <vector>

#include "platform/exec/exec.h"
#include "platform/intuition/screen_internal.h"
#include "platform/intuition/screennotify.h"
#include "platform/intuition/screennotify_internal.h"

namespace {

using namespace intuition;

// Follows notification messages from a monitor change to the ports of two subscribers and back as
// replies. The test plays the host by reporting the monitor as added or removed, then empties the
// ports with take and compares types and screens. Taking a message does not answer it: it stays
// owed until answer replies to it, and a subscription can end only after that.
struct Told {
    ULONG type;
    APTR object;
    ScreenNotifyMessage* msg;
};

// Empties the port, so a later call returns only what arrived in between.
std::vector<Told> take(exec::MsgPort* port) {
    std::vector<Told> out;
    while (auto* m = reinterpret_cast<ScreenNotifyMessage*>(exec::GetMsg(port)))
        out.push_back({m->snm_Type, m->snm_Object, m});
    return out;
}

// The replies hand the messages back, so msg must not be used afterwards; the copied type and
// object stay valid.
void answer(const std::vector<Told>& told) {
    for (const Told& t : told) exec::ReplyMsg(&t.msg->snm_Message);
}

TEST(ScreenNotify, WorkbenchMonitorLeavingAndComingBackTellsEachSubscriberItsTypes) {
    ASSERT_EQ(StartScreenNotifyTags(SNA_Notify, SNOTIFY_BEFORE_CLOSEWB, utility::TAG_END), nullptr)
        << "a notification needs a port";
    // A port for each subscriber shows who was told what.
    exec::MsgPort* wbPort = exec::CreateMsgPort();
    exec::MsgPort* screenPort = exec::CreateMsgPort();
    APTR onWorkbench = StartScreenNotifyTags(SNA_MsgPort, wbPort, SNA_Priority, 0, SNA_Notify,
                                             SNOTIFY_AFTER_OPENWB | SNOTIFY_BEFORE_CLOSEWB, utility::TAG_END);
    APTR onScreen = StartScreenNotifyTags(SNA_MsgPort, screenPort, SNA_Priority, 0, SNA_Notify,
                                          SNOTIFY_BEFORE_CLOSESCREEN, utility::TAG_END);
    ASSERT_NE(onWorkbench, nullptr);
    ASSERT_NE(onScreen, nullptr);
    QScreen* monitor = QGuiApplication::primaryScreen();
    ASSERT_NE(monitor, nullptr);

    detail::HostScreenAdded(monitor);
    EXPECT_TRUE(take(wbPort).empty()) << "Workbench is open already";

    // A single event gives each subscriber one message, of the type it asked for.
    detail::HostScreenRemoved(monitor);
    auto wb = take(wbPort);
    ASSERT_EQ(wb.size(), 1u);
    EXPECT_EQ(wb[0].type, SNOTIFY_BEFORE_CLOSEWB);
    EXPECT_EQ(wb[0].object, WorkbenchScreen());
    auto screens = take(screenPort);
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_EQ(screens[0].type, SNOTIFY_BEFORE_CLOSESCREEN);
    EXPECT_EQ(screens[0].object, WorkbenchScreen());

    EXPECT_FALSE(EndScreenNotify(onScreen)) << "its message is still unanswered";
    answer(screens);
    EXPECT_TRUE(EndScreenNotify(onScreen));

    detail::HostScreenAdded(monitor);
    auto opened = take(wbPort);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].type, SNOTIFY_AFTER_OPENWB);
    EXPECT_TRUE(take(screenPort).empty()) << "an ended notification is told nothing";

    // The message from the removal has been held since then; both must be answered before this
    // subscription can end.
    answer(wb);
    answer(opened);
    EXPECT_TRUE(EndScreenNotify(onWorkbench));
    // Ending a null notification counts as success.
    EXPECT_TRUE(EndScreenNotify(nullptr));
    // The ports go last, once no subscription can post to them.
    exec::DeleteMsgPort(wbPort);
    exec::DeleteMsgPort(screenPort);
}

}  // namespace
