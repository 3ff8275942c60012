/*
 * Wraps a multi-line plain text editor widget as a gadget class whose state lives in an EditorData
 * inside each object. Attribute tags are written to that record by TakeAttrs, and
 * EditorView::attributesChanged pushes it into the widget. In the other direction, the widget's
 * signals store typed text, cursor line and scroll positions back in the record, where OM_GET
 * reads them. One-shot flags and blocked signals keep the two directions from overwriting each
 * other.
 */
#include "platform/gadgets/texteditor.h"

#include <QFocusEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <cstring>
#include <string>

#include "platform/exec/exec.h"
#include "platform/gadgets/viewbase.h"
#include "platform/utility/strings.h"

namespace gadgets {

using namespace intuition;

namespace texteditor_class {
namespace {

// 8-bit texts (Latin-1) are as common as UTF-8 ones; each byte that is not
// UTF-8 shows as its Latin-1 character instead of a replacement mark.
QString ShownText(const std::string& text) {
    QString shown;
    shown.reserve(static_cast<qsizetype>(text.size()));
    // The loop ends at the first zero byte, and length tells how many bytes the character took, so
    // a multi-byte UTF-8 sequence is stepped over as one.
    for (const char* s = text.c_str(); *s;) {
        LONG length = 1;
        const char32_t code = utility::NextCharacter(s, &length);
        // QString holds UTF-16, so a character above U+FFFF needs two units: U+1F600 becomes D83D
        // DE00.
        if (QChar::requiresSurrogates(code)) {
            shown.append(QChar(QChar::highSurrogate(code)));
            shown.append(QChar(QChar::lowSurrogate(code)));
        } else {
            shown.append(QChar(code));
        }
        s += length;
    }
    return shown;
}

struct EditorData {
    // Holds the bytes as the program gave them, Latin-1 included, until the first edit in the
    // widget replaces them with UTF-8.
    std::string text;
    bool readOnly = false;
    LONG tabSize = 8;
    const graphics::TextAttr* font = nullptr;
    bool horizontal = false;
    // In the units of the scroll bars: position, total and page size, vertical here and horizontal
    // below.
    LONG first = 0, entries = 0, visible = 0;
    LONG hFirst = 0, hEntries = 0, hVisible = 0;
    LONG cursorY = 0;
    // Each flag marks a value the program has set and the widget has not yet taken.
    // attributesChanged clears it on use; otherwise a change of font, say, would reload the text
    // and lose the user's cursor and undo steps.
    bool textSet = false;
    bool scrollSet = false;
    bool cursorSet = false;
};
Class* gClass = nullptr;
EditorData* Data(Object* o) { return DataOf<EditorData>(gClass, o); }

// Counted as a reader counts them: a final line end starts no new line.
LONG LineCount(const std::string& s) {
    LONG n = 0;
    for (char c : s) n += c == '\n';
    // "a\nb" has one line end plus an open last line, so 2; "a\nb\n" is also 2; an empty text is
    // 0.
    return n + (!s.empty() && s.back() != '\n');
}

// Returns how many tags were recognised: each is counted up front and the default case takes the
// count back. Nothing here touches the widget.
IPTR TakeAttrs(EditorData* d, const TagItem* tags) {
    IPTR n = 0;
    const TagItem* state = tags;
    while (const TagItem* t = utility::NextTagItem(&state)) {
        IPTR v = t->ti_Data;
        ++n;
        switch (t->ti_Tag) {
        case GA_TEXTEDITOR_Contents:
            d->text = v ? reinterpret_cast<const char*>(v) : "";
            d->entries = LineCount(d->text);
            d->textSet = true;
            break;
        case GA_TEXTEDITOR_ReadOnly: d->readOnly = v != 0; break;
        case GA_ReadOnly: d->readOnly = v != 0; break;
        case GA_TEXTEDITOR_TabSize: d->tabSize = std::max<LONG>(1, static_cast<LONG>(v)); break;
        case GA_TEXTEDITOR_TextAttr:
        case GA_TextAttr: d->font = reinterpret_cast<const graphics::TextAttr*>(v); break;
        case GA_TEXTEDITOR_HorizontalScroll: d->horizontal = v != 0; break;
        // Both directions share scrollSet, so setting one position also applies the stored value
        // of the other again.
        case GA_TEXTEDITOR_Prop_First: d->first = static_cast<LONG>(v); d->scrollSet = true; break;
        case GA_TEXTEDITOR_HorizProp_First: d->hFirst = static_cast<LONG>(v); d->scrollSet = true; break;
        case GA_TEXTEDITOR_CursorY: d->cursorY = static_cast<LONG>(v); d->cursorSet = true; break;
        case GA_TEXTEDITOR_CursorX:
        case GA_TEXTEDITOR_Quiet: break;
        default: --n; break;
        }
    }
    return n;
}

class EditorView : public BoxView {
public:
    EditorView(Object* o, Window* win, QWidget* parent) : BoxView(o, win, parent) {
        edit_ = new QPlainTextEdit(this);
        FillWith(this, edit_);
        setFocusProxy(edit_);
        // A new widget starts empty, so the stored text must be loaded even if the flag is already
        // down. This has to come before the attributesChanged call below.
        Data(o)->textSet = true;
        QObject::connect(edit_, &QPlainTextEdit::textChanged, edit_, [this] {
            EditorData* d = Data(object());
            // textSet stays down here: the widget already shows this text, and loading it again
            // would disturb the typing.
            d->text = edit_->toPlainText().toUtf8().constData();
            d->entries = LineCount(d->text);
        });
        QObject::connect(edit_, &QPlainTextEdit::cursorPositionChanged, edit_, [this] {
            Data(object())->cursorY = edit_->textCursor().blockNumber();
        });
        QObject::connect(edit_->verticalScrollBar(), &QScrollBar::valueChanged, edit_, [this](int) { scrolled(); });
        QObject::connect(edit_->horizontalScrollBar(), &QScrollBar::valueChanged, edit_, [this](int) { scrolled(); });
        edit_->installEventFilter(this);
        attributesChanged(nullptr);
    }

    void attributesChanged(const TagItem*) override {
        EditorData* d = Data(object());
        setEnabled(!(gadget()->Flags & GFLG_DISABLED));
        // With signals on, setPlainText would move the cursor to the start and the handler would
        // set cursorY to 0 before it is applied below. Scroll bar changes would likewise overwrite
        // first and hFirst through scrolled().
        QSignalBlocker block(edit_);
        QSignalBlocker blockV(edit_->verticalScrollBar());
        QSignalBlocker blockH(edit_->horizontalScrollBar());
        edit_->setFont(FontOf(d->font));
        // Measured in the font just set, so setFont must come first: a tab size of 8 with a space
        // 7 pixels wide gives stops every 56 pixels.
        edit_->setTabStopDistance(edit_->fontMetrics().horizontalAdvance(QLatin1Char(' ')) * d->tabSize);
        edit_->setReadOnly(d->readOnly);
        edit_->setTabChangesFocus(gadget()->Flags & GFLG_TABCYCLE);
        edit_->setLineWrapMode(d->horizontal ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
        // Linked scrollers take the place of the editor's own bars.
        IPTR target = 0;
        GetAttr(ICA_TARGET, object(), &target);
        edit_->setVerticalScrollBarPolicy(target ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
        edit_->setHorizontalScrollBarPolicy(target ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
        // Text, then cursor, then scroll position: the line is looked up in the loaded text, and
        // setValue clamps to the range the bar has at that moment.
        if (d->textSet) {
            d->textSet = false;
            edit_->setPlainText(ShownText(d->text));
        }
        if (d->cursorSet) {
            d->cursorSet = false;
            // A negative line counts as 0. A line past the end gives an invalid block, and the
            // widget's cursor then stays where it is.
            QTextBlock b = edit_->document()->findBlockByNumber(std::max<LONG>(0, d->cursorY));
            if (b.isValid()) {
                QTextCursor c(b);
                edit_->setTextCursor(c);
                edit_->ensureCursorVisible();
            }
        }
        if (d->scrollSet) {
            d->scrollSet = false;
            edit_->verticalScrollBar()->setValue(d->first);
            edit_->horizontalScrollBar()->setValue(d->hFirst);
        }
    }

protected:
    void resizeEvent(QResizeEvent* e) override {
        BoxView::resizeEvent(e);
        // A new size changes the page steps, and with wrapping the number of lines, even when
        // neither bar's value moves.
        scrolled();
    }
    // Leaving the editor (Tab when it cycles, or a click elsewhere) ends the edit.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::FocusOut) {
            Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
            // Switching windows or opening a popup menu takes the focus only for a while, so
            // neither counts as the end of the edit.
            if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason) gadgetUp(0);
        }
        return false;
    }

private:
    // Copies both bars into the record before notifying, so OM_GET and the notification agree.
    // When wrapped, a maximum of 40 with a page of 20 gives 60 entries.
    void scrolled() {
        EditorData* d = Data(object());
        QScrollBar* v = edit_->verticalScrollBar();
        QScrollBar* h = edit_->horizontalScrollBar();
        d->first = v->value();
        d->visible = v->pageStep();
        // Unwrapped, the text's own lines are the count (the bar counts an empty
        // block after a final line end); wrapped, the bar's range once it scrolls.
        d->entries = !d->horizontal && v->maximum() > 0 ? v->maximum() + v->pageStep() : LineCount(d->text);
        d->hFirst = h->value();
        d->hVisible = h->pageStep();
        d->hEntries = h->maximum() + h->pageStep();
        notify(0, GA_TEXTEDITOR_Prop_First, d->first, GA_TEXTEDITOR_Prop_Entries, d->entries,
               GA_TEXTEDITOR_Prop_Visible, d->visible, GA_TEXTEDITOR_HorizProp_First, d->hFirst,
               GA_TEXTEDITOR_HorizProp_Entries, d->hEntries, GA_TEXTEDITOR_HorizProp_Visible, d->hVisible);
    }

    QPlainTextEdit* edit_;
};

IPTR Dispatch(Class* cl, Object* o, Msg msg) {
    switch (msg->MethodID) {
    case OM_NEW:
        return NewWithData<EditorData>(cl, o, msg, &TakeAttrs);
    case OM_SET:
    case OM_UPDATE:
        // The superclass handles the tags first, and its result is added to the count of those
        // recognised here.
        return DoSuperMethodA(cl, o, msg) + TakeAttrs(Data(o), reinterpret_cast<opSet*>(msg)->ops_AttrList);
    case OM_GET: {
        auto* m = reinterpret_cast<opGet*>(msg);
        EditorData* d = Data(o);
        switch (m->opg_AttrID) {
        // Points into the object's own string, so it holds only until the text next changes.
        case GA_TEXTEDITOR_Contents: *m->opg_Storage = reinterpret_cast<IPTR>(d->text.c_str()); return TRUE;
        case GA_TEXTEDITOR_ReadOnly: *m->opg_Storage = d->readOnly; return TRUE;
        case GA_TEXTEDITOR_TabSize: *m->opg_Storage = static_cast<IPTR>(d->tabSize); return TRUE;
        case GA_TEXTEDITOR_Prop_First: *m->opg_Storage = static_cast<IPTR>(d->first); return TRUE;
        case GA_TEXTEDITOR_Prop_Entries: *m->opg_Storage = static_cast<IPTR>(d->entries); return TRUE;
        case GA_TEXTEDITOR_Prop_Visible: *m->opg_Storage = static_cast<IPTR>(d->visible); return TRUE;
        case GA_TEXTEDITOR_HorizProp_First: *m->opg_Storage = static_cast<IPTR>(d->hFirst); return TRUE;
        case GA_TEXTEDITOR_CursorY: *m->opg_Storage = static_cast<IPTR>(d->cursorY); return TRUE;
        }
        return DoSuperMethodA(cl, o, msg);
    }
    case GM_TEXTEDITOR_ExportText: {
        const std::string& t = Data(o)->text;
        // The copy includes the terminator and belongs to the caller, who releases it with
        // FreeVec. A failed allocation returns 0.
        auto* out = static_cast<char*>(exec::AllocVec(static_cast<ULONG>(t.size() + 1), 0));
        if (!out) return 0;
        std::memcpy(out, t.c_str(), t.size() + 1);
        return reinterpret_cast<IPTR>(out);
    }
    case GM_TEXTEDITOR_ClearText: {
        EditorData* d = Data(o);
        d->text.clear();
        d->entries = 1;
        d->textSet = true;
        // Updates an existing view at once. Without one the cast gives null, and the raised flag
        // waits for the next attributesChanged.
        if (auto* v = dynamic_cast<EditorView*>(ObjectView(o))) v->attributesChanged(nullptr);
        return TRUE;
    }
    case OM_DISPOSE:
        return DisposeWithData<EditorData>(cl, o, msg);
    default:
        return DoSuperMethodA(cl, o, msg);
    }
}

GadgetView* MakeView(Object* o, Window* win, QWidget* parent) { return new EditorView(o, win, parent); }

}  // namespace
}  // namespace texteditor_class

Class* TextEditorClass() {
    using namespace texteditor_class;
    // The class is made on the first call and later calls return the same pointer. Data() finds an
    // object's record through gClass, so it depends on this having run.
    static Class* cl = gClass = MakePublicClass("texteditor.gadget", "gadgetclass", &Dispatch, &MakeView);
    return cl;
}

}  // namespace gadgets
