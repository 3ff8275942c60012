// Quitting the running program the ways a user does on a real X server:
// the window's close gadget (the window manager's close request) and the
// Quit menu item, picked with the mouse from the menu strip or by its
// Amiga-key shortcut, with and without the quit question.
#include "e2e/desktop/x_desktop.h"
#include "e2e/program_session.h"

namespace e2e {
namespace {

class Quitting : public ProgramSession {
  protected:
    void SetUp() override {
        ProgramSession::SetUp();
        ASSERT_TRUE(desktop_.Connected()) << "needs an X server (run under xvfb-run)";
    }

    // The quit question asked for (VerifyQuit).
    void AskBeforeQuitting() { WritePreferences("<key>VerifyQuit</key><bool>true</bool>"); }

    xcb_window_t StartShown() {
        StartCopy();
        const xcb_window_t window = desktop_.WaitForShownWindow(copies_.front()->Pid());
        EXPECT_NE(window, 0u) << "the window is not shown";
        return window;
    }

    void PointInto(xcb_window_t window) {
        const Box box = desktop_.BoxOf(window);
        desktop_.MoveTo(box.x + box.width / 2, box.y + box.height / 2);
    }

  public:
    // The first menu of the strip opened by a click on its title; Quit is
    // the item above the last ("Quit all").
    void PickQuitWithTheMouse(xcb_window_t window) {
        const Box box = desktop_.BoxOf(window);
        const pid_t pid = copies_.front()->Pid();
        const size_t shown = desktop_.ShownWindowsOf(pid).size();
        desktop_.Click(box.x + 25, box.y + 8);
        ASSERT_TRUE(desktop_.WaitForMoreWindows(pid, shown)) << "the menu opened";
        for (uint32_t key : {XDesktop::kUp, XDesktop::kUp, XDesktop::kReturn}) desktop_.Key(key);
    }

    void PickQuitByShortcut(xcb_window_t window) {
        PointInto(window);  // no window manager: the keys go to the window under the pointer
        ASSERT_TRUE(desktop_.WaitUntilReadyForKeys(window)) << "the window does not take keys";
        desktop_.Key(XDesktop::kQ, true);
    }

  protected:
    bool StillRunning() { return WaitForExit(1, 1) == -1; }

    size_t QuestionsAsked() { return TimesLogged(kQuitQuestion); }

    XDesktop desktop_;
};

TEST_F(Quitting, WithoutTheQuestionEachWayEndsTheCopyAtOnce) {
    struct Way {
        const char* name;
        void (Quitting::*act)(xcb_window_t);
    };
    const Way ways[] = {
        {"close gadget", nullptr},
        {"Quit picked with the mouse", &Quitting::PickQuitWithTheMouse},
        {"Quit by its shortcut", &Quitting::PickQuitByShortcut},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        const xcb_window_t window = StartShown();
        if (way.act) (this->*way.act)(window);
        else desktop_.RequestClose(window);
        EXPECT_EQ(WaitForExit(1), 0) << Log();
        EXPECT_EQ(QuestionsAsked(), 0u);
        copies_.clear();
    }
}

TEST_F(Quitting, TheCloseGadgetAsksAndCancelKeepsTheCopyRunning) {
    AskBeforeQuitting();
    QueueAnswers({"0", "1"});  // _Cancel, then _Quit
    const xcb_window_t window = StartShown();
    desktop_.RequestClose(window);
    ASSERT_TRUE(StillRunning()) << Log();
    EXPECT_TRUE(desktop_.Shown(window));
    EXPECT_EQ(Ask1("GETCURRENTPATH").rfind("0 <", 0), 0u) << "the copy does not answer";
    desktop_.RequestClose(window);
    EXPECT_EQ(WaitForExit(1), 0) << Log();
    EXPECT_EQ(QuestionsAsked(), 2u) << Log();
}

TEST_F(Quitting, IconifyAnsweredToTheQuitMenuHidesTheWindowAndQuitThenEndsWithoutAsking) {
    AskBeforeQuitting();
    QueueAnswers({"2"});  // _Iconify
    const xcb_window_t window = StartShown();
    PickQuitWithTheMouse(window);
    ASSERT_TRUE(StillRunning()) << Log();
    EXPECT_TRUE(desktop_.WaitUntilHidden(window)) << "the window is still shown";
    Ask1("QUIT");
    EXPECT_EQ(WaitForExit(1), 0) << Log();
    EXPECT_EQ(QuestionsAsked(), 1u) << Log();
}

}  // namespace
}  // namespace e2e
