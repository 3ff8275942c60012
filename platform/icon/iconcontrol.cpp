/*
 * Answers queries about an icon and changes its images, form and frameless flag through a tag
 * list. Queries, form and flag are handled as the list is walked, while new sizes and pixels are
 * gathered and applied together after the last tag. A query in the same call as new images
 * therefore still reports the old ones, wherever it stands.
 */
#include "platform/icon/internal.h"

namespace icon {

using namespace detail;

namespace {

// Pending image size for the Set tags, which may come in any order.
struct NewImages {
    // Minus one means no size was given, and the current one is used.
    LONG width = -1, height = -1;
    const ULONG* image1 = nullptr;
    const ULONG* image2 = nullptr;
    // Tells a null second image, which removes the selected one, from no tag at all, which keeps
    // it.
    bool setImage2 = false;
};

void Apply(Holder* h, const NewImages& n) {
    LONG w = n.width >= 0 ? n.width : h->image1.width;
    LONG ht = n.height >= 0 ? n.height : h->image1.height;
    if (w <= 0 || ht <= 0 || w > kMaxImageSide || ht > kMaxImageSide) return;
    auto copy = [&](const ULONG* src) {
        ArgbImage img;
        img.width = w;
        img.height = ht;
        // The caller's buffer must hold width times height pixels: 2304 for a 48 by 48 image.
        img.pixels.assign(src, src + size_t(w) * ht);
        return img;
    };
    ArgbImage one = n.image1 ? copy(n.image1) : h->image1;
    ArgbImage two = n.setImage2 ? (n.image2 ? copy(n.image2) : ArgbImage{}) : h->image2;
    if (one.width != w || one.height != ht) return;  // a size without new pixels
    // A selected image kept from before is dropped when the size changes, for instance a 48 by 48
    // one beside a new 64 by 64 normal image.
    if (!two.empty() && (two.width != w || two.height != ht)) two = ArgbImage{};
    IconImage p1, p2;
    std::vector<UWORD> planes1, planes2;
    ArgbToPlanar(one, &p1, &planes1);
    if (!two.empty()) ArgbToPlanar(two, &p2, &planes2);
    SetPlanarImages(h, &p1, planes1, two.empty() ? nullptr : &p2, planes2);
    // Must follow SetPlanarImages, which fills both ARGB images from the reduced planar colours;
    // this puts the full colours back.
    h->image1 = std::move(one);
    h->image2 = std::move(two);
    // The darker copy was made from the previous image, so the next query has to make it anew.
    h->shaded = ArgbImage{};
    ForgetImageBytes(h);
    h->do_Gadget.Width = WORD(w);
    h->do_Gadget.Height = WORD(ht);
}

}  // namespace

ULONG IconControl(DiskObject* obj, const utility::TagItem* tags) {
    Holder* h = AsHolder(obj);
    if (!h) return 0;
    ULONG handled = 0;
    NewImages pending;
    bool setImages = false;
    for (const utility::TagItem* t = tags; t && t->ti_Tag != utility::TAG_END; ++t) {
        IPTR d = t->ti_Data;
        auto put = [&](LONG v) {
            // A null destination is skipped, yet the tag still counts as handled.
            if (d) *reinterpret_cast<LONG*>(d) = v;
        };
        switch (t->ti_Tag) {
            case ICONCTRLA_GetWidth: put(h->image1.width); break;
            case ICONCTRLA_GetHeight: put(h->image1.height); break;
            case ICONCTRLA_GetARGBImage1:
            case ICONCTRLA_GetARGBImage2: {
                // Without a selected image of its own an icon is shown darker.
                bool second = t->ti_Tag == ICONCTRLA_GetARGBImage2;
                // Made on first request and kept in the holder, because the caller receives a
                // pointer to the pixels and not a copy.
                if (second && h->image2.empty() && h->shaded.empty()) h->shaded = Highlighted(h->image1);
                const ArgbImage& img = !second ? h->image1 : (h->image2.empty() ? h->shaded : h->image2);
                if (d) *reinterpret_cast<const ULONG**>(d) = img.empty() ? nullptr : img.pixels.data();
                break;
            }
            case ICONCTRLA_HasRealImage2: put(!h->image2.empty()); break;
            case ICONCTRLA_GetFrameless: put(h->frameless); break;
            case ICONCTRLA_SetFrameless:
                // Setting the value it already has keeps the file's own bytes for the next write.
                if (h->frameless != (d != 0)) ForgetImageBytes(h);
                h->frameless = d != 0;
                break;
            case ICONCTRLA_GetForm: put(h->form); break;
            case ICONCTRLA_SetForm:
                // This continues the tag loop, not the switch, so a form out of range changes
                // nothing and is not counted.
                if (LONG(d) < ICONFORM_CLASSIC || LONG(d) > ICONFORM_PNG) continue;
                if (h->form != LONG(d)) {
                    // Bytes kept of one form mean nothing in another.
                    ForgetImageBytes(h);
                    h->trailer.clear();
                }
                h->form = LONG(d);
                break;
            case ICONCTRLA_IsPNGIcon: put(h->form == ICONFORM_PNG); break;
            case ICONCTRLA_SetWidth: pending.width = LONG(d), setImages = true; break;
            case ICONCTRLA_SetHeight: pending.height = LONG(d), setImages = true; break;
            case ICONCTRLA_SetARGBImage1:
                pending.image1 = reinterpret_cast<const ULONG*>(d), setImages = true;
                break;
            case ICONCTRLA_SetARGBImage2:
                pending.image2 = reinterpret_cast<const ULONG*>(d), pending.setImage2 = true;
                setImages = true;
                break;
            default: continue;
        }
        ++handled;
    }
    // Waits for the whole list, since a size may come after the pixels it describes.
    if (setImages) Apply(h, pending);
    return handled;
}

ULONG IconControl(DiskObject* obj, std::initializer_list<utility::TagItem> tags) {
    std::vector<utility::TagItem> list(tags);
    list.push_back({utility::TAG_END, 0});
    return IconControl(obj, list.data());
}

}  // namespace icon
