// Each file operation's requester shows its own picture beside its fields.
#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

#include "fileops/custom_date.h"
#include "fileops/file_dates.h"
#include "fileops/filenotes.h"
#include "fileops/links.h"
#include "fileops/new_drawer.h"
#include "fileops/protection.h"
#include "fileops/rename_files.h"
#include "fileops/requester_frame.h"
#include "fileops/smart_rename.h"
#include "others_fixture.h"
#include "support/images.h"
#include "window/window_services.h"

namespace {

// Opens each file operation's real requester and identifies the picture it shows by its width. The
// fixture puts in every slot an image as wide as the slot's own number, so a measured width names
// the slot it came from. The test passes each requester call to PicturesShown, which lets a timer
// read and close the window while the call is still running.
class RequesterPictures : public ShownDrawerTest {
protected:
    void SetUp() override {
        ShownDrawerTest::SetUp();
        // Every picture slot told apart by its width.
        for (LONG slot : kSlots) ImgObjects[slot] = Vek_CreateEmptyImage(ULONG(slot), 3);
    }
    void TearDown() override {
        for (LONG slot : kSlots) {
            // The images belong to this fixture, and clearing each slot leaves no pointer to a
            // disposed image for a later test.
            intuition::DisposeObject(ImgObjects[slot]);
            ImgObjects[slot] = nullptr;
        }
        ShownDrawerTest::TearDown();
    }
    // The widths of the pictures the requester run opens shows; it is closed then.
    static std::vector<int> PicturesShown(const std::function<void()>& run) {
        // The requester has to open as a real window for the timer to find it, so scripted answers
        // are switched off and their earlier state is put back at the end.
        const bool scripted = intuition::ScriptedAnswersActive();
        intuition::EnableScriptedAnswers(false);
        std::vector<int> widths;
        int ticks = 0;
        QTimer driver;
        QObject::connect(&driver, &QTimer::timeout, [&] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (!top->isVisible()) continue;
                // The comma with void() drops the bool from close(), so every return in the lambda
                // has type void.
                if (++ticks > 2000) return top->close(), void();
                for (QLabel* label : top->findChildren<QLabel*>())
                    if (!label->pixmap().isNull()) widths.push_back(label->pixmap().width());
                return top->close(), void();
            }
        });
        // Started before run(), which blocks in the requester; the ticks arrive through the
        // requester's event loop.
        driver.start(30);
        run();
        driver.stop();
        intuition::EnableScriptedAnswers(scripted);
        return widths;
    }
    static constexpr LONG kSlots[] = {IMG_REQ_FILENOTE, IMG_REQ_NEWDRAWER, IMG_REQ_PROTECT,
                                      IMG_REQ_RENAME,   IMG_REQ_SETFILEDATE, IMG_REQ_MAKELINK};
};

TEST_F(RequesterPictures, EachRequesterShowsItsOwnPicture) {
    Write(Fix("a"), "a");
    Show({"a"});
    const struct Case {
        const char* requester;
        LONG slot;
        std::function<void()> run;
    } cases[] = {
        {"filenote", IMG_REQ_FILENOTE, [] { FilenoteReq("", "a", ""); }},
        {"new drawer", IMG_REQ_NEWDRAWER, [] { NewDrawerReq(); }},
        {"protection", IMG_REQ_PROTECT, [] { ProtectFilesReq("a", 0); }},
        {"rename", IMG_REQ_RENAME, [] { RenameFilesReq("a", ET_FILE, "data:Fix"); }},
        {"smart rename", IMG_REQ_RENAME, [] { SmartRenameFilesReq(); }},
        {"file date", IMG_REQ_SETFILEDATE, [this] { SetFileDateReq(Record("a")); }},
        {"date format", IMG_REQ_SETFILEDATE, [] { CustomDateReq("", "%d"); }},
        {"link", IMG_REQ_MAKELINK, [] { MakeLinkReq(); }},
    };
    // Comparing whole vectors also fails a requester that shows no picture, which gives an empty
    // list, or two, which gives two widths.
    for (const Case& c : cases) {
        EXPECT_EQ(PicturesShown(c.run), std::vector<int>{int(c.slot)}) << c.requester;
    }
}

}  // namespace
