// The requesters behind the placeholders "{Rd}", "{Rf}", "{Ro}" and "{Rs}".
#include <cstring>

#include "app/app_services.h"
#include "browse/browse_services.h"
#include "platform/asl/asl.h"
#include "platform/gadgets/bevel.h"
#include "platform/gadgets/button.h"
#include "platform/gadgets/label.h"
#include "platform/gadgets/layout.h"
#include "platform/gadgets/string.h"
#include "platform/intuition/idcmp.h"
#include "platform/intuition/qtbridge.h"
#include "platform/intuition/scripted.h"
#include "platform/intuition/windowclass.h"
#include "support/bounded_copy.h"
#include "support/catalog.h"
#include "support/paths.h"
#include "support/requesters.h"
#include "window/user_buttons.h"
#include "window/window_services.h"

using namespace gadgets;
using namespace intuition;

namespace {

constexpr LONG MSG_OK = 26, MSG_CANCEL = 30, MSG_CONTINUE = 32, MSG_NO_WINDOW = 46, MSG_ENTER_STRING = 936;
constexpr LONG IMG_STRING_PICTURE = 114;
enum : LONG { GID_PICTURE = 3, GID_TEXT = 4, GID_OK = 5, GID_CANCEL = 7 };
constexpr UWORD KEY_ESCAPE = 0x1B, KEY_RETURN = 0x0D;
constexpr LONG FONT_SIZE = 8;

intuition::Window* MainIntuitionWindow() {
    IPTR win = 0;
    if (Objects[OID_WINDOW]) GetAttr(WINDOW_Window, Objects[OID_WINDOW], &win);
    return reinterpret_cast<intuition::Window*>(win);
}

CONST_STRPTR Title(AskKind kind) {
    for (const RequesterPlaceholder& p : kRequesterPlaceholders)
        if (p.kind == kind) return Vek_LocaleString(p.titleMessage);
    return "";
}

std::optional<std::string> AskDrawer(const std::string& initial) {
    if (!FileReq ||
        !asl::AslRequestTags(FileReq, asl::ASLFR_Window, MainIntuitionWindow(), asl::ASLFR_TitleText,
                             Title(AskKind::Drawer), asl::ASLFR_DoSaveMode, TRUE, asl::ASLFR_DrawersOnly, TRUE,
                             asl::ASLFR_InitialDrawer, initial.c_str(), asl::ASLFR_InitialFile, "", utility::TAG_END))
        return std::nullopt;
    return std::string(static_cast<asl::FileRequester*>(FileReq)->fr_Drawer);
}

std::optional<std::string> AskFile(const std::string& initial) {
    char drawer[1024], file[128], joined[1024];
    Vek_SplitFilename(initial.c_str(), drawer, file);
    if (!FileReq ||
        !asl::AslRequestTags(FileReq, asl::ASLFR_Window, MainIntuitionWindow(), asl::ASLFR_TitleText,
                             Title(AskKind::File), asl::ASLFR_DoSaveMode, FALSE, asl::ASLFR_DrawersOnly, FALSE,
                             asl::ASLFR_InitialDrawer, drawer, asl::ASLFR_InitialFile, file, utility::TAG_END))
        return std::nullopt;
    auto* request = static_cast<asl::FileRequester*>(FileReq);
    if (!Vek_JoinFilename(joined, request->fr_Drawer, request->fr_File)) return std::nullopt;
    return std::string(joined);
}

std::optional<std::string> AskFont(const std::string& initial) {
    if (!FontReq || !asl::AslRequestTags(FontReq, asl::ASLFO_Window, MainIntuitionWindow(), asl::ASLFO_TitleText,
                                         Title(AskKind::Font), asl::ASLFO_InitialName, initial.c_str(),
                                         asl::ASLFO_InitialSize, FONT_SIZE, utility::TAG_END))
        return std::nullopt;
    CONST_STRPTR name = static_cast<asl::FontRequester*>(FontReq)->fo_Attr.ta_Name;
    return std::string(name ? name : "");
}

std::optional<std::string> AskString(const std::string& initial) {
    Vek_BlockWindow(Objects[OID_WINDOW], 1);
    // A window that cannot be opened leaves the default as the answer.
    const LONG result = UserButtonsStringReq(initial.c_str());
    Vek_BlockWindow(Objects[OID_WINDOW], 0);
    if (result == 0) return std::nullopt;
    return std::string(GlobalStringBuffer);
}

// ---- the text requester -----------------------------------------------------

Object* MakeStringWindow(Object*& text) {
    text = NewObject(StringClass(), nullptr, GA_ID, GID_TEXT, GA_RelVerify, TRUE, STRINGA_MaxChars, 128,
                     STRINGA_Buffer, GlobalStringBuffer, utility::TAG_END);
    Object* picture = NewObject(ButtonClass(), nullptr, GA_ID, GID_PICTURE, GA_ReadOnly, TRUE, BUTTON_BevelStyle,
                                BVS_NONE, BUTTON_RenderImage, ImgObjects[IMG_STRING_PICTURE], utility::TAG_END);
    Object* ok = NewObject(ButtonClass(), nullptr, GA_ID, GID_OK, GA_RelVerify, TRUE, GA_Text,
                           Vek_LocaleString(MSG_OK), utility::TAG_END);
    Object* cancel = NewObject(ButtonClass(), nullptr, GA_ID, GID_CANCEL, GA_RelVerify, TRUE, GA_Text,
                               Vek_LocaleString(MSG_CANCEL), utility::TAG_END);
    Object* prompt = NewObject(gadgets::LabelClass(), nullptr, LABEL_Text, Vek_LocaleString(MSG_ENTER_STRING),
                               utility::TAG_END);
    if (!text || !picture || !ok || !cancel || !prompt) {
        for (Object* o : {text, picture, ok, cancel, prompt}) DisposeObject(o);
        return nullptr;
    }
    Object* fields = NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_VERT, LAYOUT_AddImage,
                               prompt, LAYOUT_AddChild, text, utility::TAG_END);
    Object* middle = NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_HORIZ, LAYOUT_AddChild,
                               picture, CHILD_WeightedWidth, 0, LAYOUT_AddChild, fields, utility::TAG_END);
    Object* buttons = NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_HORIZ, LAYOUT_EvenSize,
                                TRUE, LAYOUT_AddChild, ok, LAYOUT_AddChild, cancel, utility::TAG_END);
    Object* root = NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_VERT, LAYOUT_AddChild, middle,
                             LAYOUT_AddChild, buttons, CHILD_WeightedHeight, 0, utility::TAG_END);
    if (!root) return nullptr;
    return NewObject(nullptr, "window.class", WA_PubScreen, ActiveScreen, WA_Title, RequesterTitle, WA_Width, 400,
                     WA_CloseGadget, TRUE, WA_DepthGadget, TRUE, WA_DragBar, TRUE, WA_Activate, TRUE, WA_IDCMP,
                     IDCMP_GADGETUP | IDCMP_CLOSEWINDOW | IDCMP_VANILLAKEY, WINDOW_Position,
                     MainWindow ? WPOS_CENTERWINDOW : WPOS_CENTERSCREEN, WINDOW_RefWindow, MainWindow, WINDOW_Layout,
                     root, utility::TAG_END);
}

LONG RunStringWindow(Object* window) {
    if (!DoMethod(window, WM_OPEN)) return -1;
    LONG result = -2;
    bool editEnded = false;  // the Return that ended an edit is not also an OK
    ModalLoop([&] {
        UWORD code = 0;
        for (ULONG r; result == -2 && (r = static_cast<ULONG>(DoMethod(window, WM_HANDLEINPUT, &code))) != WMHI_LASTMSG;) {
            switch (r & WMHI_CLASSMASK) {
                case WMHI_CLOSEWINDOW: result = 0; break;
                case WMHI_VANILLAKEY:
                    if (code == KEY_ESCAPE) result = 0;
                    else if (code == KEY_RETURN && editEnded) editEnded = false;
                    else if (code == KEY_RETURN) result = 1;
                    break;
                case WMHI_GADGETUP:
                    switch (r & WMHI_GADGETMASK) {
                        case GID_TEXT: editEnded = true; break;
                        case GID_OK: result = 1; break;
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

// Scripted: "cancel" is Cancel; a text (or a number alone: the default) is OK.
LONG StringAnswerFromScript() {
    ScriptedRequest request{"window", RequesterTitle, Vek_LocaleString(MSG_ENTER_STRING),
                            {Vek_LocaleString(MSG_OK), Vek_LocaleString(MSG_CANCEL)}};
    auto answer = TakeScriptedAnswer(request);
    if (!answer || answer->cancel) return 0;
    if (!answer->text.empty()) BoundedCopy(GlobalStringBuffer, answer->text.c_str(), 128);
    return 1;
}

}  // namespace

std::optional<std::string> AskUserButtonRequester(AskKind kind, const std::string& defaultValue) {
    switch (kind) {
        case AskKind::Drawer: return AskDrawer(defaultValue);
        case AskKind::File: return AskFile(defaultValue);
        case AskKind::Font: return AskFont(defaultValue);
        case AskKind::String: return AskString(defaultValue);
    }
    return std::nullopt;
}

LONG UserButtonsStringReq(CONST_STRPTR defaultText) {
    BoundedCopy(GlobalStringBuffer, defaultText, sizeof GlobalStringBuffer);
    Object* text = nullptr;
    Object* window = MakeStringWindow(text);
    LONG result = -1;
    if (window) result = ScriptedAnswersActive() ? StringAnswerFromScript() : RunStringWindow(window);
    DisposeObject(window);
    if (result == -1)
        Vek_EasyRequest(Objects[OID_WINDOW], nullptr, RequesterTitle, 3, 0, "%s", Vek_LocaleString(MSG_CONTINUE),
                        Vek_LocaleString(MSG_NO_WINDOW));
    return result;
}

void UserButtonsScanForRequesters(STRPTR command) {
    UserButtonExpansion expansion;
    expansion.commandTemplate = command;
    expansion.currentPath = CurrentPath;
    expansion.ask = AskUserButtonRequester;
    ExpandedCommand expanded = ExpandUserButtonCommand(expansion);
    if (expanded.tooLong) return;
    BoundedCopy(command, expanded.line.c_str(), USERBUTTON_COMMAND_MAX + 1);
}
