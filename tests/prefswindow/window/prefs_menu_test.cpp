// The Preferences menu as a user works it: Load... takes a file of the
// settings drawer and refuses any other, Save as... names a new file there
// and asks before it replaces one, and Exit leaves like Cancel.
#include <QAction>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>

#include "app/app_services.h"
#include "platform/gadgets/menuclass.h"
#include "platform/intuition/windowclass.h"
#include "platform/intuition/scripted.h"
#include "prefs/prefs_file.h"
#include "prefs/prefs_record.h"
#include "prefswindow/prefs_gadget_ids.h"
#include "prefswindow/prefs_run.h"
#include "prefswindow/prefs_window_state.h"
#include "tests/prefswindow/window/prefs_window_fixture.h"

namespace {

using intuition::QueueScriptedAnswer;
using intuition::QueueScriptedNumber;
using intuition::RecordedRequests;
using intuition::ScriptedAnswer;

// These are compared with the MA_ID of the menu items, so they must match the numbers the window
// gives its menu.
constexpr ULONG kLoad = 2, kSaveAs = 3, kExit = 4;

class PrefsMenu : public PrefsWindowWithRequesters {
protected:
    // The menu item picked.
    static Step Pick(ULONG id) {
        // The search is put off until the step runs, because the window and its menu are there
        // only during Run.
        return [id] {
            for (QAction* a : intuition::WindowWidget(PrefsWindow)->findChildren<QAction*>()) {
                // An action stands for a menu item when its data holds the address of the gadget
                // object; those without data are passed over before the address is used.
                if (!a->data().isValid()) continue;
                IPTR itemId = 0;
                intuition::GetAttr(gadgets::MA_ID, reinterpret_cast<intuition::Object*>(a->data().value<quintptr>()),
                                   &itemId);
                // Returning at once ends the walk over the actions, which matters as the item may
                // close the window, and keeps the failure below for an id that was not found.
                if (itemId == id) return a->trigger();
            }
            FAIL() << "no menu item " << id;
        };
    }
    static Step Press(UWORD id) {
        return [id] { Click(id); };
    }
    // Returns a copy, so a name noted earlier stays as it was when a step changes the file in use.
    static std::string FileInUse() { return ProgramPrefsFile; }
};

TEST_F(PrefsMenu, ExitLeavesTheSettingsLikeCancel) {
    const BOOL before = Prefs->VerifyQuit;
    // The box is set to the opposite of the stored value, so a setting wrongly kept on leaving
    // would show.
    EXPECT_EQ(Run(PAGE_OPERATION, {[] { Set(PGID_VERIFY_QUIT, intuition::GA_Selected, !Prefs->VerifyQuit); },
                                   Pick(kExit)}),
              PREFS_RESULT_CANCEL);
    EXPECT_EQ(Prefs->VerifyQuit, before);
}

TEST_F(PrefsMenu, LoadTakesAFileOfTheSettingsDrawerOnly) {
    WriteHostFile("Other.xml", "<prefs/>\n");
    const std::string before = FileInUse();
    // The answers are queued in the order the steps ask: a cancelled choice, a missing file with
    // its refusal, then a file that exists.
    QueueScriptedAnswer(ScriptedAnswer{.cancel = true});
    QueueScriptedAnswer(ScriptedAnswer{.text = "ENVARC:Orvane/Missing.xml"});
    QueueScriptedNumber(0);  // the refusal read
    QueueScriptedAnswer(ScriptedAnswer{.text = "ENVARC:Orvane/Other.xml"});
    std::string afterCancel, afterMissing;
    // The last Load should already end the run. If it were refused, Exit would still close the
    // window and the result would be that of Cancel, failing the check.
    EXPECT_EQ(Run(PAGE_OPERATION, {Pick(kLoad), [&] { afterCancel = FileInUse(); }, Pick(kLoad),
                                   [&] { afterMissing = FileInUse(); }, Pick(kLoad), Pick(kExit)}),
              PREFS_RESULT_LOAD);
    EXPECT_EQ(afterCancel, before);
    EXPECT_EQ(afterMissing, before);
    EXPECT_EQ(FileInUse(), std::string(PREFS_DRAWER) + "/Other.xml");
    const auto requests = RecordedRequests();
    // Three file choices and one refusal make four; the refusal is third, at index 2.
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[2].kind, "requester") << "a missing file is said";
}

TEST_F(PrefsMenu, SaveAsNamesANewFileAndAsksBeforeReplacingOne) {
    WriteHostFile("Taken.xml", "<prefs/>\n");
    const std::string before = FileInUse();
    QueueScriptedAnswer(ScriptedAnswer{.text = "ENVARC:Orvane/Taken.xml"});
    QueueScriptedNumber(0);  // not replaced
    QueueScriptedAnswer(ScriptedAnswer{.text = "ENVARC:Orvane/Taken.xml"});
    QueueScriptedNumber(1);  // replaced
    std::string afterRefusal;
    // No leaving step is needed: the refused name keeps the window open for the next steps, and
    // the accepted one ends the run.
    EXPECT_EQ(Run(PAGE_OPERATION, {Pick(kSaveAs), [&] { afterRefusal = FileInUse(); }, Pick(kSaveAs)}),
              PREFS_RESULT_SAVE_AS);
    EXPECT_EQ(afterRefusal, before);
    EXPECT_EQ(FileInUse(), std::string(PREFS_DRAWER) + "/Taken.xml");
    // Two choices of a name and two questions about replacing it.
    EXPECT_EQ(RecordedRequests().size(), 4u);

    QueueScriptedAnswer(ScriptedAnswer{.text = "ENVARC:Orvane/New.xml"});
    EXPECT_EQ(Run(PAGE_OPERATION, {Pick(kSaveAs)}), PREFS_RESULT_SAVE_AS);
    EXPECT_EQ(FileInUse(), std::string(PREFS_DRAWER) + "/New.xml");
    EXPECT_EQ(RecordedRequests().size(), 5u) << "a new name is not asked about";
}

}  // namespace
