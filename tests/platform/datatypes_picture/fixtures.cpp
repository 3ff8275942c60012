/*
 * Builds picture files byte by byte or through giflib, libpng and Qt, and keeps them in a
 * temporary system tree. The makers return whole files as byte vectors and touch no disk;
 * writeFile and readFile carry such vectors to and from Home:. A TempDir has to exist before
 * either of those two is called, because its constructor sets the host directory that Home: names
 * resolve to. ILBM chunks are gathered first and the file header goes in front afterwards, once
 * their total length is known.
 */
#include "fixtures.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <gif_lib.h>
#include <png.h>

#include "common/private_tree_config.h"
#include "platform/dos/dos.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fixtures {

namespace {
// Set by the TempDir constructor alone; if two exist, the later one decides where names lead.
std::string currentHome;

// "Home:a.png" loses its five-character prefix and becomes currentHome + "/a.png"; a name without
// that exact prefix throws.
std::string hostOf(const std::string& name) {
    if (name.rfind("Home:", 0) != 0) throw std::runtime_error("not a Home: name: " + name);
    return currentHome + "/" + name.substr(5);
}
}  // namespace

TempDir::TempDir() {
    namespace fs = std::filesystem;
    // mkdtemp replaces the six X's in place, so the template must be a writable string, which then
    // holds the directory's real name.
    std::string templ = (fs::temp_directory_path() / "orv-picture-XXXXXX").string();
    if (!mkdtemp(templ.data())) throw std::runtime_error("mkdtemp");
    path_ = fs::canonical(templ);
    const dos::HostConfig config = PrivateTreeConfig(path_.string());
    if (!dos::InitNamespace(config)) throw std::runtime_error("InitNamespace");
    // Taken over only after InitNamespace has succeeded, so a failed set-up does not redirect file
    // names.
    currentHome = config.homeDir;
}

TempDir::~TempDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void writeFile(const std::string& name, const Bytes& data) {
    std::ofstream out(hostOf(name), std::ios::binary);
    out.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
}

Bytes readFile(const std::string& name) {
    std::ifstream in(hostOf(name), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

namespace {

void be32(Bytes& b, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) b.push_back(uint8_t(v >> s));
}
void be16(Bytes& b, uint16_t v) {
    b.push_back(uint8_t(v >> 8));
    b.push_back(uint8_t(v));
}
// The length leaves out the pad byte that brings the next chunk to an even offset: 5 data bytes
// give length 5 and 14 bytes in all.
void chunk(Bytes& b, const char* id, const Bytes& data) {
    b.insert(b.end(), id, id + 4);
    be32(b, uint32_t(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    if (data.size() & 1) b.push_back(0);
}

// Naive ByteRun1: every row as literal runs of at most 128 bytes, except
// runs of equal bytes, which are written as repeats.
void byteRun1(Bytes& out, const Bytes& row) {
    size_t i = 0;
    while (i < row.size()) {
        size_t j = i;
        while (j < row.size() && row[j] == row[i] && j - i < 128) ++j;
        if (j - i >= 2) {
            // A repeat of n bytes is stored as 1 - n: three give -2 (0xFE), the longest run of 128
            // gives -127 (0x81). That limit keeps clear of -128, which ByteRun1 defines as no
            // operation.
            out.push_back(uint8_t(int8_t(1 - int(j - i))));
            out.push_back(row[i]);
            i = j;
        } else {
            out.push_back(0);  // one literal byte
            out.push_back(row[i++]);
        }
    }
}

}  // namespace

Bytes makeIlbm(const IlbmShape& s) {
    Bytes bmhd;
    be16(bmhd, s.width);
    be16(bmhd, s.height);
    be32(bmhd, 0);
    bmhd.push_back(s.planes);
    bmhd.push_back(s.masking);
    bmhd.push_back(s.byteRun1 ? 1 : 0);
    bmhd.push_back(0);
    be16(bmhd, 0);
    bmhd.push_back(10);
    bmhd.push_back(11);
    be16(bmhd, s.width);
    be16(bmhd, s.height);

    // Planar rows are whole 16-bit words: 18 pixels take 4 bytes, 3 pixels take 2.
    const size_t rowBytes = ((s.width + 15) / 16) * 2;
    Bytes body;
    for (int y = 0; y < s.height; ++y) {
        // The mask is one more plane after the colour planes of each row, so `mask` needs width x
        // height entries when masking is 1.
        int stored = s.planes + (s.masking == 1 ? 1 : 0);
        for (int p = 0; p < stored; ++p) {
            Bytes row(rowBytes, 0);
            for (int x = 0; x < s.width; ++x) {
                size_t i = size_t(y) * s.width + x;
                uint32_t v;
                if (p == s.planes) v = s.mask[i];
                else if (s.planes == 24) {
                    // planes 0-7 red, 8-15 green, 16-23 blue, low bit first
                    int comp = p / 8, bit = p % 8;
                    // Plane 0 takes bit 16 of 0xRRGGBB (the lowest of red), plane 8 takes bit 8,
                    // plane 23 takes bit 7.
                    v = (s.pixels[i] >> ((2 - comp) * 8 + bit)) & 1;
                } else v = (s.pixels[i] >> p) & 1;
                if (v & 1) row[size_t(x) / 8] |= uint8_t(0x80 >> (x % 8));
            }
            // Each plane row is packed on its own, so no run crosses the end of a row.
            if (s.byteRun1) byteRun1(body, row);
            else body.insert(body.end(), row.begin(), row.end());
        }
    }
    Bytes form;
    chunk(form, "BMHD", bmhd);
    if (!s.cmap.empty()) chunk(form, "CMAP", s.cmap);
    if (s.camg) {
        Bytes camg;
        be32(camg, s.camg);
        chunk(form, "CAMG", camg);
    }
    chunk(form, "BODY", body);
    Bytes file = {'F', 'O', 'R', 'M'};
    // The form length counts the four bytes of "ILBM" too, but not "FORM" and the length itself.
    be32(file, uint32_t(form.size() + 4));
    file.insert(file.end(), {'I', 'L', 'B', 'M'});
    file.insert(file.end(), form.begin(), form.end());
    return file;
}

namespace {
// giflib's write callback: UserData is the vector given to EGifOpen, and returning anything but
// `len` would count as a write error.
int gifAppend(GifFileType* gif, const GifByteType* data, int len) {
    auto* out = static_cast<Bytes*>(gif->UserData);
    out->insert(out->end(), data, data + len);
    return len;
}
}  // namespace

Bytes gifWithComment(const Bytes& gif, size_t padding) {
    Bytes comment{0x21, 0xFE};
    // A block's length is one byte, so 100000 bytes become 392 blocks of 255 and one of 40; the
    // zero block below ends the comment.
    for (; padding > 0; padding -= std::min<size_t>(padding, 255)) {
        const size_t block = std::min<size_t>(padding, 255);
        comment.push_back(uint8_t(block));
        comment.insert(comment.end(), block, 'c');
    }
    comment.push_back(0);
    // Signature and screen descriptor take 13 bytes. The top bit of byte 10 tells of a global
    // colour table of 3 << (n + 1) bytes, so 8 colours (n = 2) add 24 and the pictures start at
    // 37.
    const size_t afterColours = 13 + (gif[10] & 0x80 ? 3u << ((gif[10] & 7) + 1) : 0);
    Bytes out(gif.begin(), gif.begin() + long(afterColours));
    out.insert(out.end(), comment.begin(), comment.end());
    out.insert(out.end(), gif.begin() + long(afterColours), gif.end());
    return out;
}

Bytes makeAnimatedGif(int w, int h, const std::vector<uint32_t>& colours) {
    Bytes out;
    int err = 0;
    GifFileType* gif = EGifOpen(&out, gifAppend, &err);
    ColorMapObject* map = GifMakeMapObject(8, nullptr);
    for (int i = 0; i < 8; ++i) {
        // The table always has 8 entries, a power of two as giflib demands; unused ones are black.
        // Frame f is filled with index f, so at most 8 colours fit.
        uint32_t c = size_t(i) < colours.size() ? colours[size_t(i)] : 0;
        map->Colors[i] = {GifByteType(c >> 16), GifByteType(c >> 8), GifByteType(c)};
    }
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, w, h, 3, 0, map);
    std::vector<GifByteType> line(static_cast<size_t>(w));
    for (size_t f = 0; f < colours.size(); ++f) {
        GifByteType gcb[4] = {0x04, 10, 0, 0};  // dispose: leave in place; 0.1 s
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, gcb);
        EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr);
        std::fill(line.begin(), line.end(), GifByteType(f));
        for (int y = 0; y < h; ++y) EGifPutLine(gif, line.data(), w);
    }
    EGifCloseFile(gif, &err);
    GifFreeMapObject(map);
    return out;
}

namespace {

void pngAppend(png_structp png, png_bytep data, png_size_t n) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}

int samplesOf(int colourType) {
    switch (colourType) {
        case PNG_COLOR_TYPE_RGB: return 3;
        case PNG_COLOR_TYPE_RGB_ALPHA: return 4;
        case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
        default: return 1;
    }
}

}  // namespace

Bytes makePng(const PngShape& shape) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) throw std::runtime_error("libpng could not write the fixture");
    png_set_write_fn(png, &out, &pngAppend, nullptr);
    png_set_compression_level(png, 1);
    png_set_IHDR(png, info, shape.width, shape.height, 8, shape.colourType,
                 shape.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> colours;
    for (size_t i = 0; i + 2 < shape.palette.size(); i += 3)
        colours.push_back({shape.palette[i], shape.palette[i + 1], shape.palette[i + 2]});
    if (!colours.empty()) png_set_PLTE(png, info, colours.data(), int(colours.size()));
    png_color_16 key{};
    if (!shape.transparency.empty()) {
        // Grey pictures are keyed by this one value and palette pictures use the alpha bytes. The
        // red, green and blue of the key stay 0, so an RGB picture is keyed on black.
        key.gray = shape.transparency[0];
        png_set_tRNS(png, info, shape.transparency.data(), int(shape.transparency.size()), &key);
    }
    png_write_info(png, info);
    std::vector<uint8_t> row(size_t(shape.width) * size_t(samplesOf(shape.colourType)));
    // With Adam7 this is 7: libpng wants every full row once per pass and picks its pixels itself,
    // so `row` must give the same bytes each time.
    const int passes = shape.interlaced ? png_set_interlace_handling(png) : 1;
    for (int pass = 0; pass < passes; ++pass)
        for (uint32_t y = 0; y < shape.height; ++y) {
            shape.row(y, row.data());
            png_write_row(png, row.data());
        }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

Bytes encodeQt(const QImage& img, const char* format) {
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    if (!QImageWriter(&buf, format).write(img)) throw std::runtime_error(std::string("cannot write ") + format);
    return Bytes(bytes.begin(), bytes.end());
}

}  // namespace fixtures
