// The buttons beside the path and font fields of the open window: each asks
// with its own title, for a drawer or a file as its field needs, starting at
// what the field holds; a choice is shown in the field at once and reaches
// the settings with OK, while a cancelled requester leaves the field as it
// was.
#include <QLineEdit>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_services.h"
#include "platform/intuition/scripted.h"
#include "prefs/prefs_record.h"
#include "prefswindow/prefs_gadget_ids.h"
#include "prefswindow/prefs_run.h"
#include "support/catalog.h"
#include "tests/prefswindow/window/prefs_window_fixture.h"

namespace {

using intuition::QueueScriptedAnswer;
using intuition::RecordedRequests;
using intuition::ScriptedAnswer;

class PathPickers : public PrefsWindowWithRequesters {
protected:
    struct Picked {
        std::string before, afterCancel, afterChoice, seenAfterChoice;
    };
    // The field before, after the requester of the button was cancelled and
    // after the answer was chosen in it; the window is left with leave.
    Picked CancelThenChoose(UWORD button, UWORD field, const char* answer, UWORD leave) {
        QueueScriptedAnswer(ScriptedAnswer{.cancel = true});
        QueueScriptedAnswer(ScriptedAnswer{.text = answer});
        Picked p;
        EXPECT_EQ(Run(PAGE_OPERATION, {[&] { p.before = Text(field); }, [=] { Click(button); },
                                       [&] { p.afterCancel = Text(field); }, [=] { Click(button); },
                                       [&] {
                                           p.afterChoice = Text(field);
                                           const QLineEdit* edit = LineEdit(field);
                                           p.seenAfterChoice = edit ? edit->text().toStdString() : "no line edit";
                                       },
                                       [=] { Click(leave); }}),
                  leave == PGID_OK ? PREFS_RESULT_OK : PREFS_RESULT_CANCEL);
        return p;
    }
};

struct Picker {
    const char* what;
    UWORD button, field;
    LONG title;
    const char* kind;  // the start of what the requester is asked for
    const char* answer;
    const char* shown;
};

constexpr UWORD kFirstEditor = PGID_EDITOR_FIRST, kLastEditor = PGID_EDITOR_LAST - 2;

const Picker kPickers[] = {
    {"archive manager", PGID_ARCHIVE_MANAGER_REQUESTER, PGID_ARCHIVE_MANAGER, 960, "open file", "Work:Tools/Manager",
     "Work:Tools/Manager"},
    {"extract drawer", PGID_EXTRACT_PATH_REQUESTER, PGID_EXTRACT_PATH, 962, "save drawer", "RAM:Out/", "RAM:Out/"},
    {"download drawer", PGID_DOWNLOAD_REQUESTER, PGID_DOWNLOAD_PATH, 995, "save drawer", "Work:Down/", "Work:Down/"},
    {"games drawer", PGID_WHDLOAD_REQUESTER, PGID_WHDLOAD_DRAWER, 1371, "save drawer", "Games:", "Games:"},
    {"default drawer", PGID_DEFAULT_OPEN_AT_REQUESTER, PGID_DEFAULT_OPEN_AT_PATH, 410, "open drawer", "Work:Docs",
     "Work:Docs"},
    {"first editor", kFirstEditor + 1, kFirstEditor, 965, "open file", "C:Ed", "C:Ed"},
    {"last editor", kLastEditor + 1, kLastEditor, 981, "open file", "Work:Edit/Hex", "Work:Edit/Hex"},
};

TEST_F(PathPickers, AChosenPathFillsItsFieldAndCancelLeavesIt) {
    for (const Picker& p : kPickers) {
        SCOPED_TRACE(p.what);
        const size_t earlier = RecordedRequests().size();
        const Picked picked = CancelThenChoose(p.button, p.field, p.answer, PGID_CANCEL);
        EXPECT_EQ(picked.afterCancel, picked.before);
        EXPECT_EQ(picked.afterChoice, p.shown);
        EXPECT_EQ(picked.seenAfterChoice, p.shown) << "the field on screen is refreshed";
        const auto asked = RecordedRequests();
        ASSERT_EQ(asked.size(), earlier + 2);
        EXPECT_EQ(asked.back().kind, "file");
        EXPECT_EQ(asked.back().title, Vek_LocaleString(p.title));
        EXPECT_EQ(asked.back().body.rfind(p.kind, 0), 0u) << asked.back().body;
    }
}

TEST_F(PathPickers, AChosenDrawerOrProgramReachesItsSettingWithOk) {
    QueueScriptedAnswer(ScriptedAnswer{.text = "Work:Down/"});
    QueueScriptedAnswer(ScriptedAnswer{.text = "Work:Tools/Manager"});
    EXPECT_EQ(Run(PAGE_OPERATION, {[] { Click(PGID_DOWNLOAD_REQUESTER); },
                                   [] { Click(PGID_ARCHIVE_MANAGER_REQUESTER); }, [] { Click(PGID_OK); }}),
              PREFS_RESULT_OK);
    EXPECT_STREQ(Prefs->DownloadPath, "Work:Down");
    EXPECT_STREQ(Prefs->ArchiveManager, "Work:Tools/Manager");
}

// The field names the font and its size; OK stores both.
TEST_F(PathPickers, AChosenFontIsShownWithItsSizeAndStoredWithOk) {
    const struct {
        const char* what;
        UWORD button, field;
        bool fixedWidth;
    } fonts[] = {
        {"text font", PGID_TEXT_FONT_REQUESTER, PGID_TEXT_FONT, false},
        {"fixed-width font", PGID_MONO_FONT_REQUESTER, PGID_MONO_FONT, true},
    };
    for (const auto& f : fonts) {
        SCOPED_TRACE(f.what);
        const size_t earlier = RecordedRequests().size();
        const bool monoFont = f.fixedWidth;
        const std::string stored = std::string(monoFont ? Prefs->MonoTextFont : Prefs->TextFont) + "," +
                                   std::to_string(monoFont ? Prefs->MonoTextFontSize : Prefs->TextFontSize);
        const Picked picked = CancelThenChoose(f.button, f.field, "Chosen.font/17", PGID_OK);
        EXPECT_EQ(picked.before, stored) << "the font in use and its size";
        EXPECT_EQ(picked.afterCancel, picked.before);
        const std::string& shown = picked.afterChoice;
        EXPECT_EQ(shown.rfind("Chosen.font", 0), 0u) << shown;
        EXPECT_EQ(shown.substr(shown.size() - 2), "17") << shown;
        const auto asked = RecordedRequests();
        ASSERT_EQ(asked.size(), earlier + 2);
        EXPECT_EQ(asked.back().kind, "font");
        const bool mono = f.fixedWidth;
        EXPECT_STREQ(mono ? Prefs->MonoTextFont : Prefs->TextFont, "Chosen.font");
        EXPECT_EQ(mono ? Prefs->MonoTextFontSize : Prefs->TextFontSize, 17);
    }
}

// A chosen program whose path does not fit is not cut into another path:
// the field keeps what it held.
TEST_F(PathPickers, AProgramPathThatDoesNotFitLeavesTheField) {
    const std::string tooLong = "Work:" + std::string(1100, 'd') + "/Tool";
    const Picked picked =
        CancelThenChoose(PGID_ARCHIVE_MANAGER_REQUESTER, PGID_ARCHIVE_MANAGER, tooLong.c_str(), PGID_CANCEL);
    EXPECT_EQ(picked.afterChoice, picked.before);
}

}  // namespace
