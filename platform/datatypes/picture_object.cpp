// The picture object: attributes, pixel arrays by rectangle, scaling, saving.
#include <QImage>

#include <algorithm>
#include <cstring>
#include <strings.h>

#include "platform/datatypes/dtobject_internal.h"
#include "platform/datatypes/picture_data.h"
#include "platform/dos/errors.h"
#include "platform/graphics/bitmap.h"

namespace datatypes {
namespace {

// Holds one picture and answers attribute, pixel, scaling and saving requests on it.
// NewPictureObject recognises and decodes the source, or starts without pixels for a picture made
// in memory. pic_ holds the pixels and bmh_ mirrors it for callers; only for a picture being made
// does the header come first, and ensureStorage copies it into pic_ at a write. Pixel changes drop
// bitmap_, which destBitMap rebuilds from argb on request. Encode refreshes argb from the palette
// before passing pic_ to EncodePicture.
class PictureObject final : public DTObjectImpl {
public:
    PictureObject(PictureData pic, std::string format, uint32_t which)
        : pic_(std::move(pic)), format_(std::move(format)), which_(which) {
        syncHeader();
    }
    ~PictureObject() override { dropBitMap(); }

    bool Get(Tag tag, IPTR* storage) override;
    LONG Set(Tag tag, IPTR data) override;
    IPTR Method(APTR msg, bool& known) override;
    bool Encode(ULONG mode, std::vector<uint8_t>& out, long& error) override;

private:
    void syncHeader();
    bool ensureStorage();
    bool checkRect(const pdtBlitPixelArray& m, size_t bytesPerPixel) const;
    IPTR readPixels(const pdtBlitPixelArray& m);
    IPTR writePixels(const pdtBlitPixelArray& m);
    IPTR scale(const pdtScale& m);
    graphics::BitMap* destBitMap();
    // The bitmap belongs to the object, so a pointer handed out for PDTA_DestBitMap is dead after
    // this. Clearing the member makes destBitMap build a new one.
    void dropBitMap() {
        graphics::FreeBitMap(bitmap_);
        bitmap_ = nullptr;
    }

    PictureData pic_;
    std::string format_;  // the datatype the object reads or writes
    uint32_t which_;
    // Callers get a pointer to this member and may fill it in; ensureStorage reads it back.
    BitMapHeader bmh_{};
    // Kept as a member so that the pointer given out for PDTA_CRegs outlives the Get call; the
    // next such Get rewrites it.
    std::vector<ULONG> cregs_;
    ULONG nominalW_ = 0, nominalH_ = 0;
    ULONG sourceMode_ = PMODE_V43, destMode_ = PMODE_V43;
    // Zero scales fast, any other value smoothly; palette pictures ignore it.
    ULONG scaleQuality_ = 0;
    graphics::BitMap* bitmap_ = nullptr;  // made when asked for, dropped when the pixels change
};

// An unknown format gives 0, which checkRect refuses, so callers need no check of their own.
size_t bytesPerPixel(IPTR format) {
    switch (format) {
        case PBPAFMT_RGB: return 3;
        case PBPAFMT_RGBA:
        case PBPAFMT_ARGB: return 4;
        case PBPAFMT_LUT8: return 1;
        default: return 0;
    }
}

// To be called whenever pic_ is replaced. The width and height fit 16 bits because allocate
// refuses more than 0xFFFF.
void PictureObject::syncHeader() {
    bmh_.bmh_Width = UWORD(pic_.width);
    bmh_.bmh_Height = UWORD(pic_.height);
    bmh_.bmh_Depth = pic_.depth;
    bmh_.bmh_Masking = pic_.masking;
    bmh_.bmh_Transparent = pic_.transparent;
    bmh_.bmh_XAspect = pic_.xAspect;
    bmh_.bmh_YAspect = pic_.yAspect;
    bmh_.bmh_PageWidth = WORD(pic_.width);
    bmh_.bmh_PageHeight = WORD(pic_.height);
    // The nominal size starts over too, so values set earlier are lost after a scale.
    nominalW_ = pic_.width;
    nominalH_ = pic_.height;
}

// A picture made in memory takes its size and depth from the header that its
// maker filled in, the first time pixels are written into it.
bool PictureObject::ensureStorage() {
    // A header changed to another size fails this test, and the next write starts again with fresh
    // pixels.
    if (pic_.width == bmh_.bmh_Width && pic_.height == bmh_.bmh_Height && !pic_.argb.empty()) return true;
    size_t colours = pic_.palette.size();
    // A header still at 0 x 0 is refused here, which makes the write return FALSE.
    if (!pic_.allocate(bmh_.bmh_Width, bmh_.bmh_Height)) return false;
    pic_.depth = bmh_.bmh_Depth;
    pic_.masking = bmh_.bmh_Masking;
    pic_.transparent = bmh_.bmh_Transparent;
    pic_.xAspect = bmh_.bmh_XAspect ? bmh_.bmh_XAspect : 1;
    pic_.yAspect = bmh_.bmh_YAspect ? bmh_.bmh_YAspect : 1;
    // Never shrinks the palette: 64 colours set beforehand stay 64 at depth 5, while 16 grow to
    // 256 at depth 8.
    if (pic_.depth >= 1 && pic_.depth <= 8) pic_.palette.resize(std::max(colours, size_t(1) << pic_.depth));
    else pic_.index.clear();
    // allocate leaves zeros, which would be transparent; parts never written should be opaque
    // black.
    for (uint32_t& p : pic_.argb) p = 0xFF000000u;
    return true;
}

// The pointers stored here lead into the object: they end with it, and some earlier, when the
// palette or the bitmap changes.
bool PictureObject::Get(Tag tag, IPTR* storage) {
    switch (tag) {
        case PDTA_BitMapHeader: *storage = reinterpret_cast<IPTR>(&bmh_); return true;
        // A picture made in memory has depth 0 until its first write, so its colours are counted
        // too; true colour reports 0.
        case PDTA_NumColors: *storage = pic_.depth <= 8 ? pic_.palette.size() : 0; return true;
        case PDTA_ColorRegisters: *storage = reinterpret_cast<IPTR>(pic_.palette.data()); return true;
        case PDTA_CRegs:
            cregs_.resize(pic_.palette.size() * 3);
            for (size_t i = 0; i < pic_.palette.size(); ++i) {
                // Widens eight bits to 32 by repeating the byte: 0x80 becomes 0x80808080 and 0xFF
                // becomes 0xFFFFFFFF.
                cregs_[i * 3] = pic_.palette[i].red * 0x01010101u;
                cregs_[i * 3 + 1] = pic_.palette[i].green * 0x01010101u;
                cregs_[i * 3 + 2] = pic_.palette[i].blue * 0x01010101u;
            }
            *storage = reinterpret_cast<IPTR>(cregs_.data());
            return true;
        case PDTA_GetNumPictures: *storage = pic_.numPictures; return true;
        // Stores null, still returning true, when there are no pixels or the bitmap cannot be
        // made.
        case PDTA_DestBitMap: *storage = reinterpret_cast<IPTR>(destBitMap()); return true;
        case PDTA_WhichPicture: *storage = which_; return true;
        // Scaling copies ownWidth along, so this keeps giving the source's size where a decoder
        // recorded one.
        case PDTA_OwnWidth: *storage = pic_.ownWidth ? pic_.ownWidth : pic_.width; return true;
        case PDTA_OwnHeight: *storage = pic_.ownHeight ? pic_.ownHeight : pic_.height; return true;
        case DTA_NominalHoriz: *storage = nominalW_; return true;
        case DTA_NominalVert: *storage = nominalH_; return true;
        case PDTA_SourceMode: *storage = sourceMode_; return true;
        case PDTA_DestMode: *storage = destMode_; return true;
        case PDTA_ScaleQuality: *storage = scaleQuality_; return true;
        case DTA_BaseName: *storage = reinterpret_cast<IPTR>(format_.c_str()); return true;
        case DTA_GroupID: *storage = GID_PICTURE; return true;
        default: return false;
    }
}

// 0 means taken, -1 an unknown tag, any other value an error code.
LONG PictureObject::Set(Tag tag, IPTR data) {
    switch (tag) {
        case PDTA_NumColors:
            if (data > 256) return dos::ERROR_NO_FREE_STORE;
            // Existing colours stay and new ones are black. The array may move, so a
            // PDTA_ColorRegisters pointer has to be fetched again.
            pic_.palette.resize(size_t(data), ColorRegister{0, 0, 0});
            return 0;
        case DTA_NominalHoriz: nominalW_ = ULONG(data); return 0;
        case DTA_NominalVert: nominalH_ = ULONG(data); return 0;
        case PDTA_SourceMode: sourceMode_ = ULONG(data); return 0;
        case PDTA_DestMode: destMode_ = ULONG(data); return 0;
        case PDTA_ScaleQuality: scaleQuality_ = ULONG(data); return 0;
        // Accepted without effect; PDTA_DecodeWithin is read from the source's tags before the
        // object exists.
        case PDTA_DitherQuality:
        case PDTA_Screen:
        case PDTA_DelayRead:
        case PDTA_DecodeWithin: return 0;
        default: return -1;
    }
}

bool PictureObject::checkRect(const pdtBlitPixelArray& m, size_t bpp) const {
    if (!m.pbpa_PixelData || bpp == 0 || m.pbpa_Width == 0 || m.pbpa_Height == 0) return false;
    // The left edge is tested first so that the subtraction cannot wrap. In a picture 100 wide,
    // left 90 leaves 10, and a width of 20 is refused.
    if (m.pbpa_Left > pic_.width || m.pbpa_Width > pic_.width - m.pbpa_Left) return false;
    if (m.pbpa_Top > pic_.height || m.pbpa_Height > pic_.height - m.pbpa_Top) return false;
    // Each row of the caller's array must hold the rectangle's pixels: 10 RGB pixels need 30
    // bytes.
    return m.pbpa_PixelArrayMod >= m.pbpa_Width * bpp;
}

graphics::BitMap* PictureObject::destBitMap() {
    if (bitmap_ || pic_.argb.empty()) return bitmap_;
    // Made 32 bits deep even for palette pictures, as it is filled from argb.
    bitmap_ = graphics::AllocBitMap(pic_.width, pic_.height, 32, graphics::BMF_CLEAR, nullptr);
    if (!bitmap_) return nullptr;
    APTR base = nullptr;
    ULONG bytesPerRow = 0;
    utility::TagItem tags[] = {{graphics::LBMI_BASEADDRESS, reinterpret_cast<IPTR>(&base)},
                               {graphics::LBMI_BYTESPERROW, reinterpret_cast<IPTR>(&bytesPerRow)},
                               {utility::TAG_END, 0}};
    APTR lock = graphics::LockBitMapTagList(bitmap_, tags);
    // The bitmap is dropped so that no unfilled one is kept and a later request tries again.
    if (!lock || !base) {
        dropBitMap();
        return nullptr;
    }
    // Copied row by row, since a bitmap row may be longer than width * 4 bytes.
    for (uint32_t y = 0; y < pic_.height; ++y)
        std::memcpy(static_cast<uint8_t*>(base) + size_t(y) * bytesPerRow, pic_.argb.data() + size_t(y) * pic_.width,
                    size_t(pic_.width) * 4);
    graphics::UnlockBitMap(lock);
    return bitmap_;
}

IPTR PictureObject::readPixels(const pdtBlitPixelArray& m) {
    size_t bpp = bytesPerPixel(m.pbpa_PixelFormat);
    if (pic_.argb.empty() || !checkRect(m, bpp)) return FALSE;
    // Indexes cannot be read from a true-colour picture; the other formats work for both kinds,
    // because argb is filled for both.
    if (m.pbpa_PixelFormat == PBPAFMT_LUT8 && !pic_.indexed()) return FALSE;
    auto* base = static_cast<uint8_t*>(m.pbpa_PixelData);
    for (size_t row = 0; row < m.pbpa_Height; ++row) {
        uint8_t* dst = base + row * m.pbpa_PixelArrayMod;
        // Rows of the picture have no padding: width 320, top 2 and left 5 start at pixel 645.
        size_t at = (m.pbpa_Top + row) * pic_.width + m.pbpa_Left;
        if (m.pbpa_PixelFormat == PBPAFMT_LUT8) {
            std::memcpy(dst, pic_.index.data() + at, m.pbpa_Width);
            continue;
        }
        for (size_t x = 0; x < m.pbpa_Width; ++x, dst += bpp) {
            uint32_t p = pic_.argb[at + x];
            uint8_t a = uint8_t(p >> 24), r = uint8_t(p >> 16), g = uint8_t(p >> 8), b = uint8_t(p);
            // Copies the pixel as one word, in the host's byte order, while RGBA and RGB are
            // stored byte by byte. writePixels does the same, so an ARGB round trip keeps the
            // values.
            if (m.pbpa_PixelFormat == PBPAFMT_ARGB) std::memcpy(dst, &p, 4);
            else if (m.pbpa_PixelFormat == PBPAFMT_RGBA) { dst[0] = r; dst[1] = g; dst[2] = b; dst[3] = a; }
            else { dst[0] = r; dst[1] = g; dst[2] = b; }
        }
    }
    return TRUE;
}

IPTR PictureObject::writePixels(const pdtBlitPixelArray& m) {
    size_t bpp = bytesPerPixel(m.pbpa_PixelFormat);
    // ensureStorage must run first, because checkRect measures against pic_, which has no size
    // before the first write.
    if (!ensureStorage() || !checkRect(m, bpp)) return FALSE;
    bool lut = m.pbpa_PixelFormat == PBPAFMT_LUT8;
    if (lut && !pic_.indexed()) return FALSE;
    // Comes after the checks, so a refused write keeps the bitmap; from here on the pixels change.
    dropBitMap();
    if (!lut && pic_.indexed()) {
        // True-colour pixels turn a palette picture into a true-colour one.
        pic_.index.clear();
        // argb stays, so pixels outside the rectangle keep their palette colours. The header has
        // to follow the new depth, and later LUT8 writes are refused because index is gone.
        pic_.depth = bmh_.bmh_Depth = m.pbpa_PixelFormat == PBPAFMT_RGB ? 24 : 32;
    }
    const auto* base = static_cast<const uint8_t*>(m.pbpa_PixelData);
    for (size_t row = 0; row < m.pbpa_Height; ++row) {
        const uint8_t* src = base + row * m.pbpa_PixelArrayMod;
        size_t at = (m.pbpa_Top + row) * pic_.width + m.pbpa_Left;
        if (lut) {
            std::memcpy(pic_.index.data() + at, src, m.pbpa_Width);
            continue;
        }
        for (size_t x = 0; x < m.pbpa_Width; ++x, src += bpp) {
            uint32_t a, r, g, b;
            if (m.pbpa_PixelFormat == PBPAFMT_ARGB) {
                uint32_t p;
                std::memcpy(&p, src, 4);
                pic_.argb[at + x] = p;
                continue;
            }
            if (m.pbpa_PixelFormat == PBPAFMT_RGBA) { r = src[0]; g = src[1]; b = src[2]; a = src[3]; }
            else { r = src[0]; g = src[1]; b = src[2]; a = 0xFF; }
            pic_.argb[at + x] = a << 24 | r << 16 | g << 8 | b;
        }
    }
    // Recomputes the whole picture, not just the rectangle, so palette changes made since the last
    // write show as well.
    if (lut) pic_.argbFromIndex();
    return TRUE;
}

IPTR PictureObject::scale(const pdtScale& m) {
    // The sizes are tested before they are cut to 32 bits below, and before the picture is copied.
    if (pic_.argb.empty() || m.ps_NewWidth == 0 || m.ps_NewHeight == 0 || m.ps_NewWidth > 0xFFFF ||
        m.ps_NewHeight > 0xFFFF || uint64_t(m.ps_NewWidth) * m.ps_NewHeight > kMaxPicturePixels)
        return FALSE;
    const uint32_t w = uint32_t(m.ps_NewWidth), h = uint32_t(m.ps_NewHeight);
    // Works on a copy, so a failure leaves the object as it was. Palette, masking, aspect and own
    // size come along; allocate then replaces both pixel arrays.
    PictureData out = pic_;
    if (!out.allocate(w, h)) return FALSE;
    // The source position is x * old width / new width, rounded down: from 4 to 2 pixels takes 0
    // and 2, from 2 to 4 takes 0, 0, 1, 1. It always stays below the old width.
    if (pic_.indexed()) {
        // Palette pictures keep their palette: pick the nearest source pixel.
        for (uint32_t y = 0; y < h; ++y)
            for (uint32_t x = 0; x < w; ++x)
                out.index[size_t(y) * w + x] =
                    pic_.index[size_t(uint64_t(y) * pic_.height / h) * pic_.width + uint64_t(x) * pic_.width / w];
        out.argbFromIndex();
    } else {
        out.index.clear();
        // This image borrows argb without copying, so pic_ must not change until the scaling is
        // done.
        QImage src(reinterpret_cast<const uchar*>(pic_.argb.data()), int(pic_.width), int(pic_.height),
                   int(pic_.width * 4), QImage::Format_ARGB32);
        QImage scaled = src.scaled(int(w), int(h), Qt::IgnoreAspectRatio,
                                   scaleQuality_ ? Qt::SmoothTransformation : Qt::FastTransformation)
                            .convertToFormat(QImage::Format_ARGB32);
        // A null image, as Qt returns when memory runs out, has width 0 and is caught here before
        // its rows are read.
        if (scaled.width() != int(w) || scaled.height() != int(h)) return FALSE;
        for (uint32_t y = 0; y < h; ++y)
            std::memcpy(out.argb.data() + size_t(y) * w, scaled.constScanLine(int(y)), size_t(w) * 4);
    }
    // The new picture must be in place before syncHeader, which copies the sizes from it.
    pic_ = std::move(out);
    dropBitMap();
    syncHeader();
    return TRUE;
}

IPTR PictureObject::Method(APTR msg, bool& known) {
    known = true;
    // Each message begins with its method ID, which decides the structure the pointer is cast to.
    IPTR id = *static_cast<const IPTR*>(msg);
    if (id == PDTM_READPIXELARRAY) return readPixels(*static_cast<const pdtBlitPixelArray*>(msg));
    if (id == PDTM_WRITEPIXELARRAY) return writePixels(*static_cast<const pdtBlitPixelArray*>(msg));
    if (id == PDTM_SCALE) return scale(*static_cast<const pdtScale*>(msg));
    // Lets the caller tell an unknown method from a known one that returned FALSE.
    known = false;
    return 0;
}

bool PictureObject::Encode(ULONG mode, std::vector<uint8_t>& out, long& error) {
    if (pic_.argb.empty()) {
        error = DTERROR_COULDNT_SAVE;
        return false;
    }
    // The palette may have been set after the pixels were written.
    if (pic_.indexed()) pic_.argbFromIndex();
    // DTWM_IFF writes ILBM whatever the source was; other modes write the object's own format.
    std::string format = mode == DTWM_IFF ? "ILBM" : format_;
    return EncodePicture(pic_, format, out, error);
}

// Each length test comes before the bytes it protects. An empty result does not end the decoding:
// Qt may still know the format.
std::string formatOfData(const uint8_t* data, size_t size) {
    if (LooksLikeILBM(data, size)) return "ILBM";
    if (size >= 8 && std::memcmp(data, "\x89PNG", 4) == 0) return "PNG";
    if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return "JPEG";
    if (size >= 6 && std::memcmp(data, "GIF8", 4) == 0) return "GIF";
    if (size >= 2 && data[0] == 'B' && data[1] == 'M') return "BMP";
    if (size >= 4 && (std::memcmp(data, "II*\0", 4) == 0 || std::memcmp(data, "MM\0*", 4) == 0)) return "TIFF";
    return "";
}

// Without the tag the first picture is meant; if the tag is repeated, the last one wins.
uint32_t whichPicture(const TagItem* tags) {
    uint32_t which = 0;
    forEachTag(tags, [&](Tag tag, IPTR data) {
        if (tag == PDTA_WhichPicture) which = uint32_t(data);
    });
    return which;
}

// The preview's box (0 x 0: the picture whole); TRUE when one was given.
bool decodeWithin(const TagItem* tags, DecodeBox& box) {
    bool given = false;
    forEachTag(tags, [&](Tag tag, IPTR data) {
        if (tag != PDTA_DecodeWithin) return;
        // Set even for an empty box, so that a whole picture can also be decoded aside.
        given = true;
        // The width is in the upper 16 bits: 0x00A00078 is 160 x 120. If either side is 0, the
        // whole box is dropped.
        box = {uint32_t((data >> 16) & 0xFFFF), uint32_t(data & 0xFFFF)};
        if (box.width == 0 || box.height == 0) box = {};
    });
    return given;
}

bool decode(const uint8_t* data, size_t size, const std::string& format, uint32_t which, DecodeBox within,
            PictureData& pic, long& error) {
    // An ILBM holds one picture, so any other number is not found; the comma expression sets the
    // error and yields false.
    if (format == "ILBM")
        return which == 0 ? DecodeILBM(data, size, pic, error) : (error = dos::ERROR_OBJECT_NOT_FOUND, false);
    if (format == "PNG" && which == 0) {
        const PngWithin read = DecodePNGWithin(data, size, within, pic, error);
        // Only notMine goes on to Qt; a failed read is final and keeps its error.
        if (read != PngWithin::notMine) return read == PngWithin::decoded;
    }
    return DecodeWithQt(data, size, which, pic, error, within);
}

}  // namespace

// Returns a new object that the caller owns, or null with the reason in `error`.
DTObjectImpl* NewPictureObject(const DTSource& source, long& error) {
    PictureData pic;
    if (source.sourceType == DTST_RAM) {
        // There is no data to recognise a format from, so the type name must say what the object
        // will be saved as.
        if (source.typeName.empty()) {
            error = DTERROR_UNKNOWN_DATATYPE;
            return nullptr;
        }
        return new PictureObject(std::move(pic), source.typeName, 0);
    }
    // Holds a file's bytes until decoding is over, as `data` points into it; a memory source is
    // read in place.
    std::vector<uint8_t> fileData;
    const uint8_t* data = source.address;
    size_t size = source.size;
    if (source.sourceType == DTST_FILE) {
        if (!ReadDTFile(source.name, fileData, error)) return nullptr;
        data = fileData.data();
        size = fileData.size();
    } else if (source.sourceType != DTST_MEMORY || !data) {
        error = DTERROR_COULDNT_OPEN;
        return nullptr;
    }
    const uint32_t which = whichPicture(source.tags);
    DecodeBox within;
    const bool aside = decodeWithin(source.tags, within);
    const std::string format = formatOfData(data, size);
    // The lambda writes ok, pic and error by reference, which works because RunAside returns only
    // when the work is done.
    bool ok = false;
    if (aside)
        RunAside([&] { ok = decode(data, size, format, which, within, pic, error); });
    else
        ok = decode(data, size, format, which, within, pic, error);
    if (!ok) {
        // Data that is no picture at all is the wrong type for a picture object.
        if (format.empty() && error == DTERROR_UNKNOWN_DATATYPE) error = dos::ERROR_OBJECT_WRONG_TYPE;
        return nullptr;
    }
    // A picture that only Qt recognised has no format name here and is saved as PNG.
    return new PictureObject(std::move(pic), format.empty() ? "PNG" : format, which);
}

}  // namespace datatypes
