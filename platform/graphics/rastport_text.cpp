// Text in a RastPort: drawing at the baseline, widths, fitting.
#include <QPainter>

#include "platform/graphics/rastport_internal.h"
#include "platform/graphics/text_internal.h"

namespace graphics {

namespace {

// Byte length of the whole UTF-8 characters among the first `count` bytes.
ULONG WholeChars(CONST_STRPTR text, ULONG count) {
    ULONG i = 0;
    // A zero byte ends the text even when count is larger.
    while (i < count && text[i]) {
        auto lead = static_cast<UBYTE>(text[i]);
        ULONG len = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        // A character cut off by count is left out whole: one ASCII letter and two bytes of a
        // three-byte character, with count 3, give 1.
        if (i + len > count) break;
        i += len;
    }
    return i;
}

QString Chars(CONST_STRPTR text, ULONG count) {
    return text ? QString::fromUtf8(text, static_cast<qsizetype>(WholeChars(text, count))) : QString();
}

QFont FontOf(const RastPort* rp) { return HostFont(rp->Font, rp->AlgoStyle); }

}  // namespace

WORD TextLength(RastPort* rp, CONST_STRPTR text, ULONG count) {
    if (!rp) return 0;
    return static_cast<WORD>(QFontMetrics(FontOf(rp)).horizontalAdvance(Chars(text, count)));
}

void TextExtent(RastPort* rp, CONST_STRPTR text, ULONG count, struct TextExtent* extent) {
    if (!rp || !extent) return;
    QFontMetrics fm(FontOf(rp));
    int w = fm.horizontalAdvance(Chars(text, count));
    extent->te_Width = static_cast<UWORD>(w);
    extent->te_Height = rp->TxHeight;
    extent->te_Extent.MinX = 0;
    // The extent is relative to the pen position on the baseline. Height 8 and baseline 6 give
    // MinY -6 and MaxY 1, which makes 8 rows.
    extent->te_Extent.MinY = static_cast<WORD>(-rp->TxBaseline);
    extent->te_Extent.MaxX = static_cast<WORD>(w - 1);
    extent->te_Extent.MaxY = static_cast<WORD>(rp->TxHeight - rp->TxBaseline - 1);
}

// Finds the longest run of whole characters from the start that fits the width, and answers its
// length in bytes. If the height is too small, nothing fits and the extent is zeroed.
ULONG TextFit(RastPort* rp, CONST_STRPTR text, ULONG count, struct TextExtent* extent,
              const struct TextExtent* /*constrainingExtent*/, LONG /*strDirection*/, ULONG width, ULONG height) {
    if (!rp || !text || count == 0 || height < rp->TxHeight) {
        if (extent) *extent = {};
        return 0;
    }
    QFontMetrics fm(FontOf(rp));
    // Byte offsets of the character boundaries.
    std::vector<ULONG> ends;
    for (ULONG i = 0; i < count && text[i];) {
        auto lead = static_cast<UBYTE>(text[i]);
        ULONG len = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        if (i + len > count) break;
        i += len;
        ends.push_back(i);
    }
    // Takes a number of characters, at least 1, and uses ends to turn it into bytes: a one-byte
    // character followed by a two-byte one gives ends 1 and 3, so n = 2 measures 3 bytes.
    auto widthOf = [&](size_t n) { return static_cast<ULONG>(fm.horizontalAdvance(QString::fromUtf8(text, ends[n - 1]))); };
    size_t lo = 0, hi = ends.size();  // the answer lies in [lo, hi]
    while (lo < hi) {
        // Rounds up so the range always shrinks. With lo 2 and hi 3, rounding down would pick 2
        // again and loop forever. It also keeps mid at 1 or more, as widthOf needs.
        size_t mid = (lo + hi + 1) / 2;
        if (widthOf(mid) <= width) lo = mid;
        else hi = mid - 1;
    }
    ULONG bytes = lo ? ends[lo - 1] : 0;
    if (extent) TextExtent(rp, text, bytes, extent);
    return bytes;
}

void Text(RastPort* rp, CONST_STRPTR text, ULONG count) {
    if (!rp || !text) return;
    QString s = Chars(text, count);
    QFont font = FontOf(rp);
    QFontMetrics fm(font);
    int w = fm.horizontalAdvance(s);
    DrawTarget t = TargetOf(rp);
    if (t.valid() && w > 0) {
        UBYTE mode = rp->DrawMode;
        LONG fg = rp->FgPen, bg = rp->BgPen;
        if (mode & INVERSVID) std::swap(fg, bg);
        QPoint at = QPoint(rp->cp_x, rp->cp_y) + t.origin;
        // The pen position marks the baseline, so the box begins TxBaseline rows above it.
        QRect box(at.x(), at.y() - rp->TxBaseline, w, rp->TxHeight);
        // Tested first, so in this mode the background is not filled, even with JAM2 set.
        if (mode & COMPLEMENT) {
            // Inverts the pixels the glyphs cover.
            QImage mask(box.size(), QImage::Format_ARGB32);
            mask.fill(0);
            QPainter mp(&mask);
            mp.setFont(font);
            mp.setPen(Qt::black);
            mp.drawText(0, rp->TxBaseline + 1, s);
            mp.end();
            for (int y = 0; y < box.height(); ++y) {
                for (int x = 0; x < box.width(); ++x) {
                    QPoint p(box.left() + x, box.top() + y);
                    // Half coverage decides whether a pixel flips, since an inversion can't be
                    // partly applied to smooth glyph edges. The clip is checked here because these
                    // writes bypass QPainter.
                    if (qAlpha(mask.pixel(x, y)) >= 128 && t.clip.contains(p)) {
                        auto* row = reinterpret_cast<ULONG*>(t.image->scanLine(p.y()));
                        row[p.x()] ^= 0x00FFFFFFu;
                    }
                }
            }
        } else {
            QPainter p(t.image);
            p.setClipRegion(t.clip);
            // Source mode lets the background replace the old pixels, alpha included. Glyphs then
            // need SourceOver, or their soft edges would overwrite the background instead of
            // blending with it.
            p.setCompositionMode(QPainter::CompositionMode_Source);
            if (mode & JAM2) p.fillRect(box, QColor::fromRgba(ResolvePen(rp, bg)));
            p.setCompositionMode(QPainter::CompositionMode_SourceOver);
            p.setFont(font);
            p.setPen(QColor::fromRgba(ResolvePen(rp, fg)));
            // The baseline row is the glyphs' last body row; Qt's baseline lies below it.
            p.drawText(at.x(), at.y() + 1, s);
        }
    }
    // Advances by the full width even if the text was clipped or had no bitmap, so the next Text
    // call continues in the right place.
    rp->cp_x = static_cast<WORD>(rp->cp_x + w);
}

}  // namespace graphics
