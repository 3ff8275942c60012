// The hot-key recorder window: the field records key combinations in the
// commodities' description syntax; OK (or a Return that does not just end
// the field) checks the entry before the window closes.
#include "app/hotkey_recorder.h"

#include <cstdio>
#include <string>

#include "app/app_services.h"
#include "app/commodity.h"
#include "app/copy_messages.h"
#include "platform/gadgets/bevel.h"
#include "platform/gadgets/button.h"
#include "platform/gadgets/checkbox.h"
#include "platform/gadgets/layout.h"
#include "platform/gadgets/string.h"
#include "platform/intuition/idcmp.h"
#include "platform/intuition/qtbridge.h"
#include "platform/intuition/scripted.h"
#include "platform/intuition/windowclass.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/infodata_class.h"
#include "support/requesters.h"
#include "window/window_services.h"

using namespace gadgets;
using namespace intuition;

// Working buffer and result in one: the string gadget edits it in place and the accepted
// combination is left here until the next recording. After a cancel it may hold a rejected or
// half-finished entry, so it counts only when RecordKeystrokes returns 1.
char RecordKeystrokesBuffer[128];

namespace {

constexpr LONG IMG_REQ_RECORD = 115;
// RunFromScript compares scripted answers with these same numbers, so renumbering a gadget changes
// what a script must send.
enum : LONG { GID_PROMPT = 2, GID_PICTURE = 3, GID_FIELD = 6, GID_IGNORE_CAPS = 7, GID_OK = 8, GID_CANCEL = 9 };
constexpr UWORD KEY_ESCAPE = 0x1B, KEY_RETURN = 0x0D;
// Kept apart from the final results: 1 accepted, 0 cancelled, -1 window not opened.
constexpr LONG STAY_OPEN = -2;
// The trailing space separates the prefix from the keys: "ctrl f1" becomes "-CAPSLOCK ctrl f1".
constexpr char CAPS_PREFIX[] = "-CAPSLOCK ";

// The state of one recording. In a scripted run the four object pointers stay null, and the
// helpers that touch the window or field test for that.
struct Recorder {
    CONST_STRPTR prompt;
    std::string initial;
    BOOL emptyAllowed;
    Object* window = nullptr;
    Object* root = nullptr;
    Object* field = nullptr;
    Object* ignoreCaps = nullptr;
};

// Null until the window object exists and is open.
Window* OpenWindowOf(const Recorder& r) {
    IPTR win = 0;
    if (r.window) GetAttr(WINDOW_Window, r.window, &win);
    return reinterpret_cast<Window*>(win);
}

void Warn(const Recorder& r, ULONG image, LONG message) {
    Vek_EasyRequest(r.window, nullptr, RequesterTitle, image, 0, "%s", Vek_LocaleString(MSG_CONTINUE),
                    Vek_LocaleString(message));
}

void ActivateField(const Recorder& r) {
    if (Window* win = OpenWindowOf(r))
        ActivateLayoutGadget(reinterpret_cast<Gadget*>(r.root), win, nullptr, r.field);
}

// The buffer is written first and on its own, so a scripted run, which has no field, is reset as
// well.
void ResetField(const Recorder& r) {
    BoundedCopy(RecordKeystrokesBuffer, r.initial.c_str(), sizeof RecordKeystrokesBuffer);
    if (r.field)
        SetGadgetAttrs(reinterpret_cast<Gadget*>(r.field), OpenWindowOf(r), nullptr, STRINGA_TextVal,
                       RecordKeystrokesBuffer, utility::TAG_END);
}

// The check of OK and Return: 1 when the buffer holds an acceptable
// combination (with the Caps Lock prefix when asked for), else STAY_OPEN
// after the warning, with the field active again.
LONG CheckEntry(const Recorder& r, bool ignoreCaps) {
    if (!RecordKeystrokesBuffer[0]) {
        // An allowed empty entry needs no key to be valid.
        if (r.emptyAllowed) return 1;
        Warn(r, REQ_IMAGE_WARNING, MSG_VALUE_EMPTY);
        ActivateField(r);
        return STAY_OPEN;
    }
    // The copy is needed twice: snprintf must not read from the buffer it writes, and a failed
    // check has to take the prefix off again.
    const std::string recorded = RecordKeystrokesBuffer;
    if (ignoreCaps)
        std::snprintf(RecordKeystrokesBuffer, sizeof RecordKeystrokesBuffer, "%s%s", CAPS_PREFIX, recorded.c_str());
    if (ValidInputDescription(RecordKeystrokesBuffer)) return 1;
    // Without this the prefix would stand in the entry while the warning is up. ResetField then
    // replaces the rejected entry with the initial text, so the next OK starts from an unprefixed
    // value.
    BoundedCopy(RecordKeystrokesBuffer, recorded.c_str(), sizeof RecordKeystrokesBuffer);
    Warn(r, REQ_IMAGE_ERROR, MSG_INVALID_HOT_KEY);
    ResetField(r);
    ActivateField(r);
    return STAY_OPEN;
}

// Null when the class is missing, which MakeWindow treats like any other gadget that could not be
// made.
Object* PromptText(CONST_STRPTR prompt) {
    if (!InfoDataClass) return nullptr;
    Object* o = NewObject(InfoDataClass, nullptr, GA_ID, GID_PROMPT, INFODATA_Transparent, TRUE, INFODATA_Frame, FALSE,
                          INFODATA_Lines, 1, utility::TAG_END);
    if (o) SetAttrs(o, INFODATA_PickLine, 0, INFODATA_Value, prompt ? prompt : "", utility::TAG_END);
    return o;
}

// Builds from the inside out: gadgets, then the layouts that take them over, then the window that
// owns the root layout. Disposing of the window object therefore frees the whole tree.
Object* MakeWindow(Recorder& r) {
    Object* prompt = PromptText(r.prompt);
    Object* picture = NewObject(ButtonClass(), nullptr, GA_ID, GID_PICTURE, GA_ReadOnly, TRUE, BUTTON_Transparent,
                                TRUE, BUTTON_BevelStyle, BVS_NONE, BUTTON_RenderImage, ImgObjects[IMG_REQ_RECORD],
                                utility::TAG_END);
    // The field works directly on RecordKeystrokesBuffer, so CheckEntry reads the entry without
    // asking the gadget, and the initial text must be in the buffer before this runs.
    r.field = NewObject(StringClass(), nullptr, GA_ID, GID_FIELD, GA_RelVerify, TRUE, STRINGA_MaxChars,
                        sizeof RecordKeystrokesBuffer, STRINGA_Buffer, RecordKeystrokesBuffer, STRINGA_HotKeyMode,
                        TRUE, utility::TAG_END);
    r.ignoreCaps = NewObject(CheckBoxClass(), nullptr, GA_ID, GID_IGNORE_CAPS, GA_RelVerify, TRUE, GA_Text,
                             Vek_LocaleString(MSG_IGNORE_CAPS_LOCK), GA_Selected, FALSE, utility::TAG_END);
    Object* ok = NewObject(ButtonClass(), nullptr, GA_ID, GID_OK, GA_RelVerify, TRUE, GA_Text,
                           Vek_LocaleString(MSG_OK), utility::TAG_END);
    Object* cancel = NewObject(ButtonClass(), nullptr, GA_ID, GID_CANCEL, GA_RelVerify, TRUE, GA_Text,
                               Vek_LocaleString(MSG_CANCEL), utility::TAG_END);
    if (!prompt || !picture || !r.field || !r.ignoreCaps || !ok || !cancel) {
        // No layout owns the gadgets yet, so those that were made have to be disposed of one by
        // one.
        for (Object* o : {prompt, picture, r.field, r.ignoreCaps, ok, cancel}) DisposeObject(o);
        return nullptr;
    }
    Object* heading = NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_HORIZ, LAYOUT_AddChild,
                                picture, CHILD_WeightedWidth, 0, LAYOUT_AddChild, prompt, utility::TAG_END);
    Object* buttons = NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_HORIZ, LAYOUT_EvenSize,
                                TRUE, LAYOUT_AddChild, ok, LAYOUT_AddChild, cancel, utility::TAG_END);
    r.root = NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_VERT, LAYOUT_AddChild, heading,
                       CHILD_WeightedHeight, 0, LAYOUT_AddChild, r.field, CHILD_WeightedHeight, 0, LAYOUT_AddChild,
                       r.ignoreCaps, CHILD_WeightedHeight, 0, LAYOUT_AddChild, buttons, CHILD_WeightedHeight, 0,
                       utility::TAG_END);
    if (!r.root) return nullptr;
    return NewObject(nullptr, "window.class", WA_PubScreen, ActiveScreen, WA_Title, RequesterTitle, WA_MinWidth, 400,
                     WA_Width, 400, WA_CloseGadget, TRUE, WA_DepthGadget, TRUE, WA_DragBar, TRUE, WA_SizeGadget, TRUE,
                     WA_Activate, TRUE, WA_IDCMP, IDCMP_GADGETUP | IDCMP_CLOSEWINDOW | IDCMP_VANILLAKEY,
                     WINDOW_Position, MainWindow ? WPOS_CENTERWINDOW : WPOS_CENTERSCREEN, WINDOW_RefWindow, MainWindow,
                     WINDOW_Layout, r.root, utility::TAG_END);
}

bool IgnoreCapsChecked(const Recorder& r) {
    IPTR checked = 0;
    GetAttr(GA_Selected, r.ignoreCaps, &checked);
    return checked != 0;
}

// Gives -1 when the window does not open, otherwise 1 or 0. The field can be activated only after
// WM_OPEN, since that needs the real window.
LONG RunWindow(Recorder& r) {
    if (!DoMethod(r.window, WM_OPEN)) return -1;
    ActivateField(r);
    LONG result = STAY_OPEN;
    // Set when the field reports its end and cleared by the next Return. The Return that ends the
    // field is thus swallowed, and a second one checks the entry like OK.
    bool fieldJustEnded = false;
    ModalLoop([&] {
        UWORD code = 0;
        // The result is tested before the next event is fetched, so once OK has been accepted, a
        // Cancel still in the queue cannot overwrite it.
        for (ULONG in; result == STAY_OPEN && (in = ULONG(DoMethod(r.window, WM_HANDLEINPUT, &code))) != WMHI_LASTMSG;) {
            switch (in & WMHI_CLASSMASK) {
                case WMHI_CLOSEWINDOW: result = 0; break;
                case WMHI_VANILLAKEY:
                    if (code == KEY_ESCAPE) result = 0;
                    else if (code == KEY_RETURN && fieldJustEnded) fieldJustEnded = false;
                    else if (code == KEY_RETURN) result = CheckEntry(r, IgnoreCapsChecked(r));
                    break;
                case WMHI_GADGETUP:
                    switch (in & WMHI_GADGETMASK) {
                        case GID_FIELD: fieldJustEnded = true; break;
                        case GID_OK: result = CheckEntry(r, IgnoreCapsChecked(r)); break;
                        case GID_CANCEL: result = 0; break;
                        default: break;
                    }
                    break;
                default: break;
            }
        }
        return result != STAY_OPEN;
    });
    DoMethod(r.window, WM_CLOSE);
    return result;
}

// Plays the window's part for scripted answers. A refused entry leads to the next answer, and the
// loop ends with an accepted OK, a cancel or no answer left.
LONG RunFromScript(const Recorder& r) {
    bool ignoreCaps = false;
    for (;;) {
        ScriptedRequest request{"window", RequesterTitle, r.prompt ? r.prompt : "",
                                {Vek_LocaleString(MSG_OK), Vek_LocaleString(MSG_CANCEL)}};
        auto answer = TakeScriptedAnswer(request);
        if (!answer || answer->cancel) return 0;
        // The text is stored before the number is looked at, so one answer can bring both the
        // entry and OK; an empty text leaves the buffer as it was.
        if (!answer->text.empty())
            BoundedCopy(RecordKeystrokesBuffer, answer->text.c_str(), sizeof RecordKeystrokesBuffer);
        if (answer->number == GID_CANCEL) return 0;
        // Toggles like the check box: sending 7 twice leaves the prefix off.
        if (answer->number == GID_IGNORE_CAPS) ignoreCaps = !ignoreCaps;
        if (answer->number == GID_OK && CheckEntry(r, ignoreCaps) == 1) return 1;
    }
}

}  // namespace

LONG RecordKeystrokes(CONST_STRPTR prompt, CONST_STRPTR initial, BOOL emptyAllowed) {
    // The initial text is copied before the buffer is written, so a caller may pass
    // RecordKeystrokesBuffer itself.
    Recorder r{prompt, initial ? initial : "", emptyAllowed};
    BoundedCopy(RecordKeystrokesBuffer, r.initial.c_str(), sizeof RecordKeystrokesBuffer);
    // Stays -1 when the window object cannot be made, so that case and a failed WM_OPEN share the
    // message below.
    LONG result = -1;
    if (ScriptedAnswersActive()) {
        result = RunFromScript(r);
    } else {
        EnsureGui();
        r.window = MakeWindow(r);
        if (r.window) result = RunWindow(r);
        DisposeObject(r.window);
    }
    // The recorder's window is gone by now, so the requester is attached to the program's main
    // window object.
    if (result < 0)
        Vek_EasyRequest(Objects[OID_WINDOW], nullptr, RequesterTitle, REQ_IMAGE_ERROR, 0, "%s",
                        Vek_LocaleString(MSG_CONTINUE), Vek_LocaleString(MSG_COULD_NOT_OPEN_WINDOW));
    return result;
}
