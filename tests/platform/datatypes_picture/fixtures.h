// Small picture fixtures made by the tests themselves.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class QImage;

namespace fixtures {

using Bytes = std::vector<uint8_t>;

// A private system tree in a temporary directory, removed with the object;
// its Home: drawer holds the test's files.
class TempDir {
public:
    TempDir();
    ~TempDir();
    // The Amiga name of a file in Home:, and its host path.
    std::string file(const std::string& name) const { return "Home:" + name; }
    std::string host(const std::string& name) const { return (path_ / "root/home" / name).string(); }

private:
    std::filesystem::path path_;
};

// Files by their Amiga names in Home: of the current TempDir.
void writeFile(const std::string& name, const Bytes& data);
Bytes readFile(const std::string& name);

// An ILBM assembled by hand: planar rows packed here, independently of the
// codec under test. `pixels` are palette indexes (or, with planes 24, 0xRRGGBB).
struct IlbmShape {
    uint16_t width = 0, height = 0;
    uint8_t planes = 0;
    uint8_t masking = 0;
    bool byteRun1 = false;
    uint32_t camg = 0;  // 0: no CAMG chunk
    std::vector<uint8_t> cmap;  // RGB triples
    std::vector<uint32_t> pixels;
    std::vector<uint8_t> mask;  // with masking 1: 1 opaque, 0 transparent
};
Bytes makeIlbm(const IlbmShape& shape);

// An animated GIF of `frames` frames of w x h, frame i filled with colours[i].
Bytes makeAnimatedGif(int w, int h, const std::vector<uint32_t>& colours);
// The GIF with its pictures after `padding` bytes of comment.
Bytes gifWithComment(const Bytes& gif, size_t padding);

// A PNG written by libpng: `row(y, bytes)` fills each row in the colour
// type's own layout (8 bits a sample); `palette` (RGB triples) and
// `transparency` (alpha by palette index, or one grey key) go with it.
struct PngShape {
    uint32_t width = 0, height = 0;
    int colourType = 0;  // PNG_COLOR_TYPE_*
    bool interlaced = false;
    std::vector<uint8_t> palette;
    std::vector<uint8_t> transparency;
    std::function<void(uint32_t y, uint8_t* row)> row;
};
Bytes makePng(const PngShape& shape);

// The picture in `format` as Qt writes it ("png", "jpeg", "bmp" ...).
Bytes encodeQt(const QImage& img, const char* format);

}  // namespace fixtures
