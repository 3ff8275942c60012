// The classic .info layout: a 78-byte header (magic, version, the gadget
// record, type, pointer-presence words, position, stack), then in this
// order whatever the presence words announce: drawer data, the normal and
// selected planar images, the default tool, the tool types, the tool
// window and the drawer data's later extension. All big-endian.
#include <algorithm>

#include "platform/icon/internal.h"

namespace icon::detail {

namespace {

// Reads a length word and that many bytes. A length of 0 or above kMaxString fails the reader, and
// with it the whole icon at the r.ok() test near the end of ReadClassic.
bool ReadString(Reader& r, std::string* out) {
    ULONG len = r.u32();
    if (!r.ok() || len == 0 || len > kMaxString || !r.need(len)) return r.fail(), false;
    const char* p = reinterpret_cast<const char*>(r.here());
    // The stored length counts the NUL; a text without one is cut there.
    size_t n = 0;
    while (n < len && p[n]) ++n;
    // For "abc" the stored length is 4: three characters are copied, but all four bytes are
    // skipped so that the next block starts in the right place.
    out->assign(p, n);
    r.skip(len);
    return true;
}

// Null goes out as an empty string, which is length 1 and a lone NUL, because ReadString rejects a
// length of 0.
void WriteString(Writer& w, const char* text) {
    std::string s = text ? text : "";
    w.u32(ULONG(s.size() + 1));
    w.bytes(s.c_str(), s.size() + 1);
}

// The data pointer in the record only tells whether plane words follow. When it is zero the image
// keeps its size and depth, and planes stays empty.
bool ReadImage(Reader& r, IconImage* img, std::vector<UWORD>* planes) {
    *img = IconImage{};
    img->LeftEdge = WORD(r.u16());
    img->TopEdge = WORD(r.u16());
    img->Width = WORD(r.u16());
    img->Height = WORD(r.u16());
    img->Depth = WORD(r.u16());
    ULONG dataPtr = r.u32();
    img->PlanePick = r.u8();
    img->PlaneOnOff = r.u8();
    r.u32();  // NextImage
    // These limits come before the size calculation, so that no negative or huge side reaches the
    // resize below.
    if (!r.ok() || img->Width < 0 || img->Height < 0 || img->Depth < 0 ||
        img->Width > kMaxImageSide || img->Height > kMaxImageSide || img->Depth > kMaxDepth)
        return r.fail(), false;
    planes->clear();
    if (!dataPtr) return true;
    // Rows are padded to whole 16-bit words: 17 x 10 pixels at depth 2 take 2 * 10 * 2 = 40 words,
    // or 80 bytes.
    size_t words = (size_t(img->Width) + 15) / 16 * img->Height * img->Depth;
    if (!r.need(words * 2)) return false;
    planes->resize(words);
    for (size_t i = 0; i < words; ++i) (*planes)[i] = r.u16();
    return r.ok();
}

void WriteImage(Writer& w, const IconImage& img, const UWORD* planes) {
    w.u16(UWORD(img.LeftEdge));
    w.u16(UWORD(img.TopEdge));
    w.u16(UWORD(img.Width));
    w.u16(UWORD(img.Height));
    w.u16(UWORD(img.Depth));
    w.u32(planes ? 1 : 0);
    w.u8(img.PlanePick);
    w.u8(img.PlaneOnOff);
    w.u32(0);
    if (!planes) return;
    // Has to give the same count as the formula in ReadImage, since the file stores no length for
    // the plane data.
    size_t words = (size_t(std::max<WORD>(img.Width, 0)) + 15) / 16 * std::max<WORD>(img.Height, 0) *
                   std::max<WORD>(img.Depth, 0);
    for (size_t i = 0; i < words; ++i) w.u16(planes[i]);
}

// Consumes 48 bytes in a fixed order that WriteNewWindow mirrors; a change to one needs the same
// change in the other.
void ReadNewWindow(Reader& r, IconNewWindow* nw) {
    nw->LeftEdge = WORD(r.u16());
    nw->TopEdge = WORD(r.u16());
    nw->Width = WORD(r.u16());
    nw->Height = WORD(r.u16());
    nw->DetailPen = r.u8();
    nw->BlockPen = r.u8();
    nw->IDCMPFlags = r.u32();
    nw->Flags = r.u32();
    r.skip(5 * 4);  // gadget, check mark, title, screen and bitmap pointers
    nw->MinWidth = WORD(r.u16());
    nw->MinHeight = WORD(r.u16());
    nw->MaxWidth = r.u16();
    nw->MaxHeight = r.u16();
    nw->Type = r.u16();
}

void WriteNewWindow(Writer& w, const IconNewWindow& nw) {
    w.u16(UWORD(nw.LeftEdge));
    w.u16(UWORD(nw.TopEdge));
    w.u16(UWORD(nw.Width));
    w.u16(UWORD(nw.Height));
    w.u8(nw.DetailPen);
    w.u8(nw.BlockPen);
    w.u32(nw.IDCMPFlags);
    w.u32(nw.Flags);
    for (int i = 0; i < 5; ++i) w.u32(0);
    w.u16(UWORD(nw.MinWidth));
    w.u16(UWORD(nw.MinHeight));
    w.u16(nw.MaxWidth);
    w.u16(nw.MaxHeight);
    w.u16(nw.Type);
}

}  // namespace

// Returns null on a wrong magic or version or a failed reader. On success the result is a new
// Holder, and *end is the offset just past the classic data; on failure *end is not set.
Holder* ReadClassic(const UBYTE* data, size_t size, size_t* end) {
    Reader r(data, size);
    UWORD magic = r.u16();
    UWORD version = r.u16();
    if (!r.ok() || magic != WB_DISKMAGIC || version != WB_DISKVERSION) return nullptr;

    Holder* h = NewHolder();
    IconGadget& g = h->do_Gadget;
    r.u32();  // NextGadget
    g.LeftEdge = WORD(r.u16());
    g.TopEdge = WORD(r.u16());
    g.Width = WORD(r.u16());
    g.Height = WORD(r.u16());
    g.Flags = r.u16();
    g.Activation = r.u16();
    g.GadgetType = r.u16();
    // This and the later pointer words are tested only for zero: a set word means that the
    // matching block follows the header.
    ULONG render = r.u32();
    ULONG select = r.u32();
    r.u32();  // GadgetText
    g.MutualExclude = LONG(r.u32());
    r.u32();  // SpecialInfo
    g.GadgetID = r.u16();
    ULONG userData = r.u32();
    g.UserData = reinterpret_cast<APTR>(IPTR(userData & WB_DISKREVISIONMASK));
    h->do_Type = r.u8();
    r.u8();  // pad
    ULONG defaultTool = r.u32();
    ULONG toolTypes = r.u32();
    h->do_CurrentX = LONG(r.u32());
    h->do_CurrentY = LONG(r.u32());
    ULONG drawerData = r.u32();
    ULONG toolWindow = r.u32();
    h->do_StackSize = LONG(r.u32());

    // Filled in two steps, because its flags and view modes come at the very end of the data. It
    // is attached to the holder only once both steps are done.
    DrawerData dd;
    if (drawerData) {
        ReadNewWindow(r, &dd.dd_NewWindow);
        dd.dd_CurrentX = LONG(r.u32());
        dd.dd_CurrentY = LONG(r.u32());
    }
    IconImage img1, img2;
    std::vector<UWORD> planes1, planes2;
    if (render) ReadImage(r, &img1, &planes1);
    if (select) ReadImage(r, &img2, &planes2);
    std::string text;
    if (defaultTool && ReadString(r, &text)) SetDefaultTool(h, text.c_str());
    if (toolTypes) {
        // The count word is the byte size of a table of 4-byte pointers with a closing null. Three
        // tool types give (3 + 1) * 4 = 16, and 16 / 4 - 1 leads back to 3; an empty list is 4.
        ULONG count = r.u32();
        if (!r.ok() || count < 4 || count % 4 != 0 || count / 4 - 1 > kMaxToolTypes) {
            r.fail();
        } else {
            std::vector<std::string> types;
            for (ULONG i = 0; i + 1 < count / 4 && r.ok(); ++i)
                if (ReadString(r, &text)) types.push_back(text);
            if (r.ok()) SetToolTypes(h, types);
        }
    }
    if (toolWindow && ReadString(r, &text)) SetToolWindow(h, text.c_str());
    // The extension is optional: with revision 0, or fewer than its 6 bytes left, both fields keep
    // their DrawerData defaults and the icon still loads.
    if (drawerData && (userData & WB_DISKREVISIONMASK) >= 1 && r.left() >= 6) {
        dd.dd_Flags = r.u32();
        dd.dd_ViewModes = r.u16();
    }
    // A reader that failed in one of the blocks above is caught here, and the partly filled holder
    // is freed.
    if (!r.ok()) {
        DeleteHolder(h);
        return nullptr;
    }
    if (drawerData) AttachDrawerData(h, dd);
    SetPlanarImages(h, render ? &img1 : nullptr, planes1, select ? &img2 : nullptr, planes2);
    h->form = ICONFORM_CLASSIC;
    *end = r.pos();
    return h;
}

// Writes the blocks in the order ReadClassic consumes them. Each presence word in the header must
// be set under the same condition as its block further down, or a reader loses its place.
bool WriteClassic(const DiskObject* obj, const Holder* h, std::vector<UBYTE>& out) {
    Writer w(out);
    const IconGadget& g = obj->do_Gadget;
    // The planar images are those the record points at; an icon whose
    // pictures exist only as ARGB (a PNG icon) gets planar forms of them.
    IconImage img1, img2;
    std::vector<UWORD> planes1, planes2;
    const IconImage* i1 = static_cast<const IconImage*>(g.GadgetRender);
    const IconImage* i2 = static_cast<const IconImage*>(g.SelectRender);
    const UWORD* p1 = i1 ? i1->ImageData : nullptr;
    const UWORD* p2 = i2 ? i2->ImageData : nullptr;
    // The ARGB pictures are used only if the gadget has no normal image. The converted images and
    // planes are locals of the whole function because the pointers set here are used until
    // WriteImage has run.
    if (!i1 && h && !h->image1.empty()) {
        ArgbToPlanar(h->image1, &img1, &planes1);
        i1 = &img1, p1 = planes1.data();
        if (!h->image2.empty()) {
            ArgbToPlanar(h->image2, &img2, &planes2);
            i2 = &img2, p2 = planes2.data();
        }
    }
    // Tested before the first write through w, so an icon refused here does not leave half a
    // header behind.
    if (i1 && (i1->Width < 0 || i1->Height < 0 || i1->Depth < 0 || i1->Depth > kMaxDepth)) return false;
    if (i2 && (i2->Width < 0 || i2->Height < 0 || i2->Depth < 0 || i2->Depth > kMaxDepth)) return false;

    w.u16(WB_DISKMAGIC);
    w.u16(WB_DISKVERSION);
    w.u32(0);
    w.u16(UWORD(g.LeftEdge));
    w.u16(UWORD(g.TopEdge));
    // A gadget with no width or height of its own takes that of the normal image.
    w.u16(UWORD(i1 && g.Width == 0 ? i1->Width : g.Width));
    w.u16(UWORD(i1 && g.Height == 0 ? i1->Height : g.Height));
    // The highlight flag follows the presence of a selected image, whatever the gadget's own flags
    // say.
    w.u16(UWORD(i2 ? (g.Flags | GFLG_GADGHIMAGE) : (g.Flags & ~GFLG_GADGHIMAGE)));
    w.u16(g.Activation);
    w.u16(g.GadgetType);
    w.u32(i1 ? 1 : 0);
    w.u32(i2 ? 1 : 0);
    w.u32(0);
    w.u32(ULONG(g.MutualExclude));
    w.u32(0);
    w.u16(g.GadgetID);
    // ReadClassic looks at this revision before it reads the trailing flags and view modes, so it
    // is written only along with drawer data.
    w.u32(obj->do_DrawerData ? WB_DISKREVISION : 0);
    w.u8(obj->do_Type);
    w.u8(0);
    w.u32(obj->do_DefaultTool ? 1 : 0);
    w.u32(obj->do_ToolTypes ? 1 : 0);
    w.u32(ULONG(obj->do_CurrentX));
    w.u32(ULONG(obj->do_CurrentY));
    w.u32(obj->do_DrawerData ? 1 : 0);
    w.u32(obj->do_ToolWindow ? 1 : 0);
    w.u32(ULONG(obj->do_StackSize));
    if (const DrawerData* dd = obj->do_DrawerData) {
        WriteNewWindow(w, dd->dd_NewWindow);
        w.u32(ULONG(dd->dd_CurrentX));
        w.u32(ULONG(dd->dd_CurrentY));
    }
    if (i1) WriteImage(w, *i1, p1);
    if (i2) WriteImage(w, *i2, p2);
    if (obj->do_DefaultTool) WriteString(w, obj->do_DefaultTool);
    if (obj->do_ToolTypes) {
        ULONG n = 0;
        while (obj->do_ToolTypes[n]) ++n;
        // The closing null is counted but has no string of its own, so an empty list writes 4, the
        // least that ReadClassic accepts.
        w.u32((n + 1) * 4);
        for (ULONG i = 0; i < n; ++i) WriteString(w, obj->do_ToolTypes[i]);
    }
    if (obj->do_ToolWindow) WriteString(w, obj->do_ToolWindow);
    if (const DrawerData* dd = obj->do_DrawerData) {
        w.u32(dd->dd_Flags);
        w.u16(dd->dd_ViewModes);
    }
    return true;
}

}  // namespace icon::detail
