/*
 * Owns the storage of icon records and keeps a locked set of the addresses handed out, by which a
 * library record is told from one a caller built. The setters copy their input into the holder and
 * then aim the public DiskObject pointers at those copies, so each text, list or plane must change
 * together with its pointer.
 */
#include <mutex>
#include <unordered_set>

#include "platform/icon/internal.h"

namespace icon::detail {

namespace {

// Guards the set only; the contents of a holder are not locked.
std::mutex gMutex;
std::unordered_set<const DiskObject*> gHolders;

}  // namespace

Holder* NewHolder() {
    auto* h = new Holder;
    std::lock_guard<std::mutex> lock(gMutex);
    gHolders.insert(h);
    return h;
}

Holder* AsHolder(const DiskObject* obj) {
    std::lock_guard<std::mutex> lock(gMutex);
    // The address must be found in the set before the downcast: a caller's plain DiskObject has no
    // Holder around it.
    if (!obj || !gHolders.count(obj)) return nullptr;
    return static_cast<Holder*>(const_cast<DiskObject*>(obj));
}

void DeleteHolder(Holder* h) {
    if (!h) return;
    {
        std::lock_guard<std::mutex> lock(gMutex);
        gHolders.erase(h);
    }
    delete h;
}

void SetDefaultTool(Holder* h, const char* text) {
    h->defaultTool = text ? text : "";
    h->do_DefaultTool = text ? h->defaultTool.data() : nullptr;
}

void SetToolWindow(Holder* h, const char* text) {
    h->toolWindow = text ? text : "";
    h->do_ToolWindow = text ? h->toolWindow.data() : nullptr;
}

void SetToolTypes(Holder* h, const std::vector<std::string>& types) {
    h->toolTypes = types;
    h->toolTypePtrs.clear();
    // Pointers are taken only once the whole list is copied, since moving a short string can move
    // its characters too.
    for (std::string& t : h->toolTypes) h->toolTypePtrs.push_back(t.data());
    h->toolTypePtrs.push_back(nullptr);
    h->do_ToolTypes = h->toolTypePtrs.data();
}

void AttachDrawerData(Holder* h, const DrawerData& data) {
    h->drawer = data;
    h->do_DrawerData = &h->drawer;
}

void SetPlanarImages(Holder* h, const IconImage* img1, const std::vector<UWORD>& planes1,
                     const IconImage* img2, const std::vector<UWORD>& planes2) {
    h->planes1 = planes1;
    h->planes2 = planes2;
    h->do_Gadget.GadgetRender = nullptr;
    h->do_Gadget.SelectRender = nullptr;
    h->image1 = ArgbImage{};
    h->image2 = ArgbImage{};
    if (img1) {
        h->planar1 = *img1;
        // The copied header still carries the caller's plane pointer, so it is aimed at the
        // holder's own copy.
        h->planar1.ImageData = h->planes1.empty() ? nullptr : h->planes1.data();
        h->planar1.NextImage = nullptr;
        h->do_Gadget.GadgetRender = &h->planar1;
        h->image1 = PlanarToArgb(h->planar1, h->planar1.ImageData);
    }
    if (img2) {
        h->planar2 = *img2;
        h->planar2.ImageData = h->planes2.empty() ? nullptr : h->planes2.data();
        h->planar2.NextImage = nullptr;
        h->do_Gadget.SelectRender = &h->planar2;
        h->image2 = PlanarToArgb(h->planar2, h->planar2.ImageData);
    }
}

void ForgetImageBytes(Holder* h) {
    h->colorFormBytes.clear();
    h->pngBeforeIcOn.clear();
    h->pngAfterIcOn.clear();
    h->pngSecond.clear();
}

}  // namespace icon::detail
