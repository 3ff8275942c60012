// The hash and version requesters in real windows: the texts in read-only fields that
// keep their text under typing, and the answers of the buttons, Return, Esc
// and the close gadget. A window left open long after its answer is closed,
// so that a fault fails the test instead of hanging it.
#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QWidget>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "doubles/doubles.h"
#include "fileops/others/others_fixture.h"
#include "platform/intuition/qtbridge.h"
#include "platform/intuition/scripted.h"
#include "platform/intuition/windowclass.h"
#include "support/catalog.h"
#include "support/hashes.h"
#include "support/version_strings.h"
#include "tools/modal_window.h"
#include "tools/tools_services.h"

namespace {

// Drives blocking requesters with a simulated user and checks what they show and return. A test
// fills the global text buffers, then hands the requester to WithUser as a callable; the timers
// there fire in the event loop that the requester runs. When a tick finds a new window, Look first
// copies its texts and buttons into a Seen, then Do performs the chosen act, which should end the
// requester and give its answer. Two later tests turn the scripted answers back on, which SetUp
// switches off, and the last calls the event handler directly with no window.
constexpr char kSha256[] = "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD";
constexpr char kSha1[] = "A9993E364706816ABA3E25717850C26C9CD0D89D", kMd5[] = "900150983CD24FB0D6963F7D28E17F72";

enum class Act { RETURN, ESCAPE, OK, CANCEL, CLOSE };

// Look appends to the lists and only ever clears the flags, so each run needs a fresh Seen. Both
// flags stay true for a window without fields, which is why the tests compare the field list as
// well.
struct Seen {
    std::vector<std::string> fields;
    bool allReadOnly = true;
    bool keptUnderTyping = true;
    std::vector<std::string> buttons;
};

class ReadoutWindows : public ShownDrawerTest {
protected:
    void SetUp() override {
        ShownDrawerTest::SetUp();
        // With scripted answers on, a requester is recorded and answered from a queue and no
        // window opens for the timers to find. TearDown turns them on again.
        intuition::EnableScriptedAnswers(false);
        intuition::EnsureGui();
        std::strcpy(Vek_SHA256Hash, kSha256);
        std::strcpy(Vek_SHA1Hash, kSha1);
        std::strcpy(Vek_MD5Hash, kMd5);
        std::strcpy(Vek_CRC32Hash, "359A672F");
        std::strcpy(Vek_CRC16Hash, "9738");
    }
    void TearDown() override {
        intuition::EnableScriptedAnswers(true);
        ShownDrawerTest::TearDown();
    }

    // Drops the mnemonic marker from a button label, so "&OK" compares equal to "OK". The copy is
    // needed because remove changes the string it is called on.
    static std::string Plain(const QString& text) { return QString(text).remove('&').toStdString(); }

    // sendEvent delivers the press before it returns, so the caller can check its effect on the
    // next line. A key the receiver ignores passes on to its parent widgets, which is how Return
    // sent to a field can reach the window.
    static void Key(QWidget* to, Qt::Key key, const char* text) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString::fromLatin1(text));
        QCoreApplication::sendEvent(to, &press);
    }

    static void Do(QWidget* window, Act act, QWidget* field) {
        auto press = [&](const char* label) {
            for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
                if (Plain(b->text()) == label) return b->click();
            // The window stays open after this failure, until the guard in WithUser closes it.
            ADD_FAILURE() << "no button " << label;
        };
        switch (act) {
            case Act::RETURN: Key(field ? field : window, Qt::Key_Return, "\r"); break;
            case Act::ESCAPE: Key(field ? field : window, Qt::Key_Escape, "\x1b"); break;
            case Act::OK: press("OK"); break;
            case Act::CANCEL: press("Cancel"); break;
            case Act::CLOSE: window->close(); break;
        }
    }

    // Runs the requester of run with a user who looks at the shown window
    // (a picture of it goes to ORVANE_SHOT when set), tries to type into its
    // fields and then acts.
    static LONG WithUser(Act act, Seen& seen, const std::function<LONG()>& run) {
        // Windows that exist before the run are left out, so the user acts just on what the
        // requester opens.
        const QWidgetList before = QApplication::topLevelWidgets();
        QWidget* acted = nullptr;
        QTimer user;
        QObject::connect(&user, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                // The timer keeps ticking while the requester runs; the test against acted stops a
                // window that is slow to close from being read and answered twice.
                if (!w->isVisible() || before.contains(w) || w == acted) continue;
                acted = w;
                if (const char* shot = std::getenv("ORVANE_SHOT")) w->grab().save(shot);
                // Must come before Do, since the act may close the window and take its widgets
                // with it.
                Look(w, seen);
                const auto fields = w->findChildren<QLineEdit*>();
                Do(w, act, fields.isEmpty() ? nullptr : fields.front());
                // The act may have destroyed windows, so the rest of the copied list is not
                // walked.
                return;
            }
        });
        user.start(20);
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [&] {
            ADD_FAILURE() << "the window did not answer";
            // Closing the window ends the loop that run is waiting in, so the test goes on to its
            // other checks with the failure already noted.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && !before.contains(w)) w->close();
        });
        guard.start(60000);
        const LONG answer = run();
        // Catches a requester that returned without showing a window; its answer alone could still
        // look right.
        EXPECT_NE(acted, nullptr);
        return answer;
    }

    static void Look(QWidget* w, Seen& seen) {
        for (QLineEdit* f : w->findChildren<QLineEdit*>()) {
            const QString before = f->text();
            seen.fields.push_back(before.toStdString());
            seen.allReadOnly = seen.allReadOnly && f->isReadOnly();
            f->setFocus();
            // With everything selected, an editable field would have its text replaced by "x" and
            // then emptied by Backspace. Without the selection the two keys would cancel out and
            // the text would seem kept.
            f->selectAll();
            Key(f, Qt::Key_X, "x");
            Key(f, Qt::Key_Backspace, "");
            seen.keptUnderTyping = seen.keptUnderTyping && f->text() == before;
        }
        // Multi-line texts follow the single-line ones in the list and are not typed into, so
        // keptUnderTyping says nothing about them.
        for (QPlainTextEdit* t : w->findChildren<QPlainTextEdit*>()) {
            seen.fields.push_back(t->toPlainText().toStdString());
            seen.allReadOnly = seen.allReadOnly && t->isReadOnly();
        }
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
            if (!b->text().isEmpty()) seen.buttons.push_back(Plain(b->text()));
    }
};

TEST_F(ReadoutWindows, TheHashWindowShowsTheFiveTextsReadOnlyAndAnswers) {
    // The trace prints the act as its number in Act, from 0 for RETURN to 4 for CLOSE.
    const struct {
        Act act;
        LONG answer;
    } cases[] = {{Act::RETURN, 1}, {Act::OK, 1}, {Act::CANCEL, 0}, {Act::ESCAPE, 0}, {Act::CLOSE, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.act));
        Seen seen;
        EXPECT_EQ(WithUser(c.act, seen, [] { return GetHashReq("my_file"); }), c.answer);
        EXPECT_EQ(seen.fields, (std::vector<std::string>{kSha256, kSha1, kMd5, "359A672F", "9738"}));
        EXPECT_TRUE(seen.allReadOnly);
        EXPECT_TRUE(seen.keptUnderTyping);
        EXPECT_EQ(seen.buttons, (std::vector<std::string>{"OK", "Cancel"}));
    }
}

TEST_F(ReadoutWindows, TheCompareWindowHasOnlyOk) {
    std::strcpy(SourceHash, "9738");
    std::strcpy(DestHash, "BB3D");
    HashesMatch = 0;
    // CANCEL is left out because this window has no such button, and press would report a failure.
    // The first element spells out the pair so that the type of the list can be deduced.
    for (const auto& [act, answer] : {std::pair{Act::RETURN, 1}, {Act::OK, 1}, {Act::ESCAPE, 0}, {Act::CLOSE, 0}}) {
        SCOPED_TRACE(static_cast<int>(act));
        Seen seen;
        EXPECT_EQ(WithUser(act, seen, [] { return GetHashReqCCP(); }), answer);
        EXPECT_EQ(seen.fields, (std::vector<std::string>{"9738", "BB3D"}));
        EXPECT_TRUE(seen.allReadOnly && seen.keptUnderTyping);
        EXPECT_EQ(seen.buttons, std::vector<std::string>{"OK"});
    }
}

TEST_F(ReadoutWindows, TheVersionWindowsShowTheirTextsReadOnly) {
    std::strcpy(Vek_GetVersionFull, "Foo 1.2 (12.3.2019)\nextra words");
    Seen seen;
    // The full version text is a multi-line field, so no line edit is found and a key act would go
    // to the window itself.
    EXPECT_EQ(WithUser(Act::CANCEL, seen, [] { return GetVersionReq("prog"); }), 0);
    EXPECT_EQ(seen.fields, std::vector<std::string>{"Foo 1.2 (12.3.2019)\nextra words"});
    EXPECT_TRUE(seen.allReadOnly);
    EXPECT_EQ(seen.buttons, (std::vector<std::string>{"OK", "Cancel"}));
    std::strcpy(SourceVersion, "Foo 1.2 (12.3.2019)");
    std::strcpy(DestVersion, "Could not get version string.");
    Seen compare;
    EXPECT_EQ(WithUser(Act::OK, compare, [] { return GetVersionReqCCP(); }), 1);
    EXPECT_EQ(compare.fields, (std::vector<std::string>{"Foo 1.2 (12.3.2019)", "Could not get version string."}));
    EXPECT_TRUE(compare.allReadOnly);
    EXPECT_EQ(compare.buttons, std::vector<std::string>{"OK"});
}

// The scripted form records what the window shows.
TEST_F(ReadoutWindows, ScriptedAnswersRecordTheShownTexts) {
    intuition::ResetScriptedAnswers();
    intuition::EnableScriptedAnswers(true);
    // One answer is queued for each of the two requesters below, in the order they are called: 1
    // for the first, 0 for the second.
    intuition::QueueScriptedNumber(1);
    intuition::QueueScriptedAnswer({0, "", true});
    EXPECT_EQ(GetHashReq("my_file"), 1);
    HashesMatch = 0;
    EXPECT_EQ(GetHashReqCCP(), 0);
    const auto requests = intuition::RecordedRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].body, "my_file\nSHA-256: " + std::string(kSha256) + "\nSHA1: " + kSha1 + "\nMD5: " + kMd5 +
                                    "\nCRC32: 359A672F\nCRC16: 9738\n");
    // The recorded labels keep their underscore key markers, unlike the window's labels, which
    // Plain strips.
    EXPECT_EQ(requests[0].buttons, (std::vector<std::string>{"_OK", "_Cancel"}));
    EXPECT_TRUE(requests[1].body.ends_with("The hashes do not match.\n"));
    EXPECT_EQ(requests[1].buttons, std::vector<std::string>{"_OK"});
}

// A window that could not be made is told in a requester and counts as not
// shown: nothing of it runs.
TEST_F(ReadoutWindows, AWindowThatCouldNotBeMadeIsToldAndNotShown) {
    intuition::ResetScriptedAnswers();
    intuition::EnableScriptedAnswers(true);
    intuition::QueueScriptedNumber(1);
    bool ran = false;
    // Each of the three callbacks sets ran, so a call to any one of them shows up in the check
    // below.
    EXPECT_FALSE(RunModalWindow(
        nullptr, [&](intuition::Window*) { ran = true; }, [&](ULONG, UWORD) { ran = true; },
        [&] { return ran = true; }));
    EXPECT_FALSE(ran);
    const auto requests = intuition::RecordedRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].body, Vek_LocaleString(46));
}

// Close gadget and Escape cancel, Return accepts, a released gadget is
// handed on by its number, and other events and keys change nothing.
TEST_F(ReadoutWindows, TheEventsEveryToolsWindowAnswersAlike) {
    using namespace intuition;
    // The starting values 7 and -1 stand for untouched. Return leaves the result at 7 and just
    // calls the accept callback, while Escape and the close gadget set it to 0. The last row
    // carries the Escape code in an event that is no key press, and must change nothing: the
    // event's class decides, not the code alone.
    const struct {
        ULONG event;
        UWORD code;
        LONG result;
        int accepted;
        LONG gadget;
    } cases[] = {{WMHI_CLOSEWINDOW, 0, 0, 0, -1},     {WMHI_VANILLAKEY | 0x1B, 0x1B, 0, 0, -1},
                 {WMHI_VANILLAKEY | 0x0D, 0x0D, 7, 1, -1}, {WMHI_VANILLAKEY | 'a', 'a', 7, 0, -1},
                 {WMHI_GADGETUP | 12, 0, 7, 0, 12},    {WMHI_INACTIVE, 0x1B, 7, 0, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        LONG result = 7, gadget = -1;
        int accepted = 0;
        HandleModalEvent(c.event, c.code, result, [&] { ++accepted; }, [&](LONG id) { gadget = id; });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(accepted, c.accepted);
        EXPECT_EQ(gadget, c.gadget);
    }
}

}  // namespace
