// "Keep original format" ticked in the conversion requester keeps a picture
// whose format the tool writes, the first of its formats (BMP) as much as
// the others: only a format it cannot write is refused, with a message.
#include <gtest/gtest.h>

#include <QApplication>
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <QImage>
#include <QKeyEvent>
#include <QTimer>

#include <string>
#include <utility>

#include "doubles/doubles.h"
#include "fileops/fileops_fixture.h"
#include "app/app_services.h"
#include "platform/asl/asl.h"
#include "platform/intuition/scripted.h"
#include "support/bounded_copy.h"
#include "support/datatype_services.h"
#include "tools/image_conversion.h"
#include "tools/image_formats.h"
#include "tools/tools_services.h"

namespace {

// Drives the real conversion requester and checks what it leaves in the CI_ settings.
// ConvertImageReq returns only once the window is answered, so a test starts a repeating timer
// first; its callback finds the widgets by their text, acts on them and finally answers. The
// fixture lays down one scanned BMP and known settings, because the CI_ values are globals that
// outlive a test. The answers checked are 1 for Return, 2 for All, 3 for Skip and 0 for Cancel.
class KeepFormat : public FileopsTree {
protected:
    void SetUp() override {
        FileopsTree::SetUp();
        doubles::Reset();
        MakeDrawer("Pics");
        ASSERT_TRUE(QImage(7, 5, QImage::Format_RGB32).save(QString::fromStdString(Host("Pics/a.bmp")), "BMP"));
        // The scan has to follow the save, as Record("a.bmp") looks up what the scan found.
        ASSERT_TRUE(Scan("data:Pics"));
        CI_KeepOriginalFormat = 0;
        CI_KeepOriginalDimensions = 1;
        CI_DeleteOriginalImage = 0;
        // With no output drawer the converted file lands beside its source, the case in which a
        // kept format locks deletion.
        CI_OutputPath[0] = '\0';
        CI_OutputFormat = kImageFormatJpeg;
        // Scripted answers would stand in for the window; the timers need a real one to act on.
        intuition::EnableScriptedAnswers(false);
        intuition::EnsureGui();
        // The class is a global made by whichever test comes first and reused by the later ones;
        // TearDown leaves it in place.
        if (!Vek_PreviewImageClass) {
            ASSERT_TRUE(Vek_PreviewImage_Init());
        }
    }
    void TearDown() override {
        // The scripted mode is switched for the whole program, so it goes back on for tests
        // outside this fixture.
        intuition::EnableScriptedAnswers(true);
        CI_KeepOriginalFormat = 0;
        CI_OutputFormat = kImageFormatJpeg;
        FileopsTree::TearDown();
    }
};

// Returns null until the requester is on screen; callers then simply try again on the next tick.
QCheckBox* KeepFormatBox() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            for (QCheckBox* box : w->findChildren<QCheckBox*>())
                if (box->text().contains("Keep original format")) return box;
    return nullptr;
}

// A message over the requester first, else the requester.
QWidget* FrontWindow() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    QWidget* shown = nullptr;
    // The loop does not stop at the first hit, so with several visible windows the last in Qt's
    // list is returned.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) shown = w;
    return shown;
}

// Ticks the box, then presses Return in the front window until the
// requester is gone: a refusal's message is answered and shows in the result.
LONG TickKeepFormatAndAccept(const struct ContentNode& record, bool& ticked) {
    ticked = false;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        if (!ticked) {
            // The flag is set only along with the click, so ticks before the window opens change
            // nothing. Return waits for a later tick, which keeps the box from being clicked
            // twice.
            if (QCheckBox* box = KeepFormatBox()) box->click(), ticked = true;
        } else if (QWidget* front = FrontWindow()) {
            // The key goes straight to the window object, so the test does not depend on keyboard
            // focus. sendEvent delivers before it returns and takes no ownership, which is why the
            // event may live on the stack.
            QKeyEvent ret(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            QCoreApplication::sendEvent(front, &ret);
        }
    });
    driver.start(20);
    const LONG answer = ConvertImageReq(record);
    driver.stop();
    return answer;
}

TEST_F(KeepFormat, ABmpPictureKeepsItsFormat) {
    struct ContentNode* record = Record("a.bmp");
    ASSERT_NE(record, nullptr);
    // The case rests on the picture's format having index 0, which a plain truth test would
    // confuse with "no format".
    ASSERT_EQ(ImageFormatOfType(record->cn_TypeText), 0) << record->cn_TypeText;
    bool ticked = false;
    EXPECT_EQ(TickKeepFormatAndAccept(*record, ticked), 1);
    EXPECT_TRUE(ticked);
    EXPECT_EQ(CI_KeepOriginalFormat, 1) << "the keep was refused";
    // SetUp chose JPEG, so 0 can only have come from the picture's own format.
    EXPECT_EQ(CI_OutputFormat, 0);
}

// A picture of a format the tool cannot write refuses the keep and falls
// back to JPEG, whatever format was chosen before.
TEST_F(KeepFormat, AnUnwritableFormatFallsBackToJpeg) {
    struct ContentNode* record = Record("a.bmp");
    ASSERT_NE(record, nullptr);
    // Only the record's type text changes while the file stays a BMP, so the refusal shows that
    // the text decides.
    BoundedCopy(record->cn_TypeText, "XPM picture", sizeof record->cn_TypeText);
    // Starting from PNG tells a true fallback to JPEG from a setting that was merely left alone.
    CI_OutputFormat = 4;  // PNG
    bool ticked = false;
    EXPECT_EQ(TickKeepFormatAndAccept(*record, ticked), 1);
    EXPECT_TRUE(ticked);
    EXPECT_EQ(CI_KeepOriginalFormat, 0);
    EXPECT_EQ(CI_OutputFormat, kImageFormatJpeg);
}

// The requester's line of facts on the picture stays within its 49 places
// however long the type's name.
TEST_F(KeepFormat, TheFactsLineKeepsWithinItsPlaces) {
    struct ContentNode* record = Record("a.bmp");
    ASSERT_NE(record, nullptr);
    // Fills the field to its last usable place: in a field of 40 bytes, "BMP " and 35 letters make
    // 39 characters, and the terminator takes the last byte.
    const std::string type = "BMP " + std::string(sizeof record->cn_TypeText - 5, 'w');
    BoundedCopy(record->cn_TypeText, type.c_str(), sizeof record->cn_TypeText);
    BoundedCopy(record->cn_SizeText, "1,234,567,890", sizeof record->cn_SizeText);
    QString facts;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        QWidget* front = FrontWindow();
        if (!front) return;
        // Reading the "text" property serves whatever widget class shows the line; a widget
        // without one gives an empty string and does not match. The whole type name must be there,
        // so a cut may fall only after it.
        for (QWidget* w : front->findChildren<QWidget*>())
            if (w->property("text").toString().startsWith(QString::fromStdString(type))) facts = w->property("text").toString();
        // The facts are read before this key, since Return closes the window.
        QKeyEvent ret(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QCoreApplication::sendEvent(front, &ret);
    });
    driver.start(20);
    EXPECT_EQ(ConvertImageReq(*record), 1);
    driver.stop();
    ASSERT_FALSE(facts.isEmpty());
    // Exactly 49, not merely at most: the long texts must fill the line up to its limit.
    EXPECT_EQ(facts.size(), 49) << facts.toStdString();
}

}  // namespace

namespace {

QAbstractButton* ButtonNamed(QWidget* window, const char* name) {
    // text() hands back a copy, so removing the shortcut mark '&' leaves the button's own label as
    // it was.
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (b->text().remove('&') == QString::fromUtf8(name)) return b;
    return nullptr;
}

// What the user sets in the window is what the conversion takes: the
// output format, the size typed with the proportion let go, Delete
// original; All and Skip are offered only while more pictures wait.
TEST_F(KeepFormat, TheWindowsChoicesAreTakenOver) {
    struct ContentNode* record = Record("a.bmp");
    ASSERT_NE(record, nullptr);
    // The two sizes flags start at the values the checks below reject, so steps that never ran
    // cannot pass.
    struct Seen {
        bool all = false, skip = false, sizesBefore = true, sizesAfter = false;
    };
    // With 2 waiting, All is enabled and answers 2; with 1 it is disabled and Return answers 1.
    for (const LONG selected : {2, 1}) {
        SCOPED_TRACE(selected);
        NumConSel = selected;
        CI_KeepOriginalDimensions = 1;
        CI_PreserveAspectRatio = 1;
        CI_DeleteOriginalImage = 0;
        CI_Width = CI_Height = 500;
        Seen seen;
        // One step per tick, so the window can react to a change before the next step relies on
        // it.
        int step = 0;
        QTimer driver;
        QObject::connect(&driver, &QTimer::timeout, [&] {
            QWidget* front = FrontWindow();
            if (!front || !ButtonNamed(front, "All")) return;
            const QList<QSpinBox*> sizes = front->findChildren<QSpinBox*>();
            if (sizes.size() != 2) return;
            if (step == 0) {
                seen.all = ButtonNamed(front, "All")->isEnabled();
                seen.skip = ButtonNamed(front, "Skip")->isEnabled();
                seen.sizesBefore = sizes[0]->isEnabled();
                // The proportion's box is usable once the sizes are.
                for (QCheckBox* box : front->findChildren<QCheckBox*>())
                    if (box->text() == "Keep original dimensions" || box->text() == "Delete original image") box->click();
                for (QComboBox* c : front->findChildren<QComboBox*>())
                    if (c->count() > 4 && c->itemText(4) == "PNG") {
                        c->setCurrentIndex(4);
                        // setCurrentIndex does not emit activated, which Qt keeps for a choice
                        // made by the user, so the signal is sent by hand.
                        Q_EMIT c->activated(4);
                    }
                ++step;
            } else if (step == 1) {
                seen.sizesAfter = sizes[0]->isEnabled() && sizes[1]->isEnabled();
                // The step advances only with the click; while the box is still disabled, the next
                // tick tries again.
                for (QCheckBox* box : front->findChildren<QCheckBox*>())
                    if (box->text() == "Preserve aspect ratio" && box->isEnabled()) box->click(), ++step;
            } else if (step == 2) {
                sizes[0]->setValue(30);
                sizes[1]->setValue(40);
                ++step;
            } else if (step == 3 && sizes[0]->value() == 30 && sizes[1]->value() == 40) {
                QAbstractButton* all = ButtonNamed(front, "All");
                if (all->isEnabled()) {
                    all->click();
                } else {
                    QKeyEvent ret(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
                    QCoreApplication::sendEvent(front, &ret);
                }
                ++step;
            }
        });
        driver.start(20);
        EXPECT_EQ(ConvertImageReq(*record), selected > 1 ? 2 : 1);
        driver.stop();
        EXPECT_EQ(seen.all, selected > 1);
        EXPECT_EQ(seen.skip, selected > 1);
        EXPECT_FALSE(seen.sizesBefore);
        EXPECT_TRUE(seen.sizesAfter);
        EXPECT_EQ(CI_OutputFormat, 4);
        EXPECT_EQ(CI_KeepOriginalFormat, 0);
        EXPECT_EQ(CI_KeepOriginalDimensions, 0);
        EXPECT_EQ(CI_PreserveAspectRatio, 0);
        EXPECT_EQ(CI_Width, 30);
        EXPECT_EQ(CI_Height, 40);
        EXPECT_EQ(CI_DeleteOriginalImage, 1);
    }
    // Neither SetUp nor TearDown touches CI_PreserveAspectRatio, so it must be put back here.
    CI_KeepOriginalDimensions = 1;
    CI_PreserveAspectRatio = 1;
    CI_DeleteOriginalImage = 0;
}

// A kept format takes the chooser's place, and a source kept beside its
// output cannot be deleted: both are shown disabled. Skip and Cancel answer
// as their names say, taking nothing over.
TEST_F(KeepFormat, AKeptFormatLocksTheChooserAndDeleteAndSkipOrCancelAnswer) {
    struct ContentNode* record = Record("a.bmp");
    ASSERT_NE(record, nullptr);
    // Two waiting pictures keep Skip enabled for the second half of the test.
    NumConSel = 2;
    bool chooserOff = false, deleteOff = false, done = false;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        QWidget* front = FrontWindow();
        QCheckBox* keep = KeepFormatBox();
        if (!front || !keep || done) return;
        // Ends the tick after the click; the locks are read on a later one, when the box is seen
        // checked.
        if (!keep->isChecked()) return keep->click();
        for (QComboBox* c : front->findChildren<QComboBox*>()) chooserOff = !c->isEnabled();
        for (QCheckBox* box : front->findChildren<QCheckBox*>())
            if (box->text() == "Delete original image") deleteOff = !box->isEnabled();
        done = true;
        QKeyEvent ret(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QCoreApplication::sendEvent(front, &ret);
    });
    driver.start(20);
    EXPECT_EQ(ConvertImageReq(*record), 1);
    driver.stop();
    EXPECT_TRUE(chooserOff);
    EXPECT_TRUE(deleteOff);
    EXPECT_EQ(CI_KeepOriginalFormat, 1);
    EXPECT_EQ(CI_DeleteOriginalImage, 0);

    for (const auto& [button, answer] : {std::pair{"Skip", 3}, std::pair{"Cancel", 0}}) {
        SCOPED_TRACE(button);
        // The first half left the keep at 1, which would lock the delete box that this half must
        // tick.
        CI_KeepOriginalFormat = 0;
        CI_DeleteOriginalImage = 0;
        bool ticked = false;
        QTimer press;
        QObject::connect(&press, &QTimer::timeout, [&, name = button] {
            QWidget* front = FrontWindow();
            if (!front || !ButtonNamed(front, name)) return;
            // The flag stops a later tick from clicking the box again and clearing it.
            for (QCheckBox* box : front->findChildren<QCheckBox*>())
                if (!ticked && box->text() == "Delete original image") box->click(), ticked = true;
            if (ticked) ButtonNamed(front, name)->click();
        });
        press.start(20);
        EXPECT_EQ(ConvertImageReq(*record), answer);
        press.stop();
        EXPECT_TRUE(ticked);
        // The box was ticked in the window, yet the setting is still 0: the choice was dropped
        // with the window.
        EXPECT_EQ(CI_DeleteOriginalImage, 0);
    }
}

// A drawer picked for the output is taken, and with the converted file
// going elsewhere, the source of a kept format may be deleted again.
TEST_F(KeepFormat, AnOutputDrawerPickedAllowsDeletingTheSource) {
    struct ContentNode* record = Record("a.bmp");
    ASSERT_NE(record, nullptr);
    MakeDrawer("Out");
    // The drawer picker works on this global request, so the test owns it from here until it frees
    // and clears it below.
    FileReq = asl::AllocAslRequestTags(asl::ASL_FileRequest, utility::TAG_END);
    ASSERT_NE(FileReq, nullptr);
    NumConSel = 1;
    // TICK turns the keep on, PICK notes the lock and asks for a drawer, PICKED waits for the lock
    // to lift, and DONE makes further ticks idle.
    enum { TICK, PICK, PICKED, DONE } stage = TICK;
    bool lockedBefore = false, freeAfter = false;
    int calls = 0;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        QWidget* front = FrontWindow();
        QCheckBox* keep = KeepFormatBox();
        if (!front || !keep || stage == DONE) return;
        QCheckBox* erase = nullptr;
        for (QCheckBox* box : front->findChildren<QCheckBox*>())
            if (box->text() == "Delete original image") erase = box;
        if (!erase) return;
        if (stage == TICK) {
            keep->click();
            stage = PICK;
        } else if (stage == PICK && keep->isChecked()) {
            lockedBefore = !erase->isEnabled();
            QAbstractButton* pick = nullptr;
            // The picker button bears no text, so it is found as an enabled button with an empty
            // label that is no check box; the last match counts.
            for (QAbstractButton* b : front->findChildren<QAbstractButton*>())
                if (b->isEnabled() && b->text().isEmpty() && !qobject_cast<QCheckBox*>(b)) pick = b;
            if (!pick) return;
            // Switched on only now: the requester had to open as a real window, while the drawer
            // request it starts is answered from the queue.
            intuition::EnableScriptedAnswers(true);
            intuition::QueueScriptedAnswer(intuition::ScriptedAnswer{1, "data:Out"});
            // The click runs from the event loop after this callback has returned, so the drawer
            // request does not run inside the timer's own tick.
            QTimer::singleShot(0, pick, &QAbstractButton::click);
            stage = PICKED;
        } else if (stage == PICKED && (erase->isEnabled() || ++calls > 2000)) {
            freeAfter = erase->isEnabled();
            if (freeAfter) erase->click();
            stage = DONE;
            QKeyEvent ret(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            QCoreApplication::sendEvent(front, &ret);
        }
    });
    driver.start(20);
    const LONG answer = ConvertImageReq(*record);
    driver.stop();
    asl::FreeAslRequest(FileReq);
    // Cleared so that no later test finds a pointer to the freed request.
    FileReq = nullptr;
    intuition::EnableScriptedAnswers(false);
    EXPECT_EQ(answer, 1);
    EXPECT_TRUE(lockedBefore);
    EXPECT_TRUE(freeAfter);
    EXPECT_STREQ(CI_OutputPath, "data:Out");
    EXPECT_EQ(CI_KeepOriginalFormat, 1);
    EXPECT_EQ(CI_DeleteOriginalImage, 1);
    // TearDown leaves the output path and the delete setting alone, so they are reset here for
    // tests outside this fixture.
    CI_OutputPath[0] = '\0';
    CI_DeleteOriginalImage = 0;
}

}  // namespace
