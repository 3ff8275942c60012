// The readout window (readout_window.h).
#include "tools/readout_window.h"

#include <cstring>
#include <vector>

#include "app/app_services.h"
#include "platform/gadgets/button.h"
#include "platform/gadgets/label.h"
#include "platform/gadgets/layout.h"
#include "platform/gadgets/string.h"
#include "platform/gadgets/texteditor.h"
#include "platform/graphics/text.h"
#include "platform/intuition/qtbridge.h"
#include "platform/intuition/scripted.h"
#include "platform/intuition/windowclass.h"
#include "support/catalog.h"
#include "support/picture_requester.h"
#include "tools/modal_window.h"
#include "window/window_services.h"

using namespace gadgets;
using namespace intuition;

namespace {

constexpr LONG MSG_OK = 26, MSG_CANCEL = 30;
// Lies outside the answers 1, 0 and -1, so the loop can tell that nothing has been chosen yet.
constexpr LONG kOpen = -2;
enum : LONG { GID_OK = 1, GID_CANCEL = 2 };

Object* Layout(LONG orientation) {
    return NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, orientation, utility::TAG_END);
}

// Texts are shown as they stand: an underscore in a name marks no key.
Object* TextImage(CONST_STRPTR text, bool bold) {
    return NewObject(gadgets::LabelClass(), nullptr, LABEL_Underscore, 0, LABEL_SoftStyle,
                     bold ? graphics::FSF_BOLD : 0, LABEL_Text, text, utility::TAG_END);
}

Object* Button(LONG id, LONG message) {
    return NewObject(ButtonClass(), nullptr, GA_ID, id, GA_RelVerify, TRUE, GA_Text, Vek_LocaleString(message),
                     BUTTON_SoftStyle, id == GID_OK ? graphics::FSF_BOLD : 0, utility::TAG_END);
}

}  // namespace

// made_ is worked out from column_, which works because the class declares column_ first; members
// are initialised in that order, not in the order written here.
ReadoutWindow::ReadoutWindow(const Look& look)
    : look_(look), column_(Layout(LAYOUT_ORIENT_VERT)), made_(column_ != nullptr), result_(kOpen) {}

ReadoutWindow::~ReadoutWindow() {
    // The column belongs to this object until MakeWindow hands it over and clears column_, so it
    // is not disposed twice. Either pointer may be null here, as window_ is after a scripted Run.
    DisposeObject(window_);
    DisposeObject(column_);
}

// One missing part sets made_ to false for good, and MakeWindow then returns null: the window is
// not shown with a row left out.
Object* ReadoutWindow::Made(Object* part) {
    if (!part) made_ = false;
    return part;
}

void ReadoutWindow::Line(CONST_STRPTR text, bool bold) {
    // The text is recorded even when its image fails, as a scripted answer reads shown_ and not
    // the gadgets.
    shown_ += std::string(text) + "\n";
    if (Object* line = Made(TextImage(text, bold)); line && column_)
        SetAttrs(column_, LAYOUT_AddImage, line, CHILD_WeightedHeight, 0, utility::TAG_END);
}

// text must not be null, as its length is taken. For 8 characters STRINGA_MaxChars is 9, with the
// end byte, and STRINGA_MinVisible 8 + 2 + 2 = 12; for 3 the quarter truncates to 0, which gives
// 5.
void ReadoutWindow::Field(CONST_STRPTR label, CONST_STRPTR text) {
    const auto length = static_cast<LONG>(std::strlen(text));
    // Room counts in average characters; digits and capitals are wider, and
    // the whole text is to show without scrolling.
    Add(NewObject(StringClass(), nullptr, GA_ReadOnly, TRUE, STRINGA_MaxChars, length + 1, STRINGA_TextVal, text,
                  STRINGA_MinVisible, length + length / 4 + 2, utility::TAG_END),
        label, text, 0, -1);
}

// Weight 100, against 0 for lines and fields, gives spare height to the text box.
void ReadoutWindow::TextBox(CONST_STRPTR label, CONST_STRPTR text, LONG minHeight) {
    Add(NewObject(TextEditorClass(), nullptr, GA_TEXTEDITOR_ReadOnly, TRUE, GA_TEXTEDITOR_Contents, text,
                  utility::TAG_END),
        label, text, 100, minHeight);
}

void ReadoutWindow::Add(Object* part, CONST_STRPTR label, CONST_STRPTR text, LONG weight, LONG minHeight) {
    shown_ += label ? std::string(label) + ": " + text + "\n" : std::string(text) + "\n";
    Object* labelImage = label ? Made(TextImage(label, false)) : nullptr;
    // Add takes over part: it goes into the column or is disposed together with its label, so
    // callers keep no pointer to it.
    if (!Made(part) || (label && !labelImage) || !column_) {
        DisposeObject(part);
        DisposeObject(labelImage);
        return;
    }
    SetAttrs(column_, LAYOUT_AddChild, part, CHILD_WeightedHeight, weight, CHILD_MinHeight, minHeight,
             label ? CHILD_Label : utility::TAG_IGNORE, labelImage, utility::TAG_END);
}

Object* ReadoutWindow::MakeWindow() {
    Object* ok = Button(GID_OK, MSG_OK);
    Object* cancel = look_.cancelButton ? Button(GID_CANCEL, MSG_CANCEL) : nullptr;
    Object* buttons = Layout(LAYOUT_ORIENT_HORIZ);
    // Nothing is attached yet, so the pieces can be disposed one by one; the column stays in
    // column_ for the destructor.
    if (!made_ || !ok || (look_.cancelButton && !cancel) || !buttons) {
        for (Object* o : {ok, cancel, buttons}) DisposeObject(o);
        return nullptr;
    }
    if (cancel)
        SetAttrs(buttons, LAYOUT_EvenSize, TRUE, LAYOUT_AddChild, ok, LAYOUT_AddChild, cancel, utility::TAG_END);
    else
        SetAttrs(buttons, LAYOUT_HorizAlignment, LALIGN_RIGHT, LAYOUT_AddChild, ok, CHILD_WeightedWidth, 0,
                 utility::TAG_END);
    Object* column = column_;
    column_ = nullptr;  // the window's, or disposed with it
    return NewPictureRequester(column, buttons,
                               {.pictureSlot = look_.pictureSlot, .window = {.minWidth = look_.minWidth}});
}

void ReadoutWindow::Handle(ULONG event, UWORD code) {
    HandleModalEvent(
        event, code, result_, [&] { result_ = 1; },
        [&](LONG id) {
            if (id == GID_OK) result_ = 1;
            else if (id == GID_CANCEL) result_ = 0;
        });
}

LONG ReadoutWindow::AnswerFromScript() const {
    std::vector<std::string> buttons{Vek_LocaleString(MSG_OK)};
    if (look_.cancelButton) buttons.emplace_back(Vek_LocaleString(MSG_CANCEL));
    const auto answer = TakeScriptedAnswer({"window", RequesterTitle, shown_, buttons});
    // A cancel wins even when the number is 1, and a missing answer counts as 0.
    return answer && !answer->cancel && answer->number == 1 ? 1 : 0;
}

LONG ReadoutWindow::Run() {
    if (ScriptedAnswersActive()) return AnswerFromScript();
    EnsureGui();
    // Rows must be added before this, as MakeWindow gives the column away. RunModalWindow only
    // closes the window; the object waits in window_ for the destructor.
    window_ = MakeWindow();
    const bool shown = RunModalWindow(
        window_, [](Window*) {}, [&](ULONG event, UWORD code) { Handle(event, code); },
        [&] { return result_ != kOpen; });
    return shown ? result_ : -1;
}
