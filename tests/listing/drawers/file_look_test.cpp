// A drawer's fill opens each file once: the picture-header and version
// readers take the bytes identification read. Their answers must be those
// of reading the file afresh, for every kind of file, including those the
// bytes do not settle (a link, a GIF whose second picture lies beyond them,
// a program longer than them, a picture only a decode can measure).
#include <QImage>

#include <cstdio>
#include <string>

#include "drawer_fixture.h"
#include "platform/datatypes_picture/fixtures.h"
#include "listing/file_types.h"
#include "platform/datatypes/file_head.h"
#include "prefs/prefs_record.h"
#include "support/datatype_services.h"
#include "support/version_strings.h"

namespace {

using fixtures::Bytes;

std::string Text(const Bytes& b) { return std::string(b.begin(), b.end()); }

std::string Palette21x13Png() {
    fixtures::PngShape shape{21, 13, 3, false, {}, {}, nullptr};
    for (size_t i = 0; i < 16 * 3; ++i) shape.palette.push_back(uint8_t(i * 5));
    shape.row = [](uint32_t y, uint8_t* row) {
        for (uint32_t x = 0; x < 21; ++x) row[x] = uint8_t((x + y) % 16);
    };
    return Text(fixtures::makePng(shape));
}

std::string Jpeg(bool exif) {
    QImage img(40, 24, QImage::Format_RGB32);
    img.fill(qRgb(30, 90, 160));
    std::string jpeg = Text(fixtures::encodeQt(img, "jpeg"));
    if (!exif) return jpeg;
    // An Exif block says how to turn the picture: only a decode measures it.
    const std::string app1 = std::string("\xFF\xE1\x00\x10", 4) + "Exif" + std::string(10, '\0');
    return jpeg.substr(0, 2) + app1 + jpeg.substr(2);
}

std::string Program(size_t filler, const std::string& version) {
    return std::string("\0\0\x03\xf3", 4) + std::string(filler, '\x01') + "$VER: " + version + " (1.1.2020)" +
           std::string(4, '\0');
}

struct Answers {
    std::string type;
    ULONG group = 0;
    BOOL picture = FALSE;
    std::string size;
    BOOL several = FALSE;
    BOOL versioned = FALSE;
    std::string version;
    bool operator==(const Answers&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Answers& a) {
    return out << a.type << " group " << a.group << " picture " << a.picture << " " << a.size << " several "
               << a.several << " version " << a.versioned << " '" << a.version << "'";
}

// Each reader on its own (head null: the file is read afresh), or all on
// the bytes identification kept.
Answers Read(const std::string& path, datatypes::FileHead* head) {
    Answers a;
    IdentifiedType type;
    Vek_IdentifyInto(path.c_str(), &type, head);
    a.type = type.name;
    a.group = type.groupValue;
    PictureSize size;
    a.picture = Vek_PictureHeaderOf(path.c_str(), &size, &a.several, head);
    a.size = std::to_string(size.width) + "x" + std::to_string(size.height) + "x" + std::to_string(size.depth);
    VersionFields fields;
    a.versioned = Vek_ReadVersion(path.c_str(), &fields, head);
    a.version = fields.version;
    return a;
}

class FileLooks : public DrawerTest {
  protected:
    void SetUp() override {
        DrawerTest::SetUp();
        Prefs->DetermineDatatype = 0;  // the defaults: types from the contents, every column shown
    }
};

}  // namespace

TEST_F(FileLooks, OneReadGivesTheAnswersOfReadingEachFileAfresh) {
    const Bytes still = fixtures::makeAnimatedGif(9, 7, {0x102030});
    const Bytes animated = fixtures::makeAnimatedGif(9, 7, {0x102030, 0x405060});
    const struct {
        const char* name;
        std::string bytes;
        bool headRead;           // identification kept the bytes
        const char* dimensions;  // the Dimensions column
        const char* version;     // the Version column
        ULONG group;
    } cases[] = {
        {"pic.png", Palette21x13Png(), true, "21x13x4", "", DTG_PICTURE},
        {"sig.png", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(32, '\0'), true, "", "", DTG_PICTURE},
        {"still.gif", Text(still), true, "9x7x24", "", DTG_PICTURE},
        {"anim.gif", Text(animated), true, "9x7x24", "", DTG_ANIMATION},
        {"far.gif", Text(fixtures::gifWithComment(animated, 70000)), true, "9x7x24", "", DTG_ANIMATION},
        // Only a name with ".gif" (case as written) and without ".info" is asked for its frames.
        {"anim.pic", Text(animated), true, "9x7x24", "", DTG_PICTURE},
        {"anim.GIF", Text(animated), true, "9x7x24", "", DTG_PICTURE},
        {"photo.jpg", Jpeg(false), true, "40x24x24", "", DTG_PICTURE},
        {"exif.jpg", Jpeg(true), true, "40x24x24", "", DTG_PICTURE},
        {"tool", Program(40, "tool 3.7"), true, "", "3.7", DTG_SYSTEM},
        {"bigtool", Program(70000, "big 2.5"), true, "", "2.5", DTG_SYSTEM},
        {"plain", std::string("\0\0\x03\xf3", 4) + std::string(20, '\x02'), true, "", "", DTG_SYSTEM},
        {"data.bin", std::string("\x7f\x01\x02\n$VER: data 4.1\n", 20), true, "", "4.1", DTG_SYSTEM},
        {"notes.txt", "plain words\n$VER: notes 1.2\n", true, "", "", DTG_TEXT},
        {"empty", "", true, "", "", DTG_SYSTEM},
    };
    for (const auto& c : cases) WriteFile(std::string("Fix/") + c.name, c.bytes);
    MakeSymlink("pic.png", "Fix/linked.png");

    for (const auto& c : cases) {
        const std::string path = std::string("data:Fix/") + c.name;
        datatypes::FileHead head;
        EXPECT_EQ(Read(path, &head), Read(path, nullptr)) << c.name;
        EXPECT_EQ(head.read, c.headRead) << c.name;
    }
    datatypes::FileHead linkHead;
    EXPECT_EQ(Read("data:Fix/linked.png", &linkHead), Read("data:Fix/linked.png", nullptr));
    EXPECT_FALSE(linkHead.read) << "a link is identified by its target's lock";

    // The rows, read at once (no fill signal): what each column shows.
    ASSERT_TRUE(Scan("data:Fix"));
    for (const auto& c : cases) {
        const struct ContentNode* r = Record(c.name);
        ASSERT_NE(r, nullptr) << c.name;
        EXPECT_STREQ(r->cn_Dimensions, c.dimensions) << c.name;
        EXPECT_STREQ(r->cn_VersionText, c.version) << c.name;
        EXPECT_EQ(r->cn_DTGroup, c.group) << c.name;
    }
}
