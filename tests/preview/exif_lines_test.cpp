// jhead's output as EXIF rows: labels and value words from the catalog, the
// rotation, IPTC splitting and captions, and output that tries to pass for
// facts it is not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "preview/exif_lines.h"
#include "preview/exif_table.h"

namespace {

struct Row {
    std::string label, separator, value;
    bool operator==(const Row&) const = default;
};

void PrintTo(const Row& r, std::ostream* os) { *os << "{" << r.label << "|" << r.separator << "|" << r.value << "}"; }

std::vector<Row> RowsOf(const ExifLineReader& reader) {
    std::vector<Row> rows;
    for (const ExifRow& r : reader.Rows()) rows.push_back({r.label, r.separator, r.value});
    return rows;
}

// Output as Debian's jhead 3.06 prints it for a camera picture with IPTC facts.
const char kCameraOutput[] =
    "File name    : /tmp/T/OV1_EXIF_in\n"
    "File size    : 123456 bytes\n"
    "File date    : 2024:05:01 10:11:12\n"
    "Camera make  : Canon\n"
    "Date/Time    : 2024:05:01 10:11:12\n"
    "Resolution   : 4000 x 3000\n"
    "Orientation  : rotate 90\n"
    "Flash used   : No (auto)\n"
    "Focal length :  5.8mm  (35mm equivalent: 38mm)\n"
    "Whitebalance : Manual\n"
    "JPEG Quality : 95\n"
    "GPS Latitude : N 52d 31m 12.00s\n"
    "Comment      : \n"
    "x\n"
    "\n"
    "======= IPTC data: =======\n"
    "Keywords      : sea, sun\n"
    "Caption       : Evening at the\n"
    "harbour\n"
    "Orientation  : rotate 270\n"
    "Byline        : Ann\n";

TEST(ExifLines, CameraOutputGivesLabelledRowsTheRotationAndSplitIptcRows) {
    ExifLineReader reader("Home:Pictures/harbour.jpg");
    reader.Output(kCameraOutput);
    EXPECT_EQ(reader.Rotation(), 90u);
    EXPECT_STREQ(reader.RotationText(), "90");
    const std::vector<Row> expected = {
        {"File name", ": ", "Home:Pictures/harbour.jpg"},
        {"File size", ": ", "123456 bytes"},
        {"File date", ": ", "2024:05:01 10:11:12"},
        {"Camera make", ": ", "Canon"},
        {"Date/Time", ": ", "2024:05:01 10:11:12"},
        {"Resolution", ": ", "4000 x 3000"},
        {"Orientation", ": ", "Rotate 90"},
        {"Flash used", ": ", "No (auto)"},
        {"Focal length", ": ", "5.8mm  (35mm equivalent: 38mm)"},
        {"Whitebalance", ": ", "Manual"},
        {"", ": ", "JPEG Quality : 95"},
        {"GPS latitude", ": ", "N 52d 31m 12.00s"},
        {"", "", "======= IPTC data: ======="},
        {"Keywords", ": ", "sea, sun"},
        // A caption runs on to the next IPTC label, whatever its lines look like.
        {"Caption", ": ", "Evening at the harbour Orientation  : rotate 270"},
        {"Byline", ": ", "Ann"},
    };
    EXPECT_EQ(RowsOf(reader), expected);
}

TEST(ExifLines, SingleLines) {
    struct Case {
        const char* line;
        std::vector<Row> rows;
        unsigned long rotation;
    };
    const Case cases[] = {
        {"Orientation  : rotate 90\n", {{"Orientation", ": ", "Rotate 90"}}, 90},
        {"Orientation  : rotate 180\n", {{"Orientation", ": ", "Rotate 180"}}, 180},
        {"Orientation  : rotate 270\n", {{"Orientation", ": ", "Rotate 270"}}, 270},
        {"Color/bw     : Black and white", {{"Color/BW", ": ", "Black and white"}}, 0},
        {"Exposure     : program (auto)", {{"Exposure", ": ", "Program (auto)"}}, 0},
        {"Focus dist.  : 1.20m", {{"Focus distance", ": ", "1.20m"}}, 0},
        {"CCD width    : 5.76MM", {{"CCD width", ": ", "5.76mm"}}, 0},
        {"Comment      : hello*?", {{"Comment", ": ", "hello"}}, 0},
        {"Comment      : ", {}, 0},
        {"", {}, 0},
        {"y", {}, 0},
        // Only quarter turns are turns; a long word is not read past four characters.
        {"Orientation  : rotate 45", {{"Orientation", ": ", "Rotate 45"}}, 0},
        {"Orientation  : rotate 90000", {{"Orientation", ": ", "Rotate 90000"}}, 0},
        // A quarter turn with more to the word is none.
        {"Orientation  : rotate 180x", {{"Orientation", ": ", "Rotate 180x"}}, 0},
        {"Orientation  : rotate +90", {{"Orientation", ": ", "Rotate +90"}}, 0},
        // A comment that looks like the orientation line is still a comment.
        {"Comment      : Orientation  : rotate 90", {{"Comment", ": ", "Rotate 90"}}, 0},
        {"Latitude        = N 1d", {{"Latitude", ": ", "= N 1d"}}, 0},
    };
    for (const Case& c : cases) {
        ExifLineReader reader;
        reader.Output(c.line);
        EXPECT_EQ(RowsOf(reader), c.rows) << c.line;
        EXPECT_EQ(reader.Rotation(), c.rotation) << c.line;
    }
}

TEST(ExifLines, EveryIptcLabelEndsACaption) {
    for (size_t i = 0; i < kExifReplacementCount; ++i) {
        const ExifReplacement& r = kExifReplacements[i];
        if (r.group != ExifGroup::Iptc) continue;
        ExifLineReader reader;
        reader.Output(std::string("IPTC data:\nCaption       : start\nsecond line\n") + r.key + " v\n");
        const std::vector<Row> rows = RowsOf(reader);
        ASSERT_EQ(rows.size(), 3u) << r.key;
        EXPECT_EQ(rows[1], (Row{"Caption", ": ", "start second line"})) << r.key;
    }
}

TEST(ExifLines, HostileOutputIsBoundedAndCannotForgeRows) {
    // The rest of an over-long line is dropped, not read as a line of its own.
    std::string longLine = "Comment      : " + std::string(1100, 'a') + "Orientation  : rotate 270\n";
    ExifLineReader reader;
    reader.Output(longLine + "Camera make  : Canon\n");
    ASSERT_EQ(reader.Rows().size(), 2u);
    EXPECT_EQ(reader.Rows()[0].label, "Comment");
    EXPECT_LT(reader.Rows()[0].value.size(), 1024u);
    EXPECT_EQ(reader.Rotation(), 0u);
    EXPECT_EQ(reader.Rows()[1].label, "Camera make");

    // Orientation lines inside the picture's IPTC text are not the picture's orientation.
    ExifLineReader iptc;
    iptc.Output("IPTC data:\nOrientation  : rotate 90\n");
    EXPECT_EQ(iptc.Rotation(), 0u);

    // A name with line ends is shown on one line.
    ExifLineReader named("Home:a\nOrientation  : rotate 90.jpg");
    named.Output("File name    : x\n");
    ASSERT_EQ(named.Rows().size(), 1u);
    EXPECT_EQ(named.Rows()[0].value, "Home:a?Orientation  : rotate 90.jpg");

    // The row count is bounded however long the output.
    std::string many;
    for (int i = 0; i < 5000; ++i) many += "Camera make  : C\n";
    ExifLineReader flood;
    flood.Output(many);
    EXPECT_EQ(flood.Rows().size(), ExifLineReader::kMaxRows);

    // A caption is bounded too, and an IPTC line ending in its colon has an empty value.
    ExifLineReader caption;
    std::string lines = "IPTC data:\nCaption       : start\n";
    for (int i = 0; i < 200; ++i) lines += std::string(50, 'c') + "\n";
    caption.Output(lines + "Credit        :\n");
    ASSERT_EQ(caption.Rows().size(), 3u);
    EXPECT_EQ(caption.Rows()[1].label, "Caption");
    EXPECT_LT(caption.Rows()[1].value.size(), 1024u);
    EXPECT_EQ(caption.Rows()[2].label, "Credit");
    EXPECT_EQ(caption.Rows()[2].value, "");
}

}  // namespace
