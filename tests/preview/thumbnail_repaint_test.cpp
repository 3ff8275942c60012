// The details thumbnail in an open main window: a smaller picture after a
// larger one leaves none of the larger one on screen.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <string>

#include "common/screenshot_folder.h"
#include "preview/preview_services.h"
#include "tests/preview/open_window.h"

namespace {

// Two pure colours that are compared exactly, so a blended pixel counts for neither picture.
const QColor kLarge(255, 0, 0), kSmall(0, 0, 255);

class ThumbnailRepaint : public OpenWindowTest {
protected:
    void MakeFiles() override {
        Save("Fix/large.png", 400, 300, kLarge);
        Save("Fix/small.png", 12, 8, kSmall);
        Prefs->DetailsPane = TRUE;
        Prefs->ThumbnailPane = TRUE;
    }
    // A failed ASSERT_TRUE leaves only this helper, not MakeFiles, which goes on with the next
    // picture and the preferences.
    void Save(const std::string& rel, int w, int h, QColor colour) {
        QImage picture(w, h, QImage::Format_RGB32);
        picture.fill(colour);
        ASSERT_TRUE(picture.save(QString::fromStdString(machine.Host(rel))));
    }
    // Adds the result of each comparison, 0 or 1. Only an exact match of the colour counts.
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
    const QImage large = Shot();
    large.save(ScreenshotFolder() + "/preview_thumbnail_large.png");
    // Shows that the larger picture really reached the screen. Without this, the later count of
    // zero red pixels could pass with nothing ever drawn.
    ASSERT_GT(PixelsOf(large, kLarge), 100) << "the larger picture is shown";

    ASSERT_TRUE(SetThumbnailImage("data:Fix/small.png"));
    WindowMachine::Settle();
    const QImage small = Shot();
    small.save(ScreenshotFolder() + "/preview_thumbnail_small.png");
    EXPECT_GT(PixelsOf(small, kSmall), 0) << "the smaller picture is shown";
    EXPECT_EQ(PixelsOf(small, kLarge), 0) << "what the smaller picture does not cover is background again";

    SetThumbnailImageBlank();
    WindowMachine::Settle();
    const QImage blank = Shot();
    // Counts cannot be negative, so a sum of zero means that both are zero.
    EXPECT_EQ(PixelsOf(blank, kSmall) + PixelsOf(blank, kLarge), 0) << "a blanked thumbnail shows neither";

    // A changed layout shows the last picture again.
    ResetThumbnailImage();
    WindowMachine::Settle();
    // Blue is expected because small.png was the last picture set before the blanking, so blanking
    // must not forget which picture that was.
    EXPECT_GT(PixelsOf(Shot(), kSmall), 0) << "the thumbnail is shown again";
}

}  // namespace
