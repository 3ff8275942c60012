/*
 * Implements push, toggle and read-only buttons as a class over gadgetclass with a Qt view.
 * Dispatch keeps the attributes in ButtonData, while the selected and disabled states are bits in
 * the gadget's Flags; ButtonView combines the two in attributesChanged, which runs at construction
 * and again after each toggle click. A click travels the other way: from the Qt widget through
 * clicked into Flags, then out as a notification and a gadget-up. ButtonClass has to run before
 * any object data is used, because it sets the class pointer that Data looks objects up with.
 */
#include "platform/gadgets/button.h"

#include <QKeySequence>
#include <QLabel>
#include <QShortcut>
#include <QToolButton>

#include "platform/gadgets/bevel.h"
#include "platform/gadgets/viewbase.h"
#include "platform/graphics/text.h"

namespace gadgets {

using namespace intuition;

namespace button_class {
namespace {

// Holds what the program set, not what is on screen. Text, hint, font and images are bare pointers
// and nothing here copies or frees them, so they must stay valid for as long as the button uses
// them.
struct ButtonData {
    const char* text = nullptr;
    Object* render = nullptr;
    Object* select = nullptr;
    Object* disabled = nullptr;
    bool push = false;
    bool readOnly = false;
    bool underscore = true;
    bool transparent = false;
    IPTR bevel = BVS_BUTTON;
    IPTR justify = BCJ_CENTER;
    // A negative pen means "not set" and keeps the normal colour. A tag value of all ones becomes
    // -1 in the cast to LONG, so it also means no pen.
    LONG textPen = -1, fillPen = -1, fillTextPen = -1, backgroundPen = -1;
    ULONG softStyle = 0;
    const char* hint = nullptr;
    const graphics::TextAttr* font = nullptr;
};
Class* gClass = nullptr;
ButtonData* Data(Object* o) { return DataOf<ButtonData>(gClass, o); }

// Stores the attributes this class knows and returns how many it counts as its own. The count goes
// up before the switch, so a case that must not count takes it back: for GA_Text plus
// BUTTON_TextPen the result is 1, and the superclass adds the one for the text.
IPTR TakeAttrs(ButtonData* d, const TagItem* tags) {
    IPTR n = 0;
    const TagItem* state = tags;
    while (const TagItem* t = utility::NextTagItem(&state)) {
        IPTR v = t->ti_Data;
        ++n;
        switch (t->ti_Tag) {
        case GA_Text: d->text = reinterpret_cast<const char*>(v); --n; break;  // gadgetclass counts it
        case GA_Image: d->render = reinterpret_cast<Object*>(v); --n; break;
        case GA_SelectRender: d->select = reinterpret_cast<Object*>(v); --n; break;
        case BUTTON_RenderImage: d->render = reinterpret_cast<Object*>(v); break;
        case BUTTON_SelectImage: d->select = reinterpret_cast<Object*>(v); break;
        case BUTTON_DisabledImage: d->disabled = reinterpret_cast<Object*>(v); break;
        case BUTTON_PushButton: d->push = v != 0; break;
        case GA_ToggleSelect: d->push = v != 0; --n; break;
        case GA_ReadOnly: d->readOnly = v != 0; break;
        // Both 0 and all ones switch the underscore marking off; any other value leaves it on.
        case GA_Underscore: d->underscore = v != 0 && v != ~static_cast<IPTR>(0); break;
        case BUTTON_Transparent: d->transparent = v != 0; break;
        case BUTTON_BevelStyle: d->bevel = v; break;
        case BUTTON_Justification: d->justify = v; break;
        case BUTTON_TextPen: d->textPen = static_cast<LONG>(v); break;
        case BUTTON_FillPen: d->fillPen = static_cast<LONG>(v); break;
        case BUTTON_FillTextPen: d->fillTextPen = static_cast<LONG>(v); break;
        case BUTTON_BackgroundPen: d->backgroundPen = static_cast<LONG>(v); break;
        case BUTTON_SoftStyle: d->softStyle = static_cast<ULONG>(v); break;
        case GA_HintInfo: d->hint = reinterpret_cast<const char*>(v); break;
        case GA_TextAttr: d->font = reinterpret_cast<const graphics::TextAttr*>(v); break;
        // Accepted and counted, but nothing is stored for these.
        case BUTTON_Glyph:
        case BUTTON_AutoButton:
        case BUTTON_VarImage:
        case BUTTON_DomainString: break;
        default: --n; break;
        }
    }
    return n;
}

// Wraps exactly one Qt widget: a label for a read-only button, a tool button otherwise. The choice
// is made in the constructor, so one of button_ and label_ is null for the whole life of the view,
// and code that touches either must know which form it is in.
class ButtonView : public BoxView {
public:
    ButtonView(Object* o, Window* win, QWidget* parent) : BoxView(o, win, parent) {
        ButtonData* d = Data(o);
        if (d->readOnly) {
            label_ = new QLabel(this);
            FillWith(this, label_);
        } else {
            button_ = new QToolButton(this);
            button_->setToolButtonStyle(Qt::ToolButtonTextOnly);
            button_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
            FillWith(this, button_);
            // Listens to clicked and not toggled, since Qt emits clicked for user action and
            // click() but not for setChecked.
            QObject::connect(button_, &QToolButton::clicked, button_, [this](bool checked) { clicked(checked); });
            // With "_Save" the key is S, which becomes a shortcut without modifiers that works
            // anywhere in the window.
            char key = MnemonicKey(d->text);
            if (key && d->underscore) {
                // A plain key press acts like a click unless a text field takes it.
                auto* sc = new QShortcut(QKeySequence(QString(QChar(key)).toUpper()), this);
                sc->setContext(Qt::WindowShortcut);
                QObject::connect(sc, &QShortcut::activated, button_, [this] {
                    // Going through click() gives the key the same path as the mouse, including
                    // the flip of a toggle.
                    if (button_->isEnabled()) button_->click();
                });
            }
        }
        attributesChanged(nullptr);
    }

    // Rebuilds the whole look from ButtonData and Flags, ignoring which tags changed, so it can be
    // called at any time with a null list.
    void attributesChanged(const TagItem*) override {
        ButtonData* d = Data(object());
        bool selected = gadget()->Flags & GFLG_SELECTED;
        setEnabled(!(gadget()->Flags & GFLG_DISABLED));
        setToolTip(d->hint ? QString::fromUtf8(d->hint) : QString());
        QFont f = FontOf(d->font);
        if (d->softStyle & graphics::FSF_BOLD) f.setBold(true);
        if (d->softStyle & graphics::FSF_ITALIC) f.setItalic(true);
        if (d->softStyle & graphics::FSF_UNDERLINED) f.setUnderline(true);
        setFont(f);
        // Later colours overwrite earlier ones, so the order matters: with background pen 5 and
        // fill pen 3, a selected button ends up with 3 and an unselected one with 5.
        QPalette pal = palette();
        if (d->textPen >= 0) pal.setColor(QPalette::ButtonText, PenColor(win(), d->textPen));
        if (d->textPen >= 0) pal.setColor(QPalette::WindowText, PenColor(win(), d->textPen));
        if (d->backgroundPen >= 0) pal.setColor(QPalette::Button, PenColor(win(), d->backgroundPen));
        if (d->backgroundPen >= 0) pal.setColor(QPalette::Window, PenColor(win(), d->backgroundPen));
        // A selected button shows the fill pens.
        if (selected && d->fillPen >= 0) pal.setColor(QPalette::Button, PenColor(win(), d->fillPen));
        if (selected && d->fillTextPen >= 0) pal.setColor(QPalette::ButtonText, PenColor(win(), d->fillTextPen));
        setPalette(pal);
        setAutoFillBackground(d->backgroundPen >= 0 && !d->transparent);
        // Everything after this uses button_, which is null in the read-only form.
        if (label_) return showReadOnly(d, selected);
        QSignalBlocker block(button_);
        // Must come before setChecked, because Qt ignores a check on a button that is not
        // checkable. A selected button that is no toggle therefore shows its state only through
        // the fill pens and the select image.
        button_->setCheckable(d->push);
        button_->setChecked(selected);
        button_->setAutoRaise(d->bevel == BVS_NONE || d->transparent);
        if (d->render) {
            QPixmap pm = picture(d, selected);
            button_->setIcon(QIcon(pm));
            // Without this Qt would scale the picture down to the style's default icon size.
            button_->setIconSize(pm.size());
            button_->setToolButtonStyle(d->text ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
        } else {
            button_->setIcon(QIcon());
            button_->setToolButtonStyle(Qt::ToolButtonTextOnly);
        }
        button_->setText(MnemonicText(d->text, d->underscore));
        // Comes after setEnabled and setPalette because it reads both results for the edge colour.
        showFlatColour(d, selected);
        updateGeometry();
    }

private:
    // A button of no text and no picture that carries a pen is a colour
    // swatch: the style's shading would show another colour than the pen's.
    void showFlatColour(ButtonData* d, bool selected) {
        // A selected swatch falls back to the background pen when it has no fill pen.
        const LONG pen = selected && d->fillPen >= 0 ? d->fillPen : d->backgroundPen;
        if (d->text || d->render || d->transparent || pen < 0) {
            // Removes the swatch style once the button gains a text, a picture or transparency, or
            // loses its pen. The test avoids needless restyling by Qt on each update.
            if (!button_->styleSheet().isEmpty()) button_->setStyleSheet(QString());
            return;
        }
        const QColor colour = PenColor(win(), pen);
        const QColor edge = button_->isEnabled() ? palette().color(QPalette::Dark) : palette().color(QPalette::Mid);
        button_->setStyleSheet(QStringLiteral("QToolButton { background-color: %1; border: 1px solid %2; }")
                                   .arg(colour.name(), edge.name()));
    }

    // Needs a render image: both callers check for one first, so a select or disabled image alone
    // is not shown. The disabled image wins over the select image; without a special image the
    // render image is drawn in the matching state.
    QPixmap picture(ButtonData* d, bool selected) {
        bool off = gadget()->Flags & GFLG_DISABLED;
        if (off && d->disabled) return ImagePixmap(d->disabled);
        if (selected && d->select) return ImagePixmap(d->select);
        return ImagePixmap(d->render, off ? IDS_DISABLED : selected ? IDS_SELECTED : IDS_NORMAL);
    }

    void showReadOnly(ButtonData* d, bool selected) {
        if (d->render) label_->setPixmap(picture(d, selected));
        else label_->setText(PlainText(d->text));
        // Any justification other than left or right is centred.
        label_->setAlignment((d->justify == BCJ_LEFT ? Qt::AlignLeft : d->justify == BCJ_RIGHT ? Qt::AlignRight
                                                                                                 : Qt::AlignHCenter) |
                             Qt::AlignVCenter);
        bool framed = d->bevel != BVS_NONE && !d->transparent;
        label_->setFrameStyle(framed ? QFrame::Panel | QFrame::Sunken : QFrame::NoFrame);
        label_->setMargin(framed ? 2 : 0);
        updateGeometry();
    }

    // For a toggle, the flag is written first because attributesChanged reads it back to set the
    // check mark and the fill colours. Listeners are told after that, and the gadget-up comes last
    // with code 1 for on and 0 for off. A plain push button leaves Flags alone and always sends
    // code 0.
    void clicked(bool checked) {
        ButtonData* d = Data(object());
        UWORD code = 0;
        if (d->push) {
            if (checked) gadget()->Flags |= GFLG_SELECTED;
            else gadget()->Flags &= ~GFLG_SELECTED;
            code = checked ? 1 : 0;
            attributesChanged(nullptr);
            notify(0, GA_Selected, checked ? TRUE : FALSE);
        }
        gadgetUp(code);
    }

    QToolButton* button_ = nullptr;
    QLabel* label_ = nullptr;
};

IPTR Dispatch(Class* cl, Object* o, Msg msg) {
    switch (msg->MethodID) {
    case OM_NEW:
        return NewWithData<ButtonData>(cl, o, msg, &TakeAttrs);
    case OM_SET:
    case OM_UPDATE:
        // The sum covers the attributes taken by gadgetclass and by this class.
        return DoSuperMethodA(cl, o, msg) + TakeAttrs(Data(o), reinterpret_cast<opSet*>(msg)->ops_AttrList);
    case OM_GET: {
        auto* m = reinterpret_cast<opGet*>(msg);
        ButtonData* d = Data(o);
        // Attributes without a case here, such as the pens and the text, are passed on to the
        // superclass.
        switch (m->opg_AttrID) {
        case BUTTON_RenderImage: *m->opg_Storage = reinterpret_cast<IPTR>(d->render); return TRUE;
        case BUTTON_SelectImage: *m->opg_Storage = reinterpret_cast<IPTR>(d->select); return TRUE;
        case BUTTON_DisabledImage: *m->opg_Storage = reinterpret_cast<IPTR>(d->disabled); return TRUE;
        case BUTTON_PushButton: *m->opg_Storage = d->push; return TRUE;
        case GA_ReadOnly: *m->opg_Storage = d->readOnly; return TRUE;
        case GA_HintInfo: *m->opg_Storage = reinterpret_cast<IPTR>(d->hint); return TRUE;
        }
        return DoSuperMethodA(cl, o, msg);
    }
    case OM_DISPOSE:
        return DisposeWithData<ButtonData>(cl, o, msg);
    default:
        return DoSuperMethodA(cl, o, msg);
    }
}

GadgetView* MakeView(Object* o, Window* win, QWidget* parent) { return new ButtonView(o, win, parent); }

}  // namespace
}  // namespace button_class

Class* ButtonClass() {
    using namespace button_class;
    // The static local makes registration happen once, on the first call; later calls return the
    // same class.
    static Class* cl = gClass = MakePublicClass("button.gadget", "gadgetclass", &Dispatch, &MakeView);
    return cl;
}

}  // namespace gadgets
