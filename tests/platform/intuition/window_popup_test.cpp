// Window attributes the host acts on: gadget help decides whether hint
// bubbles show, and the title-bar pop-up offers the public screens to jump
// to, reporting the chosen one.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHelpEvent>
#include <QMenu>
#include <QToolButton>
#include <QToolTip>
#include <QWidget>

#include "platform/intuition/screen.h"
#include "platform/intuition/windowclass.h"

using namespace intuition;

namespace {

// Opens window objects with different settings of the help, pop-up and jump-menu attributes and
// checks the Qt widgets that come of them. PopupWindow ties one window object to a scope: it is
// created and opened in the constructor and disposed of in the destructor. The tests send Qt
// events or trigger menu actions directly, then look at the tool tip, the button or the results
// that WM_HANDLEINPUT hands out.
struct PopupWindow {
    Object* object = nullptr;
    Window* win = nullptr;

    explicit PopupWindow(IPTR gadgetHelp, IPTR popup, IPTR jumpScreens) {
        object = NewObject(nullptr, "window.class", WA_Title, "Popup", WA_Width, 200, WA_Height, 100, WINDOW_GadgetHelp,
                           gadgetHelp, WINDOW_PopupGadget, popup, WINDOW_JumpScreensMenu, jumpScreens, utility::TAG_END);
        win = reinterpret_cast<Window*>(DoMethod(object, WM_OPEN));
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }
    ~PopupWindow() { DisposeObject(object); }
    QToolButton* Button() const { return WindowWidget(win)->findChild<QToolButton*>(QStringLiteral("titleBarPopup")); }
    // Qt runs first so that queued work can reach the window. WINDOW_JumpScreen is read before the
    // next WM_HANDLEINPUT, so each screen is paired with its own result; results of other classes
    // are taken and dropped.
    std::vector<std::pair<ULONG, IPTR>> Events() {
        std::vector<std::pair<ULONG, IPTR>> out;
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        UWORD code = 0;
        for (ULONG r; (r = static_cast<ULONG>(DoMethod(object, WM_HANDLEINPUT, &code))) != WMHI_LASTMSG;) {
            IPTR screen = 0;
            GetAttr(WINDOW_JumpScreen, object, &screen);
            if ((r & WMHI_CLASSMASK) == WMHI_JUMPSCREEN) out.emplace_back(r, screen);
        }
        return out;
    }
};

TEST(WindowAttributes, HintBubblesShowOnlyWithGadgetHelp) {
    for (IPTR help : {FALSE, TRUE}) {
        SCOPED_TRACE(help);
        PopupWindow w(help, FALSE, FALSE);
        ASSERT_NE(w.win, nullptr);
        // A text left from an earlier tip would otherwise be taken for this pass's answer.
        QToolTip::hideText();
        auto* child = new QWidget(WindowWidget(w.win));
        child->setToolTip(QStringLiteral("a hint"));
        QHelpEvent event(QEvent::ToolTip, QPoint(1, 1), child->mapToGlobal(QPoint(1, 1)));
        QCoreApplication::sendEvent(child, &event);
        EXPECT_EQ(QToolTip::text(), help ? QStringLiteral("a hint") : QString());
        QToolTip::hideText();
    }
}

TEST(WindowAttributes, TheTitleBarPopupJumpsToAChosenPublicScreen) {
    Screen* own = OpenScreenTags(nullptr, SA_PubName, "POPUPTEST", SA_Title, "Popup test", utility::TAG_END);
    ASSERT_NE(own, nullptr);
    // Status 0 clears the private state a new screen starts in; a private screen cannot be locked
    // by name.
    PubScreenStatus(own, 0);
    {
        PopupWindow w(TRUE, TRUE, TRUE);
        ASSERT_NE(w.win, nullptr);
        QToolButton* button = w.Button();
        ASSERT_NE(button, nullptr);
        QMenu* menu = button->menu();
        // The menu is never popped up here, so the signal is sent by hand to run what is connected
        // to it.
        Q_EMIT menu->aboutToShow();
        ASSERT_EQ(menu->actions().size(), 1);
        QMenu* screens = menu->actions()[0]->menu();
        ASSERT_NE(screens, nullptr);
        QAction* target = nullptr;
        QStringList names;
        for (QAction* a : screens->actions()) {
            names << a->text();
            if (a->text() == QStringLiteral("POPUPTEST")) target = a;
            if (a->text() == QStringLiteral("Workbench")) {
                EXPECT_FALSE(a->isEnabled()) << "the window's own screen";
            }
        }
        ASSERT_NE(target, nullptr) << names.join(',').toStdString();
        target->trigger();
        const auto events = w.Events();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].second, reinterpret_cast<IPTR>(own));
    }
    // Either attribute alone, the pop-up without a jump menu or the reverse, must leave the title
    // bar without a button.
    for (auto [popup, jump] : {std::pair<IPTR, IPTR>{TRUE, FALSE}, {FALSE, TRUE}}) {
        PopupWindow w(TRUE, popup, jump);
        EXPECT_EQ(w.Button(), nullptr) << "nothing to offer, no button";
    }
    EXPECT_TRUE(CloseScreen(own));
}

}  // namespace
