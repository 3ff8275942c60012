// The Qt side shared by the gadget views: a widget that keeps the gadget's
// box in step with where it is shown, image objects as pixmaps, and texts
// with "_" key marks.
#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

#include "platform/gadgets/reaction.h"

namespace graphics {
struct TextAttr;
}

namespace gadgets {

// Base of the views of this library. It derives from both QWidget and
// GadgetView: widget() is the view itself. Moving or resizing it writes the
// box (window coordinates) back into the Gadget record, so programs can read
// the sizes the layout gave.
class BoxView : public QWidget, public intuition::GadgetView {
public:
    BoxView(Object* o, Window* win, QWidget* parent);
    QWidget* widget() override { return this; }
    Window* win() const { return GadgetView::window(); }
    // The program asked for the gadget to become active (keyboard focus, or
    // the pop-up of a hidden chooser).
    void activate() override;
    // The gadget-up for a user input, when the gadget reports releases.
    void gadgetUp(UWORD code);
    // Sends the gadget's attributes to its interconnection targets.
    template <typename... A>
    void notify(ULONG flags, A... args) {
        intuition::NotifyAttrs(object(), gadgetInfo(), flags, args..., intuition::GA_ID, gadget()->GadgetID,
                               utility::TAG_END);
    }

protected:
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void syncBox();
};

// Puts `child` as the only content of `view`, edge to edge.
void FillWith(QWidget* view, QWidget* child);
// Writes where `view` sits in its window and its size into the gadget's
// record (window coordinates), as a BoxView does for itself.
void WriteGadgetBox(QWidget* view, intuition::Gadget* g, Window* w);

// The picture of an image object in a state (IDS_*), with no DrawInfo
// (RenderImageObject). Null for no image.
QPixmap ImagePixmap(Object* image, ULONG state = intuition::IDS_NORMAL);
// An image's own size.
QSize ImageSize(Object* image);

// "_Save" → "&Save" for Qt (a literal "&" doubled); with `underscore` false
// the text is taken as it is.
QString MnemonicText(const char* text, bool underscore = true);
// The text without its key mark ("_Save" → "Save").
QString PlainText(const char* text);
// The key letter marked by "_" (lower case), or 0.
char MnemonicKey(const char* text);

// The colour of a pen of the window's screen (the desktop's without a window).
QColor PenColor(Window* win, LONG pen);

// The Qt font of a TextAttr (nullptr: the default font).
QFont FontOf(const graphics::TextAttr* attr);

}  // namespace gadgets
