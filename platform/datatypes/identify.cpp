#include "platform/datatypes/identify.h"

#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <strings.h>
#include <vector>

#include "platform/datatypes/magic_cookies.h"
#include "platform/datatypes/type_database_cut.h"

namespace datatypes {

namespace {

// Every datatype this host knows. The names are the ones the program tests
// type texts for ("ILBM", "JPEG", "MP3", "FLAC", "WAV", "AIFF", "LhA"), and a
// text file is "ASCII" in group Text, which the program shows as "ASCII Text".
#define KT(name, base, pattern, group, a, b, c, d, flags) \
    KnownType{DataTypeHeader{name, base, pattern, group, MakeID(a, b, c, d), flags, 0}}
const KnownType kTypes[] = {
    // pictures
    KT("ILBM", "ilbm", "#?.(iff|ilbm|lbm)", GID_PICTURE, 'I', 'L', 'B', 'M', DTF_IFF),
    KT("PNG", "png", "#?.png", GID_PICTURE, 'p', 'n', 'g', ' ', DTF_BINARY),
    KT("JPEG", "jpeg", "#?.(jpg|jpeg)", GID_PICTURE, 'j', 'p', 'e', 'g', DTF_BINARY),
    KT("GIF", "gif", "#?.gif", GID_PICTURE, 'g', 'i', 'f', ' ', DTF_BINARY),
    KT("BMP", "bmp", "#?.bmp", GID_PICTURE, 'b', 'm', 'p', ' ', DTF_BINARY),
    KT("TIFF", "tiff", "#?.(tif|tiff)", GID_PICTURE, 't', 'i', 'f', 'f', DTF_BINARY),
    KT("WebP", "webp", "#?.webp", GID_PICTURE, 'w', 'e', 'b', 'p', DTF_BINARY),
    KT("PNM", "pnm", "#?.(pbm|pgm|ppm|pnm)", GID_PICTURE, 'p', 'n', 'm', ' ', DTF_BINARY),
    KT("ICO", "ico", "#?.ico", GID_PICTURE, 'i', 'c', 'o', ' ', DTF_BINARY),
    KT("TGA", "targa", "#?.tga", GID_PICTURE, 't', 'g', 'a', ' ', DTF_BINARY),
    KT("SVG", "svg", "#?.svg", GID_PICTURE, 's', 'v', 'g', ' ', DTF_ASCII),
    // sounds, instruments and music
    KT("MP3", "mp3", "#?.mp3", GID_SOUND, 'm', 'p', '3', ' ', DTF_BINARY),
    KT("FLAC", "flac", "#?.flac", GID_SOUND, 'f', 'l', 'a', 'c', DTF_BINARY),
    KT("WAV", "wave", "#?.wav", GID_SOUND, 'w', 'a', 'v', 'e', DTF_BINARY),
    KT("AIFF", "aiff", "#?.(aif|aiff|aifc)", GID_SOUND, 'a', 'i', 'f', 'f', DTF_IFF),
    KT("8SVX", "8svx", "#?.(8svx|iff)", GID_SOUND, '8', 'S', 'V', 'X', DTF_IFF),
    KT("OGG", "ogg", "#?.(ogg|oga)", GID_SOUND, 'o', 'g', 'g', ' ', DTF_BINARY),
    KT("MOD", "mod", "(mod.#?|#?.mod)", GID_MUSIC, 'm', 'o', 'd', ' ', DTF_BINARY),
    KT("MIDI", "midi", "#?.(mid|midi)", GID_MUSIC, 'm', 'i', 'd', 'i', DTF_BINARY),
    KT("SMUS", "smus", "#?.smus", GID_MUSIC, 'S', 'M', 'U', 'S', DTF_IFF),
    // animations and movies
    KT("ANIM", "anim", "#?.anim", GID_ANIMATION, 'A', 'N', 'I', 'M', DTF_IFF),
    KT("AVI", "avi", "#?.avi", GID_MOVIE, 'a', 'v', 'i', ' ', DTF_BINARY),
    KT("MPEG", "mpeg", "#?.(mpg|mpeg)", GID_MOVIE, 'm', 'p', 'e', 'g', DTF_BINARY),
    KT("MP4", "mp4", "#?.(mp4|m4v)", GID_MOVIE, 'm', 'p', '4', ' ', DTF_BINARY),
    KT("QuickTime", "quicktime", "#?.mov", GID_MOVIE, 'q', 't', 'i', 'm', DTF_BINARY),
    KT("Matroska", "matroska", "#?.(mkv|webm)", GID_MOVIE, 'm', 'k', 'v', ' ', DTF_BINARY),
    // texts and documents
    KT("ASCII", "ascii", "#?.(txt|doc|readme)", GID_TEXT, 'a', 's', 'c', 'i', DTF_ASCII),
    KT("FTXT", "ftxt", "#?.ftxt", GID_TEXT, 'F', 'T', 'X', 'T', DTF_IFF),
    KT("AmigaGuide", "amigaguide", "#?.guide", GID_DOCUMENT, 'g', 'u', 'i', 'd', DTF_ASCII),
    KT("PDF", "pdf", "#?.pdf", GID_DOCUMENT, 'p', 'd', 'f', ' ', DTF_BINARY),
    // system: archives, executables, icons
    KT("LhA", "lha", "#?.(lha|lzh)", GID_SYSTEM, 'l', 'h', 'a', ' ', DTF_BINARY),
    KT("LZX", "lzx", "#?.lzx", GID_SYSTEM, 'l', 'z', 'x', ' ', DTF_BINARY),
    KT("ZIP", "zip", "#?.zip", GID_SYSTEM, 'z', 'i', 'p', ' ', DTF_BINARY),
    KT("Tar", "tar", "#?.tar", GID_SYSTEM, 't', 'a', 'r', ' ', DTF_BINARY),
    KT("GZip", "gzip", "#?.(gz|tgz)", GID_SYSTEM, 'g', 'z', 'i', 'p', DTF_BINARY),
    KT("BZip2", "bzip2", "#?.bz2", GID_SYSTEM, 'b', 'z', 'i', '2', DTF_BINARY),
    KT("XZ", "xz", "#?.xz", GID_SYSTEM, 'x', 'z', ' ', ' ', DTF_BINARY),
    KT("7-Zip", "7zip", "#?.7z", GID_SYSTEM, '7', 'z', 'i', 'p', DTF_BINARY),
    KT("RAR", "rar", "#?.rar", GID_SYSTEM, 'r', 'a', 'r', ' ', DTF_BINARY),
    KT("DMS", "dms", "#?.dms", GID_SYSTEM, 'd', 'm', 's', ' ', DTF_BINARY),
    KT("Executable", "executable", "#?", GID_SYSTEM, 'e', 'x', 'e', 'c', DTF_BINARY),
    KT("ELF", "elf", "#?", GID_SYSTEM, 'e', 'l', 'f', ' ', DTF_BINARY),
    KT("Icon", "icon", "#?.info", GID_SYSTEM, 'i', 'n', 'f', 'o', DTF_BINARY),
    KT("Catalog", "catalog", "#?.catalog", GID_SYSTEM, 'C', 'T', 'L', 'G', DTF_IFF),
};
#undef KT

const KnownType* ByName(const char* name) {
    for (const KnownType& t : kTypes)
        if (strcasecmp(t.header.dth_Name, name) == 0) return &t;
    return nullptr;
}

bool At(const unsigned char* data, size_t size, size_t offset, const char* magic) {
    size_t len = std::strlen(magic);
    return offset <= size && size - offset >= len && std::memcmp(data + offset, magic, len) == 0;
}

// IFF: the FORM type names the datatype.
const char* IffType(const unsigned char* data, size_t size) {
    if (!At(data, size, 0, "FORM") || size < 12) return nullptr;
    struct Form { const char* id; const char* type; };
    static const Form forms[] = {
        {"ILBM", "ILBM"}, {"PBM ", "ILBM"}, {"ACBM", "ILBM"}, {"ANIM", "ANIM"},
        {"8SVX", "8SVX"}, {"AIFF", "AIFF"}, {"AIFC", "AIFF"}, {"SMUS", "SMUS"},
        {"FTXT", "FTXT"}, {"CTLG", "Catalog"},
    };
    for (const Form& f : forms)
        if (std::memcmp(data + 8, f.id, 4) == 0) return f.type;
    return nullptr;
}

bool StartsWithNoCase(const unsigned char* data, size_t size, const char* word) {
    size_t len = std::strlen(word);
    return size >= len && strncasecmp(reinterpret_cast<const char*>(data), word, len) == 0;
}

// Amiga formats libmagic does not name the way the program needs.
const char* OwnSignature(const unsigned char* data, size_t size) {
    if (const char* iff = IffType(data, size)) return iff;
    if (size >= 7 && data[2] == '-' && data[3] == 'l' && (data[4] == 'h' || data[4] == 'z') &&
        data[6] == '-')
        return "LhA";
    if (At(data, size, 0, "LZX")) return "LZX";
    if (At(data, size, 0, "DMS!")) return "DMS";
    if (size >= 4 && data[0] == 0x00 && data[1] == 0x00 && data[2] == 0x03 && data[3] == 0xF3)
        return "Executable";
    if (size >= 4 && data[0] == 0xE3 && data[1] == 0x10 && data[2] == 0x00 && data[3] == 0x01)
        return "Icon";
    if (StartsWithNoCase(data, size, "@database")) return "AmigaGuide";
    if (At(data, size, 0, "RIFF") && At(data, size, 8, "WAVE")) return "WAV";
    // Signatures nothing else begins with, answered without libmagic's
    // slower run through its whole database.
    if (At(data, size, 0, "\x89PNG\r\n\x1a\n")) return "PNG";
    if (At(data, size, 0, "GIF87a") || At(data, size, 0, "GIF89a")) return "GIF";
    if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return "JPEG";
    for (const char* tracker : {"M.K.", "M!K!", "FLT4", "FLT8", "4CHN", "6CHN", "8CHN"})
        if (At(data, size, 1080, tracker)) return "MOD";
    return nullptr;
}

const char* FromMime(const char* mime) {
    struct Map { const char* mime; const char* type; };
    static const Map maps[] = {
        {"image/png", "PNG"}, {"image/jpeg", "JPEG"}, {"image/gif", "GIF"},
        {"image/bmp", "BMP"}, {"image/x-ms-bmp", "BMP"}, {"image/tiff", "TIFF"},
        {"image/webp", "WebP"}, {"image/x-portable-bitmap", "PNM"},
        {"image/x-portable-greymap", "PNM"}, {"image/x-portable-pixmap", "PNM"},
        {"image/vnd.microsoft.icon", "ICO"}, {"image/x-icon", "ICO"}, {"image/x-tga", "TGA"},
        {"image/svg+xml", "SVG"}, {"image/x-ilbm", "ILBM"},
        {"audio/mpeg", "MP3"}, {"audio/flac", "FLAC"}, {"audio/x-flac", "FLAC"},
        {"audio/x-wav", "WAV"}, {"audio/wav", "WAV"}, {"audio/vnd.wave", "WAV"},
        {"audio/x-aiff", "AIFF"}, {"audio/aiff", "AIFF"}, {"audio/ogg", "OGG"},
        {"audio/x-mod", "MOD"}, {"audio/midi", "MIDI"}, {"audio/x-8svx", "8SVX"},
        {"video/x-msvideo", "AVI"}, {"video/mpeg", "MPEG"}, {"video/mp4", "MP4"},
        {"video/quicktime", "QuickTime"}, {"video/x-matroska", "Matroska"},
        {"video/webm", "Matroska"},
        {"application/pdf", "PDF"}, {"application/x-lha", "LhA"}, {"application/x-lzh", "LhA"},
        {"application/zip", "ZIP"}, {"application/x-tar", "Tar"}, {"application/gzip", "GZip"},
        {"application/x-bzip2", "BZip2"}, {"application/x-xz", "XZ"},
        {"application/x-7z-compressed", "7-Zip"}, {"application/x-rar", "RAR"},
        {"application/vnd.rar", "RAR"}, {"application/x-executable", "ELF"},
        {"application/x-sharedlib", "ELF"}, {"application/x-pie-executable", "ELF"},
        {"application/x-object", "ELF"},
    };
    for (const Map& m : maps)
        if (std::strcmp(m.mime, mime) == 0) return m.type;
    if (std::strncmp(mime, "text/", 5) == 0) return "ASCII";
    return nullptr;
}

// Formats that carry no reliable signature: MP3 without a tag, MOD
// variants. Only used when the content told nothing.
const char* FromExtension(const std::string& name) {
    size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot + 1 >= name.size()) return nullptr;
    std::string ext = name.substr(dot + 1);
    struct Map { const char* ext; const char* type; };
    static const Map maps[] = {
        {"mp3", "MP3"}, {"mp2", "MP3"}, {"mod", "MOD"}, {"guide", "AmigaGuide"},
        {"lha", "LhA"}, {"lzh", "LhA"}, {"lzx", "LZX"},
    };
    for (const Map& m : maps)
        if (strcasecmp(m.ext, ext.c_str()) == 0) return m.type;
    return nullptr;
}

// Valid UTF-8, a last sequence cut by the end of the buffer allowed.
bool IsUtf8(const unsigned char* data, size_t size) {
    for (size_t i = 0; i < size;) {
        const unsigned char c = data[i];
        const size_t follow = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : 4;
        if (follow == 4 || (follow > 0 && c < 0xC2)) return false;
        for (size_t k = 1; k <= follow && i + k < size; ++k)
            if ((data[i + k] & 0xC0) != 0x80) return false;
        i += follow + 1;
    }
    return true;
}

// Bytes a text file holds: no NUL or other control codes but layout ones,
// and either UTF-8 or an 8-bit text (no C1 codes). libmagic names some
// texts (JSON, scripts, PostScript) by what they hold; a text datatype
// still takes them. A single byte tells nothing, as libmagic says too.
bool LooksLikeText(const unsigned char* data, size_t size) {
    if (size < 2) return false;
    bool c1 = false;
    for (size_t i = 0; i < size; ++i) {
        const unsigned char c = data[i];
        if ((c < 0x20 && !std::strchr("\t\n\r\f\v\b\x1b", c)) || c == 0 || c == 0x7F) return false;
        c1 = c1 || (c >= 0x80 && c < 0xA0);
    }
    return !c1 || IsUtf8(data, size);
}

bool DecidesType(const char* mime) {
    const char* type = FromMime(mime);
    return type && std::strcmp(type, "ASCII") != 0;
}

MagicCookies& WholeDatabase() {
    static MagicCookies cookies;
    return cookies;
}

// The cookies of one cut of the installed database, made at first use.
class CutCookies {
public:
    explicit CutCookies(CutKind kind) : kind_(kind) {}
    // nullptr when the installed database could not be cut: every answer
    // then comes from the whole one.
    MagicCookies* Get() {
        std::call_once(made_, [this] {
            std::vector<CompiledDatabase> cuts = CutInstalledDatabases(DecidesType, kind_);
            if (!cuts.empty()) cookies_ = std::make_unique<MagicCookies>(std::move(cuts));
            ready_ = true;
        });
        return cookies_.get();
    }
    // A cut no lookup needed yet is not made for this.
    void KeepOne() {
        if (ready_ && cookies_) cookies_->KeepOne();
    }

private:
    const CutKind kind_;
    std::once_flag made_;
    std::atomic<bool> ready_ = false;
    std::unique_ptr<MagicCookies> cookies_;
};

CutCookies& CutDatabase() {
    static CutCookies cut(CutKind::kDecisive);
    return cut;
}

CutCookies& NotTextDatabase() {
    static CutCookies cut(CutKind::kNotText);
    return cut;
}

const KnownType* ByWholeDatabase(const unsigned char* data, size_t size, const std::string& name) {
    std::string mime = WholeDatabase().MimeOf(data, size);
    if (const char* type = FromMime(mime.c_str())) return ByName(type);
    if (const char* type = name.empty() ? nullptr : FromExtension(name)) return ByName(type);
    return LooksLikeText(data, size) ? ByName("ASCII") : nullptr;
}

// Bytes libmagic reads as text and LooksLikeText does not (a control code,
// UTF-16): "ASCII" for a text/* W, else nothing. The not-text cut keeps, in
// order, every group that can answer anything but a text/*, reads the data
// again, or uses a named group; where it answers libmagic's own text/plain,
// a W of any other kind would have come from a group it walks to as W does
// (W's text tests run after the same binary ones), so W is a text/*.
const KnownType* ByNotTextDatabase(const unsigned char* data, size_t size, const std::string& name) {
    MagicCookies* notText = NotTextDatabase().Get();
    const std::string mime = notText ? notText->MimeOf(data, size) : "";
    return mime.starts_with("text/") ? ByName("ASCII") : ByWholeDatabase(data, size, name);
}

// The whole database's answer W, told from the cut's answer C where C
// settles it. A group's outcome depends on the data and the named groups
// alone (the same in both), and the cut keeps, in order, every group that
// can answer a type of ours, a text/* of a binary test, or reads the data
// again through the database (indirect); so the cut walks on past where W
// stopped only at groups it left out, which answer none of these.
// - C names a type of ours: W may have stopped earlier; ask W.
// - C is kUndecidedMime or nothing: W may have stopped earlier at a group
//   with a description and no MIME type, and gone on to the text tests,
//   which can answer a type of ours (an SVG); ask W.
// - Otherwise the cut's groups answered nothing (C is libmagic's own tar,
//   JSON, text/plain or default answer): a type of ours in W would have come
//   from a kept group the cut reaches too, so W maps to "ASCII" or nothing,
//   and text bytes make it "ASCII" either way. Other bytes are "ASCII" only
//   for a text/* W, which libmagic gives them only where it reads text
//   (then C is text/plain: see ByNotTextDatabase) or from a kept binary test
//   (then C would be kUndecidedMime).
const KnownType* ByCutDatabase(MagicCookies& cut, const unsigned char* data, size_t size,
                               const std::string& name) {
    const std::string mime = cut.MimeOf(data, size);
    if (mime.empty() || mime == kUndecidedMime || DecidesType(mime.c_str()))
        return ByWholeDatabase(data, size, name);
    if (LooksLikeText(data, size)) return ByName("ASCII");
    return mime.starts_with("text/") ? ByNotTextDatabase(data, size, name) : nullptr;
}

}  // namespace

const KnownType* FindKnownType(const char* name) { return name ? ByName(name) : nullptr; }

void ReleaseSpareIdentifiers() {
    WholeDatabase().KeepOne();
    CutDatabase().KeepOne();
    NotTextDatabase().KeepOne();
}

const KnownType* IdentifyData(const unsigned char* data, size_t size, const std::string& name) {
    if (size == 0) return nullptr;
    if (const char* own = OwnSignature(data, size)) return ByName(own);
    // A name the extension table knows can decide where libmagic names no
    // type of ours, which only the whole database tells.
    MagicCookies* cut = CutDatabase().Get();
    if (!cut || (!name.empty() && FromExtension(name))) return ByWholeDatabase(data, size, name);
    return ByCutDatabase(*cut, data, size, name);
}

const KnownType* IdentifyDataByWholeDatabase(const unsigned char* data, size_t size, const std::string& name) {
    if (size == 0) return nullptr;
    if (const char* own = OwnSignature(data, size)) return ByName(own);
    return ByWholeDatabase(data, size, name);
}

}  // namespace datatypes
