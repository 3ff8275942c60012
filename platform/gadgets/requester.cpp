/*
 * Implements an object that asks the user a question in a modal dialog and returns the number of
 * the chosen button. The texts and picture are kept in RequesterData, and RM_OPENREQ runs Open(),
 * which may first change them with the tags in the message. Open() then either takes a scripted
 * answer, without showing a dialog, or shows a RequesterDialog and waits in a modal loop. Both
 * ways end by storing the answer, which REQ_ReturnCode reads later.
 */
#include "platform/gadgets/requester.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/gadgets/viewbase.h"
#include "platform/intuition/qtbridge.h"
#include "platform/intuition/scripted.h"
#include "platform/intuition/windowclass.h"

namespace gadgets {

using namespace intuition;

namespace requester_class {
namespace {

struct RequesterData {
    std::string title;
    std::string body;
    std::string buttons = "_OK";
    IPTR image = REQIMAGE_DEFAULT;
    LONG tabSize = 8;
    // The result of the latest opening, 0 until there has been one.
    LONG answer = 0;
};
Class* gClass = nullptr;
RequesterData* Data(Object* o) { return DataOf<RequesterData>(gClass, o); }

IPTR TakeAttrs(RequesterData* d, const TagItem* tags) {
    IPTR n = 0;
    const TagItem* state = tags;
    while (const TagItem* t = utility::NextTagItem(&state)) {
        // Copies the caller's text, and takes a null pointer as an empty string.
        auto text = [&] { return t->ti_Data ? std::string(reinterpret_cast<const char*>(t->ti_Data)) : std::string(); };
        ++n;
        switch (t->ti_Tag) {
        case REQ_TitleText: d->title = text(); break;
        case REQ_BodyText: d->body = text(); break;
        case REQ_GadgetText: d->buttons = text(); break;
        case REQ_Image: d->image = t->ti_Data; break;
        case REQ_TabSize: d->tabSize = static_cast<LONG>(t->ti_Data); break;
        // These tags are accepted and counted but change nothing in the state.
        case REQ_Type:
        case REQ_Dummy + 0x0A:
        case REQ_Dummy + 0x0B:
        case REQ_Dummy + 0x0F: break;
        default: --n; break;
        }
    }
    return n;
}

// Splits at each bar, so "Yes|No" gives two labels. There is always at least one label, since the
// text after the last bar is added even when it is empty.
std::vector<std::string> SplitButtons(const std::string& s) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (c == '|') {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    out.push_back(cur);
    return out;
}

QStyle::StandardPixmap IconOf(IPTR image) {
    switch (image) {
    case REQIMAGE_WARNING: return QStyle::SP_MessageBoxWarning;
    case REQIMAGE_ERROR: return QStyle::SP_MessageBoxCritical;
    case REQIMAGE_QUESTION: return QStyle::SP_MessageBoxQuestion;
    default: return QStyle::SP_MessageBoxInformation;
    }
}

// Tabs in the body are expanded to the requester's tab size.
QString ExpandTabs(const std::string& body, LONG tabSize) {
    std::string out;
    size_t column = 0;
    for (char c : body) {
        if (c == '\t') {
            // Fills up to the next tab stop: with a size of 8, a tab at column 2 adds 6 spaces and
            // one at column 8 adds 8. The max() keeps the remainder from dividing by zero; a size
            // of 0 then adds no spaces.
            size_t n = tabSize - column % std::max<LONG>(tabSize, 1);
            out.append(n, ' ');
            column += n;
        } else {
            out += c;
            // Tab stops are counted from the start of each line.
            column = c == '\n' ? 0 : column + 1;
        }
    }
    return QString::fromUtf8(out.c_str());
}

// The widest body a requester shows on the screen of parent (or the
// primary one), beside its picture and within its margins.
int BodyRoom(QWidget* parent) {
    constexpr int kPictureAndMargins = 48 + 8 + 4 * 12;
    QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const int width = screen ? screen->availableGeometry().width() : 1024;
    // The constant is 104, so a width of 1024 gives 768 - 104 = 664. At a width of 400 the result
    // would be 196, and the lower bound makes it 200.
    return std::max(200, width * 3 / 4 - kPictureAndMargins);
}

class RequesterDialog : public QDialog {
public:
    RequesterDialog(RequesterData* d, QWidget* parent) : QDialog(parent) {
        setWindowTitle(QString::fromUtf8(d->title.c_str()));
        setModal(true);
        auto* outer = new QVBoxLayout(this);
        auto* top = new QHBoxLayout;
        auto* icon = new QLabel(this);
        icon->setPixmap(style()->standardIcon(IconOf(d->image)).pixmap(48, 48));
        icon->setAlignment(Qt::AlignTop);
        auto* body = new QLabel(ExpandTabs(d->body, d->tabSize), this);
        body->setTextFormat(Qt::PlainText);
        body->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // A line longer than the screen has room for wraps at its spaces:
        // the requester, buttons and all, stays on the screen.
        const int room = BodyRoom(parent);
        if (body->sizeHint().width() > room) {
            body->setWordWrap(true);
            body->setFixedWidth(room);
        }
        top->addWidget(icon);
        top->addSpacing(8);
        top->addWidget(body, 1);
        outer->addLayout(top);
        auto* row = new QHBoxLayout;
        std::vector<std::string> labels = SplitButtons(d->buttons);
        int count = static_cast<int>(labels.size());
        for (int i = 0; i < count; ++i) {
            auto* b = new QPushButton(MnemonicText(labels[i].c_str()), this);
            // Push buttons in a QDialog are auto-default, which would let the default follow the
            // focus. Turning that off keeps Enter on the first button.
            b->setAutoDefault(false);
            if (i == 0) b->setDefault(true);
            // i and count are captured by value because the click comes long after the loop has
            // ended.
            QObject::connect(b, &QPushButton::clicked, this, [this, i, count] { finish(RequesterAnswer(i, count)); });
            // Stretch between the buttons puts the first at the left edge and the last at the
            // right.
            if (i > 0) row->addStretch(1);
            row->addWidget(b);
            // A plain key press of a button's marked letter chooses it.
            if (char key = MnemonicKey(labels[i].c_str())) keys_.push_back({key, RequesterAnswer(i, count)});
        }
        outer->addLayout(row);
    }

    bool answered() const { return done_; }
    LONG answer() const { return answer_; }

protected:
    void keyPressEvent(QKeyEvent* e) override {
        // Handled here because QDialog's own Escape handling would hide the dialog without setting
        // done_, and Open() would go on waiting.
        if (e->key() == Qt::Key_Escape) return finish(0);
        // The typed text is lowercased, so Shift makes no difference. If two buttons share a
        // letter, the one further left wins.
        QString t = e->text().toLower();
        for (const auto& k : keys_) {
            if (!t.isEmpty() && t[0] == QChar(k.first)) return finish(k.second);
        }
        QDialog::keyPressEvent(e);
    }
    void closeEvent(QCloseEvent* e) override {
        // Closing the window counts as answer 0, unless an answer has already been given.
        if (!done_) finish(0);
        QDialog::closeEvent(e);
    }

private:
    // Every way out of the dialog passes through here. It only hides the window; the dialog object
    // lives on Open()'s stack, where the answer is still to be read.
    void finish(LONG answer) {
        answer_ = answer;
        done_ = true;
        hide();
    }

    std::vector<std::pair<char, LONG>> keys_;
    LONG answer_ = 0;
    bool done_ = false;
};

LONG Open(Object* o, orRequest* m) {
    RequesterData* d = Data(o);
    // Tags given with the message are stored in the object, so they also apply to later openings.
    if (m->or_Attrs) TakeAttrs(d, m->or_Attrs);
    RunBeforeWindowOpens();
    if (ScriptedAnswersActive()) {
        ScriptedRequest r;
        r.kind = "requester";
        r.title = d->title;
        r.body = d->body;
        // The script sees the labels as plain text, while the dialog gets the marked ones.
        for (const std::string& b : SplitButtons(d->buttons)) r.buttons.push_back(PlainText(b.c_str()).toStdString());
        std::optional<ScriptedAnswer> a = TakeScriptedAnswer(r);
        if (!a) {
            std::fprintf(stderr, "requester \"%s\" has no scripted answer: answered 0\n", d->title.c_str());
            // A missing script entry is reported and answered like a cancel, so the caller does
            // not block.
            return d->answer = 0;
        }
        return d->answer = a->cancel ? 0 : a->number;
    }
    EnsureGui();
    QWidget* parent = m->or_Window ? WindowWidget(m->or_Window) : nullptr;
    RequesterDialog dialog(d, parent);
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
    // Returns once finish() has set done_, whichever button, key or window close caused it.
    ModalLoop([&dialog] { return dialog.answered(); });
    return d->answer = dialog.answer();
}

IPTR Dispatch(Class* cl, Object* o, Msg msg) {
    switch (msg->MethodID) {
    case OM_NEW:
        return NewWithData<RequesterData>(cl, o, msg, &TakeAttrs);
    case OM_SET:
    case OM_UPDATE:
        return DoSuperMethodA(cl, o, msg) + TakeAttrs(Data(o), reinterpret_cast<opSet*>(msg)->ops_AttrList);
    case OM_GET: {
        auto* m = reinterpret_cast<opGet*>(msg);
        RequesterData* d = Data(o);
        switch (m->opg_AttrID) {
        // Widened through the signed type, so that a negative LONG would keep its value.
        case REQ_ReturnCode: *m->opg_Storage = static_cast<IPTR>(static_cast<SIPTR>(d->answer)); return TRUE;
        // This and the other texts point into the object's strings, and hold only until that text
        // is set again or the object is disposed.
        case REQ_TitleText: *m->opg_Storage = reinterpret_cast<IPTR>(d->title.c_str()); return TRUE;
        case REQ_BodyText: *m->opg_Storage = reinterpret_cast<IPTR>(d->body.c_str()); return TRUE;
        case REQ_GadgetText: *m->opg_Storage = reinterpret_cast<IPTR>(d->buttons.c_str()); return TRUE;
        case REQ_Image: *m->opg_Storage = d->image; return TRUE;
        }
        return DoSuperMethodA(cl, o, msg);
    }
    case RM_OPENREQ:
        return static_cast<IPTR>(static_cast<SIPTR>(Open(o, reinterpret_cast<orRequest*>(msg))));
    case OM_DISPOSE:
        return DisposeWithData<RequesterData>(cl, o, msg);
    default:
        return DoSuperMethodA(cl, o, msg);
    }
}

}  // namespace
}  // namespace requester_class

// Buttons are numbered from 1 at the left, except that the last one answers 0: three buttons give
// 1, 2 and 0, and a single button gives 0.
LONG RequesterAnswer(int index, int count) { return index == count - 1 ? 0 : index + 1; }

Class* RequesterClass() {
    using namespace requester_class;
    // Derived from rootclass with no view factory, as the object is no gadget and opens its own
    // dialog.
    static Class* cl = gClass = MakePublicClass("requester.class", "rootclass", &Dispatch, nullptr);
    return cl;
}

}  // namespace gadgets
