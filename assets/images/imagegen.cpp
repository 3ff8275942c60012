// Build-time maker of the program drawer's pictures and the default icons.
//
//   imagegen --table images.tsv --tango DIR --drawer DIR --envarc DIR
//            [--logo-header FILE] [--stamp FILE]
//
// Each table row names a target, a source (a Tango icon, an icon with a small
// emblem over it, or a shape drawn here), a size and a form. Pictures are
// written as PNG whatever their name, because the program's loaders read by
// content, not by extension.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>
#include <QBuffer>
#include <QTextStream>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// An empty string means the option was not given: main insists on the first four, while an empty
// logoHeader or stamp skips that output.
struct Options {
    QString table, tango, drawer, envarc, logoHeader, stamp;
};

// One parsed row of the table. Its line is the row's place in the file, carried along so that a
// failure found while drawing or saving can still point at the row.
struct Row {
    QString target, source, form;
    QSize size;
    int line = 0;
};

// Ends the whole run with exit code 1, so a build step calling this tool stops. Since it never
// returns, callers carry on without an else, and functions such as hostPath need no value after
// it.
[[noreturn]] void fail(const QString& why) {
    std::fprintf(stderr, "imagegen: %s\n", qPrintable(why));
    std::exit(1);
}

// A new QImage holds undefined pixels, so the fill is needed before anything is painted with gaps.
// Premultiplied ARGB is the form QPainter blends in most directly.
QImage blank(QSize s) {
    QImage img(s, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

// The Tango folder whose icons are the smallest not below the wanted size.
QString tangoFile(const Options& o, const QString& name, int want) {
    // Both arrays run in step and in rising order. For want 20 the search tries 22x22, then 24x24,
    // then 32x32; for want 48 no size is large enough and the i == 3 case tries 32x32 alone, to be
    // scaled up. An empty result means the icon is in none of the folders tried.
    const char* dirs[] = {"16x16", "22x22", "24x24", "32x32"};
    const int sizes[] = {16, 22, 24, 32};
    for (int i = 0; i < 4; ++i) {
        if (sizes[i] >= want || i == 3) {
            QString f = o.tango + "/" + dirs[i] + "/" + name + ".png";
            if (QFileInfo::exists(f)) return f;
        }
    }
    return {};
}

// Draws src scaled to fit box, centred.
void drawFitted(QPainter& p, const QImage& src, const QRect& box) {
    // The shape of src is kept and the slack is split evenly: a 16x16 icon in a 24x14 box becomes
    // 14x14 at x 5, y 0.
    QSize s = src.size().scaled(box.size(), Qt::KeepAspectRatio);
    QRect r(box.x() + (box.width() - s.width()) / 2, box.y() + (box.height() - s.height()) / 2,
            s.width(), s.height());
    p.drawImage(r, src.scaled(s, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

// Returns a picture of exactly the asked size, with clear margins where the icon's shape differs
// from it. The folder is chosen by the longer side, so 24x14 looks for an icon of at least 24.
QImage loadTango(const Options& o, const QString& name, QSize size, int line) {
    QString f = tangoFile(o, name, std::max(size.width(), size.height()));
    QImage src;
    if (f.isEmpty() || !src.load(f)) fail(QString("line %1: no Tango icon %2").arg(line).arg(name));
    QImage out = blank(size);
    QPainter p(&out);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    drawFitted(p, src.convertToFormat(QImage::Format_ARGB32_Premultiplied), out.rect());
    return out;
}

// Fills the area with stripes whose widths follow the weights in w, or equal ones when w is empty.
// A given w needs one weight for each colour, as it is indexed alongside them.
void flagStripes(QPainter& p, QSize s, const std::vector<QColor>& colours, bool vertical,
                 std::vector<int> w = {}) {
    int n = int(colours.size()), total = 0;
    if (w.empty()) w.assign(n, 1);
    for (int x : w) total += x;
    int len = vertical ? s.width() : s.height(), at = 0, acc = 0, i = 0;
    for (const QColor& c : colours) {
        acc += w[i++];
        // Each end comes from the running sum, not from adding rounded widths, so rounding never
        // leaves a gap and the last stripe ends exactly at len. Weights 1, 2, 1 over 14 pixels
        // give ends 3, 10 and 14, thus stripes of 3, 7 and 4.
        int end = len * acc / total;
        if (vertical) p.fillRect(at, 0, end - at, s.height(), c);
        else p.fillRect(0, at, s.width(), end - at, c);
        at = end;
    }
}

// All measures are fractions of the size, so the same mark serves the table's "draw:logo" and the
// header's 191 x 226 picture. Later shapes cover earlier ones: background, tabs, panel, lines.
void drawLogo(QPainter& p, QSize s) {
    // A drawer in a folder tab shape with three tab stripes: the program's mark.
    const double w = s.width(), h = s.height();
    QLinearGradient bg(0, 0, 0, h);
    bg.setColorAt(0, QColor(0x3465a4));
    bg.setColorAt(1, QColor(0x204a87));
    p.setPen(Qt::NoPen);
    p.setBrush(bg);
    p.drawRoundedRect(QRectF(w * 0.04, h * 0.03, w * 0.92, h * 0.94), w * 0.12, w * 0.12);
    QColor tabs[] = {QColor(0xfce94f), QColor(0x8ae234), QColor(0xfcaf3e)};
    for (int i = 0; i < 3; ++i) {
        p.setBrush(tabs[i]);
        // The tabs start at 0.14, 0.39 and 0.64 of the width; each is 0.22 wide, which leaves gaps
        // of 0.03 and ends the last at 0.86.
        p.drawRoundedRect(QRectF(w * (0.14 + i * 0.25), h * 0.12, w * 0.22, h * 0.12), w * 0.03,
                          w * 0.03);
    }
    p.setBrush(QColor(0xeeeeec));
    p.drawRoundedRect(QRectF(w * 0.12, h * 0.28, w * 0.76, h * 0.58), w * 0.05, w * 0.05);
    p.setBrush(QColor(0x555753));
    for (int i = 0; i < 4; ++i)
        p.drawRect(QRectF(w * 0.2, h * (0.36 + i * 0.12), w * 0.6, h * 0.04));
}

// Draws a shape by its name in the table, on a clear ground and in fractions of the size. A new
// shape needs a branch here; line serves only the message for an unknown name.
QImage drawShape(const QString& shape, QSize s, int line) {
    QImage out = blank(s);
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = s.width(), h = s.height();
    const QColor ink(0x2e3436);
    if (shape == "arrow_down") {
        QPolygonF tri({QPointF(w * 0.25, h * 0.38), QPointF(w * 0.75, h * 0.38),
                       QPointF(w * 0.5, h * 0.66)});
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawPolygon(tri);
    } else if (shape == "separator") {
        // Rounded to a whole pixel, as antialiasing would otherwise smear the two one-pixel
        // columns. Width 8 gives x 3: dark in column 3, light in column 4.
        double x = std::floor(w / 2) - 1;
        p.fillRect(QRectF(x, h * 0.1, 1, h * 0.8), QColor(0x888a85));
        p.fillRect(QRectF(x + 1, h * 0.1, 1, h * 0.8), QColor(0xffffff));
    } else if (shape == "tiles") {
        p.setPen(QPen(ink, 1));
        p.setBrush(QColor(0x729fcf));
        // Two tiles and three gaps fill the width: 2 * 0.32 + 3 * 0.12 = 1. Both axes use w, so
        // the tiles stay square in a picture that is not.
        double c = w * 0.32, g = w * 0.12;
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j)
                p.drawRect(QRectF(g + i * (c + g), g + j * (c + g), c, c));
    } else if (shape == "layout") {
        p.setPen(QPen(ink, 1));
        p.setBrush(QColor(0xeeeeec));
        // The half pixels put the middle of the one-pixel pen on pixel centres, which keeps
        // straight edges sharp under antialiasing. The right pane ends at w - 2.5, the same edge
        // as the frame.
        p.drawRect(QRectF(2.5, 3.5, w - 5, h - 7));
        p.setBrush(QColor(0x729fcf));
        p.drawRect(QRectF(2.5, 3.5, w * 0.3, h - 7));
        p.drawRect(QRectF(w * 0.7 - 2.5, 3.5, w * 0.3, h - 7));
    } else if (shape == "double_left" || shape == "double_right") {
        QPen pen(ink, std::max(1.5, w / 6));
        pen.setCapStyle(Qt::RoundCap);
        p.setPen(pen);
        bool left = shape == "double_left";
        for (int i = 0; i < 2; ++i) {
            // The two directions mirror each other: tips at 0.2 and 0.55 of the width for left, at
            // 0.8 and 0.45 for right, with the open ends 0.3 behind them.
            double tip = left ? w * (0.2 + i * 0.35) : w * (0.8 - i * 0.35);
            double back = left ? tip + w * 0.3 : tip - w * 0.3;
            p.drawLine(QPointF(back, h * 0.35), QPointF(tip, h * 0.5));
            p.drawLine(QPointF(tip, h * 0.5), QPointF(back, h * 0.65));
        }
    } else if (shape == "checker") {
        // An eighth of the width, but no less than 4 pixels so that small pictures still show
        // squares: 24 wide gives 4, 64 wide gives 8. Cells over the right or lower edge are cut
        // off by the picture.
        int cell = std::max(4, s.width() / 8);
        for (int y = 0; y < s.height(); y += cell)
            for (int x = 0; x < s.width(); x += cell)
                p.fillRect(x, y, cell, cell, ((x / cell + y / cell) & 1) ? QColor(0xcccccc) : Qt::white);
    } else if (shape == "led_red") {
        // The gradient's centre lies up and left of the circle's own centre at 0.5, which gives
        // the lamp its highlight.
        QRadialGradient g(QPointF(w * 0.4, h * 0.4), w * 0.5);
        g.setColorAt(0, QColor(0xff8080));
        g.setColorAt(1, QColor(0xa40000));
        p.setPen(QPen(QColor(0x5c0000), 1));
        p.setBrush(g);
        p.drawEllipse(QRectF(w * 0.15, h * 0.15, w * 0.7, h * 0.7));
    } else if (shape == "check") {
        QPen pen(QColor(0x4e9a06), w / 6);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        p.setPen(pen);
        p.drawPolyline(QPolygonF({QPointF(w * 0.2, h * 0.55), QPointF(w * 0.42, h * 0.78),
                                  QPointF(w * 0.82, h * 0.25)}));
    } else if (shape == "ball") {
        QPainterPath clip;
        clip.addEllipse(QRectF(w * 0.08, h * 0.08, w * 0.84, h * 0.84));
        // The clip must be set before the squares are filled, as it is what cuts the 6 by 6 board
        // into a disc. Each square is half a pixel larger than its share, to cover the seams
        // between fractional edges.
        p.setClipPath(clip);
        int n = 6;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                p.fillRect(QRectF(w * i / n, h * j / n, w / n + 0.5, h / n + 0.5),
                           ((i + j) & 1) ? QColor(0xcc0000) : Qt::white);
    } else if (shape == "sort") {
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        for (int i = 0; i < 4; ++i)
            p.drawRect(QRectF(w * 0.15, h * (0.2 + i * 0.17), w * (0.2 + i * 0.15), h * 0.1));
        p.drawPolygon(QPolygonF({QPointF(w * 0.68, h * 0.2), QPointF(w * 0.9, h * 0.2),
                                 QPointF(w * 0.79, h * 0.42)}));
    } else if (shape == "no_photo") {
        p.fillRect(out.rect(), QColor(0xd3d7cf));
        p.setPen(QPen(QColor(0x888a85), w / 24));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(w * 0.3, h * 0.3, w * 0.4, h * 0.4));
        p.drawEllipse(QRectF(w * 0.45, h * 0.45, w * 0.1, h * 0.1));
    } else if (shape == "logo") {
        drawLogo(p, s);
    } else if (shape == "flag_default") {
        p.fillRect(out.rect(), QColor(0x729fcf));
        p.setPen(QPen(Qt::white, 1.2));
        p.drawEllipse(QRectF(w * 0.3, h * 0.12, w * 0.4, h * 0.76));
        p.drawLine(QPointF(w * 0.3, h * 0.5), QPointF(w * 0.7, h * 0.5));
        p.drawLine(QPointF(w * 0.5, h * 0.12), QPointF(w * 0.5, h * 0.88));
    } else if (shape == "flag_usa_uk") {
        // Left half stripes with a blue canton, right half a blue field with a cross.
        for (int i = 0; i < 7; ++i)
            p.fillRect(QRectF(0, h * i / 7, w / 2, h / 7 + 0.5), (i & 1) ? Qt::white : QColor(0xb22234));
        p.fillRect(QRectF(0, 0, w * 0.22, h * 0.55), QColor(0x3c3b6e));
        p.fillRect(QRectF(w / 2, 0, w / 2, h), QColor(0x012169));
        // The order matters in the right half: white diagonals over the blue field, then the red
        // bars over the diagonals.
        p.setPen(QPen(Qt::white, h * 0.2));
        p.drawLine(QPointF(w / 2, 0), QPointF(w, h));
        p.drawLine(QPointF(w / 2, h), QPointF(w, 0));
        p.fillRect(QRectF(w * 0.5, h * 0.38, w * 0.5, h * 0.24), QColor(0xc8102e));
        p.fillRect(QRectF(w * 0.7, 0, w * 0.1, h), QColor(0xc8102e));
    } else if (shape == "flag_spain") {
        flagStripes(p, s, {QColor(0xaa151b), QColor(0xf1bf00), QColor(0xaa151b)}, false, {1, 2, 1});
    } else if (shape == "flag_germany") {
        flagStripes(p, s, {QColor(Qt::black), QColor(0xdd0000), QColor(0xffce00)}, false);
    } else if (shape == "flag_italy") {
        flagStripes(p, s, {QColor(0x009246), QColor(0xffffff), QColor(0xce2b37)}, true);
    } else if (shape == "flag_netherlands") {
        flagStripes(p, s, {QColor(0xae1c28), QColor(0xffffff), QColor(0x21468b)}, false);
    } else if (shape == "flag_greece") {
        for (int i = 0; i < 9; ++i)
            p.fillRect(QRectF(0, h * i / 9, w, h / 9 + 0.5), (i & 1) ? Qt::white : QColor(0x0d5eaf));
        // The canton is a square of five of the nine stripes. Its cross is one stripe thick and
        // starts after two, so two ninths of blue remain on either side.
        p.fillRect(QRectF(0, 0, h * 5 / 9, h * 5 / 9), QColor(0x0d5eaf));
        p.fillRect(QRectF(h * 2 / 9, 0, h / 9, h * 5 / 9), Qt::white);
        p.fillRect(QRectF(0, h * 2 / 9, h * 5 / 9, h / 9), Qt::white);
    } else {
        fail(QString("line %1: unknown shape %2").arg(line).arg(shape));
    }
    return out;
}

QImage makeSource(const Options& o, const Row& r) {
    // The whole rest after "draw:" is the shape's name, so a drawn shape takes no "+" emblem.
    if (r.source.startsWith("draw:")) return drawShape(r.source.mid(5), r.size, r.line);
    QStringList parts = r.source.split('+');
    QImage base = loadTango(o, parts[0], r.size, r.line);
    if (parts.size() > 1) {
        // The emblem covers the lower right quarter-and-a-bit.
        QSize es(r.size.width() * 5 / 8, r.size.height() * 5 / 8);
        // The emblem is loaded at its own size, so it may come from a smaller Tango folder than
        // the base. For a 24x24 picture it is 15x15, taken from 16x16 when present, and sits at 9,
        // 9.
        QImage emblem = loadTango(o, parts[1], es, r.line);
        QPainter p(&base);
        p.drawImage(r.size.width() - es.width(), r.size.height() - es.height(), emblem);
    }
    return base;
}

// Pressed: a little darker and shifted one pixel down and right.
QImage selectedForm(const QImage& src) {
    QImage out = blank(src.size());
    QPainter p(&out);
    p.drawImage(1, 1, src);
    // SourceAtop darkens only where the picture already has paint and keeps its alpha; the default
    // mode would lay a grey square over the clear parts too. The shift drops the last column and
    // row of src.
    p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    p.fillRect(out.rect(), QColor(0, 0, 0, 56));
    return out;
}

// Disabled: grey and half transparent.
QImage disabledForm(const QImage& src) {
    // Plain ARGB32 keeps colour apart from alpha, so halving alpha alone is enough. In the
    // premultiplied form of the sources the colour values would have to be scaled with it. An
    // opaque pixel goes from 255 to 127.
    QImage out = src.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            QRgb c = line[x];
            int g = qGray(c);
            line[x] = qRgba(g, g, g, qAlpha(c) / 2);
        }
    }
    return out;
}

// Several: two copies, the back one offset up and left.
QImage multiForm(const QImage& src) {
    QImage out = blank(src.size());
    QPainter p(&out);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // At 24x24 both copies are 18x18, at 0, 0 and at 6, 6; the second is drawn later and so lies
    // in front.
    int w = src.width() * 3 / 4, h = src.height() * 3 / 4;
    QImage small = src.scaled(w, h, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    p.drawImage(0, 0, small);
    p.drawImage(src.width() - w, src.height() - h, small);
    return out;
}

// Puts the suffix before the extension: "Images/open.png" with "_s" gives "Images/open_s.png".
QString withSuffix(const QString& name, const char* suffix) {
    int dot = name.lastIndexOf('.');
    int slash = name.lastIndexOf('/');
    // A dot counts only after the last slash. Names here are full host paths, and a folder such as
    // "build.x" must not be split; a file without an extension gets the suffix at its end.
    if (dot > slash) return name.left(dot) + suffix + name.mid(dot);
    return name + suffix;
}

// Turns a target of the table into a path on the building machine. The "ENVARC:Sys/" prefix, 11
// characters, is replaced by the envarc folder, while "Images/" stays as a folder below the
// drawer.
QString hostPath(const Options& o, const QString& target, int line) {
    if (target.startsWith("ENVARC:Sys/")) return o.envarc + "/" + target.mid(11);
    if (target.startsWith("Images/")) return o.drawer + "/" + target;
    fail(QString("line %1: target %2 is neither under Images/ nor ENVARC:Sys/").arg(line).arg(target));
}

// Encodes in memory rather than straight to a file, so that saveIcon can insert its chunk before
// anything is written.
QByteArray pngBytes(const QImage& img) {
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    if (!img.convertToFormat(QImage::Format_ARGB32).save(&buf, "PNG")) fail("cannot encode a picture");
    return png;
}

void writeBytes(const QByteArray& bytes, const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    // Whole files only: several build folders may make the same file at once.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        fail("cannot write " + path);
}

void save(const QImage& img, const QString& path) { writeBytes(pngBytes(img), path); }

// The CRC that PNG asks for at the end of each chunk: bits taken lowest first, starting from all
// ones and inverted at the end. Without it a decoder may reject the inserted chunk.
uint32_t crc32(const QByteArray& data) {
    uint32_t crc = 0xFFFFFFFFu;
    for (char ch : data) {
        crc ^= uint8_t(ch);
        for (int k = 0; k < 8; ++k) crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    return ~crc;
}

// PNG numbers have the highest byte first, whatever the building machine uses: 400 is written as
// 00 00 01 90.
void putBE32(QByteArray& b, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) b.append(char(uint8_t(v >> s)));
}

// A PNG icon: the picture with an "icOn" chunk of (tag, value) pairs before
// IEND, giving the icon's type and, for disks and drawers, a drawer window.
void saveIcon(const QImage& img, const QString& kind, const QString& path, int line) {
    static const std::map<QString, uint32_t> types = {
        {"disk", 1}, {"drawer", 2}, {"tool", 3}, {"project", 4}};
    auto type = types.find(kind);
    if (type == types.end()) fail(QString("line %1: unknown icon kind %2").arg(line).arg(kind));
    QByteArray attrs;
    auto attr = [&](uint32_t tag, uint32_t value) { putBE32(attrs, tag), putBE32(attrs, value); };
    attr(0x8000100f, type->second);  // type
    attr(0x80001001, 0x80000000u);   // no position
    attr(0x80001002, 0x80000000u);
    attr(0x80001009, 4096);          // stack
    if (type->second <= 2) {         // the drawer window of a disk or drawer
        attr(0x80001003, 50);
        attr(0x80001004, 50);
        attr(0x80001005, 400);
        attr(0x80001006, 200);
    }
    QByteArray png = pngBytes(img);
    // IEND has no data, so it is 12 bytes: length, type and CRC of 4 each. Its type is thus the
    // first 4 of the last 8 bytes, and size - 12 below is where the chunk goes in.
    if (png.size() < 12 || png.right(8).left(4) != "IEND") fail("unexpected PNG ending");
    QByteArray body = "icOn" + attrs, chunk;
    // The length counts the data alone, while the CRC covers type and data. A tool or project has
    // 4 pairs, so 32 bytes; a disk or drawer has 8, so 64.
    putBE32(chunk, uint32_t(attrs.size()));
    chunk += body;
    putBE32(chunk, crc32(body));
    png.insert(png.size() - 12, chunk);
    writeBytes(png, path);
}

std::vector<Row> readTable(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) fail("cannot read " + file);
    std::vector<Row> rows;
    QTextStream in(&f);
    // The count rises for skipped lines as well, so messages name the line an editor shows.
    for (int line = 1; !in.atEnd(); ++line) {
        QString l = in.readLine();
        if (l.trimmed().isEmpty() || l.startsWith('#')) continue;
        QStringList c = l.split('\t');
        // Empty columns count too, so a stray tab at the end of a row makes five and is refused.
        if (c.size() != 4) fail(QString("line %1: want 4 tab-separated columns").arg(line));
        QStringList wh = c[2].split('x');
        bool okw = false, okh = false;
        // The columns are target, source, size and form, but Row holds form before size, hence
        // c[3] ahead of the size.
        Row r{c[0], c[1], c[3], QSize(), line};
        if (wh.size() == 2) r.size = QSize(wh[0].toInt(&okw), wh[1].toInt(&okh));
        // Without exactly one "x" both flags stay false and the row is refused. Zero and negative
        // sides parse as numbers, and isEmpty catches those.
        if (!okw || !okh || r.size.isEmpty()) fail(QString("line %1: bad size %2").arg(line).arg(c[2]));
        rows.push_back(r);
    }
    return rows;
}

// Writes the logo as a C++ byte array for the program to compile in. The size stands both here and
// in the generated comment, and the two must change together.
void writeLogoHeader(const QString& path) {
    QImage logo = drawShape("logo", QSize(191, 226), 0);
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    logo.convertToFormat(QImage::Format_ARGB32).save(&buf, "PNG");
    QString text = "// Made by imagegen: the program logo, a PNG picture of 191 x 226 pixels.\n"
                   "#pragma once\n#include <cstddef>\n\n"
                   "inline constexpr unsigned char Images_Logo[] = {";
    for (int i = 0; i < png.size(); ++i) {
        if (i % 16 == 0) text += "\n   ";
        // The cast makes the byte unsigned, as char may be signed: the first PNG byte gives 0x89
        // and not a negative number. Two digits are kept, so 10 becomes 0x0a.
        text += QString(" 0x%1,").arg(uint8_t(png[i]), 2, 16, QChar('0'));
    }
    text += "\n};\ninline constexpr std::size_t Images_Logo_Size = sizeof(Images_Logo);\n";
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(text.toUtf8()) < 0) fail("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
    // Shapes and images need no display, so the core application is enough; drawing text would
    // call for QGuiApplication.
    QCoreApplication app(argc, argv);
    Options o;
    // Maps each option to the field it fills, so a new option needs an entry here and a field in
    // Options. An option given twice keeps its last value.
    std::map<std::string, QString*> flags = {{"--table", &o.table},   {"--tango", &o.tango},
                                             {"--drawer", &o.drawer}, {"--envarc", &o.envarc},
                                             {"--logo-header", &o.logoHeader}, {"--stamp", &o.stamp}};
    for (int i = 1; i + 1 < argc; i += 2) {
        auto it = flags.find(argv[i]);
        if (it == flags.end()) fail(QString("unknown option ") + argv[i]);
        *it->second = QString::fromLocal8Bit(argv[i + 1]);
    }
    if (o.table.isEmpty() || o.tango.isEmpty() || o.drawer.isEmpty() || o.envarc.isEmpty())
        fail("usage: imagegen --table F --tango DIR --drawer DIR --envarc DIR [--logo-header F] [--stamp F]");

    // The whole table is read before the first picture is made, so a malformed row stops the run
    // with nothing written. A bad source, target or form shows up only at its own row, after
    // earlier rows have been saved.
    for (const Row& r : readTable(o.table)) {
        QImage img = makeSource(o, r);
        QString path = hostPath(o, r.target, r.line);
        if (r.form == "normal") save(img, path);
        else if (r.form == "selected") save(selectedForm(img), path);
        else if (r.form == "disabled") save(disabledForm(img), path);
        else if (r.form == "multi") save(multiForm(img), path);
        else if (r.form.startsWith("icon:")) saveIcon(img, r.form.mid(5), path, r.line);
        else if (r.form == "states") {
            // One row makes three files for a button: the name itself, "_s" for pressed and "_g"
            // for disabled.
            save(img, path);
            save(selectedForm(img), withSuffix(path, "_s"));
            save(disabledForm(img), withSuffix(path, "_g"));
        } else fail(QString("line %1: unknown form %2").arg(r.line).arg(r.form));
    }
    if (!o.logoHeader.isEmpty()) writeLogoHeader(o.logoHeader);
    // Made last, since any failure above ends the run before it: a stamp written by this run means
    // every output was made. The file stays empty.
    if (!o.stamp.isEmpty()) {
        QFile f(o.stamp);
        if (!f.open(QIODevice::WriteOnly)) fail("cannot write " + o.stamp);
    }
    return 0;
}
