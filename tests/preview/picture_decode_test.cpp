// A large picture in the preview pane is read off the window's thread and
// at the size the pane shows, while the info line still gives its own size.
#include <gtest/gtest.h>

#include <QImage>

#include <time.h>

#include <cstring>
#include <string>

#include "listing/current_records.h"
#include "listing/lists_setup.h"
#include "listing/records.h"
#include "platform/intuition/gadgetclass.h"
#include "prefs/prefs_record.h"
#include "preview/preview_services.h"
#include "support/bounded_copy.h"
#include "support/preview_image_class.h"
#include "window/gadget_ids.h"
#include "window/layout/window_fixture.h"
#include "window/window_services.h"

namespace {

// Gives CPU time used, not time passed, so a thread that only waits adds next to nothing. A clock
// at 1 s and 500000000 ns gives 1.5; the tests use differences between two readings.
double CpuSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

class PictureDecode : public WindowMachineTest {
protected:
    void SetUp() override {
        WindowMachineTest::SetUp();
        // The preferences are set before the window opens, so it opens with the pane on and at
        // this size.
        Prefs->PreviewPane = TRUE;
        Prefs->ShowImageDetails = TRUE;
        Prefs->ShowEXIFData = FALSE;
        Prefs->WindowWidth = 900;
        Prefs->WindowHeight = 620;
        ASSERT_TRUE(machine.Open());
        // record_ has no initializer, so it is cleared here before ContentNode points at it.
        std::memset(static_cast<void*>(&record_), 0, sizeof record_);
        ContentNode = &record_;
        LBLocation = LBL_CONTENT;
        BoundedCopy(OV_EXIF, "T:OV1_EXIF", sizeof OV_EXIF);
        BoundedCopy(OV_jpegtran, "T:OV1_jt", sizeof OV_jpegtran);
    }
    void TearDown() override {
        // The pane is emptied and ContentNode dropped while the window is still open; record_ goes
        // away with the fixture, so the global must not keep pointing at it.
        SetPreviewPaneNone();
        ContentNode = nullptr;
        machine.Close();
        WindowMachineTest::TearDown();
    }
    // Fills the picture with a pattern that changes from pixel to pixel, so decoding it takes real
    // work. Pixel (300, 5) gets red 44, green 5 and blue 41, each cut to its low 8 bits.
    void Save(const char* rel, int w, int h, const char* format) {
        QImage picture(w, h, QImage::Format_RGB32);
        for (int y = 0; y < h; ++y) {
            auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
            for (int x = 0; x < w; ++x) line[x] = qRgb(x & 0xFF, y & 0xFF, (x ^ y) & 0xFF);
        }
        ASSERT_TRUE(picture.save(QString::fromStdString(machine.Host(rel)), format));
    }
    // Fills in the record's texts before the picture is set. The size text is a fixed "1 MB",
    // whatever the file's real size.
    BOOL Show(const char* path, const char* type) {
        BoundedCopy(record_.cn_TypeText, type, sizeof record_.cn_TypeText);
        BoundedCopy(record_.cn_SizeText, "1 MB", sizeof record_.cn_SizeText);
        return SetPreviewImage(path);
    }
    static intuition::IBox Nominal(LONG slot) {
        intuition::gpDomain m{intuition::GM_DOMAIN, nullptr, nullptr, intuition::GDOMAIN_NOMINAL, intuition::IBox{},
                              nullptr};
        intuition::DoMethodA(Objects[slot], reinterpret_cast<intuition::Msg>(&m));
        return m.gpd_Domain;
    }
    static std::string InfoLine() {
        // Stays 0 when the label has no text, which then reads as an empty string instead of
        // building one from null.
        IPTR text = 0;
        intuition::GetAttr(intuition::GA_Text, Objects[OID_PRE_PICTURE_LABEL], &text);
        return text ? reinterpret_cast<const char*>(text) : "";
    }
    struct ContentNode record_;
};

TEST_F(PictureDecode, ALargeJpegIsReadAtThePanesSizeAndReportedAtItsOwn) {
    Save("Fix/large.jpg", 4000, 3000, "JPEG");
    ASSERT_TRUE(Show("data:Fix/sky.png", "PNG"));  // the pane is laid out for pictures
    WindowMachine::Settle();
    const auto* picture = reinterpret_cast<const intuition::Gadget*>(Objects[OID_PRE_PICTURE_PIC]);
    ASSERT_GT(picture->Width, 0);

    ASSERT_TRUE(Show("data:Fix/large.jpg", "JPEG"));
    EXPECT_EQ(ShownPreviewPage(), PREVIEWPAGE_PICTURE);
    EXPECT_EQ(Vek_PreviewImageOrigWidth, 4000);
    EXPECT_EQ(Vek_PreviewImageOrigHeight, 3000);
    const intuition::IBox read = Nominal(OID_PRE_PICTURE_PIC);
    EXPECT_LE(read.Width, picture->Width) << "read no larger than the box";
    EXPECT_LE(read.Height, picture->Height);
    // A size of 0 would pass both upper bounds, so it is ruled out here.
    EXPECT_GT(read.Width, 0);
    EXPECT_NE(InfoLine().find(" JPEG | 4000x3000x"), std::string::npos) << InfoLine();
}

// The decoding costs the window's thread next to nothing: it is done on
// another thread while the window's events go on being handled.
TEST_F(PictureDecode, TheWindowsThreadDoesNotDecode) {
    Save("Fix/large.png", 3000, 3000, "PNG");
    // Read after Save, so that encoding the file on this thread is not counted.
    const double thread0 = CpuSeconds(CLOCK_THREAD_CPUTIME_ID), process0 = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    ASSERT_TRUE(Show("data:Fix/large.png", "PNG"));
    const double thread = CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - thread0;
    const double process = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - process0;
    // Shows that the picture was really read; otherwise the times below would compare nothing.
    EXPECT_EQ(Vek_PreviewImageOrigWidth, 3000);
    // The process clock includes this thread's share: with 0.8 s used in all, this thread must
    // stay below 0.4 s.
    EXPECT_LT(thread, process / 2) << "window's thread " << thread << " s of " << process << " s";
}

}  // namespace
