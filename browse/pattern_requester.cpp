// The small requester that asks for the pattern of "Select by pattern".
#include <cstring>

#include "app/app_services.h"
#include "browse/selection.h"
#include "platform/gadgets/bevel.h"
#include "platform/gadgets/button.h"
#include "platform/gadgets/checkbox.h"
#include "platform/gadgets/label.h"
#include "platform/gadgets/layout.h"
#include "platform/gadgets/string.h"
#include "platform/intuition/idcmp.h"
#include "platform/intuition/qtbridge.h"
#include "platform/intuition/scripted.h"
#include "platform/intuition/windowclass.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/requesters.h"
#include "window/window_services.h"

using namespace gadgets;
using namespace intuition;

namespace {

constexpr LONG MSG_OK = 26, MSG_CANCEL = 30, MSG_CONTINUE = 32, MSG_NO_WINDOW = 46, MSG_NOT_EMPTY = 55,
               MSG_ENTER_PATTERN = 379, MSG_CASE_SENSITIVE = 380;
constexpr LONG IMG_PATTERN_PICTURE = 108;
enum : LONG { GID_TEXT = 4, GID_CASE = 5, GID_OK = 6, GID_CANCEL = 7 };
constexpr UWORD KEY_ESCAPE = 0x1B, KEY_RETURN = 0x0D;

struct Gadgets {
    Object* text = nullptr;
    Object* caseBox = nullptr;
};

Object* MakeWindow(Gadgets& g) {
    GlobalStringBuffer[0] = '\0';
    g.text = NewObject(StringClass(), nullptr, GA_ID, GID_TEXT, GA_RelVerify, TRUE, STRINGA_MaxChars, 128,
                       STRINGA_Buffer, GlobalStringBuffer, utility::TAG_END);
    g.caseBox = NewObject(CheckBoxClass(), nullptr, GA_ID, GID_CASE, GA_RelVerify, TRUE, GA_Text,
                          Vek_LocaleString(MSG_CASE_SENSITIVE), GA_Selected, FALSE, utility::TAG_END);
    Object* picture = NewObject(ButtonClass(), nullptr, GA_ReadOnly, TRUE, BUTTON_BevelStyle, BVS_NONE,
                                BUTTON_RenderImage, ImgObjects[IMG_PATTERN_PICTURE], utility::TAG_END);
    Object* ok = NewObject(ButtonClass(), nullptr, GA_ID, GID_OK, GA_RelVerify, TRUE, GA_Text,
                           Vek_LocaleString(MSG_OK), utility::TAG_END);
    Object* cancel = NewObject(ButtonClass(), nullptr, GA_ID, GID_CANCEL, GA_RelVerify, TRUE, GA_Text,
                               Vek_LocaleString(MSG_CANCEL), utility::TAG_END);
    Object* prompt = NewObject(gadgets::LabelClass(), nullptr, LABEL_Text, Vek_LocaleString(MSG_ENTER_PATTERN), utility::TAG_END);
    if (!g.text || !g.caseBox || !picture || !ok || !cancel || !prompt) {
        for (Object* o : {g.text, g.caseBox, picture, ok, cancel, prompt}) DisposeObject(o);
        return nullptr;
    }
    Object* fields = NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_VERT, LAYOUT_AddImage,
                               prompt, LAYOUT_AddChild, g.text, LAYOUT_AddChild, g.caseBox, utility::TAG_END);
    Object* middle = NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_HORIZ, LAYOUT_AddChild,
                               picture, CHILD_MinWidth, 64, CHILD_MinHeight, 64, CHILD_MaxWidth, 64, CHILD_MaxHeight,
                               64, LAYOUT_AddChild, fields, utility::TAG_END);
    Object* buttons = NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_HORIZ, LAYOUT_EvenSize,
                                TRUE, LAYOUT_AddChild, ok, LAYOUT_AddChild, cancel, utility::TAG_END);
    Object* root = NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_VERT, LAYOUT_AddChild, middle,
                             LAYOUT_AddChild, buttons, CHILD_WeightedHeight, 0, utility::TAG_END);
    if (!root) return nullptr;
    return NewObject(nullptr, "window.class", WA_PubScreen, ActiveScreen, WA_Title, RequesterTitle, WA_MinWidth, 400,
                     WA_CloseGadget, TRUE, WA_DepthGadget, TRUE, WA_DragBar, TRUE, WA_Activate, TRUE, WA_IDCMP,
                     IDCMP_GADGETUP | IDCMP_CLOSEWINDOW | IDCMP_VANILLAKEY, WINDOW_Position,
                     MainWindow ? WPOS_CENTERWINDOW : WPOS_CENTERSCREEN, WINDOW_RefWindow, MainWindow, WINDOW_Layout,
                     root, utility::TAG_END);
}

// OK: an empty text is refused unless allowed, and the field is active again.
LONG TryOk(BOOL allowEmpty, Object* window, Object* text) {
    if (GlobalStringBuffer[0] || allowEmpty) return 1;
    IPTR win = 0;
    GetAttr(WINDOW_Window, window, &win);
    Vek_EasyRequest(window, nullptr, RequesterTitle, 2, 0, "%s", Vek_LocaleString(MSG_CONTINUE),
                    Vek_LocaleString(MSG_NOT_EMPTY));
    if (win) ActivateGadget(reinterpret_cast<Gadget*>(text), reinterpret_cast<Window*>(win), nullptr);
    return -2;
}

LONG RunWindow(Object* window, const Gadgets& g, BOOL allowEmpty) {
    auto* win = reinterpret_cast<Window*>(DoMethod(window, WM_OPEN));
    if (!win) return -1;
    LONG result = -2;
    bool returnPending = false;
    ModalLoop([&] {
        UWORD code = 0;
        for (ULONG r; result == -2 && (r = static_cast<ULONG>(DoMethod(window, WM_HANDLEINPUT, &code))) != WMHI_LASTMSG;) {
            switch (r & WMHI_CLASSMASK) {
                case WMHI_CLOSEWINDOW: result = 0; break;
                case WMHI_VANILLAKEY:
                    if (code == KEY_ESCAPE) result = 0;
                    else if (code == KEY_RETURN && returnPending) returnPending = false;
                    else if (code == KEY_RETURN) result = TryOk(allowEmpty, window, g.text);
                    break;
                case WMHI_GADGETUP:
                    switch (r & WMHI_GADGETMASK) {
                        case GID_CASE: {
                            IPTR checked = 0;
                            GetAttr(GA_Selected, g.caseBox, &checked);
                            PAT_CaseSensitive = checked ? TRUE : FALSE;
                            break;
                        }
                        case GID_TEXT: returnPending = true; break;
                        case GID_OK: result = TryOk(allowEmpty, window, g.text); break;
                        case GID_CANCEL: result = 0; break;
                        default: break;
                    }
                    break;
                default: break;
            }
        }
        return result != -2;
    });
    DoMethod(window, WM_CLOSE);
    return result;
}

// Scripted: "cancel" is Cancel; a text is typed and OK pressed (number 1
// ticks the case box first); an empty text that may not be empty is refused
// and the next answer is taken.
LONG AnswerFromScript(BOOL allowEmpty) {
    for (;;) {
        ScriptedRequest request{"window", RequesterTitle, Vek_LocaleString(MSG_ENTER_PATTERN),
                                {Vek_LocaleString(MSG_OK), Vek_LocaleString(MSG_CANCEL)}};
        auto answer = TakeScriptedAnswer(request);
        if (!answer || answer->cancel) return 0;
        if (answer->number == 1) PAT_CaseSensitive = TRUE;
        BoundedCopy(GlobalStringBuffer, answer->text.c_str(), 128);
        if (GlobalStringBuffer[0] || allowEmpty) return 1;
        Vek_EasyRequest(nullptr, nullptr, RequesterTitle, 2, 0, "%s", Vek_LocaleString(MSG_CONTINUE),
                        Vek_LocaleString(MSG_NOT_EMPTY));
    }
}

}  // namespace

LONG PatternReq(BOOL allowEmpty) {
    Gadgets g;
    Object* window = MakeWindow(g);
    if (!window) {
        Vek_EasyRequest(Objects[OID_WINDOW], nullptr, RequesterTitle, 3, 0, "%s", Vek_LocaleString(MSG_CONTINUE),
                        Vek_LocaleString(MSG_NO_WINDOW));
        return -1;
    }
    LONG result = ScriptedAnswersActive() ? AnswerFromScript(allowEmpty) : RunWindow(window, g, allowEmpty);
    DisposeObject(window);
    if (result == -1)
        Vek_EasyRequest(Objects[OID_WINDOW], nullptr, RequesterTitle, 3, 0, "%s", Vek_LocaleString(MSG_CONTINUE),
                        Vek_LocaleString(MSG_NO_WINDOW));
    return result;
}
