/*
 * Hands out pictures that many rows show at once and disposes of each when its last row lets go.
 * Two maps find a picture already made in this building, by slot or by file and size, while rowsOf
 * counts its rows across buildings. A request that yields a picture adds one to its count and so
 * needs one DropRowPicture call in return.
 */
#include "listing/shared_row_pictures.h"

#include <string>
#include <unordered_map>

#include "support/images.h"
#include "window/window_services.h"

namespace {

struct Shared {
    std::unordered_map<intuition::Object*, size_t> rowsOf;  // each shared copy and the rows showing it
    std::unordered_map<LONG, intuition::Object*> ofSlot;    // this building's copies
    std::unordered_map<std::string, intuition::Object*> ofFile;  // this building's loads, by file and size
};

intuition::Object* Shown(Shared& s, intuition::Object* picture) {
    if (picture) ++s.rowsOf[picture];
    return picture;
}

// Size and mode come before the name: "a.png" at 24 by 24, not ghosted, gives "24x24na.png".
std::string FileKey(CONST_STRPTR file, ULONG width, ULONG height, bool ghosted) {
    return std::to_string(width) + 'x' + std::to_string(height) + (ghosted ? 'g' : 'n') + file;
}

Shared& Pictures() {
    static Shared shared;
    return shared;
}

}  // namespace

void BeginSharedRowPictures() {
    // rowsOf is kept, as rows of an earlier building may still show its pictures.
    Pictures().ofSlot.clear();
    Pictures().ofFile.clear();
}

intuition::Object* SharedRowPicture(LONG slot) {
    if (!ImgObjects[slot]) return nullptr;
    Shared& s = Pictures();
    intuition::Object*& copy = s.ofSlot[slot];
    if (!copy) copy = Vek_CopyImage(ImgObjects[slot]);
    return Shown(s, copy);
}

intuition::Object* SharedLoadedPicture(CONST_STRPTR file, ULONG width, ULONG height, bool ghosted) {
    Shared& s = Pictures();
    auto [at, first] = s.ofFile.try_emplace(FileKey(file, width, height, ghosted), nullptr);
    if (first) at->second = Vek_LoadImage(file, width, height, FALSE, TRUE, ghosted ? TRUE : FALSE);
    return Shown(s, at->second);
}

void DropRowPicture(intuition::Object*& image) {
    if (!image) return;
    Shared& s = Pictures();
    auto at = s.rowsOf.find(image);
    // With two rows, the first release lowers the count to 1 and only clears image; the second
    // goes on to dispose of the picture.
    if (at != s.rowsOf.end() && --at->second > 0) {
        image = nullptr;
        return;
    }
    if (at != s.rowsOf.end()) {
        s.rowsOf.erase(at);
        // The maps forget the picture, or a later row would be handed a disposed object.
        for (auto& [slot, copy] : s.ofSlot)
            if (copy == image) copy = nullptr;
        // A load that went is made again when a row asks for it.
        std::erase_if(s.ofFile, [image](const auto& entry) { return entry.second == image; });
    }
    DisposeImage(image);
    image = nullptr;
}
