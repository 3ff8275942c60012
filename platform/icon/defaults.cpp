// Default icons: ENVARC:Sys/def_<kind>.info, or a plain built-in icon of
// the type when the system has none.
#include "platform/icon/files.h"
#include "platform/icon/internal.h"

namespace icon {

using namespace detail;

namespace {

// A 32 x 24 picture: a black frame over white, with a band in the type's
// own colour so that the kinds tell apart.
ArgbImage BuiltInImage(LONG type) {
    static const ULONG bands[] = {0xFF3B67A2, 0xFF3B67A2, 0xFFAA907C, 0xFF7B7B7B, 0xFFFFFFFF,
                                  0xFFAFAFAF, 0xFF3B67A2, 0xFFFFA997, 0xFF3B67A2};
    ArgbImage img;
    img.width = 32;
    img.height = 24;
    img.pixels.assign(32 * 24, 0);
    for (LONG y = 2; y < 22; ++y)
        for (LONG x = 2; x < 30; ++x) {
            bool frame = y == 2 || y == 21 || x == 2 || x == 29;
            ULONG px = frame ? 0xFF000000u : (y < 8 ? bands[type >= 0 && type <= 8 ? type : 0] : 0xFFFFFFFFu);
            img.pixels[size_t(y) * 32 + x] = px;
        }
    return img;
}

}  // namespace

DiskObject* NewDiskObject(LONG type) {
    Holder* h = NewHolder();
    h->do_Type = UBYTE(type);
    if (type == WBTOOL || type == WBPROJECT) h->do_StackSize = 4096;
    if (type == WBDISK || type == WBDRAWER || type == WBGARBAGE || type == WBDEVICE) {
        DrawerData dd;
        dd.dd_NewWindow.Width = 400;
        dd.dd_NewWindow.Height = 200;
        AttachDrawerData(h, dd);
    }
    ArgbImage img = BuiltInImage(type);
    IconImage planar;
    std::vector<UWORD> planes;
    ArgbToPlanar(img, &planar, &planes);
    SetPlanarImages(h, &planar, planes, nullptr, {});
    h->do_Gadget.Width = WORD(img.width);
    h->do_Gadget.Height = WORD(img.height);
    return h;
}

DiskObject* GetDefDiskObject(LONG type) {
    const char* kind = KindName(type);
    if (!kind) {
        SetError(212);
        return nullptr;
    }
    std::vector<UBYTE> data;
    if (ReadIconFile(DefaultIconName(kind), &data))
        if (DiskObject* obj = ReadDiskObjectFromMemory(data.data(), data.size())) return obj;
    return NewDiskObject(type);
}

}  // namespace icon
