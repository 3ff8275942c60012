// The image table: every picture of a screen loaded from the program
// drawer's pictures and the system's default icons, the bar size, the
// fallbacks, and everything freed with the screen.
#include <gtest/gtest.h>

#include <QImage>
#include <cstring>
#include <set>
#include <string>
#include <utility>

#include "window/common/window_test_env.h"
#include "platform/gadgets/bitmap.h"
#include "platform/intuition/gadgetclass.h"
#include "prefs/prefs_record.h"
#include "preview/preview_services.h"
#include "support/images.h"
#include "support/progress_bar_class.h"
#include "window/image_table.h"
#include "window/window_services.h"

using intuition::Object;

namespace {

QImage Picture(Object* image, ULONG state = intuition::IDS_NORMAL) {
    return gadgets::BitMapImagePicture(image, state);
}

// The size the image is drawn at.
QSize DrawnSize(Object* image) {
    const auto* im = reinterpret_cast<const intuition::Image*>(image);
    return {im->Width, im->Height};
}

class ImageTable : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        record_ = PrefsRecord{};
        record_.ToolbarImageSize = 1;
        Prefs = &record_;
        ASSERT_TRUE(Vek_ProgressBar_Init());
    }
    void TearDown() override {
        DisposeBitMapImages();
        Vek_ProgressBar_ShutDown();
        FoundEnhancerSoundDatatype = FALSE;
        Prefs = nullptr;
        WindowTest::TearDown();
    }
    // The picture the table should hold when it was loaded from that file.
    QImage Expected(const char* file, ULONG w, ULONG h, BOOL enlarge) {
        Object* image = Vek_LoadImage(file, w, h, enlarge, TRUE, FALSE);
        QImage p = Picture(image);
        DisposeImage(image);
        return p;
    }

    PrefsRecord record_{};
};

TEST_F(ImageTable, EverySlotButTheEmptyOnesHoldsAPictureForTheScreen) {
    ASSERT_TRUE(LoadBitMapImages());
    EXPECT_NE(FuelGaugeObject, nullptr);
    EXPECT_NE(SoundProgressImage, nullptr);
    EXPECT_NE(HalfAlphaBM, nullptr);
    const std::set<LONG> empty = {0, 60, 95, 124};
    for (LONG slot = 0; slot < IMGOBJECTS_COUNT; ++slot) {
        if (empty.count(slot)) EXPECT_EQ(ImgObjects[slot], nullptr) << slot;
        else EXPECT_NE(ImgObjects[slot], nullptr) << "slot " << slot << " has no picture";
    }
    // Bar pictures at 24 pixels, icons at their four sizes, the logo at its own.
    for (LONG slot : {2, 7, 31, 34, 35, 36}) EXPECT_EQ(DrawnSize(ImgObjects[slot]), QSize(24, 24)) << slot;
    EXPECT_EQ(DrawnSize(ImgObjects[32]), QSize(8, 24));
    const LONG sizes[] = {32, 64, 128, 256};
    for (int i = 0; i < 4; ++i) {
        QSize drawer = Picture(ImgObjects[50 + i]).size();
        EXPECT_EQ(std::max(drawer.width(), drawer.height()), i < 2 ? 32 : sizes[i]) << "drawer icon " << sizes[i];
        EXPECT_EQ(Picture(ImgObjects[55 + i]).size(), drawer) << "ghosted drawer icon " << sizes[i];
    }
    EXPECT_EQ(Picture(ImgObjects[146]).size(), QSize(191, 226));
    for (LONG slot = 141; slot <= 145; ++slot) EXPECT_EQ(Picture(ImgObjects[slot]).height(), 1);
    EXPECT_EQ(Picture(ImgObjects[144]).width(), 16);
}

TEST_F(ImageTable, SmallBarsTakeSixteenPixelPictures) {
    record_.ToolbarImageSize = 0;
    ASSERT_TRUE(LoadBitMapImages());
    record_.ToolbarImageSize = 1;  // slots loaded later keep the size the table was made for
    for (LONG slot : {2, 6, 7, 31, 34, 35, 36}) EXPECT_EQ(DrawnSize(ImgObjects[slot]), QSize(16, 16)) << slot;
    EXPECT_EQ(DrawnSize(ImgObjects[32]), QSize(8, 16));
    EXPECT_EQ(Picture(ImgObjects[33]).height(), 16);
}

TEST_F(ImageTable, MissingFilesFallBackOrLeaveTheSlotEmpty) {
    Remove("ENVARC:Sys/def_disk.info");
    Remove("Images/TBImages/list_assign");
    Remove("Images/TBImages/list_usb");
    ASSERT_TRUE(LoadBitMapImages());
    const ULONG sizes[] = {32, 64, 128, 256};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Picture(ImgObjects[45 + i]), Expected("PROGDIR:Images/TBImages/harddisk", sizes[i], sizes[i], i >= 2))
            << "disk icon " << sizes[i];
    EXPECT_EQ(Picture(ImgObjects[72]), Expected("ENVARC:Sys/def_drawer.info", 20, 18, FALSE));
    EXPECT_EQ(Picture(ImgObjects[72]).size(), QSize(18, 18));
    EXPECT_EQ(ImgObjects[97], nullptr);
    // Button pictures without a file are no image, not an empty one.
    DisposeBitMapImages();
    Remove("Images/TBImages/cut");
    ASSERT_TRUE(LoadBitMapImages());
    EXPECT_EQ(ImgObjects[12], nullptr);
    EXPECT_NE(ImgObjects[13], nullptr);
}

// The narrowest picture a user may give is still shown.
TEST_F(ImageTable, APictureOnePixelWideIsKept) {
    QImage line(1, 8, QImage::Format_ARGB32);
    line.fill(Qt::red);
    ASSERT_TRUE(line.save(QString::fromStdString(HostPath("Images/TBImages/list_ledred")), "PNG"));
    ASSERT_TRUE(LoadBitMapImages());
    ASSERT_NE(ImgObjects[125], nullptr);
    EXPECT_EQ(Picture(ImgObjects[125]).width(), 1);
}

TEST_F(ImageTable, PlayButtonsShowPauseOnlyWithTheEnhancedSoundDatatype) {
    const QImage stop(QString::fromStdString(HostPath("Images/Img_Stop.png")));
    const QImage pause(QString::fromStdString(HostPath("Images/Img_Pause.png")));
    ASSERT_NE(stop, pause);
    ASSERT_TRUE(LoadBitMapImages());
    EXPECT_EQ(Picture(ImgObjects[128], intuition::IDS_SELECTED).convertToFormat(stop.format()), stop);
    DisposeBitMapImages();
    FoundEnhancerSoundDatatype = TRUE;
    ASSERT_TRUE(LoadBitMapImages());
    EXPECT_EQ(Picture(ImgObjects[128], intuition::IDS_SELECTED).convertToFormat(pause.format()), pause);
}

// A picture with an extension takes its pressed and ghosted forms from the
// files named "_s" and "_g" before the extension.
TEST_F(ImageTable, PressedAndGhostedFormsComeFromTheirOwnFiles) {
    ASSERT_TRUE(LoadBitMapImages());
    for (const auto& [slot, name] : {std::pair<LONG, const char*>{132, "Img_Transparent"}, {133, "Img_TransparentBig"}}) {
        SCOPED_TRACE(name);
        for (const auto& [state, suffix] : {std::pair<ULONG, const char*>{intuition::IDS_SELECTED, "_s"},
                                            {intuition::IDS_DISABLED, "_g"}}) {
            const QImage own(QString::fromStdString(HostPath(std::string("Images/") + name + suffix + ".png")));
            ASSERT_FALSE(own.isNull()) << suffix;
            EXPECT_EQ(Picture(ImgObjects[slot], state).convertToFormat(own.format()), own) << suffix;
        }
    }
    // The layout button, cut to the bar: its pressed and ghosted forms differ from it.
    const QImage normal = Picture(ImgObjects[36]);
    EXPECT_NE(Picture(ImgObjects[36], intuition::IDS_SELECTED), normal);
    EXPECT_NE(Picture(ImgObjects[36], intuition::IDS_DISABLED), normal);
}

TEST_F(ImageTable, DisposingFreesEverythingOnce) {
    ASSERT_TRUE(LoadBitMapImages());
    DisposeBitMapImages();
    for (Object* image : ImgObjects) EXPECT_EQ(image, nullptr);
    EXPECT_EQ(ImgObjects[7], nullptr) << "a slot asked for after the table is freed is not loaded";
    EXPECT_EQ(FuelGaugeObject, nullptr);
    EXPECT_EQ(SoundProgressImage, nullptr);
    EXPECT_EQ(HalfAlphaBM, nullptr);
    DisposeBitMapImages();  // nothing left to free (the sanitizer build would see a double free)
}

TEST_F(ImageTable, WithoutTheGaugeClassTheTableIsNotLoaded) {
    Vek_ProgressBar_ShutDown();
    EXPECT_FALSE(LoadBitMapImages());
    EXPECT_EQ(ImgObjects[7], nullptr);
    DisposeBitMapImages();
}

}  // namespace
