// The two small windows the pages open: the hot key recorder and the date
// template window. What they accept fills the fields at once and reaches
// the settings with OK; left with Cancel they change nothing; either way
// the button that opened them springs back.
#include <gtest/gtest.h>

#include <string>

#include "app/hotkey_recorder.h"
#include "fileops/custom_date.h"
#include "platform/gadgets/radiobutton.h"
#include "platform/intuition/gadgetclass.h"
#include "prefs/prefs_record.h"
#include "prefswindow/prefs_gadget_ids.h"
#include "prefswindow/prefs_run.h"
#include "support/bounded_copy.h"
#include "tests/prefswindow/window/prefs_window_fixture.h"

namespace {

class Recorders : public PrefsWindowTest {
protected:
    struct Seen {
        std::string before, after;
        bool pressedAfter = true;
    };
    // The field before and after the button was pressed with the button
    // held in, then the window left with leave.
    Seen PressHeld(LONG page, UWORD button, UWORD field, UWORD leave) {
        Seen seen;
        EXPECT_EQ(Run(page, {[&] { seen.before = Text(field); },
                             [=] {
                                 Set(button, intuition::GA_Selected, TRUE);
                                 Click(button);
                             },
                             [&] {
                                 seen.after = Text(field);
                                 seen.pressedAfter = Get(button, intuition::GA_Selected) != 0;
                             },
                             [=] { Click(leave); }}),
                  leave == PGID_OK ? PREFS_RESULT_OK : PREFS_RESULT_CANCEL);
        return seen;
    }
};

TEST_F(Recorders, ARecordedHotKeyFillsItsFieldAndReachesTheSettingWithOk) {
    Prefs->UseCommodity = TRUE;
    BoundedCopy(Prefs->HotKey, "ctrl alt o", sizeof Prefs->HotKey);
    BoundedCopy(RecordKeystrokesBuffer, "ctrl shift f12", sizeof RecordKeystrokesBuffer);

    const Seen left = PressHeld(PAGE_OPERATION, PGID_RECORD_HOTKEY, PGID_HOTKEY, PGID_OK);
    EXPECT_EQ(left.before, "ctrl alt o");
    EXPECT_EQ(left.after, "ctrl alt o");
    EXPECT_FALSE(left.pressedAfter);
    EXPECT_STREQ(Prefs->HotKey, "ctrl alt o");

    KeyRecorderAnswer = 1;
    const Seen recorded = PressHeld(PAGE_OPERATION, PGID_RECORD_HOTKEY, PGID_HOTKEY, PGID_OK);
    EXPECT_EQ(recorded.after, "ctrl shift f12");
    EXPECT_FALSE(recorded.pressedAfter);
    EXPECT_STREQ(Prefs->HotKey, "ctrl shift f12");
}

TEST_F(Recorders, AnAcceptedDateTemplateFillsItsFieldAndExampleAndReachesTheSettingWithOk) {
    Prefs->DateFormat = 2;
    BoundedCopy(Prefs->CustomDateFormat, "%d.%m.%Y", sizeof Prefs->CustomDateFormat);
    BoundedCopy(CustomDateBuffer, "%Y-%m-%d", sizeof CustomDateBuffer);
    BoundedCopy(CustomDateExampleBuffer, "2024-02-01", sizeof CustomDateExampleBuffer);

    const Seen left = PressHeld(PAGE_VIEW_STYLE, PGID_DATE_REQUESTER, PGID_DATE_CUSTOM, PGID_OK);
    EXPECT_EQ(left.before, "%d.%m.%Y");
    EXPECT_EQ(left.after, "%d.%m.%Y");
    EXPECT_FALSE(left.pressedAfter);
    EXPECT_STREQ(Prefs->CustomDateFormat, "%d.%m.%Y");

    DateTemplateAnswer = 1;
    std::string example;
    EXPECT_EQ(Run(PAGE_VIEW_STYLE, {[] { Click(PGID_DATE_REQUESTER); }, [&] { example = Text(PGID_DATE_EXAMPLE); },
                                    [] { Click(PGID_OK); }}),
              PREFS_RESULT_OK);
    EXPECT_EQ(example, "2024-02-01");
    EXPECT_STREQ(Prefs->CustomDateFormat, "%Y-%m-%d");
}

}  // namespace
