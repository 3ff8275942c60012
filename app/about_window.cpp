// The About window: the program's name, version, build and ARexx host, and
// four links that open in the user's browser or mail program.
#include "app/about_window.h"

#include <cstdio>
#include <string>

#include "app/app_services.h"
#include "app/copy_identity.h"
#include "app/setup.h"
#include "platform/gadgets/bevel.h"
#include "platform/gadgets/button.h"
#include "platform/gadgets/label.h"
#include "platform/gadgets/layout.h"
#include "platform/graphics/text.h"
#include "platform/intuition/idcmp.h"
#include "platform/intuition/qtbridge.h"
#include "platform/intuition/scripted.h"
#include "platform/intuition/windowclass.h"
#include "preview/preview_services.h"
#include "support/catalog.h"
#include "support/requesters.h"
#include "support/system_font.h"
#include "window/pens.h"
#include "window/window_services.h"

using namespace gadgets;
using namespace intuition;

// Builds the modal About window, runs it until it is closed and takes it down again. AboutProgram
// first makes the texts, then has MakeWindow build the gadgets from them, and both stay alive
// until the window object is gone. Control then goes to RunWindow, which serves the open window's
// input, or to RunFromScript, which takes gadget numbers from scripted answers and opens no
// window. Both hand link presses to OpenLinkOfGadget, and the main window stays blocked while
// either runs.
LONG BuildNum = 1;  // the build number, a setting of this build

namespace {

constexpr LONG MSG_OK = 26, MSG_CONTINUE = 32, MSG_NO_WINDOW = 46, MSG_BY = 75, MSG_BUILD = 76,
               MSG_TAGLINE = 77, MSG_AREXX_PORT = 78, MSG_DONATE = 80;
constexpr LONG IMG_SPACER = 143, IMG_LOGO = 146;
enum : LONG { GID_LOGO = 2, GID_NAME = 3, GID_CREDIT = 4, GID_VERSION = 5, GID_BUILD = 6, GID_TAGLINE = 7,
              GID_HOST = 8, GID_APPEAL = 16, GID_OK = 23 };
constexpr UWORD KEY_ESCAPE = 0x1B, KEY_RETURN = 0x0D;
constexpr CONST_STRPTR CREDIT = "the Orvane developers";  // settings of this build
constexpr CONST_STRPTR YEARS = "2016-2026";
constexpr CONST_STRPTR TAGLINE_FONT = "Nimbus Sans L Regular Italic.font";

// Entry i opens kAboutLinks[i], so both tables must keep the same order. A link added there
// without an opener here would leave a null pointer for its button to call.
void (*const kLinkOpeners[ABOUT_LINK_COUNT])() = {OpenWebSite, OpenEmail, OpenPayPal, OpenAmazon};

// The texts of the window, made once per showing.
struct AboutTexts {
    std::string name, credit, version, build, tagline, host, appeal;
    graphics::TextAttr nameFont, creditFont, taglineFont;

    // The newlines at the ends of the strings make the empty space between the lines of the
    // window. The one that starts host is cut off again by RunFromScript.
    AboutTexts() {
        name = std::string(RequesterTitle) + "\n";
        credit = std::string(Vek_LocaleString(MSG_BY)) + " " + CREDIT;
        version = std::string("\n") + VERSION_STRING + "   " + DATE_STRING + "   " + YEARS + "\n";
        // The label, the blank and the number share 24 characters. A longer translation is cut at
        // the end, so the number is what goes first.
        char line[25];
        std::snprintf(line, sizeof line, "%s %lu", Vek_LocaleString(MSG_BUILD), static_cast<unsigned long>(BuildNum));
        build = std::string(line) + "\n";
        tagline = std::string("\n") + Vek_LocaleString(MSG_TAGLINE) + "\n";
        host = std::string("\n") + Vek_LocaleString(MSG_AREXX_PORT) + " " + ARexxPortBuffer;
        appeal = std::string("\n") + Vek_LocaleString(MSG_DONATE) + "\n";
        // Without a system font the face stays null, and MakeText then gives the name and credit
        // lines no font of their own. The tagline names its own face, so it keeps its font and is
        // 13 + 1 = 14 high.
        CONST_STRPTR face = Vek_SystemFont ? Vek_SystemFont->ta_Name : nullptr;
        const UWORD size = Vek_SystemFont ? Vek_SystemFont->ta_YSize : 13;
        nameFont = {face, 24, 0, 0};
        creditFont = {face, 18, 0, 0};
        taglineFont = {TAGLINE_FONT, static_cast<UWORD>(size + 1), 0, 0};
    }
};

// MakeWindow fills this as it goes, so after a failure it can hold some labels and null for the
// rest.
struct AboutGadgets {
    Object* window = nullptr;
    Object* links[ABOUT_LINK_COUNT] = {};
    Object* labels[ABOUT_LINK_COUNT][2] = {};  // plain and underlined, disposed after the window
};

CONST_STRPTR LinkText(const AboutLink& link) {
    return link.labelMessage ? Vek_LocaleString(link.labelMessage) : link.address;
}

// The label takes its tags in order: the link's picture, the spacer, then the text. The pen and
// the soft style come before LABEL_Text because they apply to the text that follows them.
Object* MakeLinkLabel(const AboutLink& link, bool underlined) {
    return NewObject(gadgets::LabelClass(), nullptr, LABEL_Image, ImgObjects[link.imageSlot], LABEL_Image,
                     ImgObjects[IMG_SPACER], IA_FGPen, BluePen, LABEL_SoftStyle,
                     underlined ? graphics::FSF_UNDERLINED : 0, LABEL_Text, LinkText(link), utility::TAG_END);
}

// A line of text is a read-only button without a bevel. The gadget is given the string's own
// characters, so the AboutTexts it comes from must outlive the window. Without a font face the
// font pair is passed under TAG_IGNORE and skipped.
Object* MakeText(LONG id, const std::string& text, const graphics::TextAttr* font = nullptr) {
    return NewObject(ButtonClass(), nullptr, GA_ID, id, GA_ReadOnly, TRUE, BUTTON_BevelStyle, BVS_NONE, GA_Text,
                     text.c_str(), font && font->ta_Name ? GA_TextAttr : utility::TAG_IGNORE, font, utility::TAG_END);
}

constexpr LONG kSideMargin = 12;  // pixels left and right of the centred lines

Object* MakeWindow(const AboutTexts& t, AboutGadgets& g) {
    // A margin all round: the longest line would otherwise touch the window's edges.
    Object* column = NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_VERT, LAYOUT_HorizAlignment,
                               LALIGN_CENTER, LAYOUT_SpaceOuter, TRUE, LAYOUT_LeftSpacing, kSideMargin,
                               LAYOUT_RightSpacing, kSideMargin, utility::TAG_END);
    if (!column) return nullptr;
    // Attaches the child at its own height and reports whether it could be made. From then on the
    // column owns it.
    auto add = [&](Object* child) {
        if (child) SetAttrs(column, LAYOUT_AddChild, child, CHILD_WeightedHeight, 0, utility::TAG_END);
        return child != nullptr;
    };
    // The results are joined with &=, which does not stop early: after one failure the remaining
    // gadgets are still made and attached, and the single test below deals with them all.
    bool made = add(NewObject(ButtonClass(), nullptr, GA_ID, GID_LOGO, GA_ReadOnly, TRUE, BUTTON_BevelStyle, BVS_NONE,
                              BUTTON_RenderImage, ImgObjects[IMG_LOGO], utility::TAG_END));
    made &= add(MakeText(GID_NAME, t.name, &t.nameFont));
    made &= add(MakeText(GID_CREDIT, t.credit, &t.creditFont));
    made &= add(MakeText(GID_VERSION, t.version));
    made &= add(MakeText(GID_BUILD, t.build));
    made &= add(MakeText(GID_TAGLINE, t.tagline, &t.taglineFont));
    made &= add(MakeText(GID_HOST, t.host));
    made &= add(MakeText(GID_APPEAL, t.appeal));
    for (LONG i = 0; i < ABOUT_LINK_COUNT; ++i) {
        const AboutLink& link = kAboutLinks[i];
        g.labels[i][0] = MakeLinkLabel(link, false);
        g.labels[i][1] = MakeLinkLabel(link, true);
        g.links[i] = NewObject(ButtonClass(), nullptr, GA_ID, link.gadgetId, GA_RelVerify, TRUE, BUTTON_BevelStyle,
                               BVS_NONE, BUTTON_RenderImage, g.labels[i][0], BUTTON_SelectImage, g.labels[i][1],
                               utility::TAG_END);
        made &= add(g.links[i]);
    }
    made &= add(NewObject(ButtonClass(), nullptr, GA_ID, GID_OK, GA_RelVerify, TRUE, GA_Text, Vek_LocaleString(MSG_OK),
                          utility::TAG_END));
    // Disposing of the column takes the attached gadgets with it. The link labels are not its
    // children; they stay in g for the caller's DisposeLabels.
    if (!made) {
        DisposeObject(column);
        return nullptr;
    }
    // The window has no sizing gadget, which RunWindow relies on. The tick events asked for here
    // drive the link highlighting.
    return NewObject(nullptr, "window.class", WA_PubScreen, ActiveScreen, WA_Title, RequesterTitle, WA_CloseGadget,
                     TRUE, WA_DragBar, TRUE, WA_DepthGadget, TRUE, WA_Activate, TRUE, WA_IDCMP,
                     IDCMP_GADGETUP | IDCMP_VANILLAKEY | IDCMP_INTUITICKS | IDCMP_CLOSEWINDOW, WINDOW_Position,
                     MainWindow ? WPOS_CENTERWINDOW : WPOS_CENTERSCREEN, WINDOW_RefWindow, MainWindow, WINDOW_Layout,
                     column, utility::TAG_END);
}

// Also runs after MakeWindow failed part way, which is why g.labels starts out as all null.
void DisposeLabels(AboutGadgets& g) {
    for (auto& pair : g.labels)
        for (Object*& label : pair) {
            DisposeObject(label);
            label = nullptr;
        }
}

// An id that belongs to no link opens nothing, so callers may pass what they received unchecked.
// For example, 15 matches the second entry and calls OpenEmail.
void OpenLinkOfGadget(LONG id) {
    for (LONG i = 0; i < ABOUT_LINK_COUNT; ++i)
        if (kAboutLinks[i].gadgetId == id) kLinkOpeners[i]();
}

// The pointer and the highlighted link follow the mouse at every tick.
void FollowPointer(const AboutGadgets& g, Window* win, const LinkBox (&boxes)[ABOUT_LINK_COUNT], LinkHover& hover) {
    // Pointer and gadgets are touched only when the highlight changes, not at every tick.
    if (!hover.Move(boxes, win->MouseX, win->MouseY)) return;
    if (hover.highlighted >= 0) {
        SetWindowPointer(win, WA_PointerType, POINTERTYPE_LINK, utility::TAG_END);
        SetGadgetAttrs(reinterpret_cast<Gadget*>(g.links[hover.highlighted]), win, nullptr, GA_Selected, TRUE,
                       utility::TAG_END);
    } else {
        SetWindowPointer(win, WA_PointerType, POINTERTYPE_NORMAL, utility::TAG_END);
        // Move has already set highlighted back to -1, so the link that was lit is no longer known
        // and all of them are deselected.
        for (Object* link : g.links)
            SetGadgetAttrs(reinterpret_cast<Gadget*>(link), win, nullptr, GA_Selected, FALSE, utility::TAG_END);
    }
}

void RunWindow(const AboutGadgets& g, Window* win) {
    // The boxes are read once, after opening has laid the gadgets out, and hold for the whole run
    // because the user cannot resize the window. They are relative to the window, as MouseX and
    // MouseY are.
    LinkBox boxes[ABOUT_LINK_COUNT];
    for (LONG i = 0; i < ABOUT_LINK_COUNT; ++i) {
        const auto* gad = reinterpret_cast<const Gadget*>(g.links[i]);
        boxes[i] = {gad->LeftEdge, gad->TopEdge, gad->Width, gad->Height};
    }
    LinkHover hover;
    bool done = false;
    ModalLoop([&] {
        UWORD code = 0;
        // Takes all waiting input in one pass. Testing done first means that no further event is
        // fetched once one has ended the window.
        for (ULONG r; !done && (r = static_cast<ULONG>(DoMethod(g.window, WM_HANDLEINPUT, &code))) != WMHI_LASTMSG;) {
            switch (r & WMHI_CLASSMASK) {
                case WMHI_CLOSEWINDOW: done = true; break;
                // Plain assignment cannot undo an earlier TRUE, because the loop gets here only
                // while done is false.
                case WMHI_VANILLAKEY: done = code == KEY_RETURN || code == KEY_ESCAPE; break;
                case WMHI_INTUITICK: FollowPointer(g, win, boxes, hover); break;
                case WMHI_GADGETUP:
                    // The low bits of the result carry the gadget's id: 23 ends the window, while
                    // 12 opens the web site and leaves it open.
                    if ((r & WMHI_GADGETMASK) == GID_OK) done = true;
                    else OpenLinkOfGadget(static_cast<LONG>(r & WMHI_GADGETMASK));
                    break;
                default: break;
            }
        }
        return done;
    });
}

// Scripted: each number is the gadget pressed (a link keeps the window
// open); OK, a cancel or no answer closes it. The request's body is the
// host line, so a test can read which host the window names.
void RunFromScript(const AboutTexts& t) {
    for (;;) {
        // substr(1) drops the newline in front of the host line; AboutTexts puts it there in every
        // case, so the string is never empty.
        ScriptedRequest request{"window", RequesterTitle, t.host.substr(1), {Vek_LocaleString(MSG_OK)}};
        auto answer = TakeScriptedAnswer(request);
        // The missing answer is tested first, since the other tests read through it. Answers of 12
        // and then 23 open the web site once and then return; a number of no link, such as 3, just
        // asks again.
        if (!answer || answer->cancel || answer->number == GID_OK) return;
        OpenLinkOfGadget(answer->number);
    }
}

}  // namespace

void AboutProgram() {
    SetPreviewPanePause();
    const AboutTexts texts;
    AboutGadgets g;
    g.window = MakeWindow(texts, g);
    Window* win = nullptr;
    // With scripted answers the object is made but not opened, so a null win is then no failure.
    // The test below therefore asks for both.
    if (g.window && !ScriptedAnswersActive()) win = reinterpret_cast<Window*>(DoMethod(g.window, WM_OPEN));
    if (!g.window || (!win && !ScriptedAnswersActive())) {
        Vek_EasyRequest(Objects[OID_WINDOW], nullptr, RequesterTitle, 3, 0, "%s", Vek_LocaleString(MSG_CONTINUE),
                        Vek_LocaleString(MSG_NO_WINDOW));
        DisposeObject(g.window);
        DisposeLabels(g);
        return;
    }
    // Blocked only once nothing can fail any more: the error path above returns without having
    // anything to unblock, and every path from here reaches the matching call at the end.
    Vek_BlockWindow(Objects[OID_WINDOW], 1);
    if (win) RunWindow(g, win);
    else RunFromScript(texts);
    if (win) DoMethod(g.window, WM_CLOSE);
    // The window object goes first, and its buttons with it, because they still refer to the
    // labels as their images.
    DisposeObject(g.window);
    DisposeLabels(g);
    Vek_BlockWindow(Objects[OID_WINDOW], 0);
}
