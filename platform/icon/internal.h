// The inside of an icon: a DiskObject with the storage its pointers use,
// the ARGB images and what the file's form needs to be written again.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "platform/icon/icon.h"

namespace icon::detail {

struct ArgbImage {
    LONG width = 0;
    LONG height = 0;
    std::vector<ULONG> pixels;  // 0xAARRGGBB, row after row
    bool empty() const { return pixels.empty(); }
};

struct Holder : DiskObject {
    LONG form = ICONFORM_CLASSIC;
    bool frameless = false;
    ArgbImage image1, image2;  // image2 empty: no selected image of its own
    ArgbImage shaded;          // the selected look made when there is no image2
    // Storage behind the DiskObject's pointers (the program may point them
    // elsewhere; FreeDiskObject frees only this).
    std::string defaultTool, toolWindow;
    std::vector<std::string> toolTypes;
    std::vector<STRPTR> toolTypePtrs;
    DrawerData drawer;
    IconImage planar1, planar2;
    std::vector<UWORD> planes1, planes2;
    // Chunks of the colour-icon form this reader does not know, kept so a
    // rewrite loses nothing.
    std::vector<std::vector<UBYTE>> otherChunks;
    // icOn attributes of a PNG icon this reader does not know (tag, data).
    std::vector<std::pair<ULONG, std::vector<UBYTE>>> otherAttributes;
    // The file's own bytes of the blocks that only the images and the form
    // decide, written back as they were read while neither changes
    // (ForgetImageBytes): the colour form; the PNG pictures around the icOn
    // chunk, and the selected picture.
    std::vector<UBYTE> colorFormBytes;
    std::vector<UBYTE> pngBeforeIcOn, pngAfterIcOn, pngSecond;
    // What follows the data this reader knows, kept as it was in any form.
    std::vector<UBYTE> trailer;
};

// The images or the form changed: the blocks kept as read no longer hold them.
void ForgetImageBytes(Holder* h);

// Every icon handed out, so FreeDiskObject and the writer can tell ours
// from a record the caller built.
Holder* NewHolder();
Holder* AsHolder(const DiskObject* obj);
void DeleteHolder(Holder* h);

void SetDefaultTool(Holder* h, const char* text);
void SetToolWindow(Holder* h, const char* text);
void SetToolTypes(Holder* h, const std::vector<std::string>& types);
void AttachDrawerData(Holder* h, const DrawerData& data);
// Sets the planar images and the images' ARGB forms from them.
void SetPlanarImages(Holder* h, const IconImage* img1, const std::vector<UWORD>& planes1,
                     const IconImage* img2, const std::vector<UWORD>& planes2);

// IoErr of the calling task.
void SetError(LONG code);

// Big-endian reading with bounds: every read past the end fails.
class Reader {
public:
    Reader(const UBYTE* data, size_t size) : data_(data), size_(size) {}
    bool ok() const { return ok_; }
    size_t pos() const { return pos_; }
    size_t left() const { return ok_ ? size_ - pos_ : 0; }
    const UBYTE* here() const { return data_ + pos_; }
    void fail() { ok_ = false; }
    bool need(size_t n) {
        if (!ok_ || size_ - pos_ < n) ok_ = false;
        return ok_;
    }
    UBYTE u8() { return need(1) ? data_[pos_++] : 0; }
    UWORD u16() {
        if (!need(2)) return 0;
        UWORD v = UWORD(data_[pos_] << 8 | data_[pos_ + 1]);
        pos_ += 2;
        return v;
    }
    ULONG u32() {
        if (!need(4)) return 0;
        ULONG v = ULONG(data_[pos_]) << 24 | ULONG(data_[pos_ + 1]) << 16 | ULONG(data_[pos_ + 2]) << 8 |
                  data_[pos_ + 3];
        pos_ += 4;
        return v;
    }
    bool skip(size_t n) {
        if (need(n)) pos_ += n;
        return ok_;
    }
    bool bytes(void* out, size_t n) {
        if (!need(n)) return false;
        std::memcpy(out, data_ + pos_, n);
        pos_ += n;
        return true;
    }

private:
    const UBYTE* data_;
    size_t size_;
    size_t pos_ = 0;
    bool ok_ = true;
};

class Writer {
public:
    std::vector<UBYTE>& out;
    explicit Writer(std::vector<UBYTE>& o) : out(o) {}
    void u8(UBYTE v) { out.push_back(v); }
    void u16(UWORD v) { u8(UBYTE(v >> 8)), u8(UBYTE(v)); }
    void u32(ULONG v) { u16(UWORD(v >> 16)), u16(UWORD(v)); }
    void bytes(const void* p, size_t n) {
        const auto* b = static_cast<const UBYTE*>(p);
        out.insert(out.end(), b, b + n);
    }
};

// Limits against hostile files: nothing real comes near them.
constexpr LONG kMaxImageSide = 1024;
constexpr LONG kMaxDepth = 8;
constexpr ULONG kMaxString = 65536;
constexpr ULONG kMaxToolTypes = 4096;

// ---- the forms -------------------------------------------------------------
// Classic part: header, drawer data, planar images, texts. Returns the
// holder or nullptr; `end` receives where the classic data stopped.
Holder* ReadClassic(const UBYTE* data, size_t size, size_t* end);
bool WriteClassic(const DiskObject* obj, const Holder* h, std::vector<UBYTE>& out);

// FORM ICON after the classic data; false for a damaged form or one
// without images. The bytes of the form as the file has it.
bool ReadColorForm(const UBYTE* data, size_t size, Holder* h);
size_t ColorFormLength(const UBYTE* data, size_t size);
bool WriteColorForm(const Holder* h, std::vector<UBYTE>& out);

bool IsPng(const UBYTE* data, size_t size);
Holder* ReadPngIcon(const UBYTE* data, size_t size);
bool WritePngIcon(const DiskObject* obj, const Holder* h, std::vector<UBYTE>& out);

// Planar <-> ARGB through the classic palette (index 0 is transparent).
ArgbImage PlanarToArgb(const IconImage& img, const UWORD* planes);
// Nearest classic pen for every pixel; depth 3 (8 pens).
void ArgbToPlanar(const ArgbImage& argb, IconImage* img, std::vector<UWORD>* planes);
// A darker copy: the selected look of an icon without a selected image.
ArgbImage Highlighted(const ArgbImage& img);
// The word the default icon of an icon type is named by ("disk", "drawer",
// ...); nullptr for a type without one.
const char* KindName(LONG type);

}  // namespace icon::detail
