// The boxes of the window geometry and of the arrangements of all copies,
// computed from the screen (integer divisions throughout).
#include <gtest/gtest.h>

#include "app/window_geometry.h"

namespace {

const ScreenMetrics kScreen{1920, 1080, 20};  // usable height 1060

TEST(WindowGeometry, CentredAndFractionBoxes) {
    EXPECT_EQ(CenteredBox(kScreen, 800, 600), (WindowBox{560, 250, 800, 600}));
    // Width is 1920/4*3 = 1440 and height 1060/4*3 = 795. The top is the centre line less half the
    // height, 20 + 530 - 397 = 153; halving the gap of 265 instead would give 152.
    EXPECT_EQ(FractionBox(kScreen, 3, 4), (WindowBox{240, 153, 1440, 795}));
    EXPECT_EQ(FractionBox(kScreen, 5, 8), (WindowBox{360, 220, 1200, 660}));
    EXPECT_EQ(FractionBox(kScreen, 1, 2), (WindowBox{480, 285, 960, 530}));
    EXPECT_EQ(FullScreenBox(kScreen), (WindowBox{0, 20, 1920, 1060}));
    // Each side is divided before it is multiplied: 1001/4*3 = 750, not 750.75 rounded.
    EXPECT_EQ(FractionBox({1001, 1021, 21}, 3, 4).width, 750);
    // The bar comes off before the division: (1021 - 21)/4*3 = 750, where the full height would
    // give 765.
    EXPECT_EQ(FractionBox({1001, 1021, 21}, 3, 4).height, 750);
}

TEST(WindowGeometry, ArrangementsOfTheCopiesInListOrder) {
    struct Case {
        Arrangement arrangement;
        LONG k;
        WindowBox box;
    };
    // Tiling alternates between two halves, so k = 2 is back at the first, and the corners repeat
    // after four, going left to right and then down. The lower half starts at 20 + 1060/2 = 550.
    const Case cases[] = {
        {Arrangement::TileVertically, 0, {0, 20, 960, 1060}},
        {Arrangement::TileVertically, 1, {960, 20, 960, 1060}},
        {Arrangement::TileVertically, 2, {0, 20, 960, 1060}},
        {Arrangement::TileHorizontally, 0, {0, 20, 1920, 530}},
        {Arrangement::TileHorizontally, 1, {0, 550, 1920, 530}},
        {Arrangement::FourCorners, 0, {0, 20, 960, 530}},
        {Arrangement::FourCorners, 1, {960, 20, 960, 530}},
        {Arrangement::FourCorners, 2, {0, 550, 960, 530}},
        {Arrangement::FourCorners, 3, {960, 550, 960, 530}},
        {Arrangement::FourCorners, 4, {0, 20, 960, 530}},  // the fifth copy: top left again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.arrangement) << " k=" << c.k);
        EXPECT_EQ(ArrangedBox(c.arrangement, c.k, kScreen), c.box);
    }
}

TEST(WindowGeometry, CascadeFollowsThisWindowWithItsSize) {
    const WindowBox here{100, 50, 640, 480};
    // Each place moves the box 10 right and 10 down, so the second lies at 100 + 2*10 = 120. No
    // screen is passed, so nothing is held to its edges here.
    EXPECT_EQ(CascadedBox(here, 1), (WindowBox{110, 60, 640, 480}));
    EXPECT_EQ(CascadedBox(here, 2), (WindowBox{120, 70, 640, 480}));
}

TEST(WindowGeometry, AskedBoxKeepsAnEdgeOnTheScreen) {
    struct Case {
        const char* what;
        WindowBox asked, placed;
    };
    // At least 32 pixels stay visible sideways: x = -600 with width 640 leaves 40 and stands,
    // while -5000 becomes 32 - 640 = -608. A box narrower than 32 is kept whole, 1920 - 20 = 1900.
    // The top stops at 0, not below the bar, and sizes are held between 1 and the full screen.
    const Case cases[] = {
        {"inside: as asked", {100, 50, 640, 480}, {100, 50, 640, 480}},
        {"partly off the left: as asked", {-600, 50, 640, 480}, {-600, 50, 640, 480}},
        {"far off the left", {-5000, 50, 640, 480}, {32 - 640, 50, 640, 480}},
        {"far off the right", {70000, 50, 640, 480}, {1920 - 32, 50, 640, 480}},
        {"above the screen", {100, -300, 640, 480}, {100, 0, 640, 480}},
        {"below the screen", {100, 5000, 640, 480}, {100, 1080 - 32, 640, 480}},
        {"larger than the screen", {0, 0, 5000, 3000}, {0, 0, 1920, 1080}},
        {"no size", {10, 10, 0, -5}, {10, 10, 1, 1}},
        {"smaller than the edge, off the right", {5000, 10, 20, 20}, {1900, 10, 20, 20}},
    };
    for (const Case& c : cases) EXPECT_EQ(OnScreenBox(kScreen, c.asked), c.placed) << c.what;
}

}  // namespace
