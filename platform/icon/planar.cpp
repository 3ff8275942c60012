// Classic icon images: bit planes over a fixed palette of eight pens, the
// four of the original desktop and four more that later icon sets used.
#include <climits>

#include "platform/icon/internal.h"

namespace icon::detail {

namespace {

// Converts pictures between bit planes and 32-bit ARGB, and darkens ARGB ones. A pen number from 0
// to 7 links the two forms: bit p of the pen is stored in plane p, planes follow one another
// whole, and each row is padded to 16-bit words. Pen 0 means transparent, so partial alpha is lost
// on the way to planes, and other colours become the nearest of pens 1 to 7.
constexpr ULONG kPalette[8] = {
    0x00959595,  // pen 0: the background, shown transparent
    0xFF000000, 0xFFFFFFFF, 0xFF3B67A2, 0xFF7B7B7B, 0xFFAFAFAF, 0xFFAA907C, 0xFFFFA997,
};

// Pixels below half opacity become pen 0. The others are matched by squared RGB distance against
// pens 1 to 7 only, so an opaque pixel cannot turn transparent; on a tie the lower pen stays.
int NearestPen(ULONG argb) {
    if ((argb >> 24) < 0x80) return 0;
    int best = 1;
    long bestDist = LONG_MAX;
    for (int pen = 1; pen < 8; ++pen) {
        long dr = long((argb >> 16) & 0xFF) - long((kPalette[pen] >> 16) & 0xFF);
        long dg = long((argb >> 8) & 0xFF) - long((kPalette[pen] >> 8) & 0xFF);
        long db = long(argb & 0xFF) - long(kPalette[pen] & 0xFF);
        long dist = dr * dr + dg * dg + db * db;
        if (dist < bestDist) bestDist = dist, best = pen;
    }
    return best;
}

}  // namespace

ArgbImage PlanarToArgb(const IconImage& img, const UWORD* planes) {
    ArgbImage out;
    if (img.Width <= 0 || img.Height <= 0) return out;
    out.width = img.Width;
    out.height = img.Height;
    out.pixels.assign(size_t(img.Width) * img.Height, 0);
    const size_t rowWords = (size_t(img.Width) + 15) / 16;
    const size_t planeWords = rowWords * img.Height;
    for (LONG y = 0; y < img.Height; ++y) {
        for (LONG x = 0; x < img.Width; ++x) {
            unsigned pen = 0;
            for (int p = 0; p < img.Depth && planes; ++p) {
                // With a width of 20 a row takes 2 words, and x = 17 is found in the second word
                // under mask 0x4000.
                UWORD word = planes[p * planeWords + y * rowWords + x / 16];
                if (word & (0x8000 >> (x % 16))) pen |= 1u << p;
            }
            // A Depth above 3 can give pens past the palette, which wrap: pen 9 shows as pen 1.
            out.pixels[size_t(y) * img.Width + x] = pen == 0 ? 0 : kPalette[pen % 8] | 0xFF000000u;
        }
    }
    return out;
}

void ArgbToPlanar(const ArgbImage& argb, IconImage* img, std::vector<UWORD>* planes) {
    *img = IconImage{};
    img->Width = static_cast<WORD>(argb.width);
    img->Height = static_cast<WORD>(argb.height);
    img->Depth = 3;
    img->PlanePick = 0x07;
    const size_t rowWords = (size_t(argb.width) + 15) / 16;
    const size_t planeWords = rowWords * argb.height;
    planes->assign(planeWords * 3, 0);
    for (LONG y = 0; y < argb.height; ++y) {
        for (LONG x = 0; x < argb.width; ++x) {
            int pen = NearestPen(argb.pixels[size_t(y) * argb.width + x]);
            for (int p = 0; p < 3; ++p)
                if (pen & (1 << p)) (*planes)[p * planeWords + y * rowWords + x / 16] |= UWORD(0x8000 >> (x % 16));
        }
    }
}

ArgbImage Highlighted(const ArgbImage& img) {
    ArgbImage out = img;
    for (ULONG& px : out.pixels) {
        ULONG a = px & 0xFF000000u;
        // Integer scaling to three fifths, so 255 becomes 153; alpha is kept.
        ULONG r = ((px >> 16) & 0xFF) * 3 / 5, g = ((px >> 8) & 0xFF) * 3 / 5, b = (px & 0xFF) * 3 / 5;
        px = a | r << 16 | g << 8 | b;
    }
    return out;
}

}  // namespace icon::detail
