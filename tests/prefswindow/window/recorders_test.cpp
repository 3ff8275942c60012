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

struct Recorder {
    const char* what;
    LONG page;
    UWORD button, field;
    LONG& answer;
    const char* (*stored)();  // the setting OK stores the field's text in
    const char *before, *accepted;
};

TEST_F(Recorders, AnAcceptedTextFillsItsFieldAndReachesTheSettingWithOk) {
    Prefs->UseCommodity = TRUE;
    BoundedCopy(Prefs->HotKey, "ctrl alt o", sizeof Prefs->HotKey);
    BoundedCopy(RecordKeystrokesBuffer, "ctrl shift f12", sizeof RecordKeystrokesBuffer);
    Prefs->DateFormat = 2;
    BoundedCopy(Prefs->CustomDateFormat, "%d.%m.%Y", sizeof Prefs->CustomDateFormat);
    BoundedCopy(CustomDateBuffer, "%Y-%m-%d", sizeof CustomDateBuffer);
    const Recorder recorders[] = {
        {"hot key", PAGE_OPERATION, PGID_RECORD_HOTKEY, PGID_HOTKEY, KeyRecorderAnswer,
         []() -> const char* { return Prefs->HotKey; }, "ctrl alt o", "ctrl shift f12"},
        {"date template", PAGE_VIEW_STYLE, PGID_DATE_REQUESTER, PGID_DATE_CUSTOM, DateTemplateAnswer,
         []() -> const char* { return Prefs->CustomDateFormat; }, "%d.%m.%Y", "%Y-%m-%d"},
    };
    for (const Recorder& r : recorders) {
        SCOPED_TRACE(r.what);
        const Seen left = PressHeld(r.page, r.button, r.field, PGID_OK);
        EXPECT_EQ(left.before, r.before);
        EXPECT_EQ(left.after, r.before);
        EXPECT_FALSE(left.pressedAfter);
        EXPECT_STREQ(r.stored(), r.before);

        r.answer = 1;
        const Seen accepted = PressHeld(r.page, r.button, r.field, PGID_OK);
        EXPECT_EQ(accepted.after, r.accepted);
        EXPECT_FALSE(accepted.pressedAfter);
        EXPECT_STREQ(r.stored(), r.accepted);
    }
}

// The example beside the template shows the accepted one applied.
TEST_F(Recorders, AnAcceptedDateTemplateShowsItsExample) {
    Prefs->DateFormat = 2;
    BoundedCopy(CustomDateExampleBuffer, "2024-02-01", sizeof CustomDateExampleBuffer);
    DateTemplateAnswer = 1;
    std::string example;
    EXPECT_EQ(Run(PAGE_VIEW_STYLE, {[] { Click(PGID_DATE_REQUESTER); }, [&] { example = Text(PGID_DATE_EXAMPLE); },
                                    [] { Click(PGID_CANCEL); }}),
              PREFS_RESULT_CANCEL);
    EXPECT_EQ(example, "2024-02-01");
}

}  // namespace
