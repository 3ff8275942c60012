// Links on a temporary tree: soft and hard links made, a hard link to a
// drawer refused with the DOS error, and the requester's refusals.
#include <unistd.h>

#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

#include <cstring>
#include <filesystem>

#include "app/app_services.h"
#include "browse/browse_services.h"
#include "common/requester_field.h"
#include "fileops/fileops_fixture.h"
#include "fileops/fileops_services.h"
#include "online/online_services.h"
#include "platform/asl/asl.h"
#include "platform/dos/dos.h"
#include "platform/intuition/scripted.h"

namespace {

using intuition::QueueScriptedAnswer;
using intuition::ScriptedAnswer;

enum : LONG { ML_PICK_NAME = 5, ML_PICK_DEST = 8, ML_OK = 11, ML_CANCEL = 12 };

class LinksTest : public FileopsTree {
protected:
    static void Answer(LONG number, const std::string& text = "") { QueueScriptedAnswer(ScriptedAnswer{number, text}); }
    // data:Fix shown, holding "file".
    void ShowFixWithAFile() {
        Write(Fix("file"), "f");
        ASSERT_TRUE(Scan("data:Fix"));
        std::strcpy(CurrentPath, "data:Fix");
        LBLocation = LBL_CONTENT;
    }
    // The texts of the message requesters shown so far.
    static std::vector<std::string> Messages() {
        std::vector<std::string> out;
        for (const intuition::ScriptedRequest& r : intuition::RecordedRequests())
            if (r.kind == "requester") out.push_back(r.body);
        return out;
    }
};

TEST_F(LinksTest, SoftAndHardLinksAreMadeAndAHardLinkToADrawerIsRefused) {
    Write(Fix("file"), "f");
    Write(Fix("D/in"), "i");
    EXPECT_EQ(MakeLink("data:Fix/soft", "", 0), 0);
    EXPECT_EQ(MakeLink("data:Fix/soft", "file", 0), 1);
    EXPECT_EQ(MakeLink("data:Fix/hard", "data:Fix/file", 1), 1);
    EXPECT_TRUE(std::filesystem::is_symlink(Fix("soft")));
    EXPECT_EQ(Read(Fix("soft")), "f");
    EXPECT_EQ(std::filesystem::hard_link_count(Fix("file")), 2u);
    EXPECT_TRUE(intuition::RecordedRequests().empty());

    Answer(1);  // the DOS error: Continue
    EXPECT_EQ(MakeLink("data:Fix/hardD", "data:Fix/D", 2), 1);
    EXPECT_FALSE(Exists(Fix("hardD")));
    EXPECT_EQ(intuition::RecordedRequests().size(), 1u);
}

TEST_F(LinksTest, TheRequesterRefusesEmptyFieldsAndHardLinksAcrossVolumes) {
    ShowFixWithAFile();
    Answer(ML_OK, "4=");
    Answer(1);  // empty name
    Answer(ML_OK, "4=data:Fix/l;7=");
    Answer(1);  // empty destination
    Answer(ML_OK, "7=Home:w;10=1");
    Answer(1);  // not one volume
    Answer(ML_OK, "7=data:Fix/file");
    EXPECT_EQ(MakeLink("", "", 0), 1);
    EXPECT_EQ(std::filesystem::hard_link_count(Fix("file")), 2u);
    EXPECT_EQ(Read(Fix("l")), "f");

    Answer(ML_CANCEL);
    EXPECT_EQ(MakeLink("", "", 0), 0);
}

// A relative link name (and a hard link's relative destination) means the
// drawer the user sees: the shown drawer, or the archive's own drawer in an
// archive listing. In a list without a drawer it is refused, and never made
// in the program's current drawer.
TEST_F(LinksTest, RelativeNamesAreMadeInTheDrawerShown) {
    ShowFixWithAFile();
    Answer(ML_OK, "4=typed;7=file");
    EXPECT_EQ(MakeLink("", "", 0), 1);
    EXPECT_EQ(MakeLink("rexx", "file", 0), 1);
    EXPECT_EQ(MakeLink("hard", "file", 1), 1);
    EXPECT_EQ(Read(Fix("typed")), "f");
    EXPECT_EQ(Read(Fix("rexx")), "f");
    EXPECT_EQ(std::filesystem::hard_link_count(Fix("file")), 2u);

    std::strcpy(CurrentPath, "data:Fix/a.lha");
    std::strcpy(ArchiveCompletePath, "data:Fix/a.lha");
    LBLocation = LBL_ARCHIVE;
    Answer(ML_OK, "4=inarc;7=file");
    EXPECT_EQ(MakeLink("", "", 0), 1);
    EXPECT_EQ(Read(Fix("inarc")), "f");
    EXPECT_TRUE(Messages().empty());

    LBLocation = LBL_SEARCH;
    Answer(ML_OK, "4=found;7=data:Fix/file");
    Answer(1);  // no drawer for the name: Continue
    Answer(ML_OK, "4=data:Fix/found;7=file");
    EXPECT_EQ(MakeLink("", "", 0), 1);
    EXPECT_EQ(Read(Fix("found")), "f");
    Answer(1);
    EXPECT_EQ(MakeLink("rexx2", "data:Fix/file", 0), 1);
    Answer(1);
    EXPECT_EQ(MakeLink("data:Fix/hard2", "file", 1), 1);
    EXPECT_EQ(Messages(), std::vector<std::string>(3, "Drawer does not exist."));
    EXPECT_FALSE(Exists(Fix("hard2")));
    for (CONST_STRPTR stray : {"typed", "rexx", "hard", "inarc", "found", "rexx2"}) {
        BPTR lock = dos::Lock(stray, dos::SHARED_LOCK);
        EXPECT_EQ(lock, ZERO) << stray;
        if (lock) dos::UnLock(lock);
    }
}

// The file buttons fill the fields from the shared file requester: the link's
// name from the drawer typed (saving), the destination from the volume list.
TEST_F(LinksTest, FileButtonsFillTheFieldsFromTheFileRequester) {
    ShowFixWithAFile();
    FileReq = asl::AllocAslRequestTags(asl::ASL_FileRequest, utility::TAG_END);
    ASSERT_NE(FileReq, nullptr);
    Answer(ML_PICK_NAME);
    Answer(1, "data:Fix/picked");
    Answer(ML_PICK_DEST);
    Answer(1, "data:Fix/file");
    Answer(ML_PICK_NAME);
    Answer(0, "");  // cancelled: the field keeps its text
    Answer(ML_OK, "4=data:Fix/l2");
    EXPECT_EQ(MakeLink("", "", 0), 1);
    EXPECT_EQ(Read(Fix("l2")), "f");
    std::vector<std::string> files;
    for (const intuition::ScriptedRequest& r : intuition::RecordedRequests())
        if (r.kind == "file") files.push_back(r.title + ": " + r.body);
    EXPECT_EQ(files, (std::vector<std::string>{
                         "Enter path and name of new link: save file in \"data:Fix\" file \"\"",
                         "Select destination object for link: open file in \"\" file \"\" volumes",
                         "Enter path and name of new link: save file in \"data:Fix/picked\" file \"\""}));
    asl::FreeAslRequest(FileReq);
    FileReq = nullptr;
}

// A picked path longer than a path can be leaves the field as it was: the
// link is made under the name typed, never under the picked drawer alone.
TEST_F(LinksTest, APickedPathTooLongForAPathLeavesTheFieldAsTyped) {
    ShowFixWithAFile();
    FileReq = asl::AllocAslRequestTags(asl::ASL_FileRequest, utility::TAG_END);
    ASSERT_NE(FileReq, nullptr);
    const std::string longDrawer = "data:Fix/" + std::string(1000, 'd');
    Answer(ML_PICK_NAME, "4=data:Fix/typed");
    Answer(1, longDrawer + "/" + std::string(100, 'n'));
    Answer(ML_OK, "7=file");
    EXPECT_EQ(MakeLink("", "", 0), 1);
    EXPECT_EQ(Read(Fix("typed")), "f");
    EXPECT_TRUE(Messages().empty());
    asl::FreeAslRequest(FileReq);
    FileReq = nullptr;
}

// In the real requester each file button keeps the width of its picture
// beside the wide field it fills, and each field takes a path of any length.
TEST_F(LinksTest, FileButtonsStayNarrowBesideTheirFields) {
    ShowFixWithAFile();
    const bool scripted = intuition::ScriptedAnswersActive();
    intuition::EnableScriptedAnswers(false);
    int ticks = 0;
    std::vector<int> buttons, fields, lengths;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        QLineEdit* field = requester_field::Ready(ticks);
        if (!field) return;
        for (QLineEdit* e : field->window()->findChildren<QLineEdit*>()) {
            fields.push_back(e->width());
            e->setText(QString(1000, 'x'));  // a long path is taken whole
            lengths.push_back(int(e->text().size()));
        }
        for (QToolButton* b : field->window()->findChildren<QToolButton*>())
            if (b->text().isEmpty()) buttons.push_back(b->width());
        QTest::keyClick(field, Qt::Key_Escape);
    });
    driver.start(30);
    EXPECT_EQ(MakeLink("", "", 0), 0);
    driver.stop();
    intuition::EnableScriptedAnswers(scripted);
    ASSERT_EQ(fields.size(), 2u);
    ASSERT_EQ(buttons.size(), 2u);
    for (int width : buttons) EXPECT_LT(width * 4, std::min(fields[0], fields[1])) << width;
    EXPECT_EQ(lengths, (std::vector<int>{1000, 1000}));
}

// In the real requester the link type offers both kinds by name.
TEST_F(LinksTest, TheRealRequesterOffersBothLinkTypes) {
    ShowFixWithAFile();
    const bool scripted = intuition::ScriptedAnswersActive();
    intuition::EnableScriptedAnswers(false);
    int ticks = 0;
    std::vector<std::string> types;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        QLineEdit* field = requester_field::Ready(ticks);
        if (!field) return;
        for (QRadioButton* b : field->window()->findChildren<QRadioButton*>()) types.push_back(b->text().toStdString());
        QTest::keyClick(field, Qt::Key_Escape);
    });
    driver.start(30);
    EXPECT_EQ(MakeLink("", "", 0), 0);
    driver.stop();
    intuition::EnableScriptedAnswers(scripted);
    EXPECT_EQ(types, (std::vector<std::string>{"Soft link", "Hard link"}));
}

// In the real requester the type chosen and the paths typed are the ones
// the link is made with.
TEST_F(LinksTest, TheRealRequesterMakesTheLinkOfTheTypeChosen) {
    ShowFixWithAFile();
    const bool scripted = intuition::ScriptedAnswersActive();
    intuition::EnableScriptedAnswers(false);
    int ticks = 0;
    bool filled = false;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        QLineEdit* field = requester_field::Ready(ticks);
        if (!field || filled) return;
        QWidget* window = field->window();
        const QList<QLineEdit*> fields = window->findChildren<QLineEdit*>();
        if (fields.size() < 2) return;
        fields[0]->setText("hard");
        fields[1]->setText("file");
        for (QRadioButton* b : window->findChildren<QRadioButton*>())
            if (b->text() == "Hard link") b->click();
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
            if (b->text().remove('&').remove('_') == "OK") {
                filled = true;
                b->click();
                return;
            }
    });
    driver.start(30);
    MakeLink("", "", 0);
    driver.stop();
    intuition::EnableScriptedAnswers(scripted);
    EXPECT_TRUE(filled);
    EXPECT_FALSE(std::filesystem::is_symlink(Fix("hard")));
    EXPECT_EQ(std::filesystem::hard_link_count(Fix("file")), 2u);
}

}  // namespace
