// The frames of an animated GIF made by the test with giflib: every frame
// decoded in order into its own ARGB bitmap, a refused frame freeing all,
// and the byte limit keeping only the frames that fit.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <vector>

#include "common/private_system_tree.h"
#include "listing/lists_setup.h"
#include "platform/graphics/bitmap.h"
#include "preview/anim_frames.h"
#include "support/memory.h"

namespace {

constexpr int kWidth = 4, kHeight = 2, kFrames = 3;
// Frame i is filled with palette colour i.
const GifColorType kColours[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};

// Gives each test its own three.gif, memory setup and empty AnimList, the list LoadAnimFrames
// fills, so no frames carry over between tests.
class AnimFrameLoading : public PrivateSystemTree {
protected:
    AnimFrameLoading() : PrivateSystemTree("anim") {}
    void SetUp() override {
        PrivateSystemTree::SetUp();
        ASSERT_TRUE(Vek_MemorySetup(Vek_ThresholdSize, Vek_PuddleSize));
        AnimList = Vek_CreateGenericList();
        ASSERT_NE(AnimList, nullptr);
        // Written under home_, which the tests reach as "Home:three.gif".
        WriteGif(home_ + "/three.gif");
    }
    void TearDown() override {
        // Teardown runs SetUp backwards: the frames go while AnimList still exists, and the list
        // before the memory is cleaned up.
        FreeAnimFrames();
        Vek_DeleteGenericList(AnimList);
        AnimList = nullptr;
        Vek_MemoryCleanup();
        PrivateSystemTree::TearDown();
    }
    static void WriteGif(const std::string& path) {
        int error = 0;
        GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
        ASSERT_NE(gif, nullptr);
        ColorMapObject* map = GifMakeMapObject(4, kColours);
        // True selects GIF89a, the version that defines the graphics control extension written
        // before each frame.
        EGifSetGifVersion(gif, true);
        ASSERT_EQ(EGifPutScreenDesc(gif, kWidth, kHeight, 2, 0, map), GIF_OK);
        for (int f = 0; f < kFrames; ++f) {
            // No disposal method, no wait for user input, a delay of 10 hundredths of a second and
            // no transparent colour, so each frame is fully opaque.
            const GraphicsControlBlock gcb{0, false, 10, NO_TRANSPARENT_COLOR};
            GifByteType ext[4];
            EGifGCBToExtension(&gcb, ext);
            EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, ext);
            // The null colour map makes the frame use the screen's palette, so index f means
            // kColours[f].
            ASSERT_EQ(EGifPutImageDesc(gif, 0, 0, kWidth, kHeight, false, nullptr), GIF_OK);
            std::vector<GifPixelType> row(kWidth, GifPixelType(f));
            for (int y = 0; y < kHeight; ++y) ASSERT_EQ(EGifPutLine(gif, row.data(), kWidth), GIF_OK);
        }
        GifFreeMapObject(map);
        EGifCloseFile(gif, &error);
    }
    // Reads the top left pixel, which stands for the whole frame because each frame has a single
    // colour. Without a base address it gives 0, black, which matches none of the three frame
    // colours and so fails the comparison.
    static ULONG FirstPixel(const AnimFrameNode& frame) {
        APTR base = nullptr;
        APTR lock = graphics::LockBitMapTags(frame.af_BitMap, graphics::LBMI_BASEADDRESS, &base);
        const ULONG pixel = base ? *static_cast<const ULONG*>(base) : 0;
        if (lock) graphics::UnlockBitMap(lock);
        return pixel;
    }
};

TEST_F(AnimFrameLoading, EveryFrameIsDecodedInOrder) {
    std::vector<LONG> shownWidths;
    // The callback sees each frame as it is loaded; returning true lets the loading go on.
    ASSERT_TRUE(LoadAnimFrames("Home:three.gif", [&](const AnimFrameNode& f) {
        shownWidths.push_back(f.af_Width);
        return true;
    }));
    EXPECT_EQ(NumPictures, ULONG(kFrames));
    EXPECT_EQ(AnimFrames, ULONG(kFrames));
    EXPECT_EQ(WhichPicture, 0u);
    EXPECT_EQ(shownWidths, std::vector<LONG>(kFrames, kWidth));
    for (int f = 0; f < kFrames; ++f) {
        const AnimFrameNode* frame = AnimFrameAt(ULONG(f));
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->af_Height, kHeight);
        EXPECT_EQ(frame->af_Depth, 32);
        const GifColorType c = kColours[f];
        // The mask drops alpha, leaving red, green and blue: frame 0 must give 0xFF0000, frame 1
        // 0x00FF00.
        EXPECT_EQ(FirstPixel(*frame) & 0xFFFFFF, ULONG(c.Red) << 16 | ULONG(c.Green) << 8 | c.Blue) << f;
    }
    EXPECT_EQ(AnimFrameAt(kFrames), nullptr);
}

TEST_F(AnimFrameLoading, ARefusedFrameOrAMissingFileLeavesNoFrames) {
    int seen = 0;
    // Accepts the first frame and refuses the second, so a frame already loaded has to be freed as
    // well.
    EXPECT_FALSE(LoadAnimFrames("Home:three.gif", [&](const AnimFrameNode&) { return ++seen < 2; }));
    EXPECT_EQ(AnimFrames, 0u);
    EXPECT_EQ(Vek_GenericListCount(AnimList), 0);
    EXPECT_FALSE(LoadAnimFrames("Home:none.gif", nullptr));
    EXPECT_EQ(AnimFrames, 0u);
}

TEST_F(AnimFrameLoading, TheByteLimitKeepsTheFramesThatFit) {
    const size_t frameBytes = kWidth * kHeight * 4;
    // A frame takes 4 * 2 * 4 = 32 bytes. The limit of 65 holds two (64) but not three (96);
    // NumPictures still counts all three, AnimFrames only those kept.
    ASSERT_TRUE(LoadAnimFrames("Home:three.gif", nullptr, 2 * frameBytes + 1));
    EXPECT_EQ(NumPictures, ULONG(kFrames));
    EXPECT_EQ(AnimFrames, 2u);
    // At 31 bytes not even one frame fits: the load fails, and the two frames kept before are gone
    // too.
    EXPECT_FALSE(LoadAnimFrames("Home:three.gif", nullptr, frameBytes - 1));
    EXPECT_EQ(AnimFrames, 0u);
}

// A large animation still shows its first frame when only that one fits;
// frames that fill the limit exactly all fit.
TEST_F(AnimFrameLoading, TheFirstFrameAloneOrFramesFillingTheLimitExactlyAreKept) {
    const size_t frameBytes = kWidth * kHeight * 4;
    ASSERT_TRUE(LoadAnimFrames("Home:three.gif", nullptr, frameBytes + 1));
    EXPECT_EQ(AnimFrames, 1u);
    // The limit is inclusive: 3 * 32 = 96 bytes keeps all three.
    ASSERT_TRUE(LoadAnimFrames("Home:three.gif", nullptr, kFrames * frameBytes));
    EXPECT_EQ(AnimFrames, ULONG(kFrames));
}

}  // namespace
