// The hot-key recorder: combinations pressed in the real window, the Return
// that only ends the field, the Caps Lock prefix, and the refusals.
#include <QApplication>
#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

#include "app/hotkey_recorder.h"
#include "app_fixture.h"
#include "support/infodata_class.h"
#include "support/memory.h"

namespace app_test {
namespace {

constexpr char PROMPT[] = "Enter keystroke combination";

class HotKeyRecorderTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        if (!InfoDataClass) {
            ASSERT_TRUE(InfoData_Init());
        }
    }
};

// Scripted: the text is the combination the field records, the number the
// gadget pressed (7 the check box, 8 OK, 9 Cancel).
TEST_F(HotKeyRecorderTest, ScriptedEntriesAreCheckedBeforeTheyAreAccepted) {
    struct Step {
        std::string text;
        LONG gadget;
        bool warns = false;  // a warning follows (answered "_Continue")
    };
    constexpr LONG CAPS = 7, OK = 8, CANCEL = 9, CLOSE = -1;
    struct Case {
        const char* name;
        const char* initial;
        std::vector<Step> steps;
        LONG result;
        const char* buffer;
        std::vector<std::string> warnings;
    } cases[] = {
        {"a valid combination", "", {{"ctrl alt d", OK}}, 1, "ctrl alt d", {}},
        {"Caps Lock ignored", "", {{"", CAPS}, {"lcommand e", OK}}, 1, "-CAPSLOCK lcommand e", {}},
        {"the box ticked twice is off", "", {{"", CAPS}, {"", CAPS}, {"f1", OK}}, 1, "f1", {}},
        {"empty refused, then a key", "", {{"", OK, true}, {"shift f5", OK}}, 1, "shift f5",
         {"Value can not be empty."}},
        {"invalid: the field is reset to the initial text", "alt x", {{"lcommand nosuchkey", OK, true}, {"", OK}}, 1,
         "alt x", {"Invalid hot key combonation."}},
        {"an invalid entry loses its prefix again", "", {{"", CAPS}, {"nosuchkey", OK, true}, {"", CANCEL}}, 0, "",
         {"Invalid hot key combonation."}},
        {"Cancel", "alt x", {{"ctrl a", CANCEL}}, 0, "ctrl a", {}},
        {"close gadget", "", {{"", CLOSE}}, 0, "", {}},
    };
    for (const Case& c : cases) {
        ResetRequests();
        for (const Step& s : c.steps) {
            intuition::QueueScriptedAnswer({s.gadget == CLOSE ? 0 : s.gadget, s.text, s.gadget == CLOSE});
            if (s.warns) intuition::QueueScriptedNumber(0);
        }
        EXPECT_EQ(RecordKeystrokes(PROMPT, c.initial, FALSE), c.result) << c.name;
        EXPECT_STREQ(RecordKeystrokesBuffer, c.buffer) << c.name;
        std::vector<std::string> warnings;
        for (const auto& r : intuition::RecordedRequests())
            if (r.kind != "window") warnings.push_back(r.body);
        EXPECT_EQ(warnings, c.warnings) << c.name;
    }
}

TEST_F(HotKeyRecorderTest, AnAllowedEmptyEntryIsAccepted) {
    intuition::QueueScriptedAnswer({8, "", false});
    EXPECT_EQ(RecordKeystrokes(PROMPT, "", TRUE), 1);
    EXPECT_STREQ(RecordKeystrokesBuffer, "");
    EXPECT_EQ(RequesterBodies(), std::vector<std::string>{PROMPT});
}

// The real window, driven by key presses and clicks while its loop runs.
class RecorderWindowTest : public HotKeyRecorderTest {
protected:
    void SetUp() override {
        HotKeyRecorderTest::SetUp();
        if (!Vek_MemoryPool) {
            ASSERT_TRUE(Vek_MemorySetup(4096, 8192));  // the prompt's text lines
        }
        intuition::EnableScriptedAnswers(false);
    }

    static QLineEdit* Field() {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible())
                if (auto* edit = top->findChild<QLineEdit*>()) return edit;
        return nullptr;
    }
    static QWidget* KeyTarget() {
        if (QWidget* focus = QApplication::focusWidget()) return focus;
        QLineEdit* field = Field();
        return field ? field->window() : nullptr;
    }

    // Runs the steps one after another once the window shows, while the
    // recorder waits for input; a window still open long after the last
    // step is closed, so that a fault fails the test instead of hanging it.
    LONG Record(std::vector<std::function<void()>> steps) {
        Driver& d = TheDriver();
        d = Driver{std::move(steps), 0, 0, true};
        Schedule();
        const LONG result = RecordKeystrokes(PROMPT, "", FALSE);
        d.running = false;
        return result;
    }

private:
    struct Driver {
        std::vector<std::function<void()>> steps;
        size_t next = 0;
        int idleTicks = 0;
        bool running = false;
    };
    // Outlives the test, as a timer may.
    static Driver& TheDriver() {
        static Driver driver;
        return driver;
    }
    static void Schedule() {
        QTimer::singleShot(30, [] {
            Driver& d = TheDriver();
            if (!d.running) return;
            QLineEdit* field = Field();
            if (field && !field->window()->isActiveWindow()) {
                field->window()->activateWindow();  // as the window manager would
            } else if (field && d.next < d.steps.size()) {
                d.steps[d.next++]();
            } else if (field && ++d.idleTicks > 100) {
                field->window()->close();
            }
            Schedule();
        });
    }

protected:
    // A click on the window's button or box whose label holds the text.
    template <class Button>
    static void Click(const QString& label) {
        QLineEdit* field = Field();
        ASSERT_NE(field, nullptr);
        for (Button* b : field->window()->findChildren<Button*>())
            if (b->text().remove(QChar('&')).contains(label))
                return QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));  // the box, not beside its label
        FAIL() << "no " << label.toStdString();
    }
    static void Press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* target = KeyTarget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, key, mods);
    }
};

TEST_F(RecorderWindowTest, TheFirstReturnEndsTheFieldAndTheSecondAccepts) {
    bool openAfterFirstReturn = false;
    const LONG result = Record({
        [] { Press(Qt::Key_D, Qt::ControlModifier | Qt::AltModifier); },
        [] { Press(Qt::Key_Return); },
        [&] { openAfterFirstReturn = Field() != nullptr; },
        [] { Press(Qt::Key_Return); },
    });
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(openAfterFirstReturn);
    EXPECT_STREQ(RecordKeystrokesBuffer, "ctrl alt d");
    EXPECT_EQ(Field(), nullptr) << "the window is closed at the end";
}

TEST_F(RecorderWindowTest, IgnoreCapsLockPutsThePrefixInFront) {
    const LONG result = Record({
        [] { Press(Qt::Key_F5, Qt::ShiftModifier); },
        [] { Click<QCheckBox>("Ignore Caps Lock"); },
        [] { Click<QAbstractButton>("OK"); },
    });
    EXPECT_EQ(result, 1);
    EXPECT_STREQ(RecordKeystrokesBuffer, "-CAPSLOCK shift f5");
}

TEST_F(RecorderWindowTest, EscapeOutsideTheFieldCancels) {
    std::string recorded;
    const LONG result = Record({
        [] { Press(Qt::Key_Escape, Qt::MetaModifier); },  // inside the field it is a combination
        [&] { recorded = RecordKeystrokesBuffer; },
        [] { Press(Qt::Key_Return); },
        [] { Press(Qt::Key_Escape); },
    });
    EXPECT_EQ(recorded, "lcommand esc");
    EXPECT_EQ(result, 0);
}

}  // namespace
}  // namespace app_test
