// Typed into the real New drawer and Filenote requesters: the Return that
// ends the edit of the field does not answer, a further Return does.
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "common/requester_field.h"
#include "fileops/fileops_services.h"
#include "others_fixture.h"

namespace {

class ReturnEndsTheEdit : public ShownDrawerTest {
protected:
    // Types text into the requester run opens and presses Return twice; true
    // when the requester was still open after the first Return.
    static bool TypedAndReturnedTwice(const char* text, const std::function<void()>& run) {
        const bool scripted = intuition::ScriptedAnswersActive();
        intuition::EnableScriptedAnswers(false);
        int returns = 0, ticks = 0;
        bool openAfterOne = false;
        QTimer driver;
        QObject::connect(&driver, &QTimer::timeout, [&] {
            QLineEdit* field = requester_field::Ready(ticks);
            if (!field) return;
            if (returns == 0) {
                // Options off: the tree has no default icon to add, nothing is opened after.
                for (QCheckBox* box : field->window()->findChildren<QCheckBox*>())
                    if (box->isChecked()) box->click();
                field->setFocus();
                field->selectAll();
                QTest::keyClicks(field, text);
            } else {
                openAfterOne = true;
            }
            if (returns < 2) QTest::keyClick(field, Qt::Key_Return), ++returns;
        });
        driver.start(30);
        run();
        driver.stop();
        intuition::EnableScriptedAnswers(scripted);
        return openAfterOne;
    }
};

TEST_F(ReturnEndsTheEdit, NewDrawer) {
    Show({});
    EXPECT_TRUE(TypedAndReturnedTwice("made", [] { NewDrawer("", 0); })) << "one Return ended only the edit";
    EXPECT_TRUE(std::filesystem::is_directory(Fix("made")));
}

TEST_F(ReturnEndsTheEdit, Filenote) {
    std::ofstream(Fix("a")) << "a";
    Show({"a"});
    EXPECT_TRUE(TypedAndReturnedTwice("noted", [] { Filenote(); })) << "one Return ended only the edit";
    ASSERT_NE(Record("a"), nullptr);
    EXPECT_STREQ(Record("a")->cn_Comment, "noted");
}

}  // namespace
