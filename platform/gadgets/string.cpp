#include "platform/gadgets/string.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gadgets/viewbase.h"
#include "platform/intuition/idcmp.h"
#include "platform/utility/hooks.h"

namespace gadgets {

using namespace intuition;

namespace string_class {
namespace {

struct StringData {
    STRPTR buffer = nullptr;      // the caller's, or own
    std::vector<char> own;
    LONG maxChars = 128;
    utility::Hook* editHook = nullptr;
    IPTR justification = GACT_STRINGLEFT;
    bool readOnly = false;
    bool hidden = false;
    bool hexOnly = false;
    bool hotKey = false;
    std::string invalid;
    LONG minVisible = 0;
    const graphics::TextAttr* font = nullptr;
    const char* hint = nullptr;
};
Class* gClass = nullptr;
StringData* Data(Object* o) { return DataOf<StringData>(gClass, o); }

// The bytes of a UTF-8 text that fit in limit bytes without splitting a
// character: a text cut inside one would no longer be UTF-8 where it is saved.
size_t FittingLength(const char* text, size_t limit) {
    const size_t length = std::strlen(text);
    if (length <= limit) return length;
    size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return cut;
}

void CopyFitting(char* buffer, size_t room, const char* text) {
    const size_t n = FittingLength(text, room - 1);
    std::memcpy(buffer, text, n);
    buffer[n] = '\0';
}

void OwnBuffer(StringData* d) {
    std::string keep = d->buffer ? d->buffer : "";
    d->own.assign(static_cast<size_t>(std::max<LONG>(d->maxChars, 1)), '\0');
    CopyFitting(d->own.data(), d->own.size(), keep.c_str());
    d->buffer = d->own.data();
}

void SetText(StringData* d, const char* text) {
    if (!d->buffer) OwnBuffer(d);
    size_t room = static_cast<size_t>(std::max<LONG>(d->maxChars, 1));
    CopyFitting(d->buffer, room, text ? text : "");
}

IPTR TakeAttrs(StringData* d, const TagItem* tags) {
    IPTR n = 0;
    const char* text = nullptr;
    bool haveText = false;
    const TagItem* state = tags;
    while (const TagItem* t = utility::NextTagItem(&state)) {
        IPTR v = t->ti_Data;
        ++n;
        switch (t->ti_Tag) {
        case STRINGA_MaxChars:
            d->maxChars = std::max<LONG>(1, static_cast<LONG>(v));
            if (!d->own.empty()) OwnBuffer(d);
            break;
        case STRINGA_Buffer:
            d->buffer = reinterpret_cast<STRPTR>(v);
            d->own.clear();
            break;
        case STRINGA_TextVal: text = reinterpret_cast<const char*>(v); haveText = true; break;
        case STRINGA_LongVal: {
            static thread_local char num[24];
            std::snprintf(num, sizeof num, "%ld", static_cast<long>(static_cast<LONG>(v)));
            text = num;
            haveText = true;
            break;
        }
        case STRINGA_EditHook: d->editHook = reinterpret_cast<utility::Hook*>(v); break;
        case STRINGA_Justification: d->justification = v; break;
        case STRINGA_HideChar: d->hidden = v != 0; break;
        case STRINGA_HexOnly: d->hexOnly = v != 0; break;
        case STRINGA_InvalidChars: d->invalid = v ? reinterpret_cast<const char*>(v) : ""; break;
        case STRINGA_HotKeyMode: d->hotKey = v != 0; break;
        case STRINGA_MinVisible: d->minVisible = static_cast<LONG>(v); break;
        case STRINGA_Font: d->font = reinterpret_cast<const graphics::TextAttr*>(v); break;
        case GA_TextAttr: d->font = reinterpret_cast<const graphics::TextAttr*>(v); break;
        case GA_ReadOnly: d->readOnly = v != 0; break;
        case GA_HintInfo: d->hint = reinterpret_cast<const char*>(v); break;
        case STRINGA_BufferPos:
        case STRINGA_DispPos:
        case STRINGA_ReplaceMode:
        case STRINGA_FixedFieldMode:
        case STRINGA_NoFilterMode:
        case STRINGA_EditModes:
        case STRINGA_ExitHelp:
        case STRINGA_UndoBuffer:
        case STRINGA_WorkBuffer:
        case STRINGA_Pens:
        case STRINGA_ActivePens:
        case STRINGA_AltKeyMap: break;
        default: --n; break;
        }
    }
    if (!d->buffer) OwnBuffer(d);
    if (haveText) SetText(d, text);
    return n;
}

// The commodities description of a key combination ("ctrl alt f1"), or ""
// for a modifier pressed alone.
std::string HotKeyDescription(const QKeyEvent* e) {
    static const struct { int key; const char* name; } named[] = {
        {Qt::Key_Escape, "esc"},     {Qt::Key_Tab, "tab"},       {Qt::Key_Backspace, "backspace"},
        {Qt::Key_Return, "return"},  {Qt::Key_Enter, "enter"},   {Qt::Key_Delete, "del"},
        {Qt::Key_Help, "help"},      {Qt::Key_Up, "up"},         {Qt::Key_Down, "down"},
        {Qt::Key_Left, "left"},      {Qt::Key_Right, "right"},   {Qt::Key_Space, "space"},
        {Qt::Key_Home, "home"},      {Qt::Key_End, "end"},       {Qt::Key_PageUp, "pageup"},
        {Qt::Key_PageDown, "pagedown"}, {Qt::Key_Insert, "insert"},
    };
    int key = e->key();
    if (key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
        key == Qt::Key_AltGr || key == Qt::Key_CapsLock || key == 0 || key == Qt::Key_unknown)
        return {};
    std::string out;
    Qt::KeyboardModifiers m = e->modifiers();
    if (m & Qt::ControlModifier) out += "ctrl ";
    if (m & Qt::AltModifier) out += "alt ";
    if (m & Qt::ShiftModifier) out += "shift ";
    if (m & Qt::MetaModifier) out += "lcommand ";
    if (m & Qt::KeypadModifier) out += "numericpad ";
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return out + "f" + std::to_string(key - Qt::Key_F1 + 1);
    for (const auto& k : named) {
        if (k.key == key) return out + k.name;
    }
    if (key >= 0x20 && key < 0x7F) return out + static_cast<char>(std::tolower(key));
    return {};
}

class LineEdit : public QLineEdit {
public:
    LineEdit(Object* o, QWidget* parent) : QLineEdit(parent), object_(o) {}

    // The width that shows chars characters of the font whole, with the
    // field's frame and margins as the style draws them.
    int WidthFor(int chars) const {
        QStyleOptionFrame option;
        initStyleOption(&option);
        const QMargins margins = textMargins();
        // Two pixels each side are the line edit's own margin around its text.
        const QSize text(fontMetrics().averageCharWidth() * chars + margins.left() + margins.right() + 4,
                         fontMetrics().height());
        return style()->sizeFromContents(QStyle::CT_LineEdit, &option, text, this).width();
    }

protected:
    void keyPressEvent(QKeyEvent* e) override {
        StringData* d = Data(object_);
        if (d->hotKey) {
            // Return alone ends the recording as it ends any field: the field
            // lets go (its gadget-up comes from leaving it) and the window
            // sees the key, so a further Return is the window's own.
            const bool plainReturn = (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
                                     !(e->modifiers() & ~Qt::KeypadModifier);
            if (plainReturn) {
                clearFocus();
                e->ignore();
                return;
            }
            std::string desc = HotKeyDescription(e);
            if (desc.empty()) return;
            SetText(d, desc.c_str());
            setText(QString::fromUtf8(d->buffer));
            return;
        }
        if (d->readOnly) return QLineEdit::keyPressEvent(e);
        QString typed = e->text();
        if (!typed.isEmpty() && typed[0].isPrint()) {
            QChar c = typed[0];
            bool refuse = (c.unicode() < 0x80 && d->invalid.find(static_cast<char>(c.unicode())) != std::string::npos) ||
                          (d->hexOnly && !QString("0123456789abcdefABCDEF").contains(c));
            if (refuse) return;
        }
        QString before = text();
        int pos = cursorPosition();
        QLineEdit::keyPressEvent(e);
        if (d->editHook && text() != before) runHook(d, before, pos, e);
    }

private:
    void runHook(StringData* d, const QString& before, int pos, QKeyEvent* e) {
        std::vector<char> work(static_cast<size_t>(std::max<LONG>(d->maxChars, 1)) + 1, '\0');
        std::vector<char> prev(work.size(), '\0');
        QByteArray now = text().toUtf8(), old = before.toUtf8();
        std::strncpy(work.data(), now.constData(), work.size() - 2);
        std::strncpy(prev.data(), old.constData(), prev.size() - 2);
        QString typed = e->text();
        SGWork sg{};
        sg.Gadget = reinterpret_cast<Gadget*>(object_);
        sg.WorkBuffer = work.data();
        sg.PrevBuffer = prev.data();
        sg.Code = (!typed.isEmpty() && typed[0].isPrint()) ? typed[0].unicode() : 0;
        sg.BufferPos = static_cast<WORD>(cursorPosition());
        sg.NumChars = static_cast<WORD>(std::strlen(work.data()));
        sg.Actions = SGA_USE | SGA_REDISPLAY;
        sg.EditOp = sg.Code ? EO_INSERTCHAR : (e->key() == Qt::Key_Backspace ? EO_DELBACKWARD : EO_DELFORWARD);
        ULONG message = SGH_KEY;
        utility::CallHookPkt(d->editHook, &sg, &message);
        if (sg.Actions & SGA_BEEP) QApplication::beep();
        if (!(sg.Actions & SGA_USE)) {
            setText(before);
            setCursorPosition(pos);
            return;
        }
        QString result = QString::fromUtf8(sg.WorkBuffer);
        if (result != text()) {
            setText(result);
            setCursorPosition(std::min<int>(sg.BufferPos, static_cast<int>(result.size())));
        }
    }

    Object* object_;
};

class StringView : public BoxView {
public:
    StringView(Object* o, Window* win, QWidget* parent) : BoxView(o, win, parent) {
        edit_ = new LineEdit(o, this);
        FillWith(this, edit_);
        setFocusProxy(edit_);
        QObject::connect(edit_, &QLineEdit::textChanged, edit_, [this](const QString& t) { edited(t); });
        // Return ends the edit and leaves the field, as it does on the real
        // system; the field keeps the keyboard here, so a further Return with
        // nothing typed is the window's key alone, never a second end.
        QObject::connect(edit_, &QLineEdit::returnPressed, edit_, [this] {
            if (endReported_) return;
            endReported_ = true;
            returnEndedEdit_ = true;
            gadgetUp(0);
        });
        QObject::connect(edit_, &QLineEdit::textEdited, edit_, [this] { endReported_ = false; });
        edit_->installEventFilter(this);
        attributesChanged(nullptr);
    }

    void attributesChanged(const TagItem*) override {
        StringData* d = Data(object());
        setEnabled(!(gadget()->Flags & GFLG_DISABLED));
        QSignalBlocker block(edit_);
        edit_->setMaxLength(std::max<LONG>(d->maxChars - 1, 0));
        QString t = QString::fromUtf8(d->buffer ? d->buffer : "");
        if (edit_->text() != t) {
            edit_->setText(t);
            // A text the program puts in shows from its start, as a field
            // that is not being typed in does; the cursor goes to its end
            // only while the user edits.
            if (!edit_->hasFocus()) edit_->setCursorPosition(0);
        }
        edit_->setReadOnly(d->readOnly);
        edit_->setEchoMode(d->hidden ? QLineEdit::Password : QLineEdit::Normal);
        edit_->setAlignment(d->justification == GACT_STRINGCENTER ? Qt::AlignHCenter
                            : d->justification == GACT_STRINGRIGHT ? Qt::AlignRight : Qt::AlignLeft);
        edit_->setFont(FontOf(d->font));
        edit_->setToolTip(d->hint ? QString::fromUtf8(d->hint) : QString());
        if (d->minVisible > 0) {
            edit_->setMinimumWidth(edit_->WidthFor(static_cast<int>(d->minVisible)));
        }
    }

    void activate() override {
        endReported_ = false;  // an activated field starts an edit of its own
        edit_->setFocus(Qt::OtherFocusReason);
        edit_->selectAll();
    }

protected:
    // The Return that ended an edit comes here when the line edit lets it
    // go on. A window that takes characters (a requester) gets it as its
    // answer; to one that takes raw keys it is no key of its own, where
    // Return would open the selection.
    void keyPressEvent(QKeyEvent* e) override {
        const bool endingReturn = returnEndedEdit_ && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
                                  win() && !(win()->IDCMPFlags & IDCMP_VANILLAKEY);
        returnEndedEdit_ = false;
        if (endingReturn) return e->accept();
        BoxView::keyPressEvent(e);
    }

    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            returnEndedEdit_ = false;
            lastKeyWasTab_ = k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab;
        } else if (e->type() == QEvent::FocusIn) {
            lastKeyWasTab_ = false;
            endReported_ = false;
            // Typing goes on from the end of the text, except where a click put the cursor.
            if (static_cast<QFocusEvent*>(e)->reason() != Qt::MouseFocusReason && !edit_->hasSelectedText())
                edit_->end(false);
        } else if (e->type() == QEvent::FocusOut) {
            // Leaving the field (Tab, or a click elsewhere) ends the edit
            // too; the window losing focus does not, nor a click elsewhere
            // after Return already ended it (a second end would make the
            // program act twice, a path field reread its drawer).
            Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
            if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason && (lastKeyWasTab_ || !endReported_))
                gadgetUp(lastKeyWasTab_ ? 0x09 : 0);
            endReported_ = true;
        }
        return false;
    }

private:
    void edited(const QString& t) {
        StringData* d = Data(object());
        SetText(d, t.toUtf8().constData());
    }

    LineEdit* edit_;
    bool lastKeyWasTab_ = false;
    bool endReported_ = false;  // this edit's end was reported; nothing typed since
    bool returnEndedEdit_ = false;  // the key being handled is the Return that ended the edit
};

IPTR Dispatch(Class* cl, Object* o, Msg msg) {
    switch (msg->MethodID) {
    case OM_NEW:
        return NewWithData<StringData>(cl, o, msg, &TakeAttrs);
    case OM_SET:
    case OM_UPDATE:
        return DoSuperMethodA(cl, o, msg) + TakeAttrs(Data(o), reinterpret_cast<opSet*>(msg)->ops_AttrList);
    case OM_GET: {
        auto* m = reinterpret_cast<opGet*>(msg);
        StringData* d = Data(o);
        switch (m->opg_AttrID) {
        case STRINGA_TextVal:
        case STRINGA_Buffer: *m->opg_Storage = reinterpret_cast<IPTR>(d->buffer); return TRUE;
        case STRINGA_MaxChars: *m->opg_Storage = static_cast<IPTR>(d->maxChars); return TRUE;
        case STRINGA_LongVal: *m->opg_Storage = static_cast<IPTR>(std::strtol(d->buffer, nullptr, 10)); return TRUE;
        case GA_ReadOnly: *m->opg_Storage = d->readOnly; return TRUE;
        case STRINGA_HotKeyMode: *m->opg_Storage = d->hotKey; return TRUE;
        }
        return DoSuperMethodA(cl, o, msg);
    }
    case OM_DISPOSE:
        return DisposeWithData<StringData>(cl, o, msg);
    default:
        return DoSuperMethodA(cl, o, msg);
    }
}

GadgetView* MakeView(Object* o, Window* win, QWidget* parent) { return new StringView(o, win, parent); }

}  // namespace
}  // namespace string_class

Class* StringClass() {
    using namespace string_class;
    static Class* cl = gClass = MakePublicClass("string.gadget", "gadgetclass", &Dispatch, &MakeView);
    return cl;
}

}  // namespace gadgets
