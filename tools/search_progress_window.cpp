/*
 * Shows two counters and a Cancel button while a search runs, and turns a press of Cancel into
 * SearchProgDone, which the search reads. SearchProgressWindowReq opens the window,
 * SearchProgressWindowLevel updates a counter and polls the input, and SearchProgressWindowClose
 * takes the window down. All of them share SearchProgressWindow and SearchProgressObjects, so one
 * such window can exist at a time. Forget empties both once the objects are gone, so that later
 * calls find nothing to act on.
 */
#include "tools/search_progress_window.h"

#include "app/app_services.h"
#include "fileops/progress_window.h"
#include "platform/gadgets/bevel.h"
#include "platform/gadgets/button.h"
#include "platform/gadgets/layout.h"
#include "platform/intuition/idcmp.h"
#include "platform/intuition/qtbridge.h"
#include "platform/intuition/windowclass.h"
#include "prefs/prefs_requesters.h"
#include "support/catalog.h"
#include "support/infodata_class.h"
#include "support/requester_window.h"
#include "tools/search_criteria.h"
#include "window/window_services.h"

using namespace gadgets;
using namespace intuition;

intuition::Window* SearchProgressWindow = nullptr;
intuition::Object* SearchProgressObjects[5] = {};

namespace {

// These are the indexes into SearchProgressObjects, so their order must match the array and its
// five slots.
enum : LONG { SP_WINDOW, SP_ROOT, SP_SPACER, SP_COUNTERS, SP_CANCEL };
enum : LONG { GID_PICTURE = 2, GID_COUNTERS = 3, GID_CANCEL = 4 };
constexpr LONG IMG_SEARCH = 116, MSG_CANCEL = 30, MSG_CONTINUE = 32, MSG_NO_WINDOW = 46;

// INFODATA_PickLine chooses the line, counted from 0, that the tags after it set. Both values show
// "-" until the first number arrives. Without the class the result is null, and MakeWindow then
// gives up.
Object* Counters(CONST_STRPTR label1, CONST_STRPTR label2) {
    if (!InfoDataClass) return nullptr;
    return NewObject(InfoDataClass, nullptr, GA_ID, GID_COUNTERS, INFODATA_Transparent, TRUE, INFODATA_Frame, FALSE,
                     INFODATA_CutText, TRUE, INFODATA_LineSpacing, 15, INFODATA_Lines, 2, INFODATA_PickLine, 0,
                     INFODATA_Label, label1 ? label1 : "", INFODATA_Value, "-", INFODATA_ValueAlign, 2,
                     INFODATA_PickLine, 1, INFODATA_Label, label2 ? label2 : "", INFODATA_Value, "-",
                     INFODATA_ValueAlign, 2, utility::TAG_END);
}

// Stores the objects in the shared slots as it makes them, so after a null result the caller must
// call Forget to drop pointers to disposed objects.
Object* MakeWindow(CONST_STRPTR label1, CONST_STRPTR label2, BOOL cancelDisabled) {
    Object* picture = NewObject(ButtonClass(), nullptr, GA_ID, GID_PICTURE, GA_ReadOnly, TRUE, BUTTON_BevelStyle,
                                BVS_NONE, BUTTON_RenderImage, ImgObjects[IMG_SEARCH], utility::TAG_END);
    Object* spacer = SearchProgressObjects[SP_SPACER] =
        NewObject(ButtonClass(), nullptr, GA_ReadOnly, TRUE, BUTTON_BevelStyle, BVS_NONE, utility::TAG_END);
    Object* counters = SearchProgressObjects[SP_COUNTERS] = Counters(label1, label2);
    Object* cancel = SearchProgressObjects[SP_CANCEL] =
        NewObject(ButtonClass(), nullptr, GA_ID, GID_CANCEL, GA_RelVerify, TRUE, GA_Disabled, cancelDisabled,
                  GA_Text, Vek_LocaleString(MSG_CANCEL), utility::TAG_END);
    // The four have no parent yet, so each must be disposed of here; once added to a layout they
    // go with it.
    if (!picture || !spacer || !counters || !cancel) {
        for (Object* o : {picture, spacer, counters, cancel}) DisposeObject(o);
        return nullptr;
    }
    Object* group = NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_HORIZ, LAYOUT_BevelStyle,
                              BVS_GROUP, LAYOUT_AddChild, picture, CHILD_MinWidth, 64, CHILD_MinHeight, 64,
                              CHILD_WeightedWidth, 0, LAYOUT_AddChild, spacer, CHILD_MinWidth, 4, CHILD_MinHeight, 4,
                              CHILD_WeightedWidth, 0, LAYOUT_AddChild, counters, CHILD_MinWidth, 250,
                              utility::TAG_END);
    Object* row = NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_HORIZ, LAYOUT_HorizAlignment,
                            LALIGN_CENTER, LAYOUT_AddChild, cancel, CHILD_WeightedWidth, 0, utility::TAG_END);
    Object* root = SearchProgressObjects[SP_ROOT] =
        NewObject(LayoutClass(), nullptr, LAYOUT_Orientation, LAYOUT_ORIENT_VERT, LAYOUT_AddChild, group,
                  LAYOUT_AddChild, row, CHILD_WeightedHeight, 0, utility::TAG_END);
    if (!root) return nullptr;
    return NewRequesterWindow(root, {.sizeGadget = true});
}

// Drops the pointers only. Whatever is still open has to be closed and disposed of first.
void Forget() {
    SearchProgressWindow = nullptr;
    for (Object*& o : SearchProgressObjects) o = nullptr;
}

// The window stays open until the search notices the flag and closes it; the disabled button shows
// that the press was taken.
void Cancel() {
    SearchProgDone = 1;
    SetGadgetAttrs(reinterpret_cast<Gadget*>(SearchProgressObjects[SP_CANCEL]), SearchProgressWindow, nullptr,
                   GA_Disabled, TRUE, utility::TAG_END);
}

}  // namespace

LONG SearchProgressWindowReq(CONST_STRPTR label1, CONST_STRPTR label2, BOOL cancelDisabled) {
    // A window left from an earlier call goes first, because its pointers are about to be
    // overwritten.
    SearchProgressWindowClose();
    EnsureGui();
    Object* window = MakeWindow(label1, label2, cancelDisabled);
    auto* win = window ? reinterpret_cast<Window*>(DoMethod(window, WM_OPEN)) : nullptr;
    if (!win) {
        // Disposing of the window object takes its gadgets along, so the slots filled by
        // MakeWindow are stale until Forget clears them.
        if (window) DisposeObject(window);
        Forget();
        ProgramRequest(Vek_LocaleString(MSG_NO_WINDOW), Vek_LocaleString(MSG_CONTINUE));
        return -1;
    }
    // This slot is filled only after a successful opening, so SearchProgressWindowClose never
    // meets a window that was disposed of above.
    SearchProgressObjects[SP_WINDOW] = window;
    SearchProgressWindow = win;
    return 1;
}

void SearchProgressWindowCheckCancel() {
    if (SearchProgressWindow && TakeProgressInput(SearchProgressObjects[SP_WINDOW], GID_CANCEL)) Cancel();
}

void SearchProgressWindowLevel(LONG line, UQUAD number) {
    if (!SearchProgressWindow) return;
    char text[VEK_NUMBER_BUFFER_SIZE];
    Vek_LocalizeNumber(text, QUAD(number));
    SetGadgetAttrs(reinterpret_cast<Gadget*>(SearchProgressObjects[SP_COUNTERS]), SearchProgressWindow, nullptr,
                   INFODATA_PickLine, line == 1 ? 0 : 1, INFODATA_Value, text, utility::TAG_END);
    // Polling with each new number lets Cancel work without a separate call from the search.
    SearchProgressWindowCheckCancel();
}

void SearchProgressWindowClose() {
    if (SearchProgressObjects[SP_WINDOW]) {
        DoMethod(SearchProgressObjects[SP_WINDOW], WM_CLOSE);
        DisposeObject(SearchProgressObjects[SP_WINDOW]);
    }
    Forget();
}
