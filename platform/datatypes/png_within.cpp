// A PNG shown smaller than itself, read row by row with each row folded into
// the smaller picture as it arrives (declared in picture_data.h): the whole
// picture is never held, so one far beyond the pixel limit still previews.
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

#include "platform/datatypes/picture_data.h"
#include "platform/datatypes/png_chunks.h"
#include "platform/dos/errors.h"

namespace datatypes {

namespace {

// Reading more than this many pixels takes long enough to be refused, however
// small the preview.
constexpr uint64_t kMaxStreamedPixels = uint64_t(1) << 30;

struct MemorySource {
    const uint8_t* data;
    size_t size;
    size_t at;
};

void ReadFromMemory(png_structp png, png_bytep into, png_size_t length) {
    auto* source = static_cast<MemorySource*>(png_get_io_ptr(png));
    if (length > source->size - source->at) png_error(png, "the picture ends early");
    std::memcpy(into, source->data + source->at, length);
    source->at += length;
}

void Silent(png_structp, png_const_charp) {}

// Premultiplied sums of the source pixels that fall on each output pixel.
struct Bin {
    uint64_t alpha = 0, red = 0, green = 0, blue = 0, count = 0;
};

struct Folding {
    uint32_t sourceWidth = 0, sourceHeight = 0;
    std::vector<uint32_t> columnOf;  // source column -> output column
    std::vector<uint32_t> rowOf;     // source row -> output row
    std::vector<Bin> bins;           // output width x output height
    std::vector<uint8_t> row;        // one source row as B, G, R, A bytes
    uint32_t outWidth = 0;
};

// Maps each source index onto one of `out` bins of near-equal size.
std::vector<uint32_t> BinsOf(uint32_t source, uint32_t out) {
    std::vector<uint32_t> of(source);
    for (uint32_t i = 0; i < source; ++i) of[i] = uint32_t(uint64_t(i) * out / source);
    return of;
}

// The pixels of one decoded row (of an interlace pass: `cols` of them from
// column `first`, `step` apart) added to their bins.
void Fold(Folding& f, uint32_t y, uint32_t first, uint32_t step, uint32_t cols) {
    Bin* line = f.bins.data() + size_t(f.rowOf[y]) * f.outWidth;
    const uint8_t* px = f.row.data();
    for (uint32_t c = 0, x = first; c < cols; ++c, x += step, px += 4) {
        Bin& b = line[f.columnOf[x]];
        const uint64_t a = px[3];
        b.alpha += a;
        b.blue += px[0] * a;
        b.green += px[1] * a;
        b.red += px[2] * a;
        ++b.count;
    }
}

// Every row of every pass; libpng leaves by longjmp on bad data, so nothing
// here owns memory.
void ReadRows(png_structp png, Folding& f, bool interlaced) {
    const int passes = interlaced ? 7 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        const uint32_t cols = interlaced ? PNG_PASS_COLS(f.sourceWidth, pass) : f.sourceWidth;
        const uint32_t rows = interlaced ? PNG_PASS_ROWS(f.sourceHeight, pass) : f.sourceHeight;
        if (cols == 0 || rows == 0) continue;
        const uint32_t first = interlaced ? PNG_PASS_START_COL(pass) : 0;
        const uint32_t step = interlaced ? 1u << PNG_PASS_COL_SHIFT(pass) : 1;
        for (uint32_t r = 0; r < rows; ++r) {
            png_read_row(png, f.row.data(), nullptr);
            Fold(f, interlaced ? PNG_ROW_FROM_PASS_ROW(r, pass) : r, first, step, cols);
        }
    }
}

void Finish(const Folding& f, PictureData& out) {
    for (size_t i = 0; i < f.bins.size(); ++i) {
        const Bin& b = f.bins[i];
        if (b.count == 0 || b.alpha == 0) {
            out.argb[i] = 0;
            continue;
        }
        const auto mean = [](uint64_t sum, uint64_t n) { return uint32_t((sum + n / 2) / n) & 0xFF; };
        out.argb[i] = mean(b.alpha, b.count) << 24 | mean(b.red, b.alpha) << 16 | mean(b.green, b.alpha) << 8 |
                      mean(b.blue, b.alpha);
    }
}

// 8-bit B, G, R, A whatever the file holds.
bool ToBgra(png_structp png, png_infop info) {
    const int type = png_get_color_type(png, info);
    png_set_expand(png);
    png_set_strip_16(png);
    if (!(type & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(png);
    if (!(type & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(png);
    png_read_update_info(png, info);
    return png_get_rowbytes(png, info) == size_t(png_get_image_width(png, info)) * 4;
}

struct Reading {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~Reading() { png_destroy_read_struct(&png, &info, nullptr); }
};

enum class Step { header, rows, done };

// The guarded part: `step` says how far it got when libpng gave up.
void ReadGuarded(Reading& r, MemorySource& source, DecodeBox within, Folding& f, PictureData& out, bool& fits,
                 volatile Step& step, long& error) {
    if (setjmp(png_jmpbuf(r.png))) return;
    png_set_read_fn(r.png, &source, &ReadFromMemory);
    png_read_info(r.png, r.info);
    f.sourceWidth = png_get_image_width(r.png, r.info);
    f.sourceHeight = png_get_image_height(r.png, r.info);
    const DecodeBox size = CoveringBox(f.sourceWidth, f.sourceHeight, within);
    fits = size.width >= f.sourceWidth && size.height >= f.sourceHeight;
    if (fits) return;
    const bool alpha = (png_get_color_type(r.png, r.info) & PNG_COLOR_MASK_ALPHA) ||
                       png_get_valid(r.png, r.info, PNG_INFO_tRNS);
    const bool interlaced = png_get_interlace_type(r.png, r.info) != PNG_INTERLACE_NONE;
    if (uint64_t(f.sourceWidth) * f.sourceHeight > kMaxStreamedPixels || !out.allocate(size.width, size.height) ||
        !ToBgra(r.png, r.info)) {
        error = dos::ERROR_NO_FREE_STORE;
        return;
    }
    out.index.clear();
    out.depth = alpha ? 32 : 24;
    out.ownWidth = f.sourceWidth;
    out.ownHeight = f.sourceHeight;
    f.outWidth = size.width;
    f.columnOf = BinsOf(f.sourceWidth, size.width);
    f.rowOf = BinsOf(f.sourceHeight, size.height);
    f.bins.assign(size_t(size.width) * size.height, Bin{});
    f.row.assign(size_t(f.sourceWidth) * 4, 0);
    step = Step::rows;
    ReadRows(r.png, f, interlaced);
    step = Step::done;
}

}  // namespace

PngWithin DecodePNGWithin(const uint8_t* data, size_t size, DecodeBox within, PictureData& out, long& error) {
    error = DTERROR_INVALID_DATA;
    if (within.width == 0 || within.height == 0 || size < 8 || png_sig_cmp(data, 0, 8) != 0) return PngWithin::notMine;
    if (!PngChunksFit(data, size)) return PngWithin::failed;
    Reading r;
    r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, &Silent, &Silent);
    if (r.png) r.info = png_create_info_struct(r.png);
    if (!r.info) {
        error = dos::ERROR_NO_FREE_STORE;
        return PngWithin::failed;
    }
    MemorySource source{data, size, 0};
    Folding f;
    bool fits = false;
    volatile Step step = Step::header;
    ReadGuarded(r, source, within, f, out, fits, step, error);
    if (fits) return PngWithin::notMine;
    if (step != Step::done) {
        out = PictureData{};
        return PngWithin::failed;
    }
    Finish(f, out);
    error = 0;
    return PngWithin::decoded;
}

}  // namespace datatypes
