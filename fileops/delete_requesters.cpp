// The confirmation, link and protection requesters of delete (declared in
// fileops/delete_files.h). Scripted answers: the number is the gadget id of
// the button pressed; "return" is the Return key; cancel the close gadget.
#include <string>
#include <vector>

#include "app/app_services.h"
#include "fileops/delete_files.h"
#include "fileops/fileops_messages.h"
#include "fileops/progress_window.h"
#include "platform/gadgets/button.h"
#include "platform/gadgets/bevel.h"
#include "platform/gadgets/label.h"
#include "platform/gadgets/layout.h"
#include "platform/gadgets/space.h"
#include "platform/intuition/idcmp.h"
#include "platform/intuition/qtbridge.h"
#include "platform/intuition/scripted.h"
#include "platform/intuition/windowclass.h"
#include "prefs/prefs_requesters.h"
#include "support/catalog.h"
#include "support/requester_window.h"
#include "window/window_services.h"

using namespace gadgets;
using namespace intuition;

namespace {

// Lies outside the button results 0 to 3 and the -1 for no window, so it can mark a question that
// has no answer yet.
constexpr LONG kStayOpen = -2;
constexpr LONG IMG_DELETE_PICTURE = 103;
constexpr UWORD KEY_RETURN = 13, KEY_ESCAPE = 27;
constexpr size_t kWrapColumn = 60;

// id is the gadget id, label a catalog message number, and result the value the requester returns
// for this button.
struct Button {
    LONG id, label, result;
};

struct Shape {
    std::vector<Button> buttons;
    LONG returnResult;  // kStayOpen: Return does nothing
};

// Breaks lines longer than the column at their last space.
std::string Wrap(const std::string& text) {
    std::string out;
    // Both are positions in out, not in text. They stay valid after a break because a space is
    // overwritten and nothing is inserted.
    size_t lineStart = 0, lastSpace = std::string::npos;
    for (char c : text) {
        out += c;
        if (c == '\n') {
            lineStart = out.size();
            lastSpace = std::string::npos;
        } else if (c == ' ') {
            lastSpace = out.size() - 1;
        }
        // The 61st character of a line triggers the break. With the last space at position 57,
        // that space becomes the line end and the new line starts at 58 with three characters. A
        // word with no space before it is not split; its line breaks at the next space instead.
        if (out.size() - lineStart > kWrapColumn && lastSpace != std::string::npos) {
            out[lastSpace] = '\n';
            lineStart = lastSpace + 1;
            lastSpace = std::string::npos;
        }
    }
    return out;
}

// Puts the picture and the text side by side in a group, the button row below it and, when above
// is not empty, a label over it. The label is added to root before the group because the children
// are laid out in the order they are added.
Object* MakeWindow(const Shape& shape, const std::string& above, const std::string& text) {
    Object* picture = NewObject(ButtonClass(), nullptr, GA_ReadOnly, TRUE, BUTTON_BevelStyle, BVS_NONE,
                                BUTTON_RenderImage, ImgObjects[IMG_DELETE_PICTURE], utility::TAG_END);
    // An underscore character of 0 turns shortcut marking off, so a file name such as my_file is
    // shown unchanged.
    Object* label = NewObject(gadgets::LabelClass(), nullptr, LABEL_Text, text.c_str(), LABEL_Underscore, 0,
                              LABEL_VerticalSpacing, 1, utility::TAG_END);
    // The CHILD_ tags apply to the child added just before them: equal minimum and maximum sizes
    // hold the picture at 64 by 64.
    Object* group = NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_HORIZ, LAYOUT_BevelStyle,
                              BVS_GROUP, LAYOUT_VertAlignment, LALIGN_CENTER, LAYOUT_AddChild, picture, CHILD_MinWidth,
                              64, CHILD_MinHeight, 64, CHILD_MaxWidth, 64, CHILD_MaxHeight, 64, LAYOUT_AddImage, label,
                              utility::TAG_END);
    Object* row = NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_HORIZ, LAYOUT_EvenSize, TRUE,
                            utility::TAG_END);
    for (const Button& b : shape.buttons)
        SetAttrs(row, LAYOUT_AddChild,
                 NewObject(ButtonClass(), nullptr, GA_ID, b.id, GA_RelVerify, TRUE, GA_Text, Vek_LocaleString(b.label),
                           utility::TAG_END),
                 utility::TAG_END);
    // A margin all round keeps the group's title off the window's edges.
    Object* root = NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_VERT, LAYOUT_SpaceOuter, TRUE,
                             utility::TAG_END);
    if (!above.empty())
        SetAttrs(root, LAYOUT_AddImage,
                 NewObject(gadgets::LabelClass(), nullptr, LABEL_Text, above.c_str(), LABEL_Underscore, 0, utility::TAG_END),
                 utility::TAG_END);
    // The zero weight belongs to row, the child added last, so extra window height goes to the
    // group and not to the buttons.
    SetAttrs(root, LAYOUT_AddChild, group, LAYOUT_AddChild, row, CHILD_WeightedHeight, 0, utility::TAG_END);
    return NewRequesterWindow(root);
}

// An id that belongs to no button gives kStayOpen, so it is not mistaken for the 0 of Cancel.
LONG ResultOfGadget(const Shape& shape, LONG id) {
    for (const Button& b : shape.buttons)
        if (b.id == id) return b.result;
    return kStayOpen;
}

// Returns -1 when the window does not open, otherwise the first result other than kStayOpen. It
// closes the window but leaves the object to Ask, which disposes of it.
LONG RunWindow(const Shape& shape, Object* window) {
    auto* win = reinterpret_cast<Window*>(DoMethod(window, WM_OPEN));
    if (!win) return -1;
    LONG result = kStayOpen;
    ModalLoop([&] {
        UWORD code = 0;
        // result is tested before the next event is fetched, so input queued behind an answer
        // cannot replace it. Where returnResult is kStayOpen, the Return key leaves result
        // unchanged and the loop goes on.
        for (ULONG r; result == kStayOpen && (r = ULONG(DoMethod(window, WM_HANDLEINPUT, &code))) != WMHI_LASTMSG;) {
            const ULONG kind = r & WMHI_CLASSMASK;
            if (kind == WMHI_CLOSEWINDOW) result = 0;
            else if (kind == WMHI_VANILLAKEY && code == KEY_ESCAPE) result = 0;
            else if (kind == WMHI_VANILLAKEY && code == KEY_RETURN) result = shape.returnResult;
            else if (kind == WMHI_GADGETUP) result = ResultOfGadget(shape, LONG(r & WMHI_GADGETMASK));
        }
        // Closing the progress window of the walk that asks cancels the question.
        if (result == kStayOpen && ProgressWindowCancelledMeanwhile()) result = 0;
        return result != kStayOpen;
    });
    DoMethod(window, WM_CLOSE);
    return result;
}

// Takes the place of RunWindow when answers are scripted. No answer or a cancel gives 0; an answer
// that matches no button is dropped and the next one taken, just as an open window would go on
// waiting.
LONG AnswerFromScript(const Shape& shape, const std::string& body) {
    std::vector<std::string> labels;
    for (const Button& b : shape.buttons) labels.push_back(Vek_LocaleString(b.label));
    for (;;) {
        auto answer = TakeScriptedAnswer({"window", RequesterTitle, body, labels});
        if (!answer || answer->cancel) return 0;
        if (answer->text == "return" && shape.returnResult != kStayOpen) return shape.returnResult;
        const LONG result = ResultOfGadget(shape, answer->number);
        if (result != kStayOpen) return result;
    }
}

// The common path of the three requesters. A window that cannot be made and one that cannot be
// opened both give -1, which is reported here and still returned, so callers must treat it apart
// from a button's result.
LONG Ask(const Shape& shape, const std::string& above, const std::string& text) {
    LONG result;
    if (ScriptedAnswersActive()) {
        result = AnswerFromScript(shape, above.empty() ? text : above + "\n" + text);
    } else {
        EnsureGui();
        Object* window = MakeWindow(shape, above, text);
        result = window ? RunWindow(shape, window) : -1;
        if (window) DisposeObject(window);
    }
    if (result < 0) ProgramRequest(Vek_LocaleString(MSG_FO_NO_WINDOW), Vek_LocaleString(MSG_FO_CONTINUE));
    return result;
}

}  // namespace

// With multiple set, only firstText is shown, wrapped. Otherwise firstText stands above the group
// and secondText inside it, both with their line breaks as given. A null text counts as empty, and
// Return answers OK.
LONG DeleteFilesReq(BOOL multiple, CONST_STRPTR firstText, CONST_STRPTR secondText) {
    static const Shape shape{{{5, MSG_FO_OK, 1}, {6, MSG_FO_CANCEL, 0}}, 1};
    if (multiple) return Ask(shape, "", Wrap(firstText ? firstText : ""));
    return Ask(shape, firstText ? firstText : "", secondText ? secondText : "");
}

// Return has no effect here, so the choice between the link alone and the link with its target
// takes a button.
LONG DeleteFilesLinkReq(CONST_STRPTR linkPath, CONST_STRPTR targetPath) {
    static const Shape shape{
        {{4, MSG_FO_LINK_ONLY, 1}, {5, MSG_FO_LINK_BOTH, 2}, {6, MSG_FO_SKIP, 3}, {7, MSG_FO_CANCEL, 0}}, kStayOpen};
    std::string text = std::string(linkPath) + "\n" + Vek_LocaleString(MSG_FO_LINK_POINTS_TO) + "\n" + targetPath +
                       "\n\n" + Vek_LocaleString(MSG_FO_LINK_QUESTION) + "\n";
    // The cut is made before wrapping, and Wrap keeps the length, so the shown text stays within
    // 2047 characters.
    if (text.size() > 2047) text.resize(2047);
    return Ask(shape, "", Wrap(text));
}

// Return forces this one entry only. Nothing here remembers the answer 2; the caller has to keep
// it for the entries that follow.
LONG DeleteFilesProtectedReq(CONST_STRPTR name) {
    static const Shape shape{
        {{4, MSG_FO_OK, 1}, {5, MSG_FO_ALL, 2}, {6, MSG_FO_SKIP, 3}, {7, MSG_FO_CANCEL, 0}}, 1};
    return Ask(shape, "", Wrap(std::string(name) + "\n\n" + Vek_LocaleString(MSG_FO_FORCE_DELETE)));
}
