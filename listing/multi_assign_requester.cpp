// The requester that lets the user choose one directory of a multi-assign.
//
// Return opens the selected directory (nothing when none is selected);
// Escape, Cancel and the close gadget open nothing.
#include <cstdio>
#include <string>

#include "app/app_services.h"
#include "browse/browse_services.h"
#include "listing/assigns.h"
#include "listing/bounded_format.h"
#include "listing/lists_setup.h"
#include "platform/exec/lists.h"
#include "platform/gadgets/button.h"
#include "platform/gadgets/bevel.h"
#include "platform/gadgets/layout.h"
#include "platform/gadgets/listbrowser.h"
#include "platform/gadgets/space.h"
#include "platform/intuition/idcmp.h"
#include "platform/intuition/qtbridge.h"
#include "platform/intuition/scripted.h"
#include "platform/intuition/windowclass.h"
#include "prefs/prefs_requesters.h"
#include "support/catalog.h"
#include "support/infodata_class.h"
#include "window/window_services.h"

using namespace gadgets;
using namespace intuition;

namespace {

constexpr LONG MSG_HEADER = 373;  // "Select multi-assign path for %s"
constexpr LONG MSG_CANCEL = 30;
constexpr LONG MSG_NO_WINDOW = 46;
constexpr LONG MSG_CONTINUE = 32;
constexpr LONG IMG_ASSIGNS_PICTURE = 113;

// GID_CANCEL is also the number that a scripted answer sends to press Cancel, so renumbering it
// changes what scripts must send.
enum : LONG { GID_HEADER = 2, GID_PICTURE = 3, GID_LIST = 4, GID_CANCEL = 5 };
constexpr UWORD KEY_ESCAPE = 0x1B;
constexpr UWORD KEY_RETURN = 0x0D;

// Window input and scripted answers are both reduced to these values, so that AnswerFor decides
// for both in one place.
enum class Event { None, DoubleClick, Cancel, Escape, Return, Close };

// The answer an event gives, or -2 when the requester stays open.
LONG AnswerFor(Event event, LONG row) {
    // A double click passes its row through, so a click on no row (-1) gives the same answer as
    // Cancel. Return turns every negative row into -1, which keeps it apart from the -2 that means
    // "stay open": row 3 gives 3, row -1 gives -1.
    switch (event) {
    case Event::DoubleClick: return row;
    case Event::Return: return row >= 0 ? row : -1;
    case Event::Cancel:
    case Event::Escape:
    case Event::Close: return -1;
    default: return -2;
    }
}

// Makes one row per record in the order of MultiAssignList, so a row number is also the position
// of its record; the answer of the requester relies on that. Rows left from an earlier use are
// freed first.
bool MakeRows() {
    FreeListBrowserList(MultiAssignLBList);
    for (auto* n = Vek_FirstGenericListNode(MultiAssignList); n; n = Vek_NextGenericListNode(MultiAssignList)) {
        exec::Node* row = AllocListBrowserNode(1, LBNCA_CopyText, TRUE, LBNCA_Text,
                                               static_cast<struct MultiAssignNode*>(n)->ma_Path, utility::TAG_END);
        if (!row) {
            // The caller returns at once on failure and frees nothing, so the rows made so far
            // have to go here.
            FreeListBrowserList(MultiAssignLBList);
            return false;
        }
        exec::AddTail(MultiAssignLBList, row);
    }
    return true;
}

// Needs the rows of MakeRows, because the listbrowser is given MultiAssignLBList as it is made. On
// success the window holds the whole gadget tree and disposing it disposes the gadgets too; list
// then points at the listbrowser inside it and must not be used after that. On failure both the
// result and list are nullptr.
Object* MakeWindow(CONST_STRPTR header, Object** list) {
    *list = NewObject(ListBrowserClass(), nullptr, GA_ID, GID_LIST, GA_RelVerify, TRUE, LISTBROWSER_Labels,
                      MultiAssignLBList, LISTBROWSER_ShowSelected, TRUE, utility::TAG_END);
    Object* info = InfoDataClass ? NewObject(InfoDataClass, nullptr, GA_ID, GID_HEADER, INFODATA_Lines, 1,
                                             INFODATA_Transparent, TRUE, INFODATA_Frame, FALSE, INFODATA_PickLine, 0,
                                             INFODATA_Label, header, utility::TAG_END)
                                 : nullptr;
    Object* picture = NewObject(ButtonClass(), nullptr, GA_ID, GID_PICTURE, GA_ReadOnly, TRUE, BUTTON_BevelStyle,
                                BVS_NONE, BUTTON_RenderImage, ImgObjects[IMG_ASSIGNS_PICTURE], utility::TAG_END);
    Object* spacer = NewObject(SpaceClass(), nullptr, SPACE_MinWidth, 4, SPACE_MinHeight, 4, utility::TAG_END);
    Object* cancel = NewObject(ButtonClass(), nullptr, GA_ID, GID_CANCEL, GA_RelVerify, TRUE, GA_Text,
                               Vek_LocaleString(MSG_CANCEL), utility::TAG_END);
    // The info gadget counts as missing when InfoDataClass is not there, and then no window is
    // made. At this point no gadget has a parent yet, so each one has to be disposed by itself.
    if (!*list || !info || !picture || !spacer || !cancel) {
        for (Object* o : {*list, info, picture, spacer, cancel}) DisposeObject(o);
        *list = nullptr;
        return nullptr;
    }
    // CHILD_ tags apply to the child added just before them, so their place in the tag list
    // matters: the picture is held at 64 by 64 and the spacer at 4 wide, while the list gets a
    // minimum of 400 and takes the remaining width.
    Object* middle = NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_HORIZ, LAYOUT_AddChild,
                               picture, CHILD_MinWidth, 64, CHILD_MinHeight, 64, CHILD_MaxWidth, 64, CHILD_MaxHeight,
                               64, LAYOUT_AddChild, spacer, CHILD_MinWidth, 4, CHILD_MaxWidth, 4, LAYOUT_AddChild,
                               *list, CHILD_MinWidth, 400, utility::TAG_END);
    Object* bottom = NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_HORIZ, LAYOUT_EvenSize, TRUE,
                               LAYOUT_HorizAlignment, LALIGN_CENTER, LAYOUT_AddChild, cancel, CHILD_WeightedWidth, 0,
                               utility::TAG_END);
    Object* root = NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_VERT, LAYOUT_AddChild, info,
                             LAYOUT_AddChild, middle, LAYOUT_AddChild, bottom, CHILD_WeightedHeight, 0,
                             utility::TAG_END);
    Object* window = root ? NewObject(nullptr, "window.class", WA_PubScreen, ActiveScreen, WA_Title, RequesterTitle,
                                      WA_MinWidth, 400, WA_CloseGadget, TRUE, WA_DepthGadget, TRUE, WA_DragBar, TRUE,
                                      WA_Activate, TRUE,
                                      WA_IDCMP, intuition::IDCMP_GADGETUP | intuition::IDCMP_CLOSEWINDOW |
                                                    intuition::IDCMP_VANILLAKEY,
                                      WINDOW_Position, MainWindow ? WPOS_CENTERWINDOW : WPOS_CENTERSCREEN,
                                      WINDOW_RefWindow, MainWindow, WINDOW_Layout, root, utility::TAG_END)
                          : nullptr;
    if (!window) {
        if (root) DisposeObject(root);
        else
            for (Object* o : {middle, bottom}) DisposeObject(o);
        *list = nullptr;
    }
    return window;
}

// Starts from -1 so that the result is "no row" if the gadget stores nothing. The cast through
// SIPTR keeps the sign where IPTR is wider than LONG: all bits set becomes -1 and not a large row
// number.
LONG SelectedRow(Object* list) {
    IPTR selected = static_cast<IPTR>(-1);
    intuition::GetAttr(LISTBROWSER_Selected, list, &selected);
    return static_cast<LONG>(static_cast<SIPTR>(selected));
}

// The event of one WM_HANDLEINPUT result, with the row it concerns.
Event EventOf(ULONG result, UWORD code, Object* list, LONG* row) {
    *row = SelectedRow(list);
    // The result packs the input class and, for a gadget, its id into one number, hence the two
    // masks. The key itself comes separately in code.
    switch (result & WMHI_CLASSMASK) {
    case WMHI_CLOSEWINDOW: return Event::Close;
    case WMHI_VANILLAKEY:
        if (code == KEY_ESCAPE) return Event::Escape;
        if (code == KEY_RETURN) return Event::Return;
        return Event::None;
    case WMHI_GADGETUP:
        if ((result & WMHI_GADGETMASK) == GID_CANCEL) return Event::Cancel;
        if ((result & WMHI_GADGETMASK) == GID_LIST) {
            IPTR event = 0;
            intuition::GetAttr(LISTBROWSER_RelEvent, list, &event);
            // A single click also lands here: it updates the global RelEvent but gives
            // Event::None, so the requester stays open and the row is merely selected.
            RelEvent = static_cast<LONG>(event);
            return event == LBRE_DOUBLECLICK ? Event::DoubleClick : Event::None;
        }
        return Event::None;
    default: return Event::None;
    }
}

// Scripted answers: "cancel" the close gadget; the number 5 the Cancel
// button; the texts "escape", "return" (the row in number is selected
// first, -1 none) and "doubleclick" (on the row in number).
LONG AnswerFromScript(CONST_STRPTR header) {
    intuition::ScriptedRequest request{"window", RequesterTitle, header, {Vek_LocaleString(MSG_CANCEL)}};
    auto answer = intuition::TakeScriptedAnswer(request);
    // No scripted answer at hand counts as a cancelled requester.
    if (!answer) return -1;
    Event event = Event::None;
    // The order decides: the cancel flag wins over a text, and a text wins over the number. So
    // "return" with number 5 means row 5, while number 5 without one of these texts means the
    // Cancel button.
    if (answer->cancel) event = Event::Close;
    else if (answer->text == "escape") event = Event::Escape;
    else if (answer->text == "return") event = Event::Return;
    else if (answer->text == "doubleclick") event = Event::DoubleClick, RelEvent = LBRE_DOUBLECLICK;
    else if (answer->number == GID_CANCEL) event = Event::Cancel;
    LONG rows = Vek_GenericListCount(MultiAssignList);
    // A number past the last row becomes -1: with three rows, 2 stays 2 and 3 turns into -1.
    LONG row = answer->number < rows ? answer->number : -1;
    LONG result = AnswerFor(event, row);
    // An answer that matches no event would leave -2 here, which GetMultiAssignReq takes for a
    // window that could not be opened; it is given back as -1 instead.
    return result == -2 ? -1 : result;
}

// Gives the chosen row, -1 for a cancelled requester, or -2 when the window does not open. The
// caller keeps the window object and disposes it.
LONG RunWindow(Object* window, Object* list) {
    auto* win = reinterpret_cast<intuition::Window*>(DoMethod(window, WM_OPEN));
    if (!win) return -2;
    LONG result = -2;
    intuition::ModalLoop([&] {
        UWORD code = 0;
        // Takes all waiting input in one pass. The test of result comes first, so that no further
        // message is fetched once an answer is there; a later click in the same batch cannot
        // replace it.
        for (ULONG r; result == -2 && (r = static_cast<ULONG>(DoMethod(window, WM_HANDLEINPUT, &code))) != WMHI_LASTMSG;) {
            LONG row = -1;
            Event event = EventOf(r, code, list, &row);
            result = AnswerFor(event, row);
        }
        return result != -2;
    });
    DoMethod(window, WM_CLOSE);
    return result;
}

}  // namespace

// Gives the position of the chosen directory in MultiAssignList, or -1 when nothing is to be
// opened. It runs until the user has answered, and both MultiAssignLBList and RelEvent are changed
// on the way.
LONG GetMultiAssignReq(CONST_STRPTR assignName) {
    char header[128];
    BoundedFormat(header, sizeof header, Vek_LocaleString(MSG_HEADER), assignName ? assignName : "");
    if (!MakeRows()) return -1;
    Object* list = nullptr;
    Object* window = MakeWindow(header, &list);
    LONG result = -2;
    // With scripted answers active the window is still built, so a failure to build it shows up
    // there too, but it is never opened.
    if (window) result = intuition::ScriptedAnswersActive() ? AnswerFromScript(header) : RunWindow(window, list);
    if (window) DisposeObject(window);
    // Still -2 means that the window could not be made or could not be opened. Both cases end in
    // the same message and then count as nothing chosen, so callers never see -2.
    if (result == -2) {
        ProgramRequest(Vek_LocaleString(MSG_NO_WINDOW), Vek_LocaleString(MSG_CONTINUE));
        result = -1;
    }
    // The rows go after the window, because the listbrowser refers to them for as long as it
    // exists.
    FreeListBrowserList(MultiAssignLBList);
    return result;
}
