// File identification, picture sizes, and line-by-line picture conversion.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <fstream>

#include "doubles/doubles.h"
#include "gui_env.h"
#include "platform/datatypes/datatypes.h"
#include "platform/dos/errors.h"
#include "support/datatype_services.h"
#include "system_tree_fixture.h"

namespace {

// Checks how files are identified, how picture sizes are read and how pictures are converted, on
// small files that the tests write themselves. Files are saved through the host path dir_ and
// passed on under the matching PROGDIR: name, so both must lead to the same drawer. Identification
// and size come back in globals that a later call overwrites, so they are compared before the next
// call. Progress reports are counted by a double, which SetUp resets so that the counts belong to
// one test.
class Datatypes : public SystemTree {
protected:
    void SetUp() override {
        SystemTree::SetUp();
        dir_ = Host("home/user/Orvane/");
        doubles::Reset();
    }
    std::string Save(const QImage& img, const char* name, const char* format = "PNG") {
        EXPECT_TRUE(img.save(QString::fromStdString(dir_ + name), format));
        return std::string("PROGDIR:") + name;
    }
    std::string Picture(const char* name, int w, int h, const char* format = "PNG") {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(0xFF204080);
        img.setPixel(0, 0, 0xFFFFFFFF);
        return Save(img, name, format);
    }
    bool Exists(const char* name) { return std::filesystem::exists(dir_ + name); }
    std::string dir_;
};

TEST_F(Datatypes, IdentifySetsGroupAndNameOrTheDefaults) {
    std::string png = Picture("a.png", 4, 4);
    ASSERT_TRUE(Vek_Identify(png.c_str()));
    EXPECT_EQ(Vek_DTGroupIDValue, 6u);
    EXPECT_STREQ(Vek_DTName, "PNG");
    EXPECT_STREQ(Vek_DTGroupID, datatypes::GetDTString(datatypes::GID_PICTURE));

    std::ofstream(dir_ + "notes.txt") << "Some plain text\nof two lines\n";
    ASSERT_TRUE(Vek_Identify("PROGDIR:notes.txt"));
    EXPECT_EQ(Vek_DTGroupIDValue, 1u);

    // A failure must not leave the answer for the text file standing; the globals go back to their
    // defaults.
    EXPECT_FALSE(Vek_Identify("PROGDIR:missing"));
    EXPECT_STREQ(Vek_DTGroupID, "System");
    EXPECT_STREQ(Vek_DTName, "BINARY");
    EXPECT_EQ(Vek_DTGroupIDValue, 0u);
}

TEST_F(Datatypes, PictureSizeReadsTheHeader) {
    std::string png = Picture("s.png", 31, 17);
    ASSERT_TRUE(Vek_DatatypesPictureSize(png.c_str()));
    EXPECT_EQ(Vek_DPS_Width, 31u);
    EXPECT_EQ(Vek_DPS_Height, 17u);
    // Only a lower bound, since the picture is true colour and the depth may or may not count an
    // alpha channel.
    EXPECT_GE(Vek_DPS_Depth, 24u);
    std::ofstream(dir_ + "notes.txt") << "text";
    EXPECT_FALSE(Vek_DatatypesPictureSize("PROGDIR:notes.txt"));
    // The 31 by 17 of the picture before must not survive the failed call.
    EXPECT_EQ(Vek_DPS_Width, 0u);
    EXPECT_EQ(Vek_DPS_Height, 0u);
}

TEST_F(Datatypes, ConvertingWritesTheNewFormatLineByLine) {
    std::string png = Picture("c.png", 20, 10);
    ASSERT_EQ(Vek_ConvertImage(png.c_str(), "PROGDIR:c.jpg", "jpeg", FALSE, 0, 0, TRUE, 2), 0);
    ASSERT_TRUE(Vek_Identify("PROGDIR:c.jpg"));
    EXPECT_STREQ(Vek_DTName, "JPEG");
    ASSERT_TRUE(Vek_DatatypesPictureSize("PROGDIR:c.jpg"));
    EXPECT_EQ(Vek_DPS_Width, 20u);
    EXPECT_EQ(Vek_DPS_Height, 10u);
    // One report for each line: 10 lines give 10 calls, and the last one stands at 100 percent.
    // The 2 before it is the last argument of the conversion.
    EXPECT_EQ(doubles::CallCount("ProgressWindowLevel"), 10);
    EXPECT_EQ(doubles::LastArguments()["ProgressWindowLevel"], "2|100");
}

TEST_F(Datatypes, ScalingComesBeforeTheCopy) {
    std::string png = Picture("big.png", 40, 30);
    ASSERT_EQ(Vek_ConvertImage(png.c_str(), "PROGDIR:small.png", "PNG", TRUE, 8, 6, FALSE, 1), 0);
    ASSERT_TRUE(Vek_DatatypesPictureSize("PROGDIR:small.png"));
    EXPECT_EQ(Vek_DPS_Width, 8u);
    EXPECT_EQ(Vek_DPS_Height, 6u);
    // The progress flag is FALSE here, so the six lines are copied without a report.
    EXPECT_EQ(doubles::CallCount("ProgressWindowLevel"), 0);
}

TEST_F(Datatypes, APictureOfOneLineReportsOneHundredOnce) {
    std::string png = Picture("line.png", 9, 1);
    ASSERT_EQ(Vek_ConvertImage(png.c_str(), "PROGDIR:line2.png", "PNG", FALSE, 0, 0, TRUE, 1), 0);
    // The first line is also the last, so the only report is 100. A percentage worked out over
    // height minus one would divide by zero here.
    EXPECT_EQ(doubles::CallCount("ProgressWindowLevel"), 1);
    EXPECT_EQ(doubles::LastArguments()["ProgressWindowLevel"], "1|100");
}

TEST_F(Datatypes, PalettePicturesGoThroughTheirColourIndexes) {
    QImage mono(16, 4, QImage::Format_Indexed8);
    mono.setColorTable({0xFF000000, 0xFFFFFFFF});
    mono.fill(0);
    // Only this pixel has index 1, white, while its right neighbour keeps index 0, black. A
    // skipped colour lookup or a shift by one column would show in the comparison below.
    mono.setPixel(3, 1, 1);
    std::string gif = Save(mono, "mono.png");
    ASSERT_TRUE(Vek_DatatypesPictureSize(gif.c_str()));
    // More than 8 bits would mean that the picture does not take the palette route this test is
    // about.
    ASSERT_LE(Vek_DPS_Depth, 8u);
    ASSERT_EQ(Vek_ConvertImage(gif.c_str(), "PROGDIR:mono.png", "PNG", FALSE, 0, 0, FALSE, 1), 0);
    QImage back(QString::fromStdString(dir_ + "mono.png"));
    ASSERT_FALSE(back.isNull());
    // The mask drops the alpha byte, so only the colours are compared.
    EXPECT_EQ(back.pixel(3, 1) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(back.pixel(4, 1) & 0xFFFFFF, 0u);
}

TEST_F(Datatypes, FailuresAnswerAnErrorAndWriteNothing) {
    std::string png = Picture("e.png", 4, 4);
    EXPECT_EQ(Vek_ConvertImage("PROGDIR:none.png", "PROGDIR:x.png", "PNG", FALSE, 0, 0, FALSE, 1),
              dos::ERROR_OBJECT_NOT_FOUND);
    EXPECT_NE(Vek_ConvertImage(png.c_str(), "PROGDIR:y.xyz", "nosuchtype", FALSE, 0, 0, FALSE, 1), 0);
    EXPECT_FALSE(Exists("y.xyz"));
    // With scaling on, a size of 0 by 0 is an error; with scaling off, as in the calls around it,
    // the same zeros are not used.
    EXPECT_NE(Vek_ConvertImage(png.c_str(), "PROGDIR:z.png", "PNG", TRUE, 0, 0, FALSE, 1), 0);
    EXPECT_FALSE(Exists("z.png"));
    EXPECT_NE(Vek_ConvertImage(png.c_str(), "PROGDIR:NoDrawer/w.png", "PNG", FALSE, 0, 0, FALSE, 1), 0);
}

}  // namespace
