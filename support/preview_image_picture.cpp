// Vek_PreviewImage's pictures: reading files and icons into 32-bit ARGB
// bitmaps, releasing them, and scaling them down for the box.
#include <cstring>
#include <new>

#include "platform/datatypes/picture.h"
#include "platform/graphics/blit.h"
#include "platform/icon/icon.h"
#include "support/paths.h"
#include "support/preview_image_class_internal.h"

namespace previewimage {

namespace {

constexpr size_t kIconNameBuffer = 1024;

// Answers nullptr for an empty size as well as on failure. The bitmap starts cleared because
// LoadIcon blends its pixels onto it by their alpha, and leftovers would show through.
graphics::BitMap* NewPicture(LONG w, LONG h) {
    if (w <= 0 || h <= 0) return nullptr;
    return graphics::AllocBitMapTags(static_cast<ULONG>(w), static_cast<ULONG>(h), 32, graphics::BMATags_PixelFormat,
                                     graphics::PIXF_A8R8G8B8, graphics::BMATags_Clear, TRUE,
                                     graphics::BMATags_Displayable, TRUE, utility::TAG_END);
}

// The own sizes are 0 except for a picture file that told them, so icons and callers' bitmaps
// report their source size.
void Publish(const Data* d) {
    Vek_PreviewImageOrigWidth = d->ownWidth ? d->ownWidth : d->sourceWidth;
    Vek_PreviewImageOrigHeight = d->ownHeight ? d->ownHeight : d->sourceHeight;
}

// The box the picture is read for: a picture is never shown larger than its
// box, so reading more of it only costs time (and keeps the window waiting).
IPTR DecodeBoxOf(const Data* d) {
    // A picture stretched to its box wants all of its pixels.
    if (!d->keepAspect || d->boxWidth <= 0 || d->boxHeight <= 0) return 0;
    // Each side must stay within 16 bits, or a large height would spill into the width's half. A
    // 64 by 64 box gives 0x00400040.
    const auto side = [](LONG v) { return static_cast<IPTR>(v > 0xFFFF ? 0xFFFF : v); };
    return side(d->boxWidth) << 16 | side(d->boxHeight);
}

void LoadIcon(Data* d, CONST_STRPTR file) {
    size_t n = std::strlen(file);
    // A name the buffer would cut would read another icon.
    if (n >= kIconNameBuffer) return;
    // GetIconTags wants the name without its ".info", which is five characters. A shorter name
    // would make n - 5 wrap round, so callers must pass only names with that ending.
    std::string name(file, n - 5);
    icon::DiskObject* dob = icon::GetIconTags(name.c_str(), {{icon::ICONGETA_Screen, reinterpret_cast<IPTR>(d->screen)}});
    if (!dob) return;
    LONG w = 0, h = 0;
    const ULONG* pixels = nullptr;
    icon::IconControl(dob, {{icon::ICONCTRLA_GetWidth, reinterpret_cast<IPTR>(&w)},
                            {icon::ICONCTRLA_GetHeight, reinterpret_cast<IPTR>(&h)},
                            {icon::ICONCTRLA_GetARGBImage1, reinterpret_cast<IPTR>(&pixels)}});
    // The pixels are the icon's own memory, so they are copied before the icon is freed. Without
    // an ARGB image the pointer stays nullptr and the object stays empty, as LoadFile left it.
    graphics::BitMap* bm = pixels ? NewPicture(w, h) : nullptr;
    if (bm) {
        graphics::BltBitMapTags(graphics::BLITA_Source, pixels, graphics::BLITA_SrcType, graphics::BLITT_ARGB32,
                                graphics::BLITA_SrcBytesPerRow, w * 4, graphics::BLITA_Dest, bm,
                                graphics::BLITA_DestType, graphics::BLITT_BITMAP, graphics::BLITA_Width, w,
                                graphics::BLITA_Height, h, graphics::BLITA_UseSrcAlpha, TRUE, utility::TAG_END);
        d->source = bm;
        d->sourceWidth = w;
        d->sourceHeight = h;
        Publish(d);
    }
    icon::FreeDiskObject(dob);
}

// Reads the whole picture into bm; FALSE when it cannot be read.
bool ReadPixels(datatypes::Object* dto, graphics::BitMap* bm, LONG w, LONG h) {
    APTR base = nullptr;
    ULONG bytesPerRow = 0;
    // The base address and row length hold only while the bitmap is locked, so the read happens
    // inside the lock. A message that cannot be made counts as a failed read, and the bitmap is
    // still unlocked.
    APTR lock = graphics::LockBitMapTags(bm, graphics::LBMI_BASEADDRESS, &base, graphics::LBMI_BYTESPERROW,
                                         &bytesPerRow, utility::TAG_END);
    if (!lock) return false;
    auto* m = new (std::nothrow) datatypes::pdtBlitPixelArray{datatypes::PDTM_READPIXELARRAY, base,
                                                              datatypes::PBPAFMT_ARGB, bytesPerRow, 0, 0,
                                                              static_cast<IPTR>(w), static_cast<IPTR>(h)};
    IPTR ok = m ? datatypes::DoDTMethodA(dto, nullptr, nullptr, m) : 0;
    delete m;
    graphics::UnlockBitMap(lock);
    return ok != 0;
}

void LoadPicture(Data* d, CONST_STRPTR file) {
    datatypes::Object* dto = datatypes::NewDTObject(
        file, datatypes::DTA_SourceType, datatypes::DTST_FILE, datatypes::DTA_GroupID, datatypes::GID_PICTURE,
        datatypes::PDTA_Screen, d->screen, datatypes::PDTA_DelayRead, TRUE, datatypes::PDTA_DestMode,
        datatypes::PMODE_V43, datatypes::PDTA_WhichPicture, d->pictureNumber, datatypes::PDTA_DecodeWithin,
        DecodeBoxOf(d), utility::TAG_END);
    if (!dto) return;
    IPTR header = 0, ownWidth = 0, ownHeight = 0;
    datatypes::GetDTAttrs(dto, datatypes::PDTA_BitMapHeader, &header, datatypes::PDTA_OwnWidth, &ownWidth,
                          datatypes::PDTA_OwnHeight, &ownHeight, utility::TAG_END);
    const auto* bmh = reinterpret_cast<const datatypes::BitMapHeader*>(header);
    if (bmh) {
        // The header gives the size as read, the own size that of the picture in the file. The
        // bitmap and the scaling need the first, the callers' info lines the second.
        d->sourceWidth = bmh->bmh_Width;
        d->sourceHeight = bmh->bmh_Height;
        d->ownWidth = static_cast<LONG>(ownWidth);
        d->ownHeight = static_cast<LONG>(ownHeight);
        // When the pixels then cannot be read, ReleasePictures publishes again, so the size of a
        // picture that is not shown does not linger.
        Publish(d);
        Vek_PreviewImageOrigDepth = bmh->bmh_Depth;
        d->source = NewPicture(bmh->bmh_Width, bmh->bmh_Height);
        // A picture that cannot be read whole shows nothing rather than a blank.
        if (d->source && !ReadPixels(dto, d->source, bmh->bmh_Width, bmh->bmh_Height)) ReleasePictures(d);
        else if (!d->source) ReleasePictures(d);
    }
    datatypes::DisposeDTObject(dto);
}

}  // namespace

void ReleasePictures(Data* d) {
    graphics::FreeBitMap(d->scaled);
    d->scaled = nullptr;
    d->scaledWidth = d->scaledHeight = 0;
    // The flag has to be tested before it is cleared below, or the caller's bitmap would be freed
    // here.
    if (!d->callersBitMap) {
        graphics::FreeBitMap(d->source);
        d->sourceWidth = d->sourceHeight = 1;
    }
    d->ownWidth = d->ownHeight = 0;
    d->source = nullptr;
    d->callersBitMap = FALSE;
    Publish(d);
    Vek_PreviewImagePreviewWidth = 0;
    Vek_PreviewImagePreviewHeight = 0;
}

void LoadFile(Data* d, CONST_STRPTR file) {
    // Releasing first means that an empty name or an unreadable file leaves no picture, not the
    // one before.
    ReleasePictures(d);
    if (!file || !*file) return;
    if (Vek_IsInfoFile(file)) LoadIcon(d, file);
    else LoadPicture(d, file);
}

void ShowCallersBitMap(Data* d) {
    // The given bitmap and its size are kept apart from the source fields, which the release
    // resets, so they can be copied over afterwards.
    ReleasePictures(d);
    d->source = d->givenBitMap;
    d->callersBitMap = d->source != nullptr;
    d->sourceWidth = d->givenWidth;
    d->sourceHeight = d->givenHeight;
    Publish(d);
}

Scale ScaleFor(LONG sw, LONG sh, LONG w, LONG h, bool keepAspect) {
    Scale s{w, h, 0x10000, 0x10000};
    if (sw <= 0 || sh <= 0 || (sw <= w && sh <= h)) return s;
    if (keepAspect) {
        // The full width is tried first, then the full height if that is too tall. In a 50 by 50
        // box, 200 by 100 becomes 50 by 25; 100 by 200 would be 100 high, so it becomes 25 by 50.
        // The products are taken in 64 bits because two large sides overflow 32.
        s.height = static_cast<LONG>(static_cast<long long>(w) * sh / sw);
        if (s.height > h) {
            s.height = h;
            s.width = static_cast<LONG>(static_cast<long long>(h) * sw / sh);
        }
    }
    // A very flat or narrow picture still keeps one row or column.
    if (w > 0 && h > 0) {
        // A 1000 by 3 source in a 100 by 100 box works out at height 0 and is raised to 1, since
        // NewPicture refuses an empty size.
        if (s.width < 1) s.width = 1;
        if (s.height < 1) s.height = 1;
    }
    // For 200 by 100 drawn as 50 by 25 the factors are 51/200 and 26/100, or 16711 and 17039 in
    // 16.16. The scaled source thus reaches one pixel past the output on each axis.
    float fx = static_cast<float>(s.width + 1) / static_cast<float>(sw);
    float fy = static_cast<float>(s.height + 1) / static_cast<float>(sh);
    s.factorX = static_cast<ULONG>(fx * 65536.0f);
    s.factorY = static_cast<ULONG>(fy * 65536.0f);
    return s;
}

void ScaleTo(Data* d, LONG w, LONG h) {
    // The old result goes before anything can fail, so a failure leaves no scaled picture and
    // Render only clears the box.
    graphics::FreeBitMap(d->scaled);
    d->scaled = nullptr;
    d->scaledWidth = d->scaledHeight = 0;
    if (!d->source || d->sourceWidth <= 0 || d->sourceHeight <= 0) return;
    Scale s = ScaleFor(d->sourceWidth, d->sourceHeight, w, h, d->keepAspect != 0);
    graphics::BitMap* out = NewPicture(s.width, s.height);
    if (!out) return;
    // COMPOSITE_Src copies the alpha along with the colours instead of blending, which leaves the
    // blending to Render.
    ULONG r = graphics::CompositeTags(graphics::COMPOSITE_Src, d->source, out, graphics::COMPTAG_SrcWidth,
                                      d->sourceWidth, graphics::COMPTAG_SrcHeight, d->sourceHeight,
                                      graphics::COMPTAG_ScaleX, s.factorX,
                                      graphics::COMPTAG_ScaleY, s.factorY, utility::TAG_END);
    if (r != graphics::COMPERR_Success) {
        graphics::FreeBitMap(out);
        return;
    }
    d->scaled = out;
    d->scaledWidth = s.width;
    d->scaledHeight = s.height;
}

}  // namespace previewimage
