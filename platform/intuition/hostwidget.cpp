/*
 * Bridges Qt events to object methods around one off-screen bitmap. Drawing goes into that bitmap
 * through a RastPort whose layer shifts window coordinates to widget pixels, and a paint event
 * merely copies the result to the screen. Resizes, moves and a changed origin lead to relayout(),
 * which brings bitmap, layer and gadget box into line before it renders. Mouse input runs as an
 * activation that starts with a hit or a call from the program and ends in finish(). Bitmap,
 * RastPort and layer are shared by the widget's own rendering and by callers who borrow the port.
 */
#include "platform/intuition/hostwidget.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>
#include <QWidget>
#include <chrono>
#include <vector>

#include "platform/graphics/bitmap_internal.h"
#include "platform/graphics/blit.h"
#include "platform/graphics/rastport.h"
#include "platform/intuition/idcmp.h"
#include "platform/intuition/keymap.h"
#include "platform/intuition/object_internal.h"
#include "platform/intuition/screen_internal.h"
#include "platform/intuition/window.h"

namespace intuition {

namespace {

// Splits the microseconds since the epoch into seconds and a remainder: 1500000 becomes 1 and
// 500000.
TimeVal Now() {
    auto us = std::chrono::duration_cast<std::chrono::microseconds>(
                  std::chrono::system_clock::now().time_since_epoch())
                  .count();
    return TimeVal{static_cast<ULONG>(us / 1000000), static_cast<ULONG>(us % 1000000)};
}

// One class serves both kinds of object, and isImage_ decides how object() may be read: as an
// Image, or as a Gadget with a box, flags and input. Code that touches gadget() or sends a gadget
// method must first have ruled out an image.
class HostWidget : public QWidget, public GadgetView {
public:
    HostWidget(Object* o, Window* win, QWidget* parent)
        : QWidget(parent), GadgetView(o, win),
          isImage_(detail::IsSubclass(OCLASS(o), detail::ImageClass())) {
        setMouseTracking(false);
        // Promises Qt that painting covers the whole widget, which holds because the backing has
        // the widget's size. Qt then skips clearing the background first.
        setAttribute(Qt::WA_OpaquePaintEvent);
        if (!isImage_ && (gadget()->Flags & GFLG_DISABLED)) setEnabled(false);
    }
    // The widget owns the bitmap; borrowed RastPorts point at it and must not outlive the widget.
    ~HostWidget() override { graphics::FreeBitMap(backing_); }

    QWidget* widget() override { return this; }

    void attributesChanged(const TagItem*) override {
        // Classes that draw themselves redraw through their GadgetInfo; an
        // image or a change made without one shows at the next paint.
        if (isImage_) renderAll();
        // An image widget stays enabled, since it has no gadget flags to read.
        setEnabled(isImage_ || !(gadget()->Flags & GFLG_DISABLED));
        // A new attribute can change the wanted size, so Qt is told to ask for the size hints
        // again.
        updateGeometry();
    }

    graphics::RastPort* obtainRastPort() override {
        // Brings the origin up to date before lending the port, so that the borrower's window
        // coordinates land on the right pixels.
        if (originMoved()) relayout();
        if (!backing_) return nullptr;
        // Borrowers share the one rp_, so pen or font changes made by one are seen by the next.
        ++rastPortUsers_;
        return &rp_;
    }

    void releaseRastPort(graphics::RastPort*) override {
        // Repaints when the last borrower is done: with two nested users, the first release takes
        // the count to 1 and the second, reaching 0, calls update().
        if (rastPortUsers_ > 0 && --rastPortUsers_ == 0) update();
    }

    // Activated by the program: GM_GOACTIVE without an input event.
    void activate() override {
        if (isImage_) return;
        setFocus(Qt::OtherFocusReason);
        termination_ = 0;
        gpInput m{GM_GOACTIVE, gadgetInfo(), nullptr, &termination_, {0, 0}, nullptr};
        // Set before the method runs, because finishIfDone() may clear it again at once. Set
        // afterwards, it would leave a finished gadget active.
        active_ = true;
        finishIfDone(DoMethodA(object(), reinterpret_cast<Msg>(&m)));
    }

    QSize sizeHint() const override { return domain(GDOMAIN_NOMINAL, QSize(64, 24)); }
    // The fallback of 1 by 1 lets layouts shrink an object that reports no usable minimum.
    QSize minimumSizeHint() const override { return domain(GDOMAIN_MINIMUM, QSize(1, 1)); }

protected:
    void resizeEvent(QResizeEvent*) override { relayout(); }
    void moveEvent(QMoveEvent*) override { relayout(); }
    void showEvent(QShowEvent*) override {
        if (!backing_) relayout();
    }

    void paintEvent(QPaintEvent*) override {
        // The origin is checked here too, since an ancestor's move reaches this widget without a
        // move event. With an empty size relayout() makes no bitmap, hence the second test.
        if (!backing_ || originMoved()) relayout();
        if (!backing_) return;
        QPainter p(this);
        p.drawImage(0, 0, graphics::BitMapImage(backing_));
    }

    void mousePressEvent(QMouseEvent* e) override {
        if (isImage_ || e->button() != Qt::LeftButton) return QWidget::mousePressEvent(e);
        QPoint pt = e->position().toPoint();
        // The hit test gets widget coordinates, with 0,0 at the gadget's top left corner.
        gpHitTest hit{GM_HITTEST, gadgetInfo(), {static_cast<WORD>(pt.x()), static_cast<WORD>(pt.y())}};
        if (DoMethodA(object(), reinterpret_cast<Msg>(&hit)) != GMR_GADGETHIT) return;
        active_ = true;
        IPTR r = input(GM_GOACTIVE, SELECTDOWN, pt, e);
        finishIfDone(r);
    }

    void mouseMoveEvent(QMouseEvent* e) override {
        // Moves count only during an activation. As mouse tracking is off, Qt sends them only
        // while a button is held.
        if (!active_) return;
        finishIfDone(input(GM_HANDLEINPUT, IECODE_NOBUTTON, e->position().toPoint(), e));
    }

    void mouseReleaseEvent(QMouseEvent* e) override {
        if (!active_ || e->button() != Qt::LeftButton) return;
        IPTR r = input(GM_HANDLEINPUT, SELECTUP, e->position().toPoint(), e);
        // The button is up: the activation ends whatever the gadget says.
        if (active_) finish(r | GMR_NOREUSE);
    }

    // Qt sends a double click in place of the second press; without this the second of two quick
    // clicks would be lost.
    void mouseDoubleClickEvent(QMouseEvent* e) override { mousePressEvent(e); }

    void wheelEvent(QWheelEvent* e) override {
        // Qt reports 120 units for a usual wheel notch, so 240 gives two steps. Less than 120
        // gives zero and is left to QWidget.
        int steps = e->angleDelta().y() / 120;
        if (isImage_ || steps == 0) return QWidget::wheelEvent(e);
        InputEvent ie;
        ie.ie_Class = IECLASS_MOUSEWHEEL;
        ie.ie_Y = static_cast<WORD>(-steps);  // away from the user is up: negative
        ie.ie_Qualifier = CurrentQualifier();
        ie.ie_TimeStamp = Now();
        LONG result = 0;
        gpScroll m{GM_HANDLESCROLL, gadgetInfo(), &ie, &result};
        // When the gadget declines, QWidget ignores the event and Qt offers it to the parent,
        // which is how it can reach the window.
        if (DoMethodA(object(), reinterpret_cast<Msg>(&m)) == GMR_SCROLL_HANDLED) e->accept();
        else QWidget::wheelEvent(e);
    }

    bool event(QEvent* e) override {
        if (e->type() == QEvent::ToolTip && !isImage_) {
            auto* he = static_cast<QHelpEvent*>(e);
            InputEvent ie;
            ie.ie_Class = IECLASS_RAWMOUSE;
            // The event carries window coordinates, so the gadget's own position is added to the
            // pointer position inside the widget.
            ie.ie_X = static_cast<WORD>(gadget()->LeftEdge + he->pos().x());
            ie.ie_Y = static_cast<WORD>(gadget()->TopEdge + he->pos().y());
            STRPTR text = nullptr;
            gpQuery q{GM_QUERY, gadgetInfo(), &ie, GMQ_HINTINFO, &text};
            if (DoMethodA(object(), reinterpret_cast<Msg>(&q)) == GMR_QUERY_ANSWERED && text) {
                QToolTip::showText(he->globalPos(), QString::fromUtf8(text), this);
            } else {
                QToolTip::hideText();
                e->ignore();
            }
            // Reported as handled even without a text, so QWidget does not go on to show a tooltip
            // of its own.
            return true;
        }
        return QWidget::event(e);
    }

private:
    // What lies behind a gadget that draws itself is the window's own
    // background: erasing shows that, so a transparent part looks like the
    // window around it and not like the screen's first pen.
    static IPTR FillWithWindowBackground(utility::Hook* hook, APTR object, APTR message) {
        // h_Data holds a HostWidget pointer, stored by relayout() with exactly that type.
        auto* self = static_cast<HostWidget*>(hook->h_Data);
        const auto* m = static_cast<const graphics::BackFillMessage*>(message);
        // Both edges are inclusive: MinX 10 to MaxX 19 is 10 pixels wide.
        const int w = m->Bounds.MaxX - m->Bounds.MinX + 1, h = m->Bounds.MaxY - m->Bounds.MinY + 1;
        // Negative offsets must be turned away here, because the casts to UWORD below would turn
        // them into large positive ones.
        if (w <= 0 || h <= 0 || m->OffsetX < 0 || m->OffsetY < 0) return 0;
        const std::vector<ULONG> pixels(static_cast<size_t>(w) * h, self->palette().color(QPalette::Window).rgb());
        // The source is a tightly packed block of 4-byte pixels, so each row takes w * 4 bytes.
        graphics::WritePixelArray(const_cast<ULONG*>(pixels.data()), 0, 0, static_cast<UWORD>(w * 4),
                                  static_cast<graphics::RastPort*>(object), static_cast<UWORD>(m->OffsetX),
                                  static_cast<UWORD>(m->OffsetY), static_cast<UWORD>(w), static_cast<UWORD>(h),
                                  graphics::RECTFMT_ARGB);
        return 0;
    }

    // The gadget's box in window coordinates, from where the widget sits.
    QPoint windowOffset() const {
        QWidget* top = QWidget::window();
        return top && top != this ? mapTo(top, QPoint(0, 0)) : QPoint(0, 0);
    }

    // A moved ancestor moves the gadget in the window without a move event
    // of its own; drawn at the old origin, the gadget's box (which its layout
    // keeps in window coordinates) would land beside its backing.
    bool originMoved() const {
        // The layer bounds remember the offset of the last layout, negated. A widget laid out at
        // 30,40 has MinX -30 and MinY -40; once it sits at 30,60 the comparison fails.
        return !isImage_ && backing_ && windowOffset() != QPoint(-layer_.bounds.MinX, -layer_.bounds.MinY);
    }

    QSize domain(IPTR which, QSize fallback) const {
        if (isImage_) {
            const auto* im = reinterpret_cast<const Image*>(object());
            return im->Width > 0 && im->Height > 0 ? QSize(im->Width, im->Height) : fallback;
        }
        // A scratch port with the window's font lets the gadget measure text before any backing
        // exists.
        graphics::RastPort rp;
        graphics::InitRastPort(&rp);
        Window* win = GadgetView::window();
        if (win && win->RPort && win->RPort->Font) graphics::SetFont(&rp, win->RPort->Font);
        auto* self = const_cast<HostWidget*>(this);
        gpDomain m{GM_DOMAIN, self->gadgetInfo(), &rp, static_cast<SIPTR>(which), IBox{}, nullptr};
        DoMethodA(object(), reinterpret_cast<Msg>(&m));
        // The domain starts out empty, so a class that leaves it alone ends up with the fallback
        // size.
        if (m.gpd_Domain.Width <= 0 || m.gpd_Domain.Height <= 0) return fallback;
        return QSize(m.gpd_Domain.Width, m.gpd_Domain.Height);
    }

    // Reallocates only when the size changed, but updates the bounds and renders on each call with
    // a usable size. The order matters: bounds and gadget box must be right before GM_LAYOUT, and
    // the layout must be done before rendering.
    void relayout() {
        if (width() <= 0 || height() <= 0) return;
        // For a 100 by 20 widget at 30,40 the layer bounds become -30,-40 to 99,19, so window
        // point 30,40 falls on bitmap pixel 0,0.
        QPoint at = isImage_ ? QPoint(0, 0) : windowOffset();
        bool sized = !backing_ || graphics::GetBitMapAttr(backing_, graphics::BMA_WIDTH) != ULONG(width()) ||
                     graphics::GetBitMapAttr(backing_, graphics::BMA_HEIGHT) != ULONG(height());
        if (sized) {
            graphics::FreeBitMap(backing_);
            backing_ = graphics::AllocBitMap(width(), height(), 32, graphics::BMF_CLEAR, nullptr);
            // Initialising resets the port, so bitmap, layer, owner, colour map and font all have
            // to be set after it.
            graphics::InitRastPort(&rp_);
            rp_.BitMap = backing_;
            rp_.Layer = &layer_;
            backFill_.h_Entry = &FillWithWindowBackground;
            backFill_.h_Data = this;
            layer_.BackFill = &backFill_;
            // ReleaseGIRPort casts this back to GadgetView*. The cast here matters because the
            // GadgetView base need not lie at the same address as the widget.
            rp_.hostOwner = static_cast<GadgetView*>(this);
            Window* win = GadgetView::window();
            rp_.colorMap = win && win->WScreen ? win->WScreen->ViewPort.ColorMap : nullptr;
            if (win && win->RPort && win->RPort->Font) graphics::SetFont(&rp_, win->RPort->Font);
            layer_.rp = &rp_;
        }
        // Window coordinates: the window's origin lies up and left of the widget.
        layer_.bounds = graphics::Rectangle{static_cast<WORD>(-at.x()), static_cast<WORD>(-at.y()),
                                            static_cast<WORD>(width() - 1), static_cast<WORD>(height() - 1)};
        if (!isImage_) {
            Gadget* g = gadget();
            // Compared before the new box is stored; afterwards there would be no difference left
            // to see.
            bool moved = g->LeftEdge != at.x() || g->TopEdge != at.y() || g->Width != width() || g->Height != height();
            g->LeftEdge = static_cast<WORD>(at.x());
            g->TopEdge = static_cast<WORD>(at.y());
            g->Width = static_cast<WORD>(width());
            g->Height = static_cast<WORD>(height());
            if (moved || !laidOut_) {
                gpLayout m{GM_LAYOUT, gadgetInfo(), static_cast<IPTR>(laidOut_ ? FALSE : TRUE)};
                // Set before the call but after the message was built, so the first layout is
                // announced as initial once, even if the class causes another relayout from inside
                // GM_LAYOUT.
                laidOut_ = true;
                DoMethodA(object(), reinterpret_cast<Msg>(&m));
            }
        }
        renderAll();
    }

    void renderAll() {
        if (!backing_) return;
        QPoint at = isImage_ ? QPoint(0, 0) : windowOffset();
        // The rectangle is given in window coordinates with inclusive edges, and the erase runs
        // through the layer's backfill hook.
        graphics::EraseRect(&rp_, at.x(), at.y(), at.x() + width() - 1, at.y() + height() - 1);
        if (isImage_) {
            // An image is drawn at 0,0 with the widget's size, so it can fill more room than its
            // own width and height.
            impDraw m{IM_DRAW, &rp_, {0, 0}, isEnabled() ? IDS_NORMAL : IDS_DISABLED,
                      ScreenDrawInfo(GadgetView::window() ? GadgetView::window()->WScreen : nullptr),
                      {static_cast<WORD>(width()), static_cast<WORD>(height())}};
            DoMethodA(object(), reinterpret_cast<Msg>(&m));
        } else {
            gpRender m{GM_RENDER, gadgetInfo(), &rp_, static_cast<SIPTR>(GREDRAW_REDRAW)};
            DoMethodA(object(), reinterpret_cast<Msg>(&m));
        }
        update();
    }

    // Sends one input method with two positions: with the gadget at LeftEdge 30 and the pointer 5
    // pixels inside it, ie_X is 35 and the message's own X is 5.
    IPTR input(IPTR method, UWORD code, QPoint pt, QMouseEvent* e) {
        InputEvent ie;
        ie.ie_Class = IECLASS_RAWMOUSE;
        ie.ie_Code = code;
        ie.ie_Qualifier = QualifierFromModifiers(e->modifiers(), e->buttons());
        ie.ie_X = static_cast<WORD>(gadget()->LeftEdge + pt.x());
        ie.ie_Y = static_cast<WORD>(gadget()->TopEdge + pt.y());
        ie.ie_TimeStamp = Now();
        // Cleared for each event, so finish() reports the code set by the last one and not a
        // leftover.
        termination_ = 0;
        gpInput m{method, gadgetInfo(), &ie, &termination_,
                  {static_cast<WORD>(pt.x()), static_cast<WORD>(pt.y())}, nullptr};
        return DoMethodA(object(), reinterpret_cast<Msg>(&m));
    }

    // Every answer but GMR_MEACTIVE ends the activation; GMR_VERIFY alone too.
    void finishIfDone(IPTR r) {
        // GMR_MEACTIVE is zero and sets none of these bits, so the gadget stays active.
        if (r & (GMR_NOREUSE | GMR_REUSE | GMR_VERIFY | GMR_NEXTACTIVE | GMR_PREVACTIVE)) finish(r);
    }

    void finish(IPTR r) {
        // Cleared first, so code run by GM_GOINACTIVE already finds the activation over. The
        // gadget-up message follows last, after the gadget has settled.
        active_ = false;
        gpGoInactive m{GM_GOINACTIVE, gadgetInfo(), FALSE};
        DoMethodA(object(), reinterpret_cast<Msg>(&m));
        if ((r & GMR_VERIFY) && GadgetView::window()) {
            QueueGadgetUp(GadgetView::window(), gadget(), static_cast<UWORD>(termination_));
        }
    }

    bool isImage_;
    bool active_ = false;
    // Tells the first GM_LAYOUT from the later ones.
    bool laidOut_ = false;
    LONG termination_ = 0;
    // Number of RastPorts handed out and not yet returned.
    int rastPortUsers_ = 0;
    // Stays null until a relayout with a non-empty size, so users test it first.
    graphics::BitMap* backing_ = nullptr;
    graphics::RastPort rp_;
    graphics::Layer layer_;
    utility::Hook backFill_;
};

}  // namespace

// A widget made with a parent belongs to that parent, which deletes it along with its other
// children.
GadgetView* CreateHostWidgetView(Object* o, Window* win, QWidget* parent) { return new HostWidget(o, win, parent); }

}  // namespace intuition
