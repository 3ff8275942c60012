// Text widths, GUI settings, double clicks and shared bitmaps.
#include <gtest/gtest.h>

#include <fstream>

#include <QImage>
#include <filesystem>

#include "platform/graphics/bitmap.h"
#include "platform/datatypes/picture_data.h"
#include "platform/intuition/intuitext.h"

using namespace intuition;

// Checks text measuring, the default GUI font, click timing and the sharing of loaded pictures.
// Text and font results are compared with what the graphics calls and the screen report, so no
// pixel widths are fixed here. The picture tests write a file to a temporary directory, obtain a
// source for it, then an instance of that source, and read the bitmap through the instance.
// Sources are counted by user, so every obtain needs its own release.
TEST(IntuiText, LengthMatchesTheRastPortWidthInTheSameFont) {
    graphics::TextAttr attr{"DejaVu Sans.font", 20, 0, 0};
    IntuiText it;
    it.ITextFont = &attr;
    it.IText = "Hello";
    graphics::RastPort rp;
    graphics::InitRastPort(&rp);
    graphics::TextFont* f = graphics::OpenFont(&attr);
    ASSERT_NE(f, nullptr);
    graphics::SetFont(&rp, f);
    EXPECT_EQ(IntuiTextLength(&it), graphics::TextLength(&rp, "Hello", 5));
    EXPECT_GT(IntuiTextLength(&it), 0);
    graphics::CloseFont(f);
    // A null text counts as empty and measures 0.
    it.IText = nullptr;
    EXPECT_EQ(IntuiTextLength(&it), 0);
}

TEST(GuiSettings, DefaultFontIsTheScreenFont) {
    Screen* wb = LockPubScreen(nullptr);
    DrawInfo* dri = GetScreenDrawInfo(wb);
    graphics::TextAttr* font = nullptr;
    // The result is the number of attributes answered, here one.
    EXPECT_EQ(GetGUIAttrs(nullptr, dri, GUIA_DefaultFont, &font, utility::TAG_END), 1u);
    // The pointers are compared, so the setting must be the screen's own TextAttr and not an equal
    // copy.
    EXPECT_EQ(font, wb->Font);
    // The draw info belongs to the screen, so it is given back while the screen is still locked.
    FreeScreenDrawInfo(wb, dri);
    UnlockPubScreen(nullptr, wb);
}

TEST(DoubleClick, WithinTheIntervalOnly) {
    // Times come as seconds and microseconds. A gap of 0.2 seconds pairs, the 5 seconds below do
    // not, and neither does a second click 0.1 seconds before the first.
    EXPECT_TRUE(DoubleClick(100, 0, 100, 200000));
    EXPECT_FALSE(DoubleClick(100, 0, 105, 0));
    EXPECT_FALSE(DoubleClick(0, 0, 0, 100));  // a cleared first time never pairs
    EXPECT_FALSE(DoubleClick(100, 500000, 100, 400000));
    ULONG s = 0, us = 0;
    CurrentTime(&s, &us);
    EXPECT_GT(s, 1700000000u);
    EXPECT_LT(us, 1000000u);
}

TEST(SharedBitMaps, LoadedOncePerPathAndReleasedWithTheLastUser) {
    // The process id in the name keeps test processes running side by side out of each other's
    // files.
    auto dir = std::filesystem::temp_directory_path() / ("orv_shared_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string png = (dir / "pic.png").string();
    QImage img(7, 5, QImage::Format_ARGB32);
    img.fill(0xFF112233);
    ASSERT_TRUE(img.save(QString::fromStdString(png)));

    BitMapSource* a = ObtainBitMapSource(png.c_str(), utility::TAG_END);
    ASSERT_NE(a, nullptr);
    // The same path gives the same source again and adds a user, which is why it is released twice
    // below.
    EXPECT_EQ(ObtainBitMapSource(png.c_str(), utility::TAG_END), a);
    BitMapInstance* inst = ObtainBitMapInstance(a, nullptr, utility::TAG_END);
    graphics::BitMap* bm = nullptr;
    ULONG w = 0, h = 0;
    EXPECT_EQ(BitMapInstanceControl(inst, BMICTRL_GetBitMap, &bm, BMICTRL_GetWidth, &w, BMICTRL_GetHeight, &h,
                                    utility::TAG_END),
              3u);
    ASSERT_NE(bm, nullptr);
    EXPECT_EQ(w, 7u);
    EXPECT_EQ(h, 5u);
    // The last pixel of the 7 by 5 picture, which shows that the whole of it was loaded.
    EXPECT_EQ(graphics::BitMapPixel(bm, 6, 4), 0xFF112233u);
    ReleaseBitMapSource(a);
    ReleaseBitMapSource(a);
    // The instance still holds the picture.
    EXPECT_EQ(graphics::BitMapPixel(bm, 0, 0), 0xFF112233u);
    ReleaseBitMapInstance(inst);
    EXPECT_EQ(ObtainBitMapSource((dir / "missing.png").c_str(), utility::TAG_END), nullptr);
    std::filesystem::remove_all(dir);
}

// An IFF ILBM picture, which the datatypes layer reads, shows like any other.
TEST(SharedBitMaps, IlbmPicturesLoadThroughTheDatatypesReaders) {
    auto dir = std::filesystem::temp_directory_path() / ("orv_ilbm_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    datatypes::PictureData picture;
    ASSERT_TRUE(picture.allocate(3, 2));
    // Six pixels, row by row: the first three are the top row.
    picture.argb = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF, 0xFF000000, 0xFF808080};
    std::vector<uint8_t> bytes;
    long error = 0;
    ASSERT_TRUE(datatypes::EncodeILBM(picture, bytes, error));
    const std::string path = (dir / "pic.iff").string();
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before it is loaded.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));

    BitMapSource* source = ObtainBitMapSource(path.c_str(), utility::TAG_END);
    ASSERT_NE(source, nullptr);
    BitMapInstance* instance = ObtainBitMapInstance(source, nullptr, utility::TAG_END);
    graphics::BitMap* bm = nullptr;
    ULONG w = 0, h = 0;
    BitMapInstanceControl(instance, BMICTRL_GetBitMap, &bm, BMICTRL_GetWidth, &w, BMICTRL_GetHeight, &h,
                          utility::TAG_END);
    ASSERT_NE(bm, nullptr);
    EXPECT_EQ(w, 3u);
    EXPECT_EQ(h, 2u);
    // The index runs along the rows of width 3, so i = 4 is the pixel at x 1, y 1.
    for (ULONG i = 0; i < 6; ++i) EXPECT_EQ(graphics::BitMapPixel(bm, LONG(i % 3), LONG(i / 3)), picture.argb[i]) << i;
    ReleaseBitMapInstance(instance);
    ReleaseBitMapSource(source);
    std::filesystem::remove_all(dir);
}
