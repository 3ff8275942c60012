// Blits with alpha, compositing with scaling and textured triangles, pixel arrays.
#include <gtest/gtest.h>

#include <vector>

#include "platform/graphics/blit.h"

using namespace graphics;

namespace {

// Gives a 32-bit bitmap with each pixel set to argb, alpha byte included, so a test can tell
// touched pixels from untouched ones. The caller frees it with FreeBitMap.
BitMap* Filled(ULONG w, ULONG h, ULONG argb) {
    BitMap* bm = AllocBitMap(w, h, 32, BMF_CLEAR, nullptr);
    for (ULONG y = 0; y < h; ++y)
        for (ULONG x = 0; x < w; ++x) SetBitMapPixel(bm, x, y, argb);
    return bm;
}

}  // namespace

TEST(BltBitMapTags, SourceAlphaBlendsOverTheDestination) {
    // Each colour comes out as (src × a + dst × (255 - a)) / 255, with a the source alpha. For
    // 0x80FF0000 over 0xFF0000FF, a is 128: red gives 128 (0x80) and blue 127 (0x7F). For
    // 0x40FFFFFF over black, 255 × 64 / 255 gives 0x40. The result's alpha is 0xFF in all four
    // cases.
    struct Case {
        ULONG src, dst, expect;
    } cases[] = {
        {0x80FF0000, 0xFF0000FF, 0xFF80007F},  // half red over blue
        {0xFF00FF00, 0xFF0000FF, 0xFF00FF00},  // opaque replaces
        {0x0000FF00, 0xFF123456, 0xFF123456},  // transparent keeps
        {0x40FFFFFF, 0xFF000000, 0xFF404040},
    };
    for (const Case& c : cases) {
        BitMap* src = Filled(4, 4, c.src);
        BitMap* dst = Filled(4, 4, c.dst);
        RastPort rp;
        InitRastPort(&rp);
        rp.BitMap = dst;
        // The destination is a RastPort, so BLITA_DestType has to say so. The piece covers x and y
        // 1 to 2, which leaves 0,0 and 3,3 just outside it.
        LONG r = BltBitMapTags(BLITA_Source, src, BLITA_SrcType, BLITT_BITMAP, BLITA_Dest, &rp, BLITA_DestType,
                               BLITT_RASTPORT, BLITA_DestX, 1, BLITA_DestY, 1, BLITA_Width, 2, BLITA_Height, 2,
                               BLITA_UseSrcAlpha, TRUE, utility::TAG_END);
        EXPECT_EQ(r, BLTERR_OK);
        EXPECT_EQ(BitMapPixel(dst, 1, 1), c.expect) << std::hex << c.src << " over " << c.dst;
        EXPECT_EQ(BitMapPixel(dst, 0, 0), c.dst);
        EXPECT_EQ(BitMapPixel(dst, 3, 3), c.dst);
        FreeBitMap(src);
        FreeBitMap(dst);
    }
}

TEST(BltBitMapTags, PlainCopyMintermsAndArrays) {
    BitMap* src = Filled(3, 3, 0x80112233);
    BitMap* dst = Filled(3, 3, 0xFF445566);
    EXPECT_EQ(BltBitMapTags(BLITA_Source, src, BLITA_Dest, dst, BLITA_Width, 3, BLITA_Height, 3, utility::TAG_END),
              BLTERR_OK);
    EXPECT_EQ(BitMapPixel(dst, 2, 2), 0x80112233u);  // copied with its alpha
    // A bitmap blitted onto itself with minterm 0x0A clears it.
    EXPECT_EQ(BltBitMapTags(BLITA_Source, dst, BLITA_Dest, dst, BLITA_Width, 3, BLITA_Height, 3, BLITA_Minterm,
                            0x0A, utility::TAG_END),
              BLTERR_OK);
    EXPECT_EQ(BitMapPixel(dst, 1, 1), 0u);
    // Into an ARGB32 array with its own row length.
    std::vector<ULONG> out(5 * 3, 0xDEADBEEF);
    // The row length is counted in bytes: 5 ULONGs of 4 bytes make 20, though the copy is 3 pixels
    // wide. Row y starts at out[y * 5], and the last two elements of each row are padding.
    EXPECT_EQ(BltBitMapTags(BLITA_Source, src, BLITA_Dest, out.data(), BLITA_DestType, BLITT_ARGB32,
                            BLITA_DestBytesPerRow, 5 * 4, BLITA_Width, 3, BLITA_Height, 3, utility::TAG_END),
              BLTERR_OK);
    EXPECT_EQ(out[0], 0x80112233u);
    // Index 12 is the last pixel copied, column 2 of row 2. out[3] is the first padding element:
    // with rows packed 3 to a row, the second row would start there and overwrite the marker.
    EXPECT_EQ(out[2 * 5 + 2], 0x80112233u);
    EXPECT_EQ(out[3], 0xDEADBEEFu);
    // Missing arguments are an error, not a success.
    EXPECT_NE(BltBitMapTags(BLITA_Source, src, BLITA_Width, 3, BLITA_Height, 3, utility::TAG_END), BLTERR_OK);
    FreeBitMap(src);
    FreeBitMap(dst);
}

TEST(BltBitMapTags, PlainCopyOfAPieceAndOntoItself) {
    // Each pixel holds its own coordinates, x in the low byte and y in the next, so 3,2 holds
    // 0xFF000203. A wrong copy then shows where its pixels came from.
    auto numbered = [](ULONG w, ULONG h) {
        BitMap* bm = AllocBitMap(w, h, 32, BMF_CLEAR, nullptr);
        for (ULONG y = 0; y < h; ++y)
            for (ULONG x = 0; x < w; ++x) SetBitMapPixel(bm, x, y, 0xFF000000 | (y << 8) | x);
        return bm;
    };
    // The piece 2 x 3 at 1,1 of the source lands at 2,1 of the destination and nowhere else.
    BitMap* src = numbered(4, 4);
    BitMap* dst = Filled(5, 5, 0xFFABCDEF);
    EXPECT_EQ(BltBitMapTags(BLITA_Source, src, BLITA_Dest, dst, BLITA_SrcX, 1, BLITA_SrcY, 1, BLITA_DestX, 2,
                            BLITA_DestY, 1, BLITA_Width, 2, BLITA_Height, 3, utility::TAG_END),
              BLTERR_OK);
    for (ULONG y = 0; y < 5; ++y) {
        for (ULONG x = 0; x < 5; ++x) {
            const bool inside = x >= 2 && x < 4 && y >= 1 && y < 4;
            // Source x is x - 2 + 1 = x - 1, and source y is y - 1 + 1 = y. Destination 3,2 thus
            // expects source 2,2, which is 0xFF000202.
            const ULONG expect = inside ? 0xFF000000 | (y << 8) | (x - 1) : 0xFFABCDEF;
            EXPECT_EQ(BitMapPixel(dst, x, y), expect) << x << "," << y;
        }
    }
    // Moved one pixel right and down within itself: every pixel read before it is overwritten.
    EXPECT_EQ(BltBitMapTags(BLITA_Source, src, BLITA_Dest, src, BLITA_DestX, 1, BLITA_DestY, 1, BLITA_Width, 3,
                            BLITA_Height, 3, utility::TAG_END),
              BLTERR_OK);
    // The areas 0 to 2 and 1 to 3 overlap. A plain copy from the top left would write 1,1 and then
    // read it as the source of 2,2, so the value of 0,0 would run down the diagonal. Expected
    // instead is 0xFF000101 at 2,2 and 0xFF000202 at 3,3.
    for (ULONG y = 1; y < 4; ++y)
        for (ULONG x = 1; x < 4; ++x) EXPECT_EQ(BitMapPixel(src, x, y), 0xFF000000 | ((y - 1) << 8) | (x - 1));
    EXPECT_EQ(BitMapPixel(src, 0, 0), 0xFF000000u);
    FreeBitMap(src);
    FreeBitMap(dst);
}

TEST(CompositeTags, ScalesTheSourceByFixedPointFactors) {
    // 2×2 source, four colours, scaled ×3 without filtering.
    BitMap* src = AllocBitMap(2, 2, 32, 0, nullptr);
    SetBitMapPixel(src, 0, 0, 0xFFFF0000);
    SetBitMapPixel(src, 1, 0, 0xFF00FF00);
    SetBitMapPixel(src, 0, 1, 0xFF0000FF);
    SetBitMapPixel(src, 1, 1, 0xFFFFFFFF);
    // The checks for 0 below count on pixels that start as zero, here with flags 0 and not
    // BMF_CLEAR.
    BitMap* dst = AllocBitMap(8, 8, 32, 0, nullptr);
    // The factors are 16.16 fixed point, so 3 << 16 is 3.0. The 2 × 2 source grows to 6 × 6 and,
    // moved by the offset, covers 1 to 6 both ways: source column 0 fills x 1 to 3, column 1 fills
    // 4 to 6, and the rows go likewise.
    EXPECT_EQ(CompositeTags(COMPOSITE_Src, src, dst, COMPTAG_ScaleX, 3 << 16, COMPTAG_ScaleY, 3 << 16,
                            COMPTAG_OffsetX, 1, COMPTAG_OffsetY, 1, utility::TAG_END),
              COMPERR_Success);
    EXPECT_EQ(BitMapPixel(dst, 0, 0), 0u);            // left of the offset
    EXPECT_EQ(BitMapPixel(dst, 1, 1), 0xFFFF0000u);
    EXPECT_EQ(BitMapPixel(dst, 3, 3), 0xFFFF0000u);
    EXPECT_EQ(BitMapPixel(dst, 4, 1), 0xFF00FF00u);
    EXPECT_EQ(BitMapPixel(dst, 1, 6), 0xFF0000FFu);
    EXPECT_EQ(BitMapPixel(dst, 6, 6), 0xFFFFFFFFu);
    EXPECT_EQ(BitMapPixel(dst, 7, 7), 0u);            // beyond 6×6
    FreeBitMap(src);
    FreeBitMap(dst);
}

TEST(CompositeTags, SourceAlphaAndDestinationClip) {
    BitMap* src = Filled(4, 4, 0xFFFFFFFF);
    BitMap* dst = Filled(4, 4, 0xFF000000);
    // 0x8000 is 0.5 in 16.16 fixed point and scales the source's own alpha, here 255. White at
    // half over black gives 127.5, expected as 0x80. Without scale or offset the source lies 1:1
    // on the destination, and the clip lets through columns 0 and 1.
    EXPECT_EQ(CompositeTags(COMPOSITE_Src_Over_Dest, src, dst, COMPTAG_SrcAlpha, 0x8000, COMPTAG_DestX, 0,
                            COMPTAG_DestY, 0, COMPTAG_DestWidth, 2, COMPTAG_DestHeight, 4, utility::TAG_END),
              COMPERR_Success);
    EXPECT_EQ(BitMapPixel(dst, 0, 0), 0xFF808080u);
    EXPECT_EQ(BitMapPixel(dst, 1, 3), 0xFF808080u);
    EXPECT_EQ(BitMapPixel(dst, 2, 0), 0xFF000000u);  // outside the destination clip
    FreeBitMap(src);
    FreeBitMap(dst);
}

TEST(CompositeTags, TexturedTriangleDrawsOnlyInsideTheTriangle) {
    // Source: left half red, right half green, 10×10.
    BitMap* src = AllocBitMap(10, 10, 32, 0, nullptr);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) SetBitMapPixel(src, x, y, x < 5 ? 0xFFFF0000 : 0xFF00FF00);
    BitMap* dst = AllocBitMap(40, 40, 32, 0, nullptr);
    // One triangle mapping the source's upper-left half onto (0,0)-(20,0)-(0,20), scaled ×2.
    CompositeVertex v[3] = {{0, 0, 0, 0, 1}, {20, 0, 10, 0, 1}, {0, 20, 0, 10, 1}};
    // A vertex is x, y in the destination, then s, t in source pixels, then w. With these corners
    // s = x / 2 and t = y / 2. The slanted side runs from 20,0 to 0,20, so a point is inside while
    // x + y stays below 20.
    EXPECT_EQ(CompositeTags(COMPOSITE_Src_Over_Dest, src, dst, COMPTAG_VertexArray, v, COMPTAG_VertexFormat,
                            COMPVF_STW0_Present, COMPTAG_NumTriangles, 1, utility::TAG_END),
              COMPERR_Success);
    EXPECT_EQ(BitMapPixel(dst, 2, 2), 0xFFFF0000u);    // inside, from the red half
    EXPECT_EQ(BitMapPixel(dst, 12, 2), 0xFF00FF00u);   // inside, from the green half (x 12 → s 6)
    EXPECT_EQ(BitMapPixel(dst, 18, 18), 0u);           // outside the hypotenuse
    EXPECT_EQ(BitMapPixel(dst, 30, 5), 0u);            // far outside
    FreeBitMap(src);
    FreeBitMap(dst);
}

// A destination clip changes only where the drawing lands: inside the clip
// the pixels are those of the unclipped drawing, outside them nothing moves.
// Covers scaled, filtered and textured-triangle drawing with the clip away
// from the destination's corner.
TEST(CompositeTags, ClippedDrawingMatchesTheWholeDrawing) {
    BitMap* src = AllocBitMap(16, 12, 32, 0, nullptr);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x) SetBitMapPixel(src, x, y, 0xFF000000u | ULONG(x * 15) << 16 | ULONG(y * 20) << 8 | 0x40);
    // Two triangles share the edge from 45,6 to 5,38, with equal s and t at its ends, and together
    // show the whole source.
    CompositeVertex v[6] = {{3, 2, 0, 0, 1},  {45, 6, 16, 0, 1}, {5, 38, 0, 12, 1},
                            {45, 6, 16, 0, 1}, {40, 40, 16, 12, 1}, {5, 38, 0, 12, 1}};
    const ULONG filters[] = {0, COMPFLAG_SrcFilter};
    for (bool triangles : {false, true}) {
        for (ULONG flags : filters) {
            auto draw = [&](BitMap* dst, LONG dx, LONG dy, LONG dw, LONG dh) {
                // 0x28000 is 2.5 and 0x30000 is 3.0, so the 16 × 12 source becomes 40 × 36 at 4,3.
                // 0xC000 makes it three quarters opaque, which mixes the background in. A null
                // vertex array with 0 triangles selects the scaled rectangle.
                return CompositeTags(COMPOSITE_Src_Over_Dest, src, dst, COMPTAG_ScaleX, 0x28000, COMPTAG_ScaleY,
                                     0x30000, COMPTAG_OffsetX, 4, COMPTAG_OffsetY, 3, COMPTAG_DestX, dx,
                                     COMPTAG_DestY, dy, COMPTAG_DestWidth, dw, COMPTAG_DestHeight, dh,
                                     COMPTAG_SrcAlpha, 0xC000, COMPTAG_Flags, flags, COMPTAG_VertexArray,
                                     triangles ? v : nullptr, COMPTAG_VertexFormat, COMPVF_STW0_Present,
                                     COMPTAG_NumTriangles, triangles ? 2 : 0, utility::TAG_END);
            };
            BitMap* whole = Filled(50, 45, 0xFF204060);
            BitMap* clipped = Filled(50, 45, 0xFF204060);
            ASSERT_EQ(draw(whole, 0, 0, 50, 45), COMPERR_Success);
            ASSERT_EQ(draw(clipped, 13, 7, 20, 15), COMPERR_Success);
            int differences = 0, drawn = 0;
            for (int y = 0; y < 45; ++y) {
                for (int x = 0; x < 50; ++x) {
                    bool inside = x >= 13 && x < 33 && y >= 7 && y < 22;
                    ULONG want = inside ? BitMapPixel(whole, x, y) : 0xFF204060u;
                    differences += BitMapPixel(clipped, x, y) != want;
                    drawn += inside && want != 0xFF204060u;
                }
            }
            EXPECT_EQ(differences, 0) << "triangles " << triangles << " flags " << flags;
            // Two blank bitmaps would agree as well. The clip holds 20 × 15 = 300 pixels, and more
            // than 200 of them must have changed for the comparison to mean something.
            EXPECT_GT(drawn, 200) << "triangles " << triangles << " flags " << flags;
            FreeBitMap(whole);
            FreeBitMap(clipped);
        }
    }
    FreeBitMap(src);
}

TEST(PixelArrays, WriteAndReadInEachFormat) {
    BitMap* bm = AllocBitMap(4, 2, 32, 0, nullptr);
    RastPort rp;
    InitRastPort(&rp);
    rp.BitMap = bm;
    ULONG argb[2] = {0xFF102030, 0x80405060};
    EXPECT_EQ(WritePixelArray(argb, 0, 0, 8, &rp, 0, 0, 2, 1, RECTFMT_ARGB), 2u);
    UBYTE rgb[6] = {1, 2, 3, 4, 5, 6};
    WritePixelArray(rgb, 0, 0, 6, &rp, 2, 0, 2, 1, RECTFMT_RGB);
    UBYTE lut[2] = {2, 3};
    WritePixelArray(lut, 0, 0, 2, &rp, 0, 1, 2, 1, RECTFMT_LUT8);
    EXPECT_EQ(BitMapPixel(bm, 0, 0), 0xFF102030u);
    EXPECT_EQ(BitMapPixel(bm, 1, 0), 0x80405060u);
    EXPECT_EQ(BitMapPixel(bm, 2, 0), 0xFF010203u);
    EXPECT_EQ(BitMapPixel(bm, 3, 0), 0xFF040506u);
    // LUT8 bytes are pens: 2 is white and 3 is 0xFF6688BB.
    EXPECT_EQ(BitMapPixel(bm, 0, 1), 0xFFFFFFFFu);
    EXPECT_EQ(BitMapPixel(bm, 1, 1), 0xFF6688BBu);
    UBYTE back[3];
    ReadPixelArray(back, 0, 0, 3, &rp, 3, 0, 1, 1, RECTFMT_RGB);
    EXPECT_EQ(back[0], 4);
    EXPECT_EQ(back[2], 6);
    UBYTE pens[2];
    ReadPixelArray(pens, 0, 0, 2, &rp, 0, 1, 2, 1, RECTFMT_LUT8);
    EXPECT_EQ(pens[0], 2);
    EXPECT_EQ(pens[1], 3);
    FreeBitMap(bm);
}

TEST(Scaling, ScaleBitMapAndBitMapScale) {
    BitMap* src = Filled(4, 2, 0xFF336699);
    BitMap* big = ScaleBitMap(src, 8, 6, 0);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(GetBitMapAttr(big, BMA_WIDTH), 8u);
    EXPECT_EQ(BitMapPixel(big, 7, 5), 0xFF336699u);
    BitMap* dst = AllocBitMap(10, 10, 32, 0, nullptr);
    BitScaleArgs a;
    a.bsa_SrcWidth = 4, a.bsa_SrcHeight = 2;
    // The size is source × dest factor / source factor: 4 × 1 / 2 = 2 wide and 2 × 2 / 1 = 4 high.
    // BitMapScale writes both into the args.
    a.bsa_XSrcFactor = 2, a.bsa_XDestFactor = 1, a.bsa_YSrcFactor = 1, a.bsa_YDestFactor = 2;
    a.bsa_DestX = 1, a.bsa_DestY = 1;
    a.bsa_SrcBitMap = src, a.bsa_DestBitMap = dst;
    BitMapScale(&a);
    EXPECT_EQ(a.bsa_DestWidth, 2);
    EXPECT_EQ(a.bsa_DestHeight, 4);
    // From 1,1 the result covers x 1 to 2 and y 1 to 4, so 2,4 is its last pixel and 3,4 lies just
    // beyond.
    EXPECT_EQ(BitMapPixel(dst, 2, 4), 0xFF336699u);
    EXPECT_EQ(BitMapPixel(dst, 3, 4), 0u);
    FreeBitMap(src);
    FreeBitMap(big);
    FreeBitMap(dst);
}
