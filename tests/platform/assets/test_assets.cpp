// Every picture the program names must be in the built drawer, as a PNG picture.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "assets/images_logo.h"

namespace {

// A variable in the environment wins over the path built into the program. A name other than the
// two tested here falls back to the drawer.
std::string env(const char* name) {
    if (const char* v = std::getenv(name)) return v;
    std::string n = name;
    return n == "ORVANE_SOURCE_DIR" ? ORV_SOURCE_DIR : n == "ORVANE_BUILD_DIR" ? ORV_BUILD_DIR : ORV_DRAWER;
}

// PROGDIR: is the built drawer; ENVARC: is the Env-Archive of the built system skeleton.
std::string hostPath(const std::string& name) {
    // rfind with position 0 matches at the start alone, and 8 and 7 are the lengths of the two
    // prefixes. So "PROGDIR:Images/x" becomes the drawer's path plus "/Images/x", and a name with
    // neither prefix gives an empty string.
    if (name.rfind("PROGDIR:", 0) == 0) return env("ORVANE_DRAWER") + "/" + name.substr(8);
    if (name.rfind("ENVARC:", 0) == 0)
        return env("ORVANE_BUILD_DIR") + "/system/Prefs/Env-Archive/" + name.substr(7);
    return {};
}

// Blank lines and lines starting with # are left out. A list that cannot be opened gives no names
// at all, which the test of the minimum count notices.
std::vector<std::string> pictureNames() {
    std::ifstream in(env("ORVANE_SOURCE_DIR") + "/tests/fixtures/picture_names.txt");
    std::vector<std::string> names;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') names.push_back(line);
    return names;
}

// Many of the names have no extension, so the format is stated here. A file that cannot be read
// gives a null image.
QImage readPng(const std::string& path) {
    QImageReader reader(QString::fromStdString(path), "png");
    return reader.read();
}

}  // namespace

TEST(ProgramDrawer, EveryNamedPictureIsAPngPicture) {
    auto names = pictureNames();
    ASSERT_GT(names.size(), 400u) << "fixture list not found or cut short";
    for (const auto& name : names) {
        std::string path = hostPath(name);
        ASSERT_FALSE(path.empty()) << name << ": neither PROGDIR: nor ENVARC:";
        ASSERT_TRUE(QFileInfo::exists(QString::fromStdString(path))) << name << " missing: " << path;
        QImage img = readPng(path);
        EXPECT_FALSE(img.isNull()) << name << " is not a PNG picture";
    }
}

TEST(ProgramDrawer, StateFormsMatchTheirPictureAndDiffer) {
    for (const auto& name : pictureNames()) {
        std::string path = hostPath(name);
        // The state letter goes before the extension: "x.png" has "x_s.png", while "cut" has
        // "cut_s".
        std::string sel = path + "_s";
        if (path.size() > 4 && path.compare(path.size() - 4, 4, ".png") == 0)
            sel = path.substr(0, path.size() - 4) + "_s.png";
        // Pictures without a selected form are passed over, as are the names with MP3_ even when
        // they have one.
        if (!QFileInfo::exists(QString::fromStdString(sel)) || name.find("MP3_") != std::string::npos)
            continue;
        std::string dis = sel;
        // Turns the selected form's name into the disabled one, "cut_s" into "cut_g". The search
        // runs from the end because "_s" can also occur earlier in the path.
        dis[dis.rfind("_s")+1] = 'g';
        QImage base = readPng(path), s = readPng(sel), g = readPng(dis);
        ASSERT_FALSE(g.isNull()) << name << ": selected form without a disabled one";
        EXPECT_EQ(base.size(), s.size()) << name;
        EXPECT_EQ(base.size(), g.size()) << name;
        EXPECT_NE(base, s) << name << ": selected form looks the same";
        EXPECT_NE(base, g) << name << ": disabled form looks the same";
    }
}

TEST(ProgramDrawer, SizesTheLoadersRelyOn) {
    struct Case { const char* name; int w, h; };
    const Case cases[] = {
        {"PROGDIR:Images/TBImages/cut", 24, 24},       // bar buttons at the default bar size
        {"PROGDIR:Images/TBImages/nav_west_g", 24, 24},
        {"PROGDIR:Images/TBImages/list_drawer", 16, 16},  // small list pictures at own size
        {"PROGDIR:Images/TBImages/list_usb", 16, 16},
        {"PROGDIR:Images/Img_Separator16.png", 8, 16},
        {"PROGDIR:Images/Img_Separator.png", 8, 24},
    };
    for (const auto& c : cases) {
        // A missing or unreadable picture has the size 0 by 0, so it fails this comparison as
        // well.
        QImage img = readPng(hostPath(c.name));
        EXPECT_EQ(img.size(), QSize(c.w, c.h)) << c.name;
    }
}

// The two names differ in the case of their letters alone, so on a case-sensitive file system they
// are two separate files.
TEST(ProgramDrawer, BothSpellingsOfThePcFloppyIconExist) {
    EXPECT_TRUE(QFile::exists(QString::fromStdString(hostPath("ENVARC:Sys/def_PC0.info"))));
    EXPECT_TRUE(QFile::exists(QString::fromStdString(hostPath("ENVARC:Sys/def_pc0.info"))));
}

// The "icOn" chunk's type attribute of a PNG icon, or -1 when it has none.
long pngIconType(const std::string& path) {
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    QByteArray b = f.readAll();
    // PNG stores its numbers with the highest byte first. The bytes go through uint8_t because a
    // signed char of 0x80 would otherwise widen to 0xFFFFFF80 and spoil the other bits.
    auto be32 = [&](qsizetype at) {
        return uint32_t(uint8_t(b[at])) << 24 | uint32_t(uint8_t(b[at + 1])) << 16 |
               uint32_t(uint8_t(b[at + 2])) << 8 | uint8_t(b[at + 3]);
    };
    // The chunks begin after the 8-byte signature. Each has 4 bytes of length, 4 of type, its data
    // and 4 of checksum, so the next one is 12 + len further on.
    for (qsizetype at = 8; at + 12 <= b.size();) {
        uint32_t len = be32(at);
        // A length that runs past the end of the file stops the search, so the reads below stay
        // inside the buffer. The loop condition keeps the subtraction from going negative.
        if (len > uint32_t(b.size() - at - 12)) return -1;
        // The data is a row of 8-byte pairs, an attribute's number and then its value. For the
        // first pair the number is at at + 8 and the value at at + 12.
        if (b.mid(at + 4, 4) == "icOn")
            for (uint32_t i = 0; i + 8 <= len; i += 8)
                if (be32(at + 8 + i) == 0x8000100fu) return be32(at + 12 + i);
        at += 12 + len;
    }
    return -1;
}

// The numbers are the Workbench icon types: 1 disk, 2 drawer, 3 tool and 4 project. The FTP icon
// counts as a disk and the JPEG icon as a project.
TEST(ProgramDrawer, DefaultIconsArePngIconsOfTheirKind) {
    struct Case { const char* name; long type; };
    const Case cases[] = {{"def_disk", 1}, {"def_PC0", 1}, {"def_ftp", 1}, {"def_drawer", 2},
                          {"def_tool", 3}, {"def_project", 4}, {"def_jpeg", 4}};
    for (const auto& c : cases)
        EXPECT_EQ(pngIconType(hostPath(std::string("ENVARC:Sys/") + c.name + ".info")), c.type) << c.name;
}

// The picture is decoded from the array linked into the program, so this test needs no file from
// the drawer.
TEST(ProgramLogo, IsA191By226PngHeldInTheProgram) {
    QImage logo = QImage::fromData(Images_Logo, int(Images_Logo_Size), "PNG");
    ASSERT_FALSE(logo.isNull());
    EXPECT_EQ(logo.size(), QSize(191, 226));
    EXPECT_TRUE(logo.hasAlphaChannel());
}
