/*
 * Shows pictures, from files or from the program's bitmaps, as an image class with separate forms
 * for the normal, selected and disabled states. TakeAttrs records a file's path only;
 * Picture::size reads its header when a size is needed, and Picture::get decodes it on first use
 * through a process-wide cache of small pictures. PictureFor chooses the form for a state and fits
 * it to the Image's box, and both Draw and BitMapImagePicture use its result. ReadLock guards the
 * file fields of the pictures, a second lock the cache.
 */
#include "platform/gadgets/bitmap.h"

#include <sys/stat.h>

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/datatypes/png_chunks.h"
#include "platform/dos/namespace.h"
#include "platform/graphics/bitmap_internal.h"
#include "platform/graphics/blit.h"
#include "platform/graphics/rastport.h"

namespace gadgets {

using namespace intuition;

namespace bitmap_class {
namespace {

// A picture file is read when the picture is first drawn or measured: the
// window makes hundreds of pictures at start-up, for menus above all, and
// most are not shown before the user opens them.
struct Picture {
    // Emptied after the one attempt to read it, so a nonempty path means "not read yet".
    std::string file;                      // host path, until it is read
    QSize told;                            // the file header's size, once asked
    QImage image;                          // read from the file
    graphics::BitMap* bitmap = nullptr;   // or the program's bitmap
    // -1 stands for the bitmap's full size. Pictures from files ignore both.
    LONG width = -1, height = -1;          // of the program's bitmap

    QImage get();
    // The size without reading the whole file when its header tells it.
    QSize size();
    // Not a cheap test: for a file not yet read it decodes the whole picture.
    bool empty() { return !bitmap && get().isNull(); }
    // Drops everything known of a file but keeps width and height, which tags may have set before
    // the bitmap. A null bitmap leaves the picture empty.
    void Show(graphics::BitMap* bm) {
        bitmap = bm;
        image = QImage();
        file.clear();
        told = QSize();
    }
};

struct BitMapData {
    Picture normal, select, disabled;
    bool owns = false;
    bool fillBox = false;
    // Never goes back to false: once the program has given a size, later pictures are fitted to
    // it.
    bool sizeGiven = false;
};
Class* gClass = nullptr;
BitMapData* Data(Object* o) { return DataOf<BitMapData>(gClass, o); }

QImage Decode(const std::string& host) {
    QFile file(QString::fromStdString(host));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    // Tested before Qt sees the data; a file that fails counts as no picture.
    if (!datatypes::PngChunksFit(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())))
        return {};
    // Most pictures are PNG files without a suffix: naming the format spares
    // asking every image plug-in in turn.
    const char* format = bytes.startsWith("\x89PNG\r\n\x1a\n") ? "PNG" : nullptr;
    QImage img = QImage::fromData(bytes, format);
    // One pixel format for every file, whatever it was stored in.
    return img.isNull() ? img : img.convertToFormat(QImage::Format_ARGB32);
}

// The window's pictures come from a few hundred small files, most of them
// asked for several times (menus, context menus, toolbar). Small decoded
// pictures are kept while their file is unchanged.
class DecodedPictures {
  public:
    QImage Get(const std::string& host) {
        struct stat st;
        if (::stat(host.c_str(), &st) != 0) return {};
        // Taken before the file is decoded: if it changes in between, the kept stamp is the old
        // one and the next Get decodes again.
        const Stamp stamp{st.st_mtim.tv_sec, st.st_mtim.tv_nsec, st.st_size, st.st_ino};
        {
            std::lock_guard<std::mutex> hold(lock_);
            auto it = kept_.find(host);
            if (it != kept_.end() && it->second.stamp == stamp) return it->second.image;
        }
        QImage img = Decode(host);
        // The limit is 65536 pixels: 300 x 200 is kept, 300 x 300 is not. The 64-bit product
        // cannot overflow as an int might. A failed decode is not kept either, so a repaired file
        // is picked up.
        if (img.isNull() || qint64(img.width()) * img.height() > kMostPixels) return img;
        std::lock_guard<std::mutex> hold(lock_);
        // A full cache is emptied whole instead of tracking use. Images already handed out stay
        // valid, since QImage shares its data by reference count.
        if (kept_.size() >= kMostPictures) kept_.clear();
        kept_[host] = {stamp, img};
        return img;
    }

  private:
    // The inode tells apart a file swapped for another of the same size and time.
    struct Stamp {
        time_t seconds;
        long nanoseconds;
        off_t size;
        ino_t inode;
        bool operator==(const Stamp&) const = default;
    };
    struct Kept {
        Stamp stamp;
        QImage image;
    };
    static constexpr qint64 kMostPixels = 256 * 256;
    static constexpr size_t kMostPictures = 1024;
    std::mutex lock_;
    std::unordered_map<std::string, Kept> kept_;
};

// The host path of a picture file; empty for none.
std::string HostFile(const char* amigaPath) {
    std::string host;
    if (!amigaPath || !*amigaPath || !dos::AmigaToHostPath(amigaPath, host)) return {};
    return host;
}

QImage Read(const std::string& host) {
    // One cache for all objects, made on first use.
    static DecodedPictures pictures;
    return pictures.Get(host);
}

// Pictures may be made and drawn from more than one task.
std::mutex& ReadLock() {
    // One lock for all pictures, guarding `file`, `image` and `told`.
    static std::mutex lock;
    return lock;
}

QImage Picture::get() {
    if (bitmap) {
        // Taken afresh on each call, so later drawing into the program's bitmap shows. With a 64
        // pixel wide bitmap and a width of 50 only the left 50 columns are copied.
        const QImage& all = graphics::BitMapImage(bitmap);
        int w = width >= 0 ? static_cast<int>(width) : all.width();
        int h = height >= 0 ? static_cast<int>(height) : all.height();
        return all.copy(0, 0, w, h);
    }
    // Held through the reading, so a second task waits and finds the image ready instead of an
    // emptied path.
    std::lock_guard<std::mutex> hold(ReadLock());
    if (!file.empty()) {
        image = Read(file);
        // Cleared after a failure too: a broken file is tried once per picture, not at every draw.
        file.clear();
    }
    return image;
}

QSize Picture::size() {
    std::string unread;
    if (!bitmap) {
        std::lock_guard<std::mutex> hold(ReadLock());
        if (!file.empty() && told.isValid()) return told;
        // Copied so that the header can be read without the lock.
        unread = file;
    }
    if (!unread.empty()) {
        QImageReader header(QString::fromStdString(unread));
        // Goes by the contents, as many picture files have no suffix to go by.
        header.setDecideFormatFromContent(true);
        const QSize fromHeader = header.size();
        if (fromHeader.isValid() && !fromHeader.isEmpty()) {
            std::lock_guard<std::mutex> hold(ReadLock());
            // Another task may have read the picture meanwhile, which empties the path; the size
            // is noted only for a path still waiting.
            if (file == unread) told = fromHeader;
            return fromHeader;
        }
    }
    // Reached for bitmaps, for pictures already read and for headers that tell no size; the last
    // costs a full decode.
    return get().size();
}

// A disabled form made from the normal one when the program gives none.
QImage Ghosted(const QImage& src) {
    // May share its pixels with src; the non-const scanLine below makes a separate copy first, so
    // src stays as it was.
    QImage out = src.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            int g = qGray(row[x]);
            // Grey at half the opacity: an alpha of 255 becomes 127.
            row[x] = qRgba(g, g, g, qAlpha(row[x]) / 2);
        }
    }
    return out;
}

IPTR TakeAttrs(Object* o, BitMapData* d, const TagItem* tags) {
    IPTR n = 0;
    const TagItem* state = tags;
    while (const TagItem* t = utility::NextTagItem(&state)) {
        IPTR v = t->ti_Data;
        auto* path = reinterpret_cast<const char*>(v);
        auto* bm = reinterpret_cast<graphics::BitMap*>(v);
        ++n;
        switch (t->ti_Tag) {
        // Replaces the whole Picture, so an earlier bitmap, width and height are forgotten as
        // well.
        case BITMAP_SourceFile: d->normal = Picture{HostFile(path)}; break;
        case BITMAP_SelectSourceFile: d->select = Picture{HostFile(path)}; break;
        case BITMAP_DisabledSourceFile: d->disabled = Picture{HostFile(path)}; break;
        case BITMAP_BitMap: d->normal.Show(bm); break;
        case BITMAP_SelectBitMap: d->select.Show(bm); break;
        case BITMAP_DisabledBitMap: d->disabled.Show(bm); break;
        case BITMAP_Width: d->normal.width = static_cast<LONG>(v); break;
        case BITMAP_Height: d->normal.height = static_cast<LONG>(v); break;
        case BITMAP_SelectWidth: d->select.width = static_cast<LONG>(v); break;
        case BITMAP_SelectHeight: d->select.height = static_cast<LONG>(v); break;
        case BITMAP_OwnsBitMap: d->owns = v != 0; break;
        case IA_FillBox: d->fillBox = v != 0; break;
        case IA_Width:
        case IA_Height: d->sizeGiven = true; --n; break;  // imageclass takes them
        case BITMAP_Screen:
        case BITMAP_Precision:
        case BITMAP_Masking:
        case BITMAP_MaskPlane:
        case BITMAP_OffsetX:
        case BITMAP_OffsetY:
        case BITMAP_Transparent:
        case BITMAP_HasAlpha: break;
        default: --n; break;
        }
    }
    // Without a size of its own the image takes its picture's.
    Image* im = reinterpret_cast<Image*>(o);
    // Only the normal picture sets the size; the other forms are fitted to it. This needs the
    // header of the file, not its pixels.
    const QSize own = d->sizeGiven ? QSize() : d->normal.size();
    if (!own.isEmpty()) {
        im->Width = static_cast<WORD>(own.width());
        im->Height = static_cast<WORD>(own.height());
    }
    return n;
}

QImage PictureFor(BitMapData* d, const Image* im, ULONG state) {
    QImage p;
    bool disabled = state == IDS_DISABLED || state == IDS_INACTIVEDISABLED || state == IDS_SELECTEDDISABLED;
    bool selected = state == IDS_SELECTED || state == IDS_INACTIVESELECTED || state == IDS_SELECTEDDISABLED;
    // A selected and disabled image tries the disabled picture first, then the selected one, then
    // the normal one.
    if (disabled && !d->disabled.empty()) p = d->disabled.get();
    else if (selected && !d->select.empty()) p = d->select.get();
    else p = d->normal.get();
    if (p.isNull()) return p;
    // Ghosts whichever picture was chosen, the selected one too, but never a disabled picture the
    // program supplied.
    if (disabled && d->disabled.empty()) p = Ghosted(p);
    // No size to fit to, or an exact fit: the picture is used unscaled.
    if (im->Width <= 0 || im->Height <= 0 || (im->Width == p.width() && im->Height == p.height())) return p;
    QImage boxed(im->Width, im->Height, QImage::Format_ARGB32);
    boxed.fill(Qt::transparent);
    QPainter painter(&boxed);
    // In a 48 x 16 box a 16 x 16 picture is repeated three times when tiling, otherwise stretched
    // to three times its width.
    if (d->fillBox) painter.drawTiledPixmap(boxed.rect(), QPixmap::fromImage(p));
    else painter.drawImage(boxed.rect(), p);
    painter.end();
    return boxed;
}

void Draw(Object* o, impDraw* m) {
    QImage p = PictureFor(Data(o), reinterpret_cast<Image*>(o), m->imp_State);
    if (p.isNull() || !m->imp_RPort) return;
    // A temporary copy for the blit, freed right after it; the blend with its alpha keeps what
    // lies under clear pixels.
    graphics::BitMap* src = graphics::NewBitMapFromImage(p, 32);
    const Image* im = reinterpret_cast<Image*>(o);
    graphics::BltBitMapTags(graphics::BLITA_Source, src, graphics::BLITA_SrcType, graphics::BLITT_BITMAP,
                            graphics::BLITA_Dest, m->imp_RPort, graphics::BLITA_DestType, graphics::BLITT_RASTPORT,
                            graphics::BLITA_DestX, m->imp_Offset.X + im->LeftEdge, graphics::BLITA_DestY,
                            m->imp_Offset.Y + im->TopEdge, graphics::BLITA_Width, p.width(), graphics::BLITA_Height,
                            p.height(), graphics::BLITA_UseSrcAlpha, TRUE, utility::TAG_END);
    graphics::FreeBitMap(src);
}

IPTR Dispatch(Class* cl, Object* o, Msg msg) {
    switch (msg->MethodID) {
    case OM_NEW: {
        Object* obj = reinterpret_cast<Object*>(DoSuperMethodA(cl, o, msg));
        if (!obj) return 0;
        // Runs after the superclass has made the object, as it may write the Image's Width and
        // Height.
        TakeAttrs(obj, NewData<BitMapData>(cl, obj), reinterpret_cast<opSet*>(msg)->ops_AttrList);
        return reinterpret_cast<IPTR>(obj);
    }
    case OM_SET:
    case OM_UPDATE:
        return DoSuperMethodA(cl, o, msg) + TakeAttrs(o, Data(o), reinterpret_cast<opSet*>(msg)->ops_AttrList);
    case OM_GET: {
        auto* m = reinterpret_cast<opGet*>(msg);
        BitMapData* d = Data(o);
        switch (m->opg_AttrID) {
        case BITMAP_BitMap: *m->opg_Storage = reinterpret_cast<IPTR>(d->normal.bitmap); return TRUE;
        case BITMAP_SelectBitMap: *m->opg_Storage = reinterpret_cast<IPTR>(d->select.bitmap); return TRUE;
        case BITMAP_DisabledBitMap: *m->opg_Storage = reinterpret_cast<IPTR>(d->disabled.bitmap); return TRUE;
        case BITMAP_OwnsBitMap: *m->opg_Storage = d->owns; return TRUE;
        // Answers the picture's own size, not the box it is fitted to, and may open the file to
        // learn it.
        case BITMAP_Width: *m->opg_Storage = static_cast<IPTR>(d->normal.size().width()); return TRUE;
        case BITMAP_Height: *m->opg_Storage = static_cast<IPTR>(d->normal.size().height()); return TRUE;
        }
        return DoSuperMethodA(cl, o, msg);
    }
    case IM_DRAW:
    case IM_DRAWFRAME:
        Draw(o, reinterpret_cast<impDraw*>(msg));
        return 0;
    case OM_DISPOSE:
        return DisposeWithData<BitMapData>(cl, o, msg);
    default:
        return DoSuperMethodA(cl, o, msg);
    }
}

}  // namespace
}  // namespace bitmap_class

QImage BitMapImagePicture(Object* image, ULONG state) {
    // The class is checked before Data is used: another image's memory holds no BitMapData.
    // Anything else gets a null image.
    if (!image || !IsA(image, BitMapClass())) return {};
    return bitmap_class::PictureFor(bitmap_class::Data(image), reinterpret_cast<Image*>(image), state);
}

Class* BitMapClass() {
    using namespace bitmap_class;
    // Registered once; gClass is set along with it because Data() depends on it.
    static Class* cl = gClass = MakePublicClass("bitmap.image", "imageclass", &Dispatch, nullptr);
    return cl;
}

}  // namespace gadgets
