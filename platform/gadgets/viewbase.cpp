/*
 * Keeps Qt widgets and Gadget records in agreement, and turns gadget images, texts, pens and fonts
 * into Qt values. A BoxView takes the disabled state from its record when it is built; later
 * resize and move events go through syncBox to WriteGadgetBox, which writes the shown box back
 * into the record. Releases travel from gadgetUp to the window's queue. The remaining functions
 * keep no state between calls.
 */
#include "platform/gadgets/viewbase.h"

#include <QBoxLayout>
#include <QImage>
#include <cctype>

#include "platform/gadgets/image_render.h"
#include "platform/graphics/rastport.h"
#include "platform/graphics/text_internal.h"
#include "platform/intuition/idcmp.h"
#include "platform/intuition/screen.h"
#include "platform/intuition/window.h"

namespace gadgets {

using namespace intuition;

BoxView::BoxView(Object* o, Window* win, QWidget* parent) : QWidget(parent), GadgetView(o, win) {
    setEnabled(!(gadget()->Flags & GFLG_DISABLED));
}

void BoxView::activate() { setFocus(Qt::OtherFocusReason); }

void BoxView::gadgetUp(UWORD code) {
    if (win() && (gadget()->Activation & GACT_RELVERIFY)) QueueGadgetUp(win(), gadget(), code);
}

void BoxView::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    syncBox();
}

void BoxView::moveEvent(QMoveEvent* e) {
    QWidget::moveEvent(e);
    syncBox();
    // Gadgets inside moved with this one without being told.
    for (QWidget* w : findChildren<QWidget*>()) {
        // The search also finds plain Qt widgets and the inner parts of views; a box is written
        // just for a widget that is the main widget of its own view.
        if (auto* v = dynamic_cast<intuition::GadgetView*>(w); v && v->widget() == w)
            WriteGadgetBox(w, v->gadget(), v->window());
    }
}

void BoxView::syncBox() { WriteGadgetBox(this, gadget(), win()); }

void WriteGadgetBox(QWidget* view, Gadget* g, Window* w) {
    // Window coordinates include the borders while the Qt position does not, so they are added: a
    // view at x 10 with BorderLeft 4 gets LeftEdge 14. Without a window the Qt position stands.
    QPoint p = view->mapTo(view->window(), QPoint(0, 0));
    g->LeftEdge = static_cast<WORD>(p.x() + (w ? w->BorderLeft : 0));
    g->TopEdge = static_cast<WORD>(p.y() + (w ? w->BorderTop : 0));
    g->Width = static_cast<WORD>(view->width());
    g->Height = static_cast<WORD>(view->height());
}

void FillWith(QWidget* view, QWidget* child) {
    auto* box = new QHBoxLayout(view);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    box->addWidget(child);
}

QSize ImageSize(Object* image) {
    if (!image) return {};
    const Image* im = reinterpret_cast<const Image*>(image);
    return QSize(im->Width, im->Height);
}

QPixmap ImagePixmap(Object* image, ULONG state) { return RenderImageObject(image, state, nullptr); }

QString MnemonicText(const char* text, bool underscore) {
    QString out;
    if (!text) return out;
    QString in = QString::fromUtf8(text);
    for (qsizetype i = 0; i < in.size(); ++i) {
        QChar c = in[i];
        if (c == '&') out += "&&";
        else if (underscore && c == '_' && i + 1 < in.size()) out += '&';
        else out += c;
    }
    return out;
}

QString PlainText(const char* text) {
    QString in = QString::fromUtf8(text ? text : "");
    QString out;
    for (qsizetype i = 0; i < in.size(); ++i) {
        if (in[i] == '_' && i + 1 < in.size()) continue;
        out += in[i];
    }
    return out;
}

char MnemonicKey(const char* text) {
    for (const char* p = text; p && *p; ++p) {
        if (*p == '_' && p[1]) return static_cast<char>(std::tolower(static_cast<unsigned char>(p[1])));
    }
    return 0;
}

QColor PenColor(Window* win, LONG pen) {
    const graphics::ColorMap* cm = win && win->WScreen ? win->WScreen->ViewPort.ColorMap : nullptr;
    if (!cm) cm = graphics::DefaultColorMap();
    return QColor::fromRgba(graphics::PenARGB(cm, pen));
}

QFont FontOf(const graphics::TextAttr* attr) {
    if (!attr) return graphics::HostFont(nullptr, 0);
    // OpenFont may answer null; HostFont then still gets the style, and CloseFont is skipped.
    graphics::TextFont* f = graphics::OpenFont(attr);
    QFont q = graphics::HostFont(f, attr->ta_Style);
    if (f) graphics::CloseFont(f);
    return q;
}

}  // namespace gadgets
