/*
 * Turns the first ARGB image of an icon into a QImage that outlives the icon.
 */
#include "platform/workbench/icon_picture.h"

namespace workbench::detail {

QImage IconPicture(icon::DiskObject* dob) {
    if (!dob) return {};
    LONG w = 0, h = 0;
    const ULONG* pixels = nullptr;
    icon::IconControl(dob, {{icon::ICONCTRLA_GetWidth, reinterpret_cast<IPTR>(&w)},
                            {icon::ICONCTRLA_GetHeight, reinterpret_cast<IPTR>(&h)},
                            {icon::ICONCTRLA_GetARGBImage1, reinterpret_cast<IPTR>(&pixels)}});
    if (!pixels || w <= 0 || h <= 0) return {};
    // QImage only wraps the pixels it is given, four bytes each, so copy() is what lets the caller
    // free dob afterwards.
    return QImage(reinterpret_cast<const uchar*>(pixels), w, h, w * 4, QImage::Format_ARGB32).copy();
}

}  // namespace workbench::detail
