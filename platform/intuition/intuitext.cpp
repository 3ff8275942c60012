/*
 * Measures and prints text records, answers GUI and clock questions, broadcasts input records to
 * the open windows and shares loaded pictures. A picture is kept as one counted source per name:
 * obtaining it finds the source in a map or turns the name into a host path, reads the file and
 * stores the bitmap. Instances hold a count on their source, and the bitmap is freed when the last
 * holder lets go. One lock guards both the map and the counts.
 */
#include "platform/intuition/intuitext.h"

#include <unistd.h>

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <chrono>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "platform/datatypes/picture_data.h"
#include "platform/datatypes/png_chunks.h"
#include "platform/dos/files.h"
#include "platform/dos/namespace.h"
#include "platform/exec/exec.h"
#include "platform/graphics/bitmap_internal.h"
#include "platform/intuition/screen_internal.h"
#include "platform/intuition/window_internal.h"

namespace intuition {

// Measures on a scratch RastPort, so no caller's drawing state is touched. Without a font of its
// own, or if that cannot be opened, the text is measured in the font InitRastPort leaves set.
LONG IntuiTextLength(const IntuiText* itext) {
    if (!itext || !itext->IText) return 0;
    graphics::RastPort rp;
    graphics::InitRastPort(&rp);
    graphics::TextFont* font = itext->ITextFont ? graphics::OpenFont(itext->ITextFont) : nullptr;
    if (font) graphics::SetFont(&rp, font);
    LONG w = graphics::TextLength(&rp, itext->IText, static_cast<ULONG>(std::strlen(itext->IText)));
    graphics::CloseFont(font);
    return w;
}

void PrintIText(graphics::RastPort* rp, const IntuiText* itext, LONG left, LONG top) {
    for (; rp && itext; itext = itext->NextText) {
        // A record without text is skipped, but the chain goes on after it.
        if (!itext->IText) continue;
        graphics::TextFont* old = rp->Font;
        graphics::TextFont* font = itext->ITextFont ? graphics::OpenFont(itext->ITextFont) : nullptr;
        if (font) graphics::SetFont(rp, font);
        graphics::SetAPen(rp, itext->FrontPen);
        graphics::SetBPen(rp, itext->BackPen);
        graphics::SetDrMd(rp, itext->DrawMode);
        // Move sets the baseline while TopEdge means the top of the text. TxBaseline is read after
        // SetFont, so it belongs to this record's font: top 10, TopEdge 2 and baseline 6 give y
        // 18.
        graphics::Move(rp, left + itext->LeftEdge, top + itext->TopEdge + rp->TxBaseline);
        graphics::Text(rp, itext->IText, static_cast<ULONG>(std::strlen(itext->IText)));
        if (font) {
            // The old font goes back before this one is closed, so rp never keeps a closed font.
            // Pens, draw mode and position stay as the last record left them.
            graphics::SetFont(rp, old);
            graphics::CloseFont(font);
        }
    }
}

// Steps through the tags as one flat array up to TAG_END. Unknown tags and a null destination are
// not counted.
ULONG GetGUIAttrsA(APTR /*reserved*/, DrawInfo* dri, const utility::TagItem* tags) {
    ULONG n = 0;
    for (const utility::TagItem* t = tags; t && t->ti_Tag != utility::TAG_END; ++t) {
        if (t->ti_Tag == GUIA_DefaultFont && t->ti_Data) {
            // Without a screen in the DrawInfo the Workbench screen's font is answered. The
            // pointer is the screen's own, not a copy for the caller to free.
            Screen* scr = dri && dri->dri_Screen ? dri->dri_Screen : WorkbenchScreen();
            *reinterpret_cast<graphics::TextAttr**>(t->ti_Data) = scr->Font;
            ++n;
        }
    }
    return n;
}

void CurrentTime(ULONG* seconds, ULONG* micros) {
    // One clock reading serves both parts, so seconds and microseconds cannot come from either
    // side of a second's change.
    auto us = std::chrono::duration_cast<std::chrono::microseconds>(
                  std::chrono::system_clock::now().time_since_epoch())
                  .count();
    if (seconds) *seconds = static_cast<ULONG>(us / 1000000);
    if (micros) *micros = static_cast<ULONG>(us % 1000000);
}

BOOL DoubleClick(ULONG sSeconds, ULONG sMicros, ULONG cSeconds, ULONG cMicros) {
    long long interval = 500;  // milliseconds, unless the desktop says otherwise
    // The desktop's interval is asked for only when a full QApplication exists; a program with
    // just a QCoreApplication keeps the 500 ms.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) interval = QApplication::doubleClickInterval();
    // Widened before multiplying, as a 32-bit product would wrap after 4294 seconds.
    long long start = static_cast<long long>(sSeconds) * 1000000 + sMicros;
    long long now = static_cast<long long>(cSeconds) * 1000000 + cMicros;
    // A start of zero counts as no earlier click, and a clock that went backwards gives no double
    // click. Otherwise 10.9 s to 11.3 s is 400000 microseconds, within 500 * 1000.
    if (start == 0 || now < start) return FALSE;
    return now - start <= interval * 1000 ? TRUE : FALSE;
}

void BroadcastIdcmp(ULONG cls, UWORD code) {
    detail::ForEachOpenWindow([cls, code](Window* win) {
        IntuiMessage m;
        m.Class = cls;
        m.Code = code;
        QueueIntuiMessage(win, m);
    });
}

// ---- shared bitmaps -----------------------------------------------------------

struct BitMapSource {
    // Also the key in gSources, needed to take the entry out on the last release.
    std::string name;
    graphics::BitMap* bitmap = nullptr;
    int users = 0;
};

struct BitMapInstance {
    BitMapSource* source = nullptr;
};

namespace {

// Guards gSources and every source's user count.
std::mutex gSourcesLock;
std::map<std::string, BitMapSource*> gSources;
HostPathMapper gMapper = nullptr;

// The picture in a host file, read as the datatypes layer reads pictures:
// Qt's formats (turned upright as their EXIF says) and ILBM. A pipe or
// device is never opened.
QImage ReadPicture(const std::string& path) {
    int fd = dos::OpenRegularHostFile(path);
    if (fd < 0) return {};
    QFile file;
    // Once opened, the QFile closes the descriptor; if opening fails it is still ours to close.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {};
    }
    QByteArray bytes = file.readAll();
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.constData());
    // Checked before either decoder gets to see the bytes.
    if (!datatypes::PngChunksFit(data, size_t(bytes.size()))) return {};
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, QFileInfo(QString::fromStdString(path)).suffix().toLatin1());
    reader.setAutoTransform(true);
    QImage image = reader.read();
    // ILBM is tried only after Qt could not read the picture.
    if (!image.isNull()) return image;
    datatypes::PictureData picture;
    long error = 0;
    if (!datatypes::LooksLikeILBM(data, size_t(bytes.size())) ||
        !datatypes::DecodeILBM(data, size_t(bytes.size()), picture, error))
        return {};
    QImage decoded(int(picture.width), int(picture.height), QImage::Format_ARGB32);
    // Copied row by row, since the QImage finds its own row starts: a width of 3 copies 12 bytes a
    // row.
    for (uint32_t y = 0; y < picture.height; ++y)
        std::memcpy(decoded.scanLine(int(y)), picture.argb.data() + size_t(y) * picture.width, picture.width * 4u);
    return decoded;
}

}  // namespace

// Register before other threads obtain bitmaps, as this write does not take the lock. Sources
// already loaded stay as they are.
void RegisterBitMapPathMapper(HostPathMapper mapper) { gMapper = mapper; }

BitMapSource* ObtainBitMapSourceA(CONST_STRPTR name, const utility::TagItem* /*tags*/) {
    if (!name || !*name) return nullptr;
    std::lock_guard<std::mutex> lock(gSourcesLock);
    // Found by the name as given, so two spellings of one path load twice. The lock is held
    // through loading, so two threads cannot both load the same name.
    auto it = gSources.find(name);
    if (it != gSources.end()) {
        ++it->second->users;
        return it->second;
    }
    char host[4096];
    std::string path = name;
    if (gMapper) {
        // A mapper's refusal is final: the name is not then tried as an Amiga or host path.
        if (!gMapper(name, host, sizeof(host))) return nullptr;
        path = host;
    } else if (std::string mapped; dos::AmigaToHostPath(name, mapped)) {
        path = mapped;  // an Amiga name; anything else is taken as a host path
    }
    QImage image = ReadPicture(path);
    if (image.isNull()) return nullptr;
    // The count starts at 1 for the caller; failed loads are not remembered, so a later call tries
    // again.
    auto* src = new BitMapSource{name, graphics::NewBitMapFromImage(std::move(image), 32), 1};
    gSources[name] = src;
    return src;
}

void ReleaseBitMapSource(BitMapSource* source) {
    if (!source) return;
    std::lock_guard<std::mutex> lock(gSourcesLock);
    if (--source->users > 0) return;
    gSources.erase(source->name);
    graphics::FreeBitMap(source->bitmap);
    delete source;
}

BitMapInstance* ObtainBitMapInstanceA(BitMapSource* source, Screen* /*screen*/, const utility::TagItem* /*tags*/) {
    if (!source) return nullptr;
    std::lock_guard<std::mutex> lock(gSourcesLock);
    // The caller may therefore release its source while the instance is still in use.
    ++source->users;  // an instance keeps its source
    return new BitMapInstance{source};
}

void ReleaseBitMapInstance(BitMapInstance* instance) {
    if (!instance) return;
    // Takes gSourcesLock itself, so it must not be called with that lock held: a std::mutex cannot
    // be locked twice by one thread.
    ReleaseBitMapSource(instance->source);
    delete instance;
}

// Answers how many values were written. A known tag's ti_Data is written through without a null
// check, so it must point to a variable of the matching type. The bitmap handed out still belongs
// to the source.
ULONG BitMapInstanceControlA(BitMapInstance* instance, const utility::TagItem* tags) {
    if (!instance) return 0;
    ULONG n = 0;
    graphics::BitMap* bm = instance->source->bitmap;
    for (const utility::TagItem* t = tags; t && t->ti_Tag != utility::TAG_END; ++t) {
        switch (t->ti_Tag) {
        case BMICTRL_GetBitMap: *reinterpret_cast<graphics::BitMap**>(t->ti_Data) = bm, ++n; break;
        case BMICTRL_GetWidth:
            *reinterpret_cast<ULONG*>(t->ti_Data) = graphics::GetBitMapAttr(bm, graphics::BMA_WIDTH), ++n;
            break;
        case BMICTRL_GetHeight:
            *reinterpret_cast<ULONG*>(t->ti_Data) = graphics::GetBitMapAttr(bm, graphics::BMA_HEIGHT), ++n;
            break;
        default: break;
        }
    }
    return n;
}

}  // namespace intuition
