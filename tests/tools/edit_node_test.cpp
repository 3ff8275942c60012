// The edit requesters: relabel's scripted answer renames the selected
// volume and a cancel leaves it; the single field holds at most 1019
// characters; the name-and-drawer requester fills both texts, the name at
// most 127 characters, and refuses an empty drawer; in the real window a
// drawer requester left with Cancel keeps the drawer in the field.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QTreeView>
#include <cstring>
#include <string>
#include <utility>

#include "app/app_services.h"
#include "fileops/fileops_services.h"
#include "fileops/others/others_fixture.h"
#include "listing/list_release.h"
#include "listing/lookup.h"
#include "platform/asl/asl.h"
#include "platform/intuition/qtbridge.h"
#include "platform/intuition/scripted.h"
#include "support/file_facts.h"
#include "tools/tools_services.h"

namespace {

class RelabelRequester : public ShownDrawerTest {
protected:
    void SetUp() override {
        ShownDrawerTest::SetUp();
        device_ = {};
        std::strcpy(device_.dn_Device, "DH1:");
        std::strcpy(device_.dn_Volume, "data:");
        DevicesNode = &device_;
        LBLocation = LBL_COMPUTER;
    }
    void TearDown() override {
        DevicesNode = nullptr;
        FreeContentList(TRUE);
        LBLocation = LBL_CONTENT;
        ShownDrawerTest::TearDown();
    }
    struct DevicesNode device_;
};

TEST_F(RelabelRequester, TheTypedNameRenamesTheVolumeAndCancelKeepsIt) {
    WriteFile("Fix/f", "x");
    Answer(0, "Work:");
    RelabelDisk();
    const auto requests = intuition::RecordedRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].body, "Relabel device");
    EXPECT_TRUE(Vek_FileExists("Work:Fix/f"));
    EXPECT_FALSE(Vek_DrawerExists("data:Fix"));
    EXPECT_NE(FindMasterDevicesNode("Work:"), nullptr);

    std::strcpy(device_.dn_Volume, "Work:");
    intuition::QueueScriptedAnswer({0, "", true});
    RelabelDisk();
    EXPECT_TRUE(Vek_FileExists("Work:Fix/f"));
    EXPECT_EQ(intuition::RecordedRequests().size(), 2u) << "no failure shown";
}

TEST_F(RelabelRequester, TheFieldHoldsAtMost1019Characters) {
    AslReqDrawer[0] = '\0';
    Answer(0, std::string(1100, 'n'));
    EXPECT_EQ(EditNodeNoDrawer("Edit FTP site", "PROGDIR:Images/Img_FTPSites.png", "Name", 0, 1, 0), 1);
    EXPECT_EQ(std::strlen(AslReqDrawer), 1019u);
}

TEST(EditNode, FillsTheNameAndTheDrawerWithinTheirSizes) {
    intuition::ResetScriptedAnswers();
    intuition::EnableScriptedAnswers(true);
    AslReqFile[0] = AslReqDrawer[0] = '\0';
    intuition::QueueScriptedAnswer({0, std::string(200, 'n'), false});  // the drawer left empty
    intuition::QueueScriptedAnswer({1, "", false});                    // "_Continue"
    intuition::QueueScriptedAnswer({0, "\tWork:Photos", false});
    EXPECT_EQ(EditNode("Edit bookmark", "PROGDIR:Images/Img_Bookmarks.png", "Name", "Drawer", 1, 1, 0, 0), 1);
    EXPECT_EQ(std::strlen(AslReqFile), 127u);
    EXPECT_STREQ(AslReqDrawer, "Work:Photos");
    const auto requests = intuition::RecordedRequests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].body, "Edit bookmark");
    EXPECT_NE(requests[1].body.find("Value can not be empty."), std::string::npos);
    intuition::ResetScriptedAnswers();
}

// The drawer button opens the file requester; leaving that with Cancel
// keeps the drawer that was in the field. The driver closes the edit
// requester once it has looked, or after some 2000 calls if a fault stops
// it from getting that far.
class EditNodeWindow : public ShownDrawerTest {};

TEST_F(EditNodeWindow, ACancelledDrawerRequesterKeepsTheDrawer) {
    intuition::EnableScriptedAnswers(false);
    intuition::EnsureGui();
    FileReq = asl::AllocAslRequestTags(asl::ASL_FileRequest, utility::TAG_END);
    ASSERT_NE(FileReq, nullptr);
    std::strcpy(AslReqDrawer, "Work:Photos");
    enum { TO_CLICK, CLICKED, CANCELLED, DONE } stage = TO_CLICK;
    int calls = 0;
    std::string fieldAfter = "<not looked at>";
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        QWidget* edit = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!top->isVisible()) continue;
            // The file requester is the window with a list of files.
            auto* dialog = qobject_cast<QDialog*>(top);
            if (dialog && top->findChild<QTreeView*>()) {
                dialog->reject();
                stage = CANCELLED;
                return;
            }
            if (top->findChild<QLineEdit*>()) edit = top;
        }
        if (!edit) return;
        if (++calls > 2000) stage = DONE;
        if (stage == TO_CLICK) {
            for (QAbstractButton* b : edit->findChildren<QAbstractButton*>())
                if (b->isEnabled() && b->text().isEmpty()) {
                    QTimer::singleShot(0, b, &QAbstractButton::click);
                    stage = CLICKED;
                    break;
                }
        } else if (stage == CANCELLED) {
            fieldAfter = edit->findChild<QLineEdit*>()->text().toStdString();
            stage = DONE;
        }
        if (stage == DONE) edit->close();
    });
    driver.start(30);
    EXPECT_EQ(EditNodeNoDrawer("Edit favorite", "PROGDIR:Images/Img_Favorites.png", "Drawer", 1, 1, 0), 0);
    driver.stop();
    asl::FreeAslRequest(FileReq);
    FileReq = nullptr;
    intuition::EnableScriptedAnswers(true);
    EXPECT_EQ(fieldAfter, "Work:Photos");
    EXPECT_STREQ(AslReqDrawer, "Work:Photos");
}

}  // namespace

#include <functional>

#include "platform/dos/cmdline.h"
#include "support/bounded_copy.h"
#include "tools/execute_command.h"
#include "tools/window_drive.h"

namespace {

// Runs a requester in its window: its drawer button is pressed, the file
// requester it opens answers picked, and once the field shows expected
// (or after some 2000 looks) Return ends it. The requester's answer, and
// whether the field showed what was expected.
std::pair<LONG, bool> PickWithTheDrawerButton(const std::string& picked, const std::string& expected,
                                              const std::function<LONG()>& run) {
    intuition::EnableScriptedAnswers(false);
    intuition::EnsureGui();
    FileReq = asl::AllocAslRequestTags(asl::ASL_FileRequest, utility::TAG_END);
    EXPECT_NE(FileReq, nullptr);
    bool clicked = false, seen = false;
    int calls = 0;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        QWidget* window = ShownWindowWithAField();
        if (!window) return;
        QLineEdit* field = window->findChild<QLineEdit*>();
        if (!clicked) {
            for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
                if (!clicked && b->isEnabled() && b->text().isEmpty()) {
                    ClickAnsweringTheFileRequester(b, picked);
                    clicked = true;
                }
            return;
        }
        seen = field->text().toStdString() == expected;
        if (seen || ++calls > 2000) {
            driver.stop();
            PressReturn(field);
        }
    });
    driver.start(30);
    const LONG answer = run();
    driver.stop();
    asl::FreeAslRequest(FileReq);
    FileReq = nullptr;
    intuition::EnableScriptedAnswers(true);
    return {answer, seen};
}

// The command requester's file button adds the file picked, quoted, after
// what is typed, and the next pick starts in that file's drawer.
TEST_F(EditNodeWindow, AFilePickedForACommandIsAddedQuoted) {
    BoundedCopy(GlobalStringBuffer, "Tool", sizeof GlobalStringBuffer);
    AslReqDrawer[0] = '\0';
    const std::string picked = "data:Fix/my file";
    const std::string line = "Tool " + dos::QuoteArgument(picked.c_str());
    const auto [answer, seen] = PickWithTheDrawerButton(picked, line, [] { return ExecuteCommandReq(FALSE); });
    EXPECT_TRUE(seen);
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(std::string(GlobalStringBuffer), line);
    EXPECT_STREQ(AslReqDrawer, "data:Fix");
}

// A drawer picked with the drawer button replaces the field's text, and OK
// takes it.
TEST_F(EditNodeWindow, APickedDrawerIsTheFieldsNewText) {
    std::strcpy(AslReqDrawer, "Work:Photos");
    const auto [answer, seen] = PickWithTheDrawerButton("data:Fix/Picked", "data:Fix/Picked", [] {
        return EditNodeNoDrawer("Edit favorite", "PROGDIR:Images/Img_Favorites.png", "Drawer", 1, 1, 0);
    });
    EXPECT_TRUE(seen);
    EXPECT_EQ(answer, 1);
    EXPECT_STREQ(AslReqDrawer, "data:Fix/Picked");
}

}  // namespace
