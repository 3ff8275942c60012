/*
 * Turns pictures from files, icons, memory or other images into bitmap.image objects, and writes
 * such an image back out as PNG. The scaling loaders first read the source into a 32-bit ARGB
 * bitmap; FinishImage then composites it into a second bitmap of the fitted size and wraps that
 * one. A bitmap belongs to the function holding it until MarkedImage succeeds, and to the image
 * from then on, so failing paths before that point free it. The clipped and gadget loaders bypass
 * these steps and pass the file names to the image class. Ghosting draws with the shared
 * HalfAlphaBM, which has to exist by then.
 */
#include "support/images.h"

#include <cstring>
#include <vector>

#include "app/app_services.h"
#include "platform/datatypes/datatypes.h"
#include "platform/datatypes/picture.h"
#include "platform/dos/errors.h"
#include "platform/exec/exec.h"
#include "platform/gadgets/bitmap.h"
#include "platform/graphics/blit.h"
#include "platform/graphics/colormap.h"
#include "platform/graphics/rastport.h"
#include "platform/icon/icon.h"
#include "support/bounded_copy.h"
#include "support/file_facts.h"
#include "support/paths.h"
#include "window/window_services.h"

using utility::TAG_END;
using namespace gadgets;

namespace {

constexpr ULONG kHalfAlphaSize = 256;

// A null or empty name counts as missing without a lookup.
bool FileExists(CONST_STRPTR path) { return path && *path && Vek_FileExists(path); }

// The zero check sits here so that callers may pass sizes unchecked; nullptr means a zero side or
// a failed allocation alike.
graphics::BitMap* NewPicture(ULONG width, ULONG height) {
    if (width == 0 || height == 0) return nullptr;
    return graphics::AllocBitMapTags(width, height, 32, graphics::BMATags_PixelFormat, graphics::PIXF_A8R8G8B8,
                                     graphics::BMATags_Clear, TRUE, graphics::BMATags_Displayable, TRUE, TAG_END);
}

// An image on our own picture, marked so that DisposeImage frees the picture.
intuition::Object* MarkedImage(graphics::BitMap* bm, ULONG width, ULONG height) {
    return intuition::NewObject(BitMapClass(), nullptr, BITMAP_BitMap, bm, BITMAP_Width, width, BITMAP_Height,
                                height, BITMAP_Screen, ActiveScreen, BITMAP_Precision, graphics::PRECISION_EXACT,
                                BITMAP_Masking, TRUE, BITMAP_HasAlpha, TRUE, BITMAP_OwnsBitMap, TRUE, TAG_END);
}

// Takes over bm in either case: the image owns it on success, and it is freed here on failure.
// Callers must not free it afterwards.
intuition::Object* MarkedImageOrFree(graphics::BitMap* bm, ULONG width, ULONG height) {
    intuition::Object* image = MarkedImage(bm, width, height);
    if (!image) graphics::FreeBitMap(bm);
    return image;
}

// The normal (which 1) or selected image of an icon file as a new picture.
graphics::BitMap* ReadIcon(CONST_STRPTR file, LONG which, ULONG* width, ULONG* height) {
    char name[1024];
    BoundedCopy(name, file, sizeof(name));
    size_t n = std::strlen(name);
    // GetIconTags expects the name without its ending, so the last five characters are cut:
    // "Work:Tool.info" has 14, the terminator goes to index 9 and "Work:Tool" remains. The ending
    // itself is not compared here; the caller has to pass a name that carries it.
    name[n >= 5 ? n - 5 : 0] = '\0';
    icon::DiskObject* icon = icon::GetIconTags(name, {{icon::ICONGETA_Screen, reinterpret_cast<IPTR>(ActiveScreen)},
                                                      {TAG_END, 0}});
    if (!icon) return nullptr;
    // These start as 0 and nullptr so that whatever IconControl leaves unfilled makes the test
    // below fail, instead of blitting from a stray pointer.
    LONG w = 0, h = 0;
    const ULONG* pixels = nullptr;
    utility::Tag image = which == 1 ? icon::ICONCTRLA_GetARGBImage1 : icon::ICONCTRLA_GetARGBImage2;
    icon::IconControl(icon, {{icon::ICONCTRLA_GetWidth, reinterpret_cast<IPTR>(&w)},
                             {icon::ICONCTRLA_GetHeight, reinterpret_cast<IPTR>(&h)},
                             {image, reinterpret_cast<IPTR>(&pixels)},
                             {TAG_END, 0}});
    graphics::BitMap* bm = (w > 0 && h > 0 && pixels) ? NewPicture(ULONG(w), ULONG(h)) : nullptr;
    // The icon's pixels are packed one ULONG each without padding, so a row of 48 pixels takes 192
    // bytes.
    if (bm &&
        graphics::BltBitMapTags(graphics::BLITA_Source, pixels, graphics::BLITA_SrcType, graphics::BLITT_ARGB32,
                                graphics::BLITA_SrcBytesPerRow, ULONG(w) * 4, graphics::BLITA_Dest, bm,
                                graphics::BLITA_DestType, graphics::BLITT_BITMAP, graphics::BLITA_Width, w,
                                graphics::BLITA_Height, h, graphics::BLITA_UseSrcAlpha, TRUE,
                                TAG_END) != graphics::BLTERR_OK) {
        graphics::FreeBitMap(bm);
        bm = nullptr;
    }
    // Freed only after the blit, because pixels was handed out by the icon.
    icon::FreeDiskObject(icon);
    *width = ULONG(w);
    *height = ULONG(h);
    return bm;
}

// Reads width x height pixels of a picture object into a new picture.
graphics::BitMap* ReadPixels(datatypes::Object* o, ULONG width, ULONG height) {
    graphics::BitMap* bm = NewPicture(width, height);
    if (!bm) return nullptr;
    APTR base = nullptr;
    ULONG bytesPerRow = 0;
    // The lock gives the bitmap's own memory, so the datatype writes straight into it. Rows may be
    // wider than width * 4 bytes, which is why bytesPerRow comes from the lock.
    APTR lock = graphics::LockBitMapTags(bm, graphics::LBMI_BASEADDRESS, &base, graphics::LBMI_BYTESPERROW,
                                         &bytesPerRow, TAG_END);
    // Starting from FALSE lets a failed lock and a failed read share the cleanup below.
    IPTR ok = FALSE;
    if (lock && base) {
        datatypes::pdtBlitPixelArray m{datatypes::PDTM_READPIXELARRAY, base, datatypes::PBPAFMT_ARGB, bytesPerRow, 0, 0,
                                       width, height};
        ok = datatypes::DoDTMethodA(o, nullptr, nullptr, &m);
    }
    // Must come before the bitmap is freed or handed on for drawing.
    if (lock) graphics::UnlockBitMap(lock);
    if (!ok) {
        graphics::FreeBitMap(bm);
        return nullptr;
    }
    return bm;
}

// The size is stored only once the header has been obtained, so callers test the returned bitmap
// before they use it.
graphics::BitMap* ReadPictureFile(CONST_STRPTR file, ULONG* width, ULONG* height) {
    datatypes::Object* o = datatypes::NewDTObject(
        file, datatypes::DTA_SourceType, datatypes::DTST_FILE, datatypes::DTA_GroupID, datatypes::GID_PICTURE,
        datatypes::PDTA_Screen, ActiveScreen, datatypes::PDTA_DelayRead, TRUE, datatypes::PDTA_DestMode,
        datatypes::PMODE_V43, TAG_END);
    if (!o) return nullptr;
    datatypes::BitMapHeader* header = nullptr;
    graphics::BitMap* bm = nullptr;
    // GetDTAttrs returns how many attributes it could read; one was asked for, so 1 means success.
    if (datatypes::GetDTAttrs(o, datatypes::PDTA_BitMapHeader, &header, TAG_END) == 1 && header) {
        *width = header->bmh_Width;
        *height = header->bmh_Height;
        bm = ReadPixels(o, *width, *height);
    }
    // The pixels have been copied into bm by now, so the object can go whether or not the read
    // worked.
    datatypes::DisposeDTObject(o);
    return bm;
}

// An output size in pixels with the factors that take the source to it.
struct Fit {
    ULONG width, height;
    float scaleX, scaleY;
};

// The output size for a source of sw x sh asked into w x h.
Fit FitInto(ULONG sw, ULONG sh, ULONG w, ULONG h, BOOL enlarge, BOOL keepAspect) {
    // Three cases keep the source size: VEK_OWN_SIZE on both sides, an exact match, or a source
    // that already fits while enlarging is off. VEK_OWN_SIZE on one side alone is merely a very
    // large bound: 800 x 600 into 400 x VEK_OWN_SIZE with keepAspect gives 400 x 300.
    if ((w == VEK_OWN_SIZE && h == VEK_OWN_SIZE) || (sw == w && sh == h) || (!enlarge && sw <= w && sh <= h))
        return {sw, sh, 1.0f, 1.0f};
    // The products below need 64 bits: VEK_OWN_SIZE times a side of 5000 already exceeds 32.
    UQUAD ow = w, oh = h;
    // Fills the width first and lets the height decide only if the result is too tall: 400 x 300
    // into 100 x 50 first gives a height of 75, so the height becomes 50 and the width 50 * 400 /
    // 300 = 66. The divisors are not 0, since NewPicture makes no source bitmap with an empty
    // side.
    if (keepAspect) {
        oh = UQUAD(w) * sh / sw;
        if (oh > h) {
            oh = h;
            ow = UQUAD(h) * sw / sh;
        }
    }
    // A very thin picture keeps at least one pixel of its short side.
    if (ow == 0) ow = 1;
    // For example, 1000 x 2 into 100 x 100 gives a height of 200 / 1000 = 0, which NewPicture
    // would refuse.
    if (oh == 0) oh = 1;
    // The extra pixel makes up for the truncation to fixed point in FinishImage. For 400 to 66
    // pixels the plain factor 0.165 would truncate to just under 66 pixels, leaving the last
    // column short; 67 / 400 = 0.1675 reaches past it.
    return {ULONG(ow), ULONG(oh), float(ow + 1) / float(sw), float(oh + 1) / float(sh)};
}

// Scales (and ghosts) the source into a new image; the source is freed.
intuition::Object* FinishImage(graphics::BitMap* src, ULONG sw, ULONG sh, ULONG w, ULONG h, BOOL enlarge,
                               BOOL keepAspect, BOOL ghosted) {
    Fit fit = FitInto(sw, sh, w, h, enlarge, keepAspect);
    graphics::BitMap* out = NewPicture(fit.width, fit.height);
    // CompositeTags takes its scales as 16.16 fixed point, so 1.0 becomes 65536.
    bool ok = out && graphics::CompositeTags(graphics::COMPOSITE_Src, src, out, graphics::COMPTAG_ScaleX,
                                             ULONG(fit.scaleX * 65536.0f), graphics::COMPTAG_ScaleY,
                                             ULONG(fit.scaleY * 65536.0f), TAG_END) == graphics::COMPERR_Success;
    // Has to follow the scaling: COMPOSITE_Src replaces what the destination holds and would wipe
    // out the white laid over it.
    if (ok && ghosted)
        ok = graphics::CompositeTags(graphics::COMPOSITE_Src_Over_Dest, HalfAlphaBM, out, graphics::COMPTAG_Flags,
                                     graphics::COMPFLAG_IgnoreDestAlpha, TAG_END) == graphics::COMPERR_Success;
    // Freed on success and failure alike, so the loaders must not touch src after calling this
    // function.
    graphics::FreeBitMap(src);
    if (!ok) {
        graphics::FreeBitMap(out);
        return nullptr;
    }
    return MarkedImageOrFree(out, fit.width, fit.height);
}

// Lends out the image's bitmap: it still belongs to the image and must not be freed by the caller.
// The size is asked of the bitmap itself, not of the image.
graphics::BitMap* ImageBitMap(intuition::Object* image, ULONG* width, ULONG* height) {
    if (!image) return nullptr;
    IPTR bm = 0;
    // GetAttr returns 0 for an object that does not know the attribute, so other kinds of image
    // end here.
    if (!intuition::GetAttr(BITMAP_BitMap, image, &bm) || !bm) return nullptr;
    auto* bitmap = reinterpret_cast<graphics::BitMap*>(bm);
    *width = graphics::GetBitMapAttr(bitmap, graphics::BMA_WIDTH);
    *height = graphics::GetBitMapAttr(bitmap, graphics::BMA_HEIGHT);
    if (*width == 0 || *height == 0) return nullptr;
    return bitmap;
}

}  // namespace

intuition::Object* Vek_LoadImage(CONST_STRPTR file, ULONG width, ULONG height, BOOL enlarge, BOOL keepAspect,
                                 BOOL ghosted) {
    if (!FileExists(file)) return nullptr;
    ULONG sw = 0, sh = 0;
    // Icons are read through icon.library, other files through datatypes. Both report the source's
    // own size, from which FitInto works.
    graphics::BitMap* src = Vek_IsInfoFile(file) ? ReadIcon(file, 1, &sw, &sh) : ReadPictureFile(file, &sw, &sh);
    if (!src) return nullptr;
    return FinishImage(src, sw, sh, width, height, enlarge, keepAspect, ghosted);
}

intuition::Object* Vek_LoadImageIcon(CONST_STRPTR file, LONG which, ULONG width, ULONG height, BOOL enlarge,
                                     BOOL keepAspect) {
    if (!FileExists(file)) return nullptr;
    ULONG sw = 0, sh = 0;
    // Every value of which other than 1 asks for the selected image. The normal one is not tried
    // in its place when that cannot be read.
    graphics::BitMap* src = ReadIcon(file, which == 1 ? 1 : 2, &sw, &sh);
    if (!src) return nullptr;
    return FinishImage(src, sw, sh, width, height, enlarge, keepAspect, FALSE);
}

intuition::Object* Vek_LoadImageInternal(CONST_APTR data, ULONG size, ULONG width, ULONG height) {
    if (!data || size == 0) return nullptr;
    datatypes::Object* o = datatypes::NewDTObject(
        nullptr, datatypes::DTA_SourceType, datatypes::DTST_MEMORY, datatypes::DTA_GroupID, datatypes::GID_PICTURE,
        datatypes::PDTA_Screen, ActiveScreen, datatypes::PDTA_DelayRead, TRUE, datatypes::PDTA_DestMode,
        datatypes::PMODE_V43, datatypes::DTA_SourceAddress, data, datatypes::DTA_SourceSize, size, TAG_END);
    if (!o) return nullptr;
    // The caller supplies the size and nothing is scaled; a width or height of 0 gives nullptr.
    // The data must stay in place until the object is disposed of, after which the image has its
    // own pixels.
    graphics::BitMap* bm = ReadPixels(o, width, height);
    datatypes::DisposeDTObject(o);
    if (!bm) return nullptr;
    return MarkedImageOrFree(bm, width, height);
}

// The class opens the file itself, so neither FileExists nor FitInto takes part, and with no
// bitmap of ours there is no ownership mark to set.
intuition::Object* Vek_LoadImageClipped(CONST_STRPTR file, LONG left, LONG top, LONG width, LONG height) {
    return intuition::NewObject(BitMapClass(), nullptr, IA_FillBox, TRUE, intuition::IA_Left, left,
                                intuition::IA_Top, top, intuition::IA_Width, width, intuition::IA_Height, height,
                                BITMAP_SourceFile, file, BITMAP_Screen, ActiveScreen, BITMAP_Precision,
                                graphics::PRECISION_EXACT, BITMAP_Masking, TRUE, TAG_END);
}

// The ownership mark is FALSE because no bitmap is passed in; the class gets file names only.
intuition::Object* Vek_LoadImageGadget(CONST_STRPTR normal, CONST_STRPTR selected, CONST_STRPTR disabled) {
    return intuition::NewObject(BitMapClass(), nullptr, BITMAP_SourceFile, normal, BITMAP_SelectSourceFile, selected,
                                BITMAP_DisabledSourceFile, disabled, BITMAP_Screen, ActiveScreen, BITMAP_Precision,
                                graphics::PRECISION_EXACT, BITMAP_Masking, TRUE, BITMAP_OwnsBitMap, FALSE, TAG_END);
}

intuition::Object* Vek_LoadImageGadgetClipped(CONST_STRPTR normal, CONST_STRPTR selected, CONST_STRPTR disabled,
                                              LONG left, LONG top, LONG width, LONG height) {
    return intuition::NewObject(BitMapClass(), nullptr, IA_FillBox, TRUE, intuition::IA_Left, left,
                                intuition::IA_Top, top, intuition::IA_Width, width, intuition::IA_Height, height,
                                BITMAP_SourceFile, normal, BITMAP_SelectSourceFile, selected,
                                BITMAP_DisabledSourceFile, disabled, BITMAP_Screen, ActiveScreen, BITMAP_Precision,
                                graphics::PRECISION_EXACT, BITMAP_Masking, TRUE, TAG_END);
}

graphics::BitMap* Vek_CreateHalfAlphaImage() {
    graphics::BitMap* bm = NewPicture(kHalfAlphaSize, kHalfAlphaSize);
    if (!bm) return nullptr;
    auto* pixels = static_cast<ULONG*>(
        exec::AllocVec(kHalfAlphaSize * kHalfAlphaSize * 4, exec::MEMF_SHARED | exec::MEMF_CLEAR));
    if (!pixels) {
        graphics::FreeBitMap(bm);
        return nullptr;
    }
    // As ARGB this is alpha 0x7F, 127 of 255 and so about half, with red, green and blue at full.
    for (ULONG i = 0; i < kHalfAlphaSize * kHalfAlphaSize; ++i) pixels[i] = 0x7FFFFFFFu;
    // WritePixelArray draws through a RastPort, so a temporary one is wrapped around the bitmap;
    // it owns nothing and needs no cleanup.
    graphics::RastPort rp;
    graphics::InitRastPort(&rp);
    rp.BitMap = bm;
    graphics::WritePixelArray(pixels, 0, 0, kHalfAlphaSize * 4, &rp, 0, 0, kHalfAlphaSize, kHalfAlphaSize,
                              graphics::RECTFMT_ARGB);
    // The pixels are in the bitmap now, which passes to the caller.
    exec::FreeVec(pixels);
    return bm;
}

intuition::Object* Vek_CopyImage(intuition::Object* image) {
    ULONG w = 0, h = 0;
    graphics::BitMap* old = ImageBitMap(image, &w, &h);
    if (!old) return nullptr;
    graphics::BitMap* bm = NewPicture(w, h);
    if (!bm) return nullptr;
    // Both bitmaps have the same size, so a plain blit is enough. The old one stays with its
    // image, and only the new one is freed on failure.
    if (graphics::BltBitMapTags(graphics::BLITA_Source, old, graphics::BLITA_SrcType, graphics::BLITT_BITMAP,
                                graphics::BLITA_Dest, bm, graphics::BLITA_DestType, graphics::BLITT_BITMAP,
                                graphics::BLITA_Width, w, graphics::BLITA_Height, h, TAG_END) != graphics::BLTERR_OK) {
        graphics::FreeBitMap(bm);
        return nullptr;
    }
    return MarkedImageOrFree(bm, w, h);
}

// A new picture is clear (transparent) already: nothing is drawn into it.
intuition::Object* Vek_CreateEmptyImage(ULONG width, ULONG height) {
    graphics::BitMap* bm = NewPicture(width, height);
    return bm ? MarkedImageOrFree(bm, width, height) : nullptr;
}

BOOL Vek_SaveBitMap(intuition::Object* image, CONST_STRPTR file) {
    ULONG w = 0, h = 0;
    graphics::BitMap* bm = ImageBitMap(image, &w, &h);
    if (!bm) return FALSE;
    // Obtained by name because the new object has no file from which its type could be recognised.
    // It has to be released on every path after this.
    datatypes::DataType* type = datatypes::ObtainDataType(datatypes::DTST_RAM, const_cast<char*>("PNG"), nullptr);
    if (!type) {
        error = dos::IoErr();
        return FALSE;
    }
    datatypes::Object* o = datatypes::NewDTObject(nullptr, datatypes::DTA_SourceType, datatypes::DTST_RAM,
                                                  datatypes::DTA_DataType, type, datatypes::PDTA_DestMode,
                                                  datatypes::PMODE_V43, TAG_END);
    if (!o) {
        // Read before the release, since later calls may change the DOS error.
        error = dos::IoErr();
        datatypes::ReleaseDataType(type);
        return FALSE;
    }
    BOOL saved = FALSE;
    datatypes::BitMapHeader* header = nullptr;
    // Declared out here so that the buffer outlives the object, which is disposed of before the
    // function returns.
    std::vector<ULONG> pixels;
    if (datatypes::GetDTAttrs(o, datatypes::PDTA_BitMapHeader, &header, TAG_END) == 1 && header) {
        // The new object has no picture yet, so its header is filled in directly; the size has to
        // be known before pixels are written to it.
        header->bmh_Width = UWORD(w);
        header->bmh_Height = UWORD(h);
        header->bmh_Left = header->bmh_Top = 0;
        header->bmh_Depth = 32;
        datatypes::SetDTAttrs(o, nullptr, nullptr, datatypes::PDTA_SourceMode, datatypes::PMODE_V43,
                              datatypes::DTA_NominalHoriz, w, datatypes::DTA_NominalVert, h, TAG_END);
        pixels.assign(size_t(w) * h, 0);
        // Copies the bitmap into plain memory with packed rows of w * 4 bytes, the same layout
        // PDTM_WRITEPIXELARRAY is told to expect below.
        bool ok = graphics::BltBitMapTags(graphics::BLITA_Source, bm, graphics::BLITA_SrcType, graphics::BLITT_BITMAP,
                                          graphics::BLITA_Dest, pixels.data(), graphics::BLITA_DestType,
                                          graphics::BLITT_ARGB32, graphics::BLITA_DestBytesPerRow, w * 4,
                                          graphics::BLITA_Width, w, graphics::BLITA_Height, h,
                                          TAG_END) == graphics::BLTERR_OK;
        ok = ok && datatypes::DoDTMethod(o, nullptr, nullptr, datatypes::PDTM_WRITEPIXELARRAY, pixels.data(),
                                         datatypes::PBPAFMT_ARGB, w * 4, 0, 0, w, h);
        // DTWM_RAW writes the datatype's own format, here PNG, where DTWM_IFF would write an IFF
        // file.
        if (ok && datatypes::SaveDTObjectA(o, nullptr, nullptr, file, datatypes::DTWM_RAW, FALSE, nullptr)) {
            error = 0;
            saved = TRUE;
        } else {
            // A failed blit need not set a DOS error, so a general code stands in for 0 and a
            // failure here is not mistaken for success. It is read before the disposal below can
            // change it.
            error = dos::IoErr() != 0 ? dos::IoErr() : dos::ERROR_OBJECT_WRONG_TYPE;
        }
    } else {
        error = dos::ERROR_OBJECT_WRONG_TYPE;
    }
    // The object goes first, as it was made from the datatype released next.
    datatypes::DisposeDTObject(o);
    datatypes::ReleaseDataType(type);
    return saved;
}
