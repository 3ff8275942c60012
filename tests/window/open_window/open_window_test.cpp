// The main window while it is open: the preview pane's fonts follow the
// preferences, the MP3 and EXIF lists come and go on their own pages
// without touching the preferences, and a window on the program's own
// screen offers neither iconify nor screen jumps.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QMenu>
#include <QToolButton>
#include <QWidget>

#include "doubles/doubles.h"
#include "platform/gadgets/page.h"
#include "platform/gadgets/viewbase.h"
#include "platform/intuition/view.h"
#include "platform/intuition/windowclass.h"
#include "prefs/prefs_record.h"
#include "preview/preview_services.h"
#include "support/bounded_copy.h"
#include "window/gadget_ids.h"
#include "window/gadget_support.h"
#include "window/layout/window_fixture.h"
#include "window/panes.h"
#include "window/window_services.h"

namespace {

// Gives null when the gadget has no view, or has a view whose widget is not there yet.
QWidget* WidgetOf(LONG slot) {
    intuition::GadgetView* view = intuition::ObjectView(Objects[slot]);
    return view ? view->widget() : nullptr;
}

// The font of the scrolling text or list inside the gadget's view.
QFont FontShown(LONG slot) {
    QWidget* w = WidgetOf(slot);
    if (!w) return QFont();
    // The gadget's widget may be the scroll area itself or only a frame around one, so the widget
    // is tried first, then its children. With neither, the widget's own font counts.
    auto* area = qobject_cast<QAbstractScrollArea*>(w);
    if (!area) area = w->findChild<QAbstractScrollArea*>();
    return area ? area->font() : w->font();
}

class OpenWindowTest : public WindowMachineTest {
protected:
    // The metadata toggles act only on their own page, 6 for sound and 8 for pictures, so tests
    // call this before a toggle. Settle lets the page change take effect first.
    void ShowPreviewPage(LONG page) {
        intuition::SetGadgetAttrs(reinterpret_cast<intuition::Gadget*>(Objects[OID_PREVIEWPAGES]), nullptr, nullptr,
                                  gadgets::PAGE_Current, page, utility::TAG_END);
        WindowMachine::Settle();
    }
    // Goes from the window object to its open window, then to the host widget, and finds the
    // button there by its Qt object name. The result is null when the title bar has no such
    // button.
    QToolButton* TitleBarPopup() {
        IPTR win = 0;
        intuition::GetAttr(intuition::WINDOW_Window, Objects[OID_WINDOW], &win);
        QWidget* top = intuition::WindowWidget(reinterpret_cast<intuition::Window*>(win));
        return top ? top->findChild<QToolButton*>(QStringLiteral("titleBarPopup")) : nullptr;
    }
};

TEST_F(OpenWindowTest, PreviewListsAndTextTakeThePreviewFontUnlessTheDefaultIsChosen) {
    Prefs->PreviewPane = TRUE;
    Prefs->UseDefaultFont = FALSE;
    BoundedCopy(Prefs->TextFont, "DejaVu Serif.font", sizeof Prefs->TextFont);
    Prefs->TextFontSize = 19;
    ASSERT_TRUE(machine.Open());
    const graphics::TextAttr chosen{"DejaVu Serif.font", 19, 0, 0};
    // The expected font goes through FontOf as well, so if the host replaces a family it lacks,
    // both sides of the comparison see the same replacement.
    const QFont expected = gadgets::FontOf(&chosen);
    for (LONG slot : {OID_PRE_COMPUTER_LIST, OID_PRE_TEXT_EDITOR}) {
        SCOPED_TRACE(slot);
        // FontShown answers a missing widget with a default font, so this check keeps a gadget
        // that isn't shown from being compared.
        ASSERT_NE(WidgetOf(slot), nullptr);
        EXPECT_EQ(FontShown(slot).family(), expected.family());
        EXPECT_EQ(FontShown(slot).pixelSize(), expected.pixelSize());
    }
    // The fonts are checked per opening, so the window is closed before the preference changes.
    machine.Close();

    Prefs->UseDefaultFont = TRUE;
    ASSERT_TRUE(machine.Open());
    // A null name stands for the default font here. The monospaced font below keeps the name from
    // the preferences even then.
    EXPECT_EQ(PreviewTextFont.ta_Name, nullptr);
    EXPECT_NE(FontShown(OID_PRE_COMPUTER_LIST).pixelSize(), expected.pixelSize());
    EXPECT_STREQ(MonoPreviewTextFont.ta_Name, Prefs->MonoTextFont);
}

TEST_F(OpenWindowTest, MetadataListsToggleOnlyOnTheirPageAndLeaveThePreferences) {
    Prefs->PreviewPane = TRUE;
    Prefs->ShowMP3Data = FALSE;
    Prefs->ShowEXIFData = FALSE;
    ASSERT_TRUE(machine.Open());
    ASSERT_EQ(Objects[OID_PRE_SOUND_MP3LIST], nullptr);

    ShowPreviewPage(8);  // a picture: the MP3 toggle does nothing
    ToggleMP3DataPane();
    EXPECT_EQ(Objects[OID_PRE_SOUND_MP3LIST], nullptr);
    EXPECT_FALSE(MP3DataPaneOpen);

    ShowPreviewPage(6);
    // Clears the recorded calls, so that the single PreviewSoundShowTags call below can only come
    // from the toggle that opens the list.
    doubles::Reset();
    ToggleMP3DataPane();
    ASSERT_NE(Objects[OID_PRE_SOUND_MP3LIST], nullptr);
    EXPECT_TRUE(MP3DataPaneOpen);
    EXPECT_EQ(doubles::CallCount("PreviewSoundShowTags"), 1);
    WindowMachine::Settle();
    EXPECT_NE(WidgetOf(OID_PRE_SOUND_MP3LIST), nullptr) << "the new list is shown in the open window";
    ToggleMP3DataPane();
    EXPECT_EQ(Objects[OID_PRE_SOUND_MP3LIST], nullptr);
    EXPECT_FALSE(MP3DataPaneOpen);

    ShowPreviewPage(8);
    ToggleEXIFDataPane();
    ASSERT_NE(Objects[OID_PRE_PICTURE_EXIF], nullptr);
    EXPECT_TRUE(EXIFDataPaneOpen);
    // Calls are counted from the Reset before the MP3 part, so this also shows that the MP3
    // toggles and the page change fetched no EXIF data.
    EXPECT_EQ(doubles::CallCount("GetEXIFData"), 1);
    ToggleEXIFDataPane();
    EXPECT_EQ(Objects[OID_PRE_PICTURE_EXIF], nullptr);
    EXPECT_FALSE(Prefs->ShowMP3Data);
    EXPECT_FALSE(Prefs->ShowEXIFData);
}

// Lists the window opens with, as the preferences ask, are known open (the
// previews fill a list only then) and hide at the first press of their toggle.
TEST_F(OpenWindowTest, MetadataListsOpenedWithTheWindowAreKnownOpenAndHideAtTheFirstToggle) {
    Prefs->PreviewPane = TRUE;
    Prefs->ShowMP3Data = TRUE;
    Prefs->ShowEXIFData = TRUE;
    ASSERT_TRUE(machine.Open());
    EXPECT_TRUE(MP3DataPaneOpen);
    EXPECT_TRUE(EXIFDataPaneOpen);
    const struct {
        LONG page;
        void (*toggle)();
        LONG slot;
    } pages[] = {{6, ToggleMP3DataPane, OID_PRE_SOUND_MP3LIST}, {8, ToggleEXIFDataPane, OID_PRE_PICTURE_EXIF}};
    for (const auto& p : pages) {
        SCOPED_TRACE(p.page);
        // The list must exist before its page is brought to the front, so it was made when the
        // window opened and not by the page change.
        ASSERT_NE(Objects[p.slot], nullptr);
        // Without its page in front the toggle would do nothing and the list would stay.
        ShowPreviewPage(p.page);
        p.toggle();
        EXPECT_EQ(Objects[p.slot], nullptr);
    }
    EXPECT_FALSE(MP3DataPaneOpen);
    EXPECT_FALSE(EXIFDataPaneOpen);
}

TEST_F(OpenWindowTest, OnTheOwnScreenThereIsNoIconifyAndNoScreenJump) {
    struct Case {
        BOOL ownScreen;
        IPTR iconify, jumpMenu;
        bool popupButton;
    } cases[] = {{FALSE, TRUE, TRUE, true}, {TRUE, FALSE, FALSE, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ownScreen);
        Prefs->OpenOnOwnScreen = c.ownScreen;
        ASSERT_TRUE(machine.Open());
        IPTR iconify = 0, jump = 0, popup = 0;
        intuition::GetAttr(intuition::WINDOW_IconifyGadget, Objects[OID_WINDOW], &iconify);
        intuition::GetAttr(intuition::WINDOW_JumpScreensMenu, Objects[OID_WINDOW], &jump);
        intuition::GetAttr(intuition::WINDOW_PopupGadget, Objects[OID_WINDOW], &popup);
        EXPECT_EQ(iconify, c.iconify);
        EXPECT_EQ(jump, c.jumpMenu);
        // The popup attribute is TRUE in both cases, so it can't tell them apart; only the button
        // in the title bar comes and goes.
        EXPECT_EQ(popup, IPTR(TRUE));
        EXPECT_EQ(TitleBarPopup() != nullptr, c.popupButton);
        // The next case needs a newly opened window, because the screen setting is written before
        // Open.
        machine.Close();
    }
    Prefs->OpenOnOwnScreen = FALSE;
}

}  // namespace
