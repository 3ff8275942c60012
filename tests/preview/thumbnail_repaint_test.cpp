// The details thumbnail in an open main window: a smaller picture after a
// larger one leaves none of the larger one on screen.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <string>

#include "common/screenshot_folder.h"
#include "platform/intuition/windowclass.h"
#include "prefs/prefs_record.h"
#include "preview/preview_services.h"
#include "window/layout/window_fixture.h"
#include "window/window_services.h"

namespace {

const QColor kLarge(255, 0, 0), kSmall(0, 0, 255);

class ThumbnailRepaint : public WindowMachineTest {
protected:
    void SetUp() override {
        WindowMachineTest::SetUp();
        Save("Fix/large.png", 400, 300, kLarge);
        Save("Fix/small.png", 12, 8, kSmall);
        Prefs->DetailsPane = TRUE;
        Prefs->ThumbnailPane = TRUE;
        Prefs->WindowWidth = 900;
        Prefs->WindowHeight = 620;
        ASSERT_TRUE(machine.Open());
    }
    void TearDown() override {
        machine.Close();
        WindowMachineTest::TearDown();
    }
    void Save(const std::string& rel, int w, int h, QColor colour) {
        QImage picture(w, h, QImage::Format_RGB32);
        picture.fill(colour);
        ASSERT_TRUE(picture.save(QString::fromStdString(machine.Host(rel))));
    }
    static QImage Window() {
        IPTR window = 0;
        intuition::GetAttr(intuition::WINDOW_Window, MainWindow, &window);
        QWidget* top = intuition::WindowWidget(reinterpret_cast<intuition::Window*>(window));
        return top ? top->grab().toImage().convertToFormat(QImage::Format_RGB32) : QImage();
    }
    static int PixelsOf(const QImage& shot, QColor colour) {
        int n = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) n += shot.pixelColor(x, y) == colour;
        return n;
    }
};

TEST_F(ThumbnailRepaint, ASmallerPictureLeavesNothingOfTheLargerOne) {
    ASSERT_TRUE(SetThumbnailImage("data:Fix/small.png"));
    WindowMachine::Settle();
    ASSERT_TRUE(SetThumbnailImage("data:Fix/large.png"));
    WindowMachine::Settle();
    const QImage large = Window();
    large.save(ScreenshotFolder() + "/preview_thumbnail_large.png");
    ASSERT_GT(PixelsOf(large, kLarge), 100) << "the larger picture is shown";

    ASSERT_TRUE(SetThumbnailImage("data:Fix/small.png"));
    WindowMachine::Settle();
    const QImage small = Window();
    small.save(ScreenshotFolder() + "/preview_thumbnail_small.png");
    EXPECT_GT(PixelsOf(small, kSmall), 0) << "the smaller picture is shown";
    EXPECT_EQ(PixelsOf(small, kLarge), 0) << "what the smaller picture does not cover is background again";

    SetThumbnailImageBlank();
    WindowMachine::Settle();
    const QImage blank = Window();
    EXPECT_EQ(PixelsOf(blank, kSmall) + PixelsOf(blank, kLarge), 0) << "a blanked thumbnail shows neither";
}

}  // namespace
