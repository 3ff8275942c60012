// The one-text requester (one_field_requester.h).
#include "support/one_field_requester.h"

#include <vector>

#include "app/app_services.h"
#include "platform/gadgets/bevel.h"
#include "platform/gadgets/button.h"
#include "platform/gadgets/checkbox.h"
#include "platform/gadgets/label.h"
#include "platform/gadgets/layout.h"
#include "platform/gadgets/string.h"
#include "platform/graphics/text.h"
#include "platform/intuition/idcmp.h"
#include "platform/intuition/qtbridge.h"
#include "platform/intuition/scripted.h"
#include "platform/intuition/windowclass.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/infodata_class.h"
#include "support/requesters.h"
#include "support/strings.h"
#include "window/window_services.h"

using namespace gadgets;
using namespace intuition;

namespace {

constexpr LONG MSG_OK = 26, MSG_CANCEL = 30, MSG_CONTINUE = 32, MSG_NO_WINDOW = 46, MSG_NOT_EMPTY = 55;
constexpr UWORD KEY_RETURN = 0x0D, KEY_ESCAPE = 0x1B;
constexpr ULONG kWarningImage = 2, kErrorImage = 3;
constexpr LONG kPictureSide = 64;

// The gadgets of one showing; the layout owns them once the window is made.
struct Parts {
    // Heading, prompt, label, check and drawer stay nullptr when the requester does not ask for
    // them, and MakeWindow tests these pointers to decide what to lay out.
    Object* heading = nullptr;
    Object* picture = nullptr;
    Object* prompt = nullptr;
    Object* label = nullptr;
    Object* text = nullptr;
    Object* check = nullptr;
    Object* drawer = nullptr;
    Object* ok = nullptr;
    Object* cancel = nullptr;

    std::vector<Object*> All() const { return {heading, picture, prompt, label, text, check, drawer, ok, cancel}; }
    // Only for parts that no layout holds yet; later, disposing of the root or the window takes
    // them along.
    void DisposeAll() {
        for (Object* o : All()) DisposeObject(o);
    }
};

Object* Heading(const OneFieldRequester& r) {
    // MakeParts calls this only when a heading is wanted, so a missing class makes the whole
    // requester fail instead of showing it without its heading.
    if (!InfoDataClass) return nullptr;
    Object* o = NewObject(InfoDataClass, nullptr, GA_ID, r.ids.heading, INFODATA_Transparent, TRUE, INFODATA_Frame,
                          FALSE, INFODATA_Lines, 1, utility::TAG_END);
    if (o) SetAttrs(o, INFODATA_PickLine, 0, INFODATA_Value, r.heading, utility::TAG_END);
    return o;
}

Object* DrawerButton(const OneFieldRequester& r) {
    // Without a pickDrawer callback the button is still made, but disabled, without a bevel and
    // with the blank glyph, so it keeps its place beside the text.
    const bool usable = static_cast<bool>(r.pickDrawer);
    return NewObject(ButtonClass(), nullptr, GA_ID, r.ids.drawerButton, GA_RelVerify, TRUE, GA_Disabled, !usable,
                     BUTTON_BevelStyle, usable ? BVS_BUTTON : BVS_NONE, BUTTON_RenderImage,
                     usable ? r.drawerGlyph : r.blankGlyph, utility::TAG_END);
}

// Every part asked for, or false (nothing kept) when one could not be made.
bool MakeParts(const OneFieldRequester& r, Parts& p) {
    bool made = true;
    // A null object counts as a failure only when the part was wanted. The remaining parts are
    // still tried after a failure, and p then holds everything that was made, ready to be disposed
    // of in one go.
    auto make = [&made](bool wanted, Object* o) {
        if (wanted && !o) made = false;
        return o;
    };
    p.heading = make(r.heading, r.heading ? Heading(r) : nullptr);
    p.picture = make(true, NewObject(ButtonClass(), nullptr, GA_ID, r.ids.picture, GA_ReadOnly, TRUE, BUTTON_BevelStyle,
                                     BVS_NONE, BUTTON_RenderImage, r.picture, utility::TAG_END));
    p.prompt = make(r.prompt, r.prompt ? NewObject(gadgets::LabelClass(), nullptr, LABEL_Text, r.prompt, utility::TAG_END) : nullptr);
    p.label = make(r.label, r.label ? NewObject(gadgets::LabelClass(), nullptr, LABEL_Text, r.label, utility::TAG_END) : nullptr);
    // The gadget works in the caller's own buffer of r.maxChars bytes, so the buffer has to
    // outlive the window. This is also why EmptyRefused can look at r.text without asking the
    // gadget.
    p.text = make(true, NewObject(StringClass(), nullptr, GA_ID, r.ids.text, GA_RelVerify, TRUE, GA_TabCycle, TRUE,
                                  STRINGA_MaxChars, r.maxChars, STRINGA_Buffer, r.text, utility::TAG_END));
    p.check = make(r.checkLabel, r.checkLabel ? NewObject(CheckBoxClass(), nullptr, GA_ID, r.ids.check, GA_RelVerify, TRUE,
                                                          GA_Text, r.checkLabel, GA_Selected, FALSE, utility::TAG_END)
                                              : nullptr);
    p.drawer = make(r.drawerButton, r.drawerButton ? DrawerButton(r) : nullptr);
    p.ok = make(true, NewObject(ButtonClass(), nullptr, GA_ID, r.ids.ok, GA_RelVerify, TRUE, GA_Text,
                                Vek_LocaleString(MSG_OK), BUTTON_SoftStyle, graphics::FSF_BOLD, utility::TAG_END));
    p.cancel = make(true, NewObject(ButtonClass(), nullptr, GA_ID, r.ids.cancel, GA_RelVerify, TRUE, GA_Text,
                                    Vek_LocaleString(MSG_CANCEL), utility::TAG_END));
    // The pointers in p are stale after this, and the caller must not use them once the result is
    // false.
    if (!made) p.DisposeAll();
    return made;
}

Object* Layout(LONG orientation) {
    return NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, orientation, utility::TAG_END);
}

// The window over the parts; nothing is kept when it cannot be made.
Object* MakeWindow(const OneFieldRequester& r, Parts& p) {
    // The text needs a row of its own only when a label or a drawer button stands beside it;
    // otherwise it goes straight into the column of fields.
    const bool ownRow = p.label || p.drawer;
    Object* row = ownRow ? Layout(LAYOUT_ORIENT_HORIZ) : nullptr;
    Object* fields = Layout(LAYOUT_ORIENT_VERT);
    Object* middle = Layout(LAYOUT_ORIENT_HORIZ);
    Object* buttons = Layout(LAYOUT_ORIENT_HORIZ);
    Object* root = Layout(LAYOUT_ORIENT_VERT);
    // No layout has a child yet, so layouts and parts are disposed of separately and nothing is
    // freed twice.
    if ((ownRow && !row) || !fields || !middle || !buttons || !root) {
        for (Object* o : {row, fields, middle, buttons, root}) DisposeObject(o);
        p.DisposeAll();
        return nullptr;
    }
    if (ownRow) {
        if (p.label) {
            // Minimum and maximum are both the pixel width of the label's text, so the label does
            // not grow and the spare width goes to the text gadget.
            const LONG width = Vek_StrLenPixels(r.label);
            SetAttrs(row, LAYOUT_AddImage, p.label, CHILD_MinWidth, width, CHILD_MaxWidth, width, utility::TAG_END);
        }
        SetAttrs(row, LAYOUT_AddChild, p.text, utility::TAG_END);
        // A weight of 0 keeps the button at its smallest width when the window is made wider.
        if (p.drawer) SetAttrs(row, LAYOUT_AddChild, p.drawer, CHILD_WeightedWidth, 0, utility::TAG_END);
    }
    // The order of these calls is the order on screen from top to bottom: heading, prompt, text or
    // its row, check box.
    if (p.heading) SetAttrs(fields, LAYOUT_AddChild, p.heading, utility::TAG_END);
    if (p.prompt) SetAttrs(fields, LAYOUT_AddImage, p.prompt, utility::TAG_END);
    SetAttrs(fields, LAYOUT_AddChild, ownRow ? row : p.text, utility::TAG_END);
    if (p.check) SetAttrs(fields, LAYOUT_AddChild, p.check, utility::TAG_END);
    // CHILD_ tags apply to the child added just before them, so the fixed 64 by 64 size holds for
    // the picture and not for the fields.
    SetAttrs(middle, LAYOUT_AddChild, p.picture, CHILD_MinWidth, kPictureSide, CHILD_MinHeight, kPictureSide,
             CHILD_MaxWidth, kPictureSide, CHILD_MaxHeight, kPictureSide, LAYOUT_AddChild, fields, utility::TAG_END);
    SetAttrs(buttons, LAYOUT_EvenSize, TRUE, LAYOUT_AddChild, p.ok, LAYOUT_AddChild, p.cancel, utility::TAG_END);
    // Here the weight of 0 belongs to the button row, so extra height goes to the middle part.
    SetAttrs(root, LAYOUT_AddChild, middle, LAYOUT_AddChild, buttons, CHILD_WeightedHeight, 0, utility::TAG_END);
    Object* window = NewObject(nullptr, "window.class", WA_PubScreen, ActiveScreen, WA_Title, RequesterTitle, WA_MinWidth,
                               r.width, WA_CloseGadget, TRUE, WA_DepthGadget, TRUE, WA_DragBar, TRUE, WA_Activate, TRUE,
                               WA_IDCMP, IDCMP_GADGETUP | IDCMP_CLOSEWINDOW | IDCMP_VANILLAKEY, WINDOW_Position,
                               MainWindow ? WPOS_CENTERWINDOW : WPOS_CENTERSCREEN, WINDOW_RefWindow, MainWindow,
                               WINDOW_Layout, root, utility::TAG_END);
    if (!window) DisposeObject(root);  // the layouts own the parts now
    return window;
}

bool EmptyRefused(const OneFieldRequester& r) { return !r.allowEmpty && !r.text[0]; }

void WarnEmpty(Object* over) {
    Vek_EasyRequest(over, nullptr, RequesterTitle, kWarningImage, 0, "%s", Vek_LocaleString(MSG_CONTINUE),
                    Vek_LocaleString(MSG_NOT_EMPTY));
}

void ReportNoWindow() {
    Vek_EasyRequest(Objects[OID_WINDOW], nullptr, RequesterTitle, kErrorImage, 0, "%s", Vek_LocaleString(MSG_CONTINUE),
                    Vek_LocaleString(MSG_NO_WINDOW));
}

// One showing of a finished window: events pass through input_ to become actions, and Act turns
// the actions into a result. The requester and the parts are held by reference and have to outlive
// this object. The window still belongs to the caller, who disposes of it after Run.
class Showing {
public:
    Showing(const OneFieldRequester& r, Object* window, const Parts& p) : r_(r), window_(window), parts_(p), input_(r.ids) {}

    // Gives 1 for OK, 0 for a cancel and -1 when the window does not open.
    LONG Run() {
        win_ = reinterpret_cast<Window*>(DoMethod(window_, WM_OPEN));
        if (!win_) return -1;
        ActivateGadget(reinterpret_cast<Gadget*>(parts_.text), win_, nullptr);
        // Every pending event is handled before the answer is looked at; a
        // decided answer stays.
        ModalLoop([&] {
            UWORD code = 0;
            for (ULONG event; (event = static_cast<ULONG>(DoMethod(window_, WM_HANDLEINPUT, &code))) != WMHI_LASTMSG;)
                Handle(event, code);
            return result_ != kOpen;
        });
        DoMethod(window_, WM_CLOSE);
        return result_;
    }

private:
    // Differs from 1, 0 and -1, the results Run hands out, so an undecided state cannot pass for
    // an answer.
    static constexpr LONG kOpen = -2;

    void Handle(ULONG event, UWORD code) {
        // The event packs its class and, for a gadget, the GA_ID given in MakeParts into one
        // number, and the two masks take them apart.
        switch (event & WMHI_CLASSMASK) {
            case WMHI_CLOSEWINDOW: Act(OneFieldInput::CANCEL); break;
            case WMHI_VANILLAKEY: Act(input_.Key(code)); break;
            case WMHI_GADGETUP: Act(input_.GadgetUp(static_cast<LONG>(event & WMHI_GADGETMASK))); break;
            default: break;
        }
    }

    void Act(OneFieldInput::Action action) {
        switch (action) {
            case OneFieldInput::CHECK: {
                IPTR on = 0;
                // The state is read from the gadget and not toggled here, so the caller's flag
                // follows what the box shows.
                GetAttr(GA_Selected, parts_.check, &on);
                if (r_.checked) *r_.checked = on ? TRUE : FALSE;
                break;
            }
            case OneFieldInput::PICK_DRAWER: PickDrawer(); break;
            case OneFieldInput::OK:
                // Events still pending after a decision reach this point too. A Cancel followed by
                // an OK in the same batch stays a cancel, and no warning appears.
                if (result_ != kOpen) break;
                if (!EmptyRefused(r_)) {
                    result_ = 1;
                    break;
                }
                WarnEmpty(window_);
                // The warning was a window of its own, so the text gadget is made active again for
                // typing.
                ActivateGadget(reinterpret_cast<Gadget*>(parts_.text), win_, nullptr);
                break;
            case OneFieldInput::CANCEL:
                if (result_ == kOpen) result_ = 0;
                break;
            case OneFieldInput::NOTHING: break;
        }
    }

    void PickDrawer() {
        std::string drawer;
        // When the callback returns false, the text stays as it was.
        if (!r_.pickDrawer || !r_.pickDrawer(win_, drawer)) return;
        // The path goes in through the gadget and its window, not straight into r_.text, so that
        // the display changes along with the contents.
        SetGadgetAttrs(reinterpret_cast<Gadget*>(parts_.text), win_, nullptr, STRINGA_TextVal, drawer.c_str(),
                       utility::TAG_END);
    }

    const OneFieldRequester& r_;
    Object* window_;
    const Parts& parts_;
    OneFieldInput input_;
    Window* win_ = nullptr;
    LONG result_ = kOpen;
};

// Takes the place of the window while answers are scripted, with the same results: 1 for OK, 0 for
// a cancel or when no answer is left. The body it reports is the first of heading, prompt and
// label that is present.
LONG AnswerFromScript(const OneFieldRequester& r) {
    CONST_STRPTR body = r.heading ? r.heading : r.prompt ? r.prompt : r.label ? r.label : "";
    for (;;) {
        auto answer = TakeScriptedAnswer({"window", RequesterTitle, body, {Vek_LocaleString(MSG_OK), Vek_LocaleString(MSG_CANCEL)}});
        if (!answer || answer->cancel) return 0;
        if (answer->number == 1 && r.checked) *r.checked = TRUE;
        // An answer without text leaves the buffer alone, so a text the caller filled in
        // beforehand can be accepted as it is.
        if (!answer->text.empty()) BoundedCopy(r.text, answer->text.c_str(), static_cast<size_t>(r.maxChars));
        if (!EmptyRefused(r)) return 1;
        // A refused empty text uses up its answer, and the loop goes on to the next one. It ends
        // with an accepted text, a cancel or the end of the script.
        WarnEmpty(nullptr);
    }
}

}  // namespace

OneFieldInput::Action OneFieldInput::GadgetUp(LONG id) {
    if (id == 0) return NOTHING;  // the id of every part that is not there
    if (id == ids_.text) {
        editEnded_ = true;
        return NOTHING;
    }
    if (id == ids_.ok) return OK;
    if (id == ids_.cancel) return CANCEL;
    if (id == ids_.check) return CHECK;
    if (id == ids_.drawerButton) return PICK_DRAWER;
    return NOTHING;
}

OneFieldInput::Action OneFieldInput::Key(UWORD code) {
    if (code == KEY_ESCAPE) return CANCEL;
    if (code != KEY_RETURN) return NOTHING;
    // The Return that ended an edit is not also an OK.
    if (editEnded_) {
        // The flag covers one Return only: after the text gadget reports its end of editing, the
        // first Return gives NOTHING and the next one gives OK.
        editEnded_ = false;
        return NOTHING;
    }
    return OK;
}

// Gives 1 for OK, 0 for a cancel or a missing text buffer, and -1 when there was no window to
// show.
LONG RunOneFieldRequester(const OneFieldRequester& requester) {
    if (!requester.text) return 0;
    if (ScriptedAnswersActive()) return AnswerFromScript(requester);
    EnsureGui();
    Parts parts;
    Object* window = MakeParts(requester, parts) ? MakeWindow(requester, parts) : nullptr;
    LONG result = -1;
    if (window) {
        result = Showing(requester, window, parts).Run();
        // The layouts and parts go with the window, so parts is not disposed of separately.
        DisposeObject(window);
    }
    // Reached both when the window could not be made and when it could not be opened, so the user
    // gets one message for either case.
    if (result == -1) ReportNoWindow();
    return result;
}
