// Compositing: scaled, alpha-weighted copies and textured triangles.
#include <QPainter>
#include <algorithm>
#include <QPainterPath>
#include <QTransform>

#include "platform/graphics/bitmap_internal.h"
#include "platform/graphics/blend.h"
#include "platform/graphics/blit.h"

namespace graphics {

namespace {

// A width or height of -1 means the tag was not given; CompositeTagList replaces it once the
// bitmaps are known. The default srcAlpha 0x10000 is 1.0 in 16.16 fixed point.
struct CompositeArgs {
    double srcX = 0, srcY = 0, srcW = -1, srcH = -1;
    double offsetX = 0, offsetY = 0;
    LONG destX = 0, destY = 0, destW = -1, destH = -1;
    ULONG srcAlpha = 0x10000;
    double scaleX = 1, scaleY = 1;
    ULONG flags = 0;
    const CompositeVertex* vertices = nullptr;
    ULONG vertexFormat = 0;
    ULONG triangles = 0;
};

// Reads signed 16.16 fixed point: 0x18000 gives 1.5, and 0xFFFF8000 gives -0.5 because the cast to
// LONG restores the sign.
double Fixed(IPTR v) { return static_cast<LONG>(v) / 65536.0; }

CompositeArgs Parse(const utility::TagItem* tags) {
    CompositeArgs a;
    // A null list leaves the defaults in place, unknown tags are skipped, and the last of several
    // equal tags wins.
    for (const utility::TagItem* t = tags; t && t->ti_Tag != utility::TAG_END; ++t) {
        auto v = static_cast<LONG>(t->ti_Data);
        switch (t->ti_Tag) {
        case COMPTAG_SrcX: a.srcX = v; break;
        case COMPTAG_SrcY: a.srcY = v; break;
        case COMPTAG_SrcWidth: a.srcW = v; break;
        case COMPTAG_SrcHeight: a.srcH = v; break;
        case COMPTAG_OffsetX: a.offsetX = v; break;
        case COMPTAG_OffsetY: a.offsetY = v; break;
        case COMPTAG_DestX: a.destX = v; break;
        case COMPTAG_DestY: a.destY = v; break;
        case COMPTAG_DestWidth: a.destW = v; break;
        case COMPTAG_DestHeight: a.destH = v; break;
        case COMPTAG_SrcAlpha: a.srcAlpha = static_cast<ULONG>(t->ti_Data); break;
        case COMPTAG_ScaleX: a.scaleX = Fixed(t->ti_Data); break;
        case COMPTAG_ScaleY: a.scaleY = Fixed(t->ti_Data); break;
        case COMPTAG_Flags: a.flags = static_cast<ULONG>(t->ti_Data); break;
        case COMPTAG_VertexArray: a.vertices = reinterpret_cast<const CompositeVertex*>(t->ti_Data); break;
        case COMPTAG_VertexFormat: a.vertexFormat = static_cast<ULONG>(t->ti_Data); break;
        case COMPTAG_NumTriangles: a.triangles = static_cast<ULONG>(t->ti_Data); break;
        default: break;
        }
    }
    return a;
}

// The affine map taking the source points (s,t) of a triangle to its
// destination points (x,y); false when the source triangle is degenerate.
bool TriangleTransform(const CompositeVertex* v, QTransform* out) {
    double s0 = v[0].s, t0 = v[0].t;
    double ds1 = v[1].s - s0, dt1 = v[1].t - t0, ds2 = v[2].s - s0, dt2 = v[2].t - t0;
    // Twice the signed area of the source triangle. It is zero when the three points lie on one
    // line, and the divisions below would then fail.
    double det = ds1 * dt2 - ds2 * dt1;
    if (det == 0) return false;
    // Solving for both edges from v[0] gives the linear part. Source (0,0), (10,0), (0,10) and
    // destination (5,7), (25,7), (5,37) make det 100, m11 = 20 * 10 / 100 = 2 and m22 = 30 * 10 /
    // 100 = 3, with m12 and m21 zero.
    double dx1 = v[1].x - v[0].x, dy1 = v[1].y - v[0].y, dx2 = v[2].x - v[0].x, dy2 = v[2].y - v[0].y;
    // [x y] = [s t] * M + d  with M solving both edges.
    double m11 = (dx1 * dt2 - dx2 * dt1) / det;
    double m21 = (dx2 * ds1 - dx1 * ds2) / det;
    double m12 = (dy1 * dt2 - dy2 * dt1) / det;
    double m22 = (dy2 * ds1 - dy1 * ds2) / det;
    // The translation is whatever still separates the mapped v[0] from its destination, so that
    // corner lands where it should. In the example above it is (5,7).
    double dx = v[0].x - (s0 * m11 + t0 * m21);
    double dy = v[0].y - (s0 * m12 + t0 * m22);
    *out = QTransform(m11, m12, m21, m22, dx, dy);
    return true;
}

}  // namespace

ULONG CompositeTagList(ULONG op, const BitMap* source, BitMap* dest, const utility::TagItem* tags) {
    if (!source || !dest) return COMPERR_Value;
    if (op != COMPOSITE_Src && op != COMPOSITE_Src_Over_Dest && op != COMPOSITE_Clear && op != COMPOSITE_Dest) {
        return COMPERR_Incompatible;
    }
    CompositeArgs a = Parse(tags);
    const QImage& src = BitMapImage(source);
    QImage& dst = BitMapImage(dest);
    // Keeping the destination needs no drawing, so this operator ends here with the pixels
    // unchanged.
    if (op == COMPOSITE_Dest) return COMPERR_Success;
    // Missing sizes reach to the far edge of the bitmap. They are filled in after parsing because
    // they depend on the position, whose tag may come later: a source 100 wide with srcX 30 gets
    // srcW 70.
    if (a.srcW < 0) a.srcW = src.width() - a.srcX;
    if (a.srcH < 0) a.srcH = src.height() - a.srcY;
    if (a.destW < 0) a.destW = dst.width() - a.destX;
    if (a.destH < 0) a.destH = dst.height() - a.destY;
    // The pixel loop at the end writes rows through raw pointers with no bounds test of its own,
    // so it relies on this cut to the destination image.
    QRect clip = QRect(a.destX, a.destY, a.destW, a.destH) & dst.rect();
    if (clip.isEmpty()) return COMPERR_Success;

    // Drawn on scratch layers over the clipped area only (destination
    // coordinates shifted by its corner), then combined per pixel so that
    // the source operator and straight alpha come out exactly.
    QImage layer(clip.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(0);
    // Coverage records where something was drawn. The layer alone can't tell, since a transparent
    // source pixel looks like an untouched one, yet COMPOSITE_Src must still write it.
    QImage coverage(clip.size(), QImage::Format_ARGB32_Premultiplied);
    coverage.fill(0);
    {
        // The inner block ends both painters before the layers' scan lines are read.
        QPainter p(&layer);
        QPainter c(&coverage);
        for (QPainter* q : {&p, &c}) {
            q->setRenderHint(QPainter::SmoothPixmapTransform, (a.flags & COMPFLAG_SrcFilter) != 0);
            // Both painters get the same shift, so the two layers line up pixel for pixel. With
            // clip.left() at 40, destination x 50 lands in column 10.
            q->translate(-clip.left(), -clip.top());
        }
        QRectF srcRect(a.srcX, a.srcY, a.srcW, a.srcH);
        if (a.vertices && a.triangles && a.vertexFormat == COMPVF_STW0_Present) {
            for (ULONG i = 0; i < a.triangles; ++i) {
                // Triangles share no vertices: triangle i uses entries 3i to 3i + 2, so the array
                // must hold three per triangle.
                const CompositeVertex* v = a.vertices + 3 * i;
                QTransform tr;
                if (!TriangleTransform(v, &tr)) continue;
                QPainterPath tri;
                tri.moveTo(v[0].x, v[0].y);
                tri.lineTo(v[1].x, v[1].y);
                tri.lineTo(v[2].x, v[2].y);
                tri.closeSubpath();
                for (QPainter* q : {&p, &c}) {
                    q->save();
                    // The clip path is in destination coordinates and has to be set before the
                    // triangle's transform is added. From then on drawing is in source
                    // coordinates. The save and restore around it keep one triangle's clip and
                    // transform from leaking into the next.
                    q->setClipPath(tri, Qt::IntersectClip);
                    q->setTransform(tr, true);
                    if (q == &p) q->drawImage(srcRect, src, srcRect);
                    else q->fillRect(srcRect, Qt::black);
                    q->restore();
                }
            }
        } else {
            // The offset and scale place the image, while destX, destY and their sizes only limit
            // what is touched. A source 50 wide at scale 1.5 covers 75 pixels.
            QRectF target(a.offsetX, a.offsetY, a.srcW * a.scaleX, a.srcH * a.scaleY);
            p.drawImage(target, src, srcRect);
            c.fillRect(target, Qt::black);
        }
    }
    // Reduces 16.16 alpha to a 0..256 scale where 256 is full: 0x8000 gives (32768 + 128) >> 8 =
    // 128. Anything above 1.0 is capped.
    ULONG opacity = a.srcAlpha >= 0x10000 ? 256 : (a.srcAlpha + 128) >> 8;
    bool over = op == COMPOSITE_Src_Over_Dest;
    bool ignoreDestAlpha = a.flags & COMPFLAG_IgnoreDestAlpha;
    for (int ly = 0; ly < clip.height(); ++ly) {
        const auto* l = reinterpret_cast<const ULONG*>(layer.constScanLine(ly));
        const auto* cov = reinterpret_cast<const ULONG*>(coverage.constScanLine(ly));
        auto* d = reinterpret_cast<ULONG*>(dst.scanLine(clip.top() + ly)) + clip.left();
        for (int x = 0; x < clip.width(); ++x) {
            if ((cov[x] >> 24) < 128) continue;  // outside the drawn area
            if (op == COMPOSITE_Clear) {
                d[x] = 0;
                continue;
            }
            // The layer holds premultiplied colour, but the destination is written with straight
            // alpha, so the colour is divided back out first.
            ULONG s = qUnpremultiply(l[x]);
            if (over) {
                ULONG base = ignoreDestAlpha ? (d[x] | 0xFF000000u) : d[x];
                d[x] = detail::BlendOver(s, base, opacity);
            } else {
                // The source operator replaces the pixel, so opacity scales only the alpha and the
                // colour stays as it is. Alpha 255 at opacity 128 gives (32640 + 128) >> 8 = 128.
                ULONG sa = ((s >> 24) * opacity + 128) >> 8;
                d[x] = (std::min<ULONG>(sa, 255) << 24) | (s & 0x00FFFFFFu);
            }
        }
    }
    return COMPERR_Success;
}

BitMap* ScaleBitMap(const BitMap* src, ULONG width, ULONG height, LONG quality) {
    if (!src || !width || !height) return nullptr;
    QImage scaled = BitMapImage(src).scaled(static_cast<int>(width), static_cast<int>(height), Qt::IgnoreAspectRatio,
                                           quality > 0 ? Qt::SmoothTransformation : Qt::FastTransformation);
    return NewBitMapFromImage(std::move(scaled), src->Depth);
}

void BitMapScale(BitScaleArgs* args) {
    if (!args || !args->bsa_SrcBitMap || !args->bsa_DestBitMap || !args->bsa_XSrcFactor || !args->bsa_YSrcFactor) {
        return;
    }
    // Multiplying before dividing keeps the fraction until the end, and the result is cut, not
    // rounded: 5 pixels at 1/2 give 2. Both sizes are stored in args, where the caller can read
    // them even if a zero stops the copy.
    args->bsa_DestWidth =
        static_cast<UWORD>(ULONG(args->bsa_SrcWidth) * args->bsa_XDestFactor / args->bsa_XSrcFactor);
    args->bsa_DestHeight =
        static_cast<UWORD>(ULONG(args->bsa_SrcHeight) * args->bsa_YDestFactor / args->bsa_YSrcFactor);
    if (!args->bsa_DestWidth || !args->bsa_DestHeight) return;
    // The part is a separate image, so source and destination may be the same bitmap. Pixels are
    // picked without smoothing, and no new colours appear.
    QImage part = BitMapImage(args->bsa_SrcBitMap)
                      .copy(args->bsa_SrcX, args->bsa_SrcY, args->bsa_SrcWidth, args->bsa_SrcHeight)
                      .scaled(args->bsa_DestWidth, args->bsa_DestHeight, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QImage& d = BitMapImage(args->bsa_DestBitMap);
    for (int y = 0; y < part.height(); ++y) {
        int dy = args->bsa_DestY + y;
        if (dy < 0 || dy >= d.height()) continue;
        const auto* s = reinterpret_cast<const ULONG*>(part.constScanLine(y));
        auto* row = reinterpret_cast<ULONG*>(d.scanLine(dy));
        for (int x = 0; x < part.width(); ++x) {
            int dx = args->bsa_DestX + x;
            if (dx >= 0 && dx < d.width()) row[dx] = s[x];
        }
    }
}

}  // namespace graphics
