/*
 * Shows a colour as a point on a disc, with hue as the angle and saturation as the distance from
 * the centre, and lets the user drag it. WheelData holds the colour both as RGB and as HSB, and
 * whoever writes one form converts it into the other at once. Attributes set by the program and
 * drags in WheelView both end in that data, from which painting and attribute reads are served.
 * The two public conversion functions at the end do the arithmetic for both paths.
 */
#include "platform/gadgets/colorwheel.h"

#include <QConicalGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "platform/gadgets/viewbase.h"

namespace gadgets {

using namespace intuition;

namespace colorwheel_class {
namespace {

constexpr double kFull = 4294967295.0;  // the fraction 1.0

// Clamping comes before scaling, so a drag beyond the rim or a rounding overshoot stops at the end
// of the range.
ULONG ToFraction(double unit) { return static_cast<ULONG>(std::lround(std::clamp(unit, 0.0, 1.0) * kFull)); }
double ToUnit(ULONG fraction) { return fraction / kFull; }

// The colour as the program set it, or as the user's last drag made it.
struct WheelData {
    // Keeping both forms spares the one that was given a lossy round trip through the other.
    ColorWheelRGB rgb{0, 0, 0};
    ColorWheelHSB hsb{0, 0, 0};
};
Class* gClass = nullptr;
WheelData* Data(Object* o) { return DataOf<WheelData>(gClass, o); }

IPTR TakeAttrs(WheelData* d, const TagItem* tags) {
    IPTR n = 0;
    // The conversion waits until all tags are read, so red, green and blue from one list are
    // converted together, and a component given alone joins the two already stored. If one list
    // holds both kinds, the RGB values decide and hsb is recomputed from them.
    bool rgbSet = false, hsbSet = false;
    const TagItem* state = tags;
    while (const TagItem* t = utility::NextTagItem(&state)) {
        // For the component tags only; the structure tags need ti_Data at its full width, as it is
        // a pointer.
        const auto v = static_cast<ULONG>(t->ti_Data);
        ++n;
        switch (t->ti_Tag) {
        case WHEEL_Red: d->rgb.cw_Red = v; rgbSet = true; break;
        case WHEEL_Green: d->rgb.cw_Green = v; rgbSet = true; break;
        case WHEEL_Blue: d->rgb.cw_Blue = v; rgbSet = true; break;
        case WHEEL_RGB:
            // The structure is copied, so it need not outlive the call. A null pointer changes
            // nothing but still counts as a known tag.
            if (t->ti_Data) d->rgb = *reinterpret_cast<const ColorWheelRGB*>(t->ti_Data), rgbSet = true;
            break;
        case WHEEL_Hue: d->hsb.cw_Hue = v; hsbSet = true; break;
        case WHEEL_Saturation: d->hsb.cw_Saturation = v; hsbSet = true; break;
        case WHEEL_Brightness: d->hsb.cw_Brightness = v; hsbSet = true; break;
        case WHEEL_HSB:
            if (t->ti_Data) d->hsb = *reinterpret_cast<const ColorWheelHSB*>(t->ti_Data), hsbSet = true;
            break;
        default: --n; break;
        }
    }
    // The colour given last wins; RGB given is kept as given.
    if (rgbSet) ConvertRGBToHSB(&d->rgb, &d->hsb);
    else if (hsbSet) ConvertHSBToRGB(&d->hsb, &d->rgb);
    return n;
}

class WheelView : public BoxView {
public:
    WheelView(Object* o, Window* win, QWidget* parent) : BoxView(o, win, parent) {
        setMinimumSize(60, 60);
        setFocusPolicy(Qt::StrongFocus);
        attributesChanged(nullptr);
    }
    QSize sizeHint() const override { return {140, 140}; }
    // Nothing is cached here: the next paint reads the colour from the object's data.
    void attributesChanged(const TagItem*) override {
        setEnabled(!(gadget()->Flags & GFLG_DISABLED));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF disc = Disc();
        QConicalGradient hues(disc.center(), 0);
        // Seven stops, a sixth apart, run from red through yellow, green, cyan, blue and magenta;
        // the last returns to hue 0 so that the circle closes without a seam. Qt turns this
        // gradient counter-clockwise from the right, as KnobAt() does.
        for (int i = 0; i <= 6; ++i) hues.setColorAt(i / 6.0, QColor::fromHsvF(i == 6 ? 0.0 : i / 6.0, 1.0, 1.0));
        p.setPen(Qt::NoPen);
        p.setBrush(hues);
        p.drawEllipse(disc);
        // White that is opaque in the centre and gone at the rim turns the plain hues into the
        // saturation scale.
        QRadialGradient white(disc.center(), disc.width() / 2);
        white.setColorAt(0, QColor(255, 255, 255, 255));
        white.setColorAt(1, QColor(255, 255, 255, 0));
        p.setBrush(white);
        p.drawEllipse(disc);
        const WheelData* d = Data(object());
        // A black veil stands for brightness: at 0.25 its alpha is 0.75 × 255, rounded to 191, and
        // at full brightness it vanishes.
        p.setBrush(QColor(0, 0, 0, static_cast<int>(std::lround((1.0 - ToUnit(d->hsb.cw_Brightness)) * 255))));
        p.drawEllipse(disc);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(palette().color(QPalette::WindowText), 1));
        p.drawEllipse(disc);
        const QPointF knob = KnobAt(disc, *d);
        // A wide black ring under a thin white one keeps the knob visible on light and dark
        // colours.
        p.setPen(QPen(Qt::black, 2));
        p.drawEllipse(knob, 4, 4);
        p.setPen(QPen(Qt::white, 1));
        p.drawEllipse(knob, 4, 4);
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return;
        dragging_ = true;
        // The press itself already moves the knob; this and each move are marked interim, and the
        // release sends the final value.
        Pick(e->position(), OPUF_INTERIM);
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (dragging_) Pick(e->position(), OPUF_INTERIM);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (!dragging_ || e->button() != Qt::LeftButton) return;
        dragging_ = false;
        // The final notification goes out before the gadget-up, so the settled colour is known by
        // then.
        Pick(e->position(), 0);
        gadgetUp(0);
    }

private:
    QRectF Disc() const {
        // Leaves a pixel free on each side for the outline. The lower limit of 1 keeps the radius
        // that Pick() divides by above zero. A 200 by 100 view gets a disc of 98 at (51, 1).
        const double side = std::max(1, std::min(width(), height()) - 2);
        return {(width() - side) / 2.0, (height() - side) / 2.0, side, side};
    }
    static QPointF KnobAt(const QRectF& disc, const WheelData& d) {
        const double angle = ToUnit(d.hsb.cw_Hue) * 2 * std::numbers::pi;
        const double radius = ToUnit(d.hsb.cw_Saturation) * disc.width() / 2;
        // Screen y grows downwards, hence the minus: hue 0.25 at full saturation lies straight
        // above the centre.
        return disc.center() + QPointF(std::cos(angle) * radius, -std::sin(angle) * radius);
    }
    // Hue and saturation from the point, at the wheel's brightness.
    void Pick(QPointF at, ULONG flags) {
        const QRectF disc = Disc();
        const double dx = at.x() - disc.center().x(), dy = disc.center().y() - at.y();
        // atan2 gives -0.5 to 0.5 turns, and the negative half is moved up by one: a point
        // straight below the centre gives -0.25 and so hue 0.75.
        double hue = std::atan2(dy, dx) / (2 * std::numbers::pi);
        if (hue < 0) hue += 1.0;
        WheelData* d = Data(object());
        d->hsb.cw_Hue = ToFraction(hue);
        d->hsb.cw_Saturation = ToFraction(std::hypot(dx, dy) / (disc.width() / 2));
        // The RGB form is brought up to date before the notification, so a program that reads it
        // in answer sees the new colour.
        ConvertHSBToRGB(&d->hsb, &d->rgb);
        update();
        notify(flags, WHEEL_Hue, d->hsb.cw_Hue, WHEEL_Saturation, d->hsb.cw_Saturation);
    }
    bool dragging_ = false;
};

IPTR Dispatch(Class* cl, Object* o, Msg msg) {
    switch (msg->MethodID) {
    case OM_NEW: return NewWithData<WheelData>(cl, o, msg, &TakeAttrs);
    case OM_SET:
    case OM_UPDATE:
        // Setting the colour sends no notification from this class; those come from Pick() alone.
        return DoSuperMethodA(cl, o, msg) + TakeAttrs(Data(o), reinterpret_cast<opSet*>(msg)->ops_AttrList);
    case OM_GET: {
        auto* m = reinterpret_cast<opGet*>(msg);
        const WheelData* d = Data(o);
        switch (m->opg_AttrID) {
        case WHEEL_Red: *m->opg_Storage = d->rgb.cw_Red; return TRUE;
        case WHEEL_Green: *m->opg_Storage = d->rgb.cw_Green; return TRUE;
        case WHEEL_Blue: *m->opg_Storage = d->rgb.cw_Blue; return TRUE;
        case WHEEL_Hue: *m->opg_Storage = d->hsb.cw_Hue; return TRUE;
        case WHEEL_Saturation: *m->opg_Storage = d->hsb.cw_Saturation; return TRUE;
        case WHEEL_Brightness: *m->opg_Storage = d->hsb.cw_Brightness; return TRUE;
        // The storage is the structure the wheel fills.
        case WHEEL_RGB: std::memcpy(m->opg_Storage, &d->rgb, sizeof d->rgb); return TRUE;
        case WHEEL_HSB: std::memcpy(m->opg_Storage, &d->hsb, sizeof d->hsb); return TRUE;
        }
        return DoSuperMethodA(cl, o, msg);
    }
    case OM_DISPOSE: return DisposeWithData<WheelData>(cl, o, msg);
    default: return DoSuperMethodA(cl, o, msg);
    }
}

GadgetView* MakeView(Object* o, Window* win, QWidget* parent) { return new WheelView(o, win, parent); }

}  // namespace
}  // namespace colorwheel_class

void ConvertRGBToHSB(const ColorWheelRGB* rgb, ColorWheelHSB* hsb) {
    using colorwheel_class::ToFraction;
    const ULONG high = std::max({rgb->cw_Red, rgb->cw_Green, rgb->cw_Blue});
    const ULONG low = std::min({rgb->cw_Red, rgb->cw_Green, rgb->cw_Blue});
    hsb->cw_Brightness = high;
    // Black has no largest component to divide by, so its saturation is 0.
    hsb->cw_Saturation = high ? ToFraction(static_cast<double>(high - low) / high) : 0;
    // Greys have no hue; leaving here also avoids a division by a zero span.
    if (high == low) {
        hsb->cw_Hue = 0;
        return;
    }
    // Taken as doubles because the differences below may be negative, which unsigned values would
    // wrap.
    const double r = rgb->cw_Red, g = rgb->cw_Green, b = rgb->cw_Blue, span = static_cast<double>(high) - low;
    double sixths = 0;
    // The largest component picks the third of the circle, and the other two place the hue up to a
    // sixth to either side. Red 1, green 0, blue 0.5 gives -0.5 sixths, or -0.083, which wraps to
    // 0.917. In a tie red is tested first: yellow gives 1 sixth.
    if (high == rgb->cw_Red) sixths = (g - b) / span;
    else if (high == rgb->cw_Green) sixths = 2 + (b - r) / span;
    else sixths = 4 + (r - g) / span;
    double hue = sixths / 6;
    if (hue < 0) hue += 1.0;
    hsb->cw_Hue = ToFraction(hue);
}

void ConvertHSBToRGB(const ColorWheelHSB* hsb, ColorWheelRGB* rgb) {
    using colorwheel_class::ToFraction;
    using colorwheel_class::ToUnit;
    const double v = ToUnit(hsb->cw_Brightness), s = ToUnit(hsb->cw_Saturation);
    // The fraction 1.0 means the same hue as 0, and fmod folds it back so that the sector stays
    // within 0 to 5.
    const double h = std::fmod(ToUnit(hsb->cw_Hue) * 6, 6.0);
    const int sector = static_cast<int>(h);
    // p is the lowest component, q falls and t rises across the sector. With full saturation and
    // brightness and h = 0.5, t is 0.5, which gives red 1, green 0.5, blue 0.
    const double f = h - sector, p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    double r = v, g = t, b = p;
    switch (sector) {
    case 1: r = q, g = v, b = p; break;
    case 2: r = p, g = v, b = t; break;
    case 3: r = p, g = q, b = v; break;
    case 4: r = t, g = p, b = v; break;
    case 5: r = v, g = p, b = q; break;
    default: break;
    }
    rgb->cw_Red = ToFraction(r);
    rgb->cw_Green = ToFraction(g);
    rgb->cw_Blue = ToFraction(b);
}

Class* ColorWheelClass() {
    using namespace colorwheel_class;
    static Class* cl = gClass = MakePublicClass("colorwheel.gadget", "gadgetclass", &Dispatch, &MakeView);
    return cl;
}

}  // namespace gadgets
