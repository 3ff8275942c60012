// A TextAttr "Name.font" at a size is a host font of that family and pixel size.
#include <gtest/gtest.h>

#include "platform/graphics/text_internal.h"

using namespace graphics;

TEST(Fonts, NameAndSizeMapToTheHostFont) {
    struct Case {
        const char* name;
        UWORD size;
        UBYTE style;
        const char* family;
        bool bold, italic;
    } cases[] = {
        {"DejaVu Sans.font", 14, 0, "DejaVu Sans", false, false},
        {"DejaVu Sans Mono.font", 13, FSF_BOLD, "DejaVu Sans Mono", true, false},
        {"Nimbus Sans L Regular Italic.font", 18, 0, "Nimbus Sans L", false, true},
        {"Topaz.FONT", 8, FSF_ITALIC, "Topaz", false, true},
    };
    // The cases cover the suffix in either letter case, and style words within the name: "Regular
    // Italic" is dropped from the family and turns on italic although style is 0.
    for (const Case& c : cases) {
        TextAttr attr{c.name, c.size, c.style, 0};
        TextFont* f = OpenFont(&attr);
        ASSERT_NE(f, nullptr) << c.name;
        QFont q = HostFont(f, 0);
        EXPECT_EQ(q.family().toStdString(), c.family) << c.name;
        EXPECT_EQ(q.pixelSize(), c.size) << c.name;
        EXPECT_EQ(q.bold(), c.bold) << c.name;
        EXPECT_EQ(q.italic(), c.italic) << c.name;
        // The font keeps the full name it was opened with, suffix and style words included.
        EXPECT_STREQ(f->tf_Node.ln_Name, c.name);
        EXPECT_GT(f->tf_YSize, 0);
        EXPECT_LT(f->tf_Baseline, f->tf_YSize);
        CloseFont(f);
    }
    EXPECT_EQ(OpenFont(nullptr), nullptr);
    ASSERT_NE(DefaultFont(), nullptr);
    // With no font given, HostFont still returns a QFont and applies the style bits to it.
    EXPECT_EQ(HostFont(nullptr, FSF_UNDERLINED).underline(), true);
}
