// The text requester (text_requester.h).
#include "support/text_requester.h"

#include <algorithm>
#include <sstream>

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
#include "support/picture_requester.h"
#include "support/requester_window.h"
#include "support/requesters.h"
#include "support/strings.h"
#include "window/window_services.h"

using namespace gadgets;
using namespace intuition;

namespace {

constexpr LONG MSG_OK = 26, MSG_CANCEL = 30, MSG_CONTINUE = 32, MSG_NO_WINDOW = 46, MSG_NOT_EMPTY = 55;
constexpr UWORD KEY_RETURN = 0x0D, KEY_ESCAPE = 0x1B;
constexpr ULONG kWarningImage = 2, kErrorImage = 3;

// The gadgets of one field's row.
struct RowParts {
    // label and drawer stay null for a field that does not ask for them; text is made for every
    // field.
    Object* label = nullptr;
    Object* text = nullptr;
    Object* drawer = nullptr;
};

// The gadgets of one showing; the layouts own them once the window is made.
struct Parts {
    Object* heading = nullptr;
    Object* picture = nullptr;
    Object* prompt = nullptr;
    std::vector<RowParts> rows;
    Object* check = nullptr;
    Object* ok = nullptr;
    Object* cancel = nullptr;

    // Only for parts that no layout has taken over yet. Once they are children, disposing of the
    // layout disposes of them too, and calling this would free them twice.
    void DisposeAll() {
        for (Object* o : {heading, picture, prompt, check, ok, cancel}) DisposeObject(o);
        for (const RowParts& row : rows)
            for (Object* o : {row.label, row.text, row.drawer}) DisposeObject(o);
        rows.clear();
    }
};

Object* Heading(const TextRequester& r) {
    // MakeParts counts this null as a failure, so a requester with a heading cannot be shown
    // without the class.
    if (!InfoDataClass) return nullptr;
    Object* o = NewObject(InfoDataClass, nullptr, GA_ID, r.headingId, INFODATA_Transparent, TRUE, INFODATA_Frame,
                          FALSE, INFODATA_Lines, 1, utility::TAG_END);
    if (o) SetAttrs(o, INFODATA_PickLine, 0, INFODATA_Value, r.heading, utility::TAG_END);
    return o;
}

Object* DrawerButton(const TextRequester& r, const TextField& f) {
    // Without a pickDrawer callback the button is still made, but disabled, without a frame and
    // with the blank glyph: it takes its place in the row and does nothing.
    const bool usable = static_cast<bool>(r.pickDrawer);
    return NewObject(ButtonClass(), nullptr, GA_ID, f.drawerButtonId, GA_RelVerify, TRUE, GA_Disabled, !usable,
                     BUTTON_BevelStyle, usable ? BVS_BUTTON : BVS_NONE, BUTTON_RenderImage,
                     usable ? r.drawerGlyph : r.blankGlyph, utility::TAG_END);
}

Object* Label(CONST_STRPTR text) {
    return NewObject(gadgets::LabelClass(), nullptr, LABEL_Text, text, utility::TAG_END);
}

// Every part asked for, or false (nothing kept) when one could not be made.
bool MakeParts(const TextRequester& r, Parts& p) {
    bool made = true;
    // Notes a failure without stopping: the remaining parts are still tried, and one DisposeAll at
    // the end clears up whatever was made. A null for a part that was not wanted is no failure.
    auto make = [&made](bool wanted, Object* o) {
        if (wanted && !o) made = false;
        return o;
    };
    p.heading = make(r.heading, r.heading ? Heading(r) : nullptr);
    p.picture = make(true, NewObject(ButtonClass(), nullptr, GA_ID, r.pictureId, GA_ReadOnly, TRUE, BUTTON_BevelStyle,
                                     BVS_NONE, BUTTON_RenderImage, r.picture, utility::TAG_END));
    p.prompt = make(r.prompt, r.prompt ? Label(r.prompt) : nullptr);
    for (const TextField& f : r.fields) {
        RowParts row;
        row.label = make(f.label, f.label ? Label(f.label) : nullptr);
        // The gadget edits the caller's own buffer, so typed text needs no copying back;
        // RefusedEmptyField and PickDrawer read f.text directly.
        row.text = make(true, NewObject(StringClass(), nullptr, GA_ID, f.textId, GA_RelVerify, TRUE, GA_TabCycle, TRUE,
                                        STRINGA_MaxChars, f.maxChars, STRINGA_Buffer, f.text, utility::TAG_END));
        row.drawer = make(f.drawerButton, f.drawerButton ? DrawerButton(r, f) : nullptr);
        p.rows.push_back(row);
    }
    // The box starts unselected whatever *checked holds; Act writes *checked when the box is
    // clicked.
    p.check = make(r.checkLabel, r.checkLabel ? NewObject(CheckBoxClass(), nullptr, GA_ID, r.checkId, GA_RelVerify,
                                                          TRUE, GA_Text, r.checkLabel, GA_Selected, FALSE,
                                                          utility::TAG_END)
                                              : nullptr);
    p.ok = make(true, NewObject(ButtonClass(), nullptr, GA_ID, r.okId, GA_RelVerify, TRUE, GA_Text,
                                Vek_LocaleString(MSG_OK), BUTTON_SoftStyle, graphics::FSF_BOLD, utility::TAG_END));
    p.cancel = make(true, NewObject(ButtonClass(), nullptr, GA_ID, r.cancelId, GA_RelVerify, TRUE, GA_Text,
                                    Vek_LocaleString(MSG_CANCEL), utility::TAG_END));
    if (!made) p.DisposeAll();
    return made;
}

LONG LabelColumnWidth(const TextRequester& r) {
    // The widest label in pixels, used as both least and greatest width of each label, so that the
    // text gadgets line up: labels of 40 and 65 give a column of 65.
    LONG width = 0;
    for (const TextField& f : r.fields)
        if (f.label) width = std::max(width, Vek_StrLenPixels(f.label));
    return width;
}

// The window over the parts; nothing is kept when it cannot be made.
Object* MakeWindow(const TextRequester& r, Parts& p) {
    std::vector<Object*> rows;
    // A row with neither label nor drawer button needs no layout and is the string gadget itself.
    // The comparisons of rows[i] with the row's text below tell the two kinds apart.
    for (const RowParts& row : p.rows) rows.push_back(row.label || row.drawer ? NewPlainLayout(LAYOUT_ORIENT_HORIZ) : row.text);
    Object* fields = NewPlainLayout(LAYOUT_ORIENT_VERT);
    Object* middle = NewPlainLayout(LAYOUT_ORIENT_HORIZ);
    Object* buttons = NewPlainLayout(LAYOUT_ORIENT_HORIZ);
    Object* root = NewPlainLayout(LAYOUT_ORIENT_VERT);
    // All layouts are made before any gets a child. Up to here layouts and parts are separate, so
    // a failure can dispose of each on its own.
    const bool allMade = std::find(rows.begin(), rows.end(), nullptr) == rows.end() && fields && middle && buttons && root;
    if (!allMade) {
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i] != p.rows[i].text) DisposeObject(rows[i]);
        for (Object* o : {fields, middle, buttons, root}) DisposeObject(o);
        // Must follow the loop above, which still reads p.rows; DisposeAll empties it.
        p.DisposeAll();
        return nullptr;
    }
    const LONG labelWidth = LabelColumnWidth(r);
    if (p.heading) SetAttrs(fields, LAYOUT_AddChild, p.heading, utility::TAG_END);
    if (p.prompt) SetAttrs(fields, LAYOUT_AddImage, p.prompt, utility::TAG_END);
    for (size_t i = 0; i < rows.size(); ++i) {
        const RowParts& row = p.rows[i];
        if (rows[i] != row.text) {
            if (row.label)
                SetAttrs(rows[i], LAYOUT_AddImage, row.label, CHILD_MinWidth, labelWidth, CHILD_MaxWidth, labelWidth,
                         utility::TAG_END);
            SetAttrs(rows[i], LAYOUT_AddChild, row.text, utility::TAG_END);
            // Weight 0 keeps the button at its own width and leaves the spare room to the text
            // gadget.
            if (row.drawer) SetAttrs(rows[i], LAYOUT_AddChild, row.drawer, CHILD_WeightedWidth, 0, utility::TAG_END);
        }
        SetAttrs(fields, LAYOUT_AddChild, rows[i], utility::TAG_END);
    }
    if (p.check) SetAttrs(fields, LAYOUT_AddChild, p.check, utility::TAG_END);
    // The CHILD_ tags apply to the child added just before them. Equal least and greatest sizes
    // pin the picture to a square, while fields, added after them, stays free to grow.
    SetAttrs(middle, LAYOUT_AddChild, p.picture, CHILD_MinWidth, kRequesterPictureSide, CHILD_MinHeight,
             kRequesterPictureSide, CHILD_MaxWidth, kRequesterPictureSide, CHILD_MaxHeight, kRequesterPictureSide,
             LAYOUT_AddChild, fields, utility::TAG_END);
    SetAttrs(buttons, LAYOUT_EvenSize, TRUE, LAYOUT_AddChild, p.ok, LAYOUT_AddChild, p.cancel, utility::TAG_END);
    // The least width is the width the user sees: the desktop's frame is
    // not part of the window here, so the contents alone are that wide.
    SetAttrs(root, LAYOUT_AddChild, middle, CHILD_MinWidth, r.width, LAYOUT_AddChild, buttons, CHILD_WeightedHeight, 0,
             utility::TAG_END);
    // The root now holds the whole tree. If no window comes of it, disposing of the root alone
    // frees everything; p still has the old pointers, but they must not be disposed of again.
    Object* window = NewRequesterWindow(root, {.minWidth = r.width});
    if (!window) DisposeObject(root);  // the layouts own the parts now
    return window;
}

// The first field left empty that may not be, or -1.
int RefusedEmptyField(const TextRequester& r) {
    // Only the first byte is tested, so a text of blanks counts as filled.
    for (size_t i = 0; i < r.fields.size(); ++i)
        if (!r.fields[i].allowEmpty && !r.fields[i].text[0]) return static_cast<int>(i);
    return -1;
}

void WarnEmpty(Object* over) {
    Vek_EasyRequest(over, nullptr, RequesterTitle, kWarningImage, 0, "%s", Vek_LocaleString(MSG_CONTINUE),
                    Vek_LocaleString(MSG_NOT_EMPTY));
}

// Stands over the main window object, since the requester has no open window of its own.
void ReportNoWindow() {
    Vek_EasyRequest(Objects[OID_WINDOW], nullptr, RequesterTitle, kErrorImage, 0, "%s", Vek_LocaleString(MSG_CONTINUE),
                    Vek_LocaleString(MSG_NO_WINDOW));
}

// One showing of a finished window. Run opens it and loops; Handle has TextRequesterInput name the
// action for each event, and Act carries it out and may set result_, which ends the loop. It keeps
// references to the requester and the parts, so both must outlive it.
class Showing {
public:
    Showing(const TextRequester& r, Object* window, const Parts& p) : r_(r), window_(window), parts_(p), input_(r) {}

    LONG Run() {
        win_ = reinterpret_cast<Window*>(DoMethod(window_, WM_OPEN));
        // -1 makes RunTextRequester report the failure; nothing was opened, so there is nothing to
        // close.
        if (!win_) return -1;
        Activate(0);
        // Every pending event is handled before the answer is looked at; a
        // decided answer stays.
        ModalLoop([&] {
            UWORD code = 0;
            // WM_HANDLEINPUT returns one event a call and puts a key's character in code;
            // WMHI_LASTMSG means that none is left.
            for (ULONG event; (event = static_cast<ULONG>(DoMethod(window_, WM_HANDLEINPUT, &code))) != WMHI_LASTMSG;)
                Handle(event, code);
            // Asked only while no answer stands, so an OK given in the same pass wins over a
            // cancellation from outside.
            if (result_ == kOpen && r_.cancelledMeanwhile && r_.cancelledMeanwhile()) result_ = 0;
            return result_ != kOpen;
        });
        DoMethod(window_, WM_CLOSE);
        return result_;
    }

private:
    // Kept apart from the values Run can return: 1 for OK, 0 for cancel and -1 for no window.
    static constexpr LONG kOpen = -2;

    void Activate(size_t field) {
        if (field < parts_.rows.size())
            ActivateGadget(reinterpret_cast<Gadget*>(parts_.rows[field].text), win_, nullptr);
    }

    void Handle(ULONG event, UWORD code) {
        switch (event & WMHI_CLASSMASK) {
            case WMHI_CLOSEWINDOW: Act(TextRequesterInput::CANCEL, 0); break;
            case WMHI_VANILLAKEY: Act(input_.Key(code), 0); break;
            case WMHI_GADGETUP: {
                // The event packs its class and the gadget's id into one number; the mask leaves
                // the id.
                const LONG id = static_cast<LONG>(event & WMHI_GADGETMASK);
                Act(input_.GadgetUp(id), id);
                break;
            }
            default: break;
        }
    }

    void Act(TextRequesterInput::Action action, LONG id) {
        switch (action) {
            case TextRequesterInput::CHECK: {
                IPTR on = 0;
                // GetAttr stores a whole IPTR, so the state is read into one first and then
                // narrowed to TRUE or FALSE.
                GetAttr(GA_Selected, parts_.check, &on);
                if (r_.checked) *r_.checked = on ? TRUE : FALSE;
                break;
            }
            case TextRequesterInput::PICK_DRAWER: PickDrawer(id); break;
            case TextRequesterInput::OK: {
                // Events behind a decision in the same pass still arrive here. Without this test a
                // Return after Escape could turn the cancel into an OK or bring up the warning.
                if (result_ != kOpen) break;
                const int refused = RefusedEmptyField(r_);
                if (refused < 0) {
                    result_ = 1;
                    break;
                }
                WarnEmpty(window_);
                // result_ is still kOpen, so the window stays and the user can type into the first
                // refused field at once.
                Activate(static_cast<size_t>(refused));
                break;
            }
            case TextRequesterInput::CANCEL:
                if (result_ == kOpen) result_ = 0;
                break;
            case TextRequesterInput::NOTHING: break;
        }
    }

    void PickDrawer(LONG buttonId) {
        for (size_t i = 0; i < r_.fields.size(); ++i) {
            const TextField& f = r_.fields[i];
            std::string drawer;
            // The order matters: the picker runs only for the row whose button was pressed, and
            // when it returns false the field keeps its text.
            if (f.drawerButtonId != buttonId || !r_.pickDrawer || !r_.pickDrawer(win_, f.text, drawer)) continue;
            // Set through the gadget rather than written into f.text, so that the display changes
            // as well.
            SetGadgetAttrs(reinterpret_cast<Gadget*>(parts_.rows[i].text), win_, nullptr, STRINGA_TextVal,
                           drawer.c_str(), utility::TAG_END);
        }
    }

    const TextRequester& r_;
    Object* window_;
    const Parts& parts_;
    TextRequesterInput input_;
    Window* win_ = nullptr;
    LONG result_ = kOpen;
};

// The first of heading, prompt and first field's label that is there describes the requester to
// the script.
CONST_STRPTR ScriptBody(const TextRequester& r) {
    if (r.heading) return r.heading;
    if (r.prompt) return r.prompt;
    return !r.fields.empty() && r.fields[0].label ? r.fields[0].label : "";
}

// The answer's parts, one a field in order; an empty part keeps the text.
void TakeTexts(const TextRequester& r, const std::string& answer) {
    std::istringstream parts(answer);
    std::string part;
    for (const TextField& f : r.fields) {
        // Fields beyond the end of the answer keep their texts. For three fields, "Work", tab,
        // tab, "abc" sets the first and third and leaves the second alone.
        if (!std::getline(parts, part, '\t')) break;
        if (!part.empty()) BoundedCopy(f.text, part.c_str(), static_cast<size_t>(f.maxChars));
    }
}

LONG AnswerFromScript(const TextRequester& r) {
    // Goes round again after a refused empty field. Texts taken from earlier answers stay in the
    // buffers, so a later answer need only fill what is missing.
    for (;;) {
        auto answer = TakeScriptedAnswer(
            {"window", RequesterTitle, ScriptBody(r), {Vek_LocaleString(MSG_OK), Vek_LocaleString(MSG_CANCEL)}});
        // Running out of answers counts as cancel, which also ends the loop for a script that
        // never fills a required field.
        if (!answer || answer->cancel) return 0;
        // Any other number leaves *checked as the caller set it.
        if (answer->number == 1 && r.checked) *r.checked = TRUE;
        TakeTexts(r, answer->text);
        if (RefusedEmptyField(r) < 0) return 1;
        WarnEmpty(nullptr);
    }
}

}  // namespace

// Only names the action and changes nothing; Showing::Act does the work, so the mapping needs no
// window.
TextRequesterInput::Action TextRequesterInput::GadgetUp(LONG id) {
    if (id == 0) return NOTHING;  // the id of every part that is not there
    for (const TextField& f : requester_.fields) {
        // A field's end alone (Tab, a click elsewhere) is no answer; the
        // Return that ended it reaches the window as a key of its own.
        if (id == f.textId) return NOTHING;
        // Id 0 is already turned away above; a field without a button whose id is 0 would
        // otherwise match here.
        if (id == f.drawerButtonId) return PICK_DRAWER;
    }
    if (id == requester_.okId) return OK;
    if (id == requester_.cancelId) return CANCEL;
    if (id == requester_.checkId) return CHECK;
    return NOTHING;
}

TextRequesterInput::Action TextRequesterInput::Key(UWORD code) {
    if (code == KEY_ESCAPE) return CANCEL;
    return code == KEY_RETURN ? OK : NOTHING;
}

LONG RunTextRequester(const TextRequester& requester) {
    // One missing buffer refuses the whole requester as if cancelled, before anything is shown:
    // the gadgets and RefusedEmptyField use f.text without testing it.
    for (const TextField& f : requester.fields)
        if (!f.text) return 0;
    if (requester.fields.empty()) return 0;
    // Decided before EnsureGui, so a scripted run builds no window here.
    if (ScriptedAnswersActive()) return AnswerFromScript(requester);
    EnsureGui();
    Parts parts;
    // Each step disposes of what it made when it fails, so a null window leaves nothing to clean
    // up.
    Object* window = MakeParts(requester, parts) ? MakeWindow(requester, parts) : nullptr;
    LONG result = -1;
    if (window) {
        result = Showing(requester, window, parts).Run();
        // Frees the layouts and the gadgets in them. The Showing was a temporary and is gone by
        // now, so nothing uses parts afterwards.
        DisposeObject(window);
    }
    // Covers all three failures: parts not made, window not made and window not opened.
    if (result == -1) ReportNoWindow();
    return result;
}
