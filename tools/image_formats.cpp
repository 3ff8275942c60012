#include "tools/image_formats.h"

#include <cstring>
#include <strings.h>

#include "support/paths.h"

namespace {

constexpr CONST_STRPTR kPictureExtensions[] = {".bmp", ".gif", ".ilbm", ".iff", ".jpeg", ".jpg", ".png", ".tiff"};
constexpr size_t kFileNameBytes = 128;

bool IsPictureExtension(const std::string& extension) {
    for (CONST_STRPTR e : kPictureExtensions)
        if (strcasecmp(extension.c_str(), e) == 0) return true;
    return false;
}

std::string Join(const std::string& drawer, const std::string& file) {
    char joined[1024];
    Vek_JoinFilename(joined, drawer.c_str(), file.c_str());
    return joined;
}

}  // namespace

LONG ImageFormatOfType(CONST_STRPTR typeText) {
    for (LONG i = 0; i < LONG(std::size(kImageFormats)); ++i)
        if (std::strstr(typeText, kImageFormats[i].datatype)) return i;
    return -1;
}

std::string ConvertedImageName(const std::string& sourcePath, const std::string& outputDrawer, bool keepFormat,
                               LONG format) {
    char drawer[1024], file[128];
    Vek_SplitFilename(sourcePath.c_str(), drawer, file);
    const std::string extension = kImageFormats[format].extension;
    if (keepFormat) {
        std::string name = outputDrawer.empty() ? sourcePath : Join(outputDrawer, file);
        // The text from the last "." of the whole name: in a drawer name it
        // is no extension of a picture and leaves the name as it is.
        const size_t dot = name.rfind('.');
        if (dot == std::string::npos || !IsPictureExtension(name.substr(dot))) return name;
        return name.substr(0, dot) + extension;
    }
    std::string base = file;
    if (const size_t dot = base.rfind('.'); dot != std::string::npos) base.erase(dot);
    // The extension stays whole when a long name must be cut to fit.
    if (base.size() + extension.size() >= kFileNameBytes) base.resize(kFileNameBytes - 1 - extension.size());
    const std::string newFile = base + extension;
    return Join(outputDrawer.empty() ? std::string(drawer) : outputDrawer, newFile);
}

ULONG ProportionalSide(ULONG changed, ULONG pictureChangedSide, ULONG pictureOtherSide) {
    if (pictureChangedSide == 0) return 0;
    return static_cast<ULONG>(static_cast<UQUAD>(pictureOtherSide) * changed / pictureChangedSide);
}
