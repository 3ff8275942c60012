#include "listing/shared_row_pictures.h"

#include <unordered_map>

#include "support/images.h"
#include "window/window_services.h"

namespace {

struct Shared {
    std::unordered_map<intuition::Object*, size_t> rowsOf;  // each shared copy and the rows showing it
    std::unordered_map<LONG, intuition::Object*> ofSlot;    // this building's copies
};

Shared& Pictures() {
    static Shared shared;
    return shared;
}

}  // namespace

void BeginSharedRowPictures() { Pictures().ofSlot.clear(); }

intuition::Object* SharedRowPicture(LONG slot) {
    if (!ImgObjects[slot]) return nullptr;
    Shared& s = Pictures();
    intuition::Object*& copy = s.ofSlot[slot];
    if (!copy) copy = Vek_CopyImage(ImgObjects[slot]);
    if (copy) ++s.rowsOf[copy];
    return copy;
}

void DropRowPicture(intuition::Object*& image) {
    if (!image) return;
    Shared& s = Pictures();
    auto at = s.rowsOf.find(image);
    if (at != s.rowsOf.end() && --at->second > 0) {
        image = nullptr;
        return;
    }
    if (at != s.rowsOf.end()) {
        s.rowsOf.erase(at);
        for (auto& [slot, copy] : s.ofSlot)
            if (copy == image) copy = nullptr;
    }
    DisposeImage(image);
    image = nullptr;
}
