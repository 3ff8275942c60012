// Each style rendered off-screen and compared with reference pictures in
// tests/fixtures/tandrel/. TANDREL_REGENERATE_REFERENCES=1 writes them anew
// (look at them before committing).
#include <QColor>
#include <QDir>
#include <QImage>
#include <cstdlib>

#include "fixture.h"

namespace tandrel_test {
namespace {

// Draws a strip of generated pictures with the attributes a test asks for, copies the window into
// an image and holds it against a stored PNG. Each test passes the result of Render straight to
// Compare under the reference's file name, so changing the generated pictures, the sizes or the
// attributes makes the stored files out of date.
struct Reference : ClassFixture {
    // Item i: its own hue, darker at the top, a light frame and a diagonal,
    // so that stretching, skewing and mirroring all show.
    exec::List* Pictures(int count) {
        exec::List* l = BitMapList(std::vector<ULONG>(count, 0), 96);
        for (int i = 0; i < count; ++i) {
            // For these nodes ln_Name holds a pointer to the bitmap instead of text.
            auto* bm = reinterpret_cast<graphics::BitMap*>(nodes[i].ln_Name);
            for (int y = 0; y < 96; ++y) {
                for (int x = 0; x < 96; ++x) {
                    // Steps of 47 degrees keep nine items apart: item 7 has hue 329 and item 8
                    // wraps from 376 to 16. The brightness runs from 90 in the top row to 248 in
                    // the bottom one, within the limit of 255.
                    QColor c = QColor::fromHsv((i * 47) % 360, 200, 90 + y * 160 / 96);
                    // The frame is 4 pixels wide on each side and the diagonal covers 5 pixels in
                    // a row.
                    if (x < 4 || y < 4 || x > 91 || y > 91 || std::abs(x - y) < 3) c = QColor(240, 240, 240);
                    graphics::SetBitMapPixel(bm, x, y, c.rgb());
                }
            }
        }
        return l;
    }
    QImage Render(LONG w, LONG h, std::initializer_list<std::pair<ULONG, LONG>> attrs) {
        Object* o = Make(TANDREL_NodeType, 1, TANDREL_Nodes, Pictures(9), utility::TAG_END);
        // Set one at a time in the order listed, after the object already has its nine pictures.
        for (auto [tag, value] : attrs) SetAttrs(o, tag, value, utility::TAG_END);
        Window(w, h);
        Place(o, 0, 0, static_cast<WORD>(w), static_cast<WORD>(h));
        // The base class must be named, since this Render hides the one that draws an object.
        ClassFixture::Render(o);
        // The image starts with undefined contents; the loops below fill every pixel.
        QImage image(w, h, QImage::Format_ARGB32);
        for (LONG y = 0; y < h; ++y)
            for (LONG x = 0; x < w; ++x) image.setPixel(x, y, Pixel(x, y));
        return image;
    }
    // Pixels may differ by a few levels (smoothing); only a few may differ more.
    void Compare(const char* name, const QImage& got) {
        const QString dir = QString::fromUtf8(std::getenv("ORVANE_SOURCE_DIR")) + "/tests/fixtures/tandrel";
        const QString file = dir + "/" + name + ".png";
        if (std::getenv("TANDREL_REGENERATE_REFERENCES")) {
            QDir().mkpath(dir);
            ASSERT_TRUE(got.save(file)) << file.toStdString();
            return;
        }
        // A file that cannot be read stays a null image through the conversion, and the next check
        // reports it.
        QImage want = QImage(file).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(want.isNull()) << "missing " << file.toStdString();
        // Must come before the loops, which read both images at the same coordinates.
        ASSERT_EQ(want.size(), got.size()) << name;
        int off = 0;
        for (int y = 0; y < got.height(); ++y) {
            for (int x = 0; x < got.width(); ++x) {
                QRgb a = got.pixel(x, y), b = want.pixel(x, y);
                // The largest difference among red, green and blue counts, and alpha is ignored. A
                // difference of 12 still passes, 13 marks the pixel as off.
                int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
                off += d > 12;
            }
        }
        // Half a percent of the pixels may be off: 220 of the 44000 in a 400 by 110 picture.
        EXPECT_LE(off, got.width() * got.height() / 200) << name << ": " << off << " pixels differ";
    }
};

TEST_F(Reference, Flat) { Compare("flat", Render(400, 110, {{TANDREL_Style, 0}, {TANDREL_Current, 1}})); }

TEST_F(Reference, Filmstrip) {
    Compare("filmstrip", Render(400, 110, {{TANDREL_Style, 1}, {TANDREL_CurrentPosition, 1}, {TANDREL_Current, 3}}));
}

TEST_F(Reference, ThreeD) {
    Compare("3d", Render(400, 110, {{TANDREL_Style, 2}, {TANDREL_CurrentPosition, 1}, {TANDREL_Current, 3}}));
}

TEST_F(Reference, ThreeDWithReflection) {
    Compare("3d_reflection", Render(400, 140, {{TANDREL_Style, 2}, {TANDREL_CurrentPosition, 1}, {TANDREL_Current, 3},
                                               {TANDREL_Effect, 1}}));
}

TEST_F(Reference, VerticalThreeDWithReflection) {
    // Width and height are those of the horizontal reflection test swapped, so the same 280 pixels
    // may differ.
    Compare("3d_reflection_vertical", Render(140, 400, {{TANDREL_Style, 2}, {TANDREL_Vertical, TRUE},
                                                        {TANDREL_CurrentPosition, 1}, {TANDREL_Current, 3},
                                                        {TANDREL_Effect, 1}}));
}

TEST_F(Reference, VerticalFilmstrip) {
    // CurrentPosition is not set here, unlike in the horizontal filmstrip, so the picture also
    // depends on the value the object starts with.
    Compare("filmstrip_vertical", Render(110, 300, {{TANDREL_Style, 1}, {TANDREL_Vertical, TRUE}, {TANDREL_Current, 2}}));
}

}  // namespace
}  // namespace tandrel_test
