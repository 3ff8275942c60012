// Format, WBPattern, jhead and jpegtran through SystemTags.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "command_fixture.h"

namespace commands_test {
namespace {

using SystemToolsTest = CommandTest;

TEST_F(SystemToolsTest, FormatSaysItIsNotDoneHereAndFails) {
    LONG rc;
    std::string out = Output("SYS:System/Format device=DF0 req", &rc);
    EXPECT_EQ(rc, 20);
    EXPECT_NE(out.find("not done on this host"), std::string::npos) << out;
}

TEST_F(SystemToolsTest, WBPatternHandsThePictureToTheConfiguredCommand) {
    std::ofstream(home_ / "My Picture.png") << "picture";
    const std::string line = "\"SYS:Prefs/WBPattern\" SAVE WBIMAGE \"Home:My Picture.png\"";
    // The environment the tests run in may have set this; with no command configured the result
    // has to be 20.
    unsetenv("ORVANE_BACKDROP_COMMAND");
    EXPECT_EQ(Run(line), 20);

    std::string copy = (home_ / "backdrop-copy").string();
    // %f becomes the picture's host path; the name has a blank in it, so the copy succeeds only if
    // the path reaches cp as one argument.
    setenv("ORVANE_BACKDROP_COMMAND", ("cp %f " + copy).c_str(), 1);
    EXPECT_EQ(Run(line), 0);
    EXPECT_EQ(ReadFile(copy), "picture");
    EXPECT_EQ(Run("\"SYS:Prefs/WBPattern\" SAVE WBIMAGE \"Home:missing.png\""), 20);
    // A missing argument gives 10, apart from the 20 of a missing picture or a failing command.
    EXPECT_EQ(Run("\"SYS:Prefs/WBPattern\" SAVE WBIMAGE"), 10);

    setenv("ORVANE_BACKDROP_COMMAND", "false", 1);
    EXPECT_EQ(Run(line), 20);
    unsetenv("ORVANE_BACKDROP_COMMAND");
}

// The width and height of a baseline JPEG's frame.
std::pair<int, int> jpegSize(const std::string& jpeg) {
    // FF C0 starts the baseline frame header: two bytes of length and one of precision follow,
    // then the height at offset 5 and the width at 7, high byte first. 00 08 00 10 there gives
    // {16, 8}; no such marker, or a header cut short, gives {0, 0}.
    size_t sof = jpeg.find("\xFF\xC0");
    if (sof == std::string::npos || sof + 9 > jpeg.size())
        return {0, 0};
    // char may be signed, and a byte from 0x80 up would then spoil the shift and the OR.
    auto byte = [&](size_t i) { return static_cast<unsigned char>(jpeg[i]); };
    return {byte(sof + 7) << 8 | byte(sof + 8), byte(sof + 5) << 8 | byte(sof + 6)};
}

// An Exif segment saying the picture is to be turned by 90 degrees.
const std::string kExifRotate90(
    "\xFF\xE1\x00\x22"
    "Exif\0\0"
    "MM\x00\x2A\x00\x00\x00\x08"
    "\x00\x01"
    "\x01\x12\x00\x03\x00\x00\x00\x01\x00\x06\x00\x00"
    "\x00\x00\x00\x00",
    36);

TEST_F(SystemToolsTest, JheadReadsTheTurnAndJpegtranTurnsThePicture) {
    // A 16 x 8 grey picture made by the host's cjpeg, with the Exif segment
    // put right after the start marker.
    std::ofstream(home_ / "p.pgm", std::ios::binary) << "P5 16 8 255\n" << std::string(16 * 8, '\x80');
    ASSERT_EQ(Run("cjpeg -outfile \"Home:plain.jpg\" \"Home:p.pgm\""), 0);
    std::string jpeg = ReadFile(home_ / "plain.jpg");
    ASSERT_EQ(jpegSize(jpeg), std::make_pair(16, 8));
    std::ofstream(home_ / "turned.jpg", std::ios::binary) << jpeg.substr(0, 2) + kExifRotate90 + jpeg.substr(2);

    LONG rc;
    std::string exif = Output("\"PROGDIR:Tools/jhead\" -q -se \"Home:turned.jpg\"", &rc);
    EXPECT_EQ(rc, 0) << exif;
    EXPECT_NE(exif.find("Orientation  : rotate 90"), std::string::npos) << exif;

    EXPECT_EQ(Run("\"PROGDIR:Tools/jpegtran\" -rotate 90 -outfile \"T:OV1_jt\" \"Home:turned.jpg\""), 0);
    // A quarter turn swaps the sides. T: is a dos name, so Host has to find the file ReadFile
    // opens.
    EXPECT_EQ(jpegSize(ReadFile(Host("T:OV1_jt"))), std::make_pair(8, 16));
    EXPECT_EQ(ReadFile(home_ / "turned.jpg").size(), jpeg.size() + kExifRotate90.size());  // the source is untouched

    // A PGM is no JPEG, so jpegtran must report failure even though the output of the run before
    // is still there.
    EXPECT_NE(Run("\"PROGDIR:Tools/jpegtran\" -rotate 90 -outfile \"T:OV1_jt\" \"Home:p.pgm\""), 0);
    EXPECT_NE(Run("\"PROGDIR:Tools/jhead\" -q -se \"Home:missing.jpg\""), 0);
}

}  // namespace
}  // namespace commands_test
